/*
 * Layers a map of values not yet saved over another store. Reads look in the map first and fall
 * through to the store behind for keys it does not hold. Writes and deletions enter the map and,
 * outside a batch, are pushed through at once together with all else in it. The map is cleared
 * once such a push succeeds, so a failed one leaves its values readable and due again.
 */
#include "engine/saving_store.h"

#include <fmt/format.h>

#include "engine/log.h"

namespace Engine {

// failing_ has to stay declared before whyNotSaved_: members are initialised in declaration order,
// and whyUnsaved must be tested before it is moved away.
SavingStore::SavingStore(std::unique_ptr<KeyValueStore> behind, Writes writes, Reopen reopen, std::string whyUnsaved)
    : behind_(std::move(behind)),
      writes_(writes),
      reopen_(std::move(reopen)),
      failing_(writes == Writes::Saved && !whyUnsaved.empty()),
      whyNotSaved_(std::move(whyUnsaved)) {}

// Null means the store behind is to be asked; a pointer to an empty value means the key is deleted
// here, which must hide what the store behind still has.
const SavingStore::Value* SavingStore::Unsaved(const std::string& key) const {
  auto it = unsaved_.find(key);
  return it == unsaved_.end() ? nullptr : &it->second;
}

bool SavingStore::HasKey(const std::string& key) const {
  if (const Value* value = Unsaved(key)) return value->has_value();
  return behind_ && behind_->HasKey(key);
}

std::int32_t SavingStore::GetInt(const std::string& key, std::int32_t defaultValue) const {
  const Value* value = Unsaved(key);
  if (value == nullptr) return behind_ ? behind_->GetInt(key, defaultValue) : defaultValue;
  const auto* number = *value ? std::get_if<std::int32_t>(&**value) : nullptr;
  return number ? *number : defaultValue;
}

std::string SavingStore::GetString(const std::string& key, const std::string& defaultValue) const {
  const Value* value = Unsaved(key);
  if (value == nullptr) return behind_ ? behind_->GetString(key, defaultValue) : defaultValue;
  const auto* text = *value ? std::get_if<std::string>(&**value) : nullptr;
  return text ? *text : defaultValue;
}

void SavingStore::SetInt(const std::string& key, std::int32_t value) { Keep(key, value); }
void SavingStore::SetString(const std::string& key, const std::string& value) { Keep(key, value); }
void SavingStore::DeleteKey(const std::string& key) { Keep(key, std::nullopt); }

void SavingStore::Keep(const std::string& key, Value value) {
  unsaved_.insert_or_assign(key, std::move(value));
  if (batchDepth_ == 0) Save();
}

bool SavingStore::WriteTogether(const std::function<void()>& writes) {
  // Writes cut short by an exception are all taken back, as a transaction would be.
  const auto before = batchDepth_ == 0 ? std::optional(unsaved_) : std::nullopt;
  ++batchDepth_;
  try {
    writes();
  } catch (...) {
    --batchDepth_;
    if (before) unsaved_ = *before;
    throw;
  }
  // An inner batch reports true without saving; only the outermost one pushes the map through.
  return --batchDepth_ > 0 || Save();
}

bool SavingStore::Save() {
  if (RetryUnsavedWrites()) return true;
  ++failedSaves_;
  return false;
}

bool SavingStore::RetryUnsavedWrites() {
  // While saves are failing, even an empty map goes on, so that an empty batch finds out whether
  // the store takes writes again.
  if (writes_ == Writes::InMemoryOnly || (!failing_ && unsaved_.empty())) return true;
  auto writeAll = [this](KeyValueStore& store) {
    return store.WriteTogether([&] {
      for (const auto& [key, value] : unsaved_) {
        if (!value) {
          store.DeleteKey(key);
        } else if (const auto* number = std::get_if<std::int32_t>(&*value)) {
          store.SetInt(key, *number);
        } else {
          store.SetString(key, std::get<std::string>(*value));
        }
      }
    });
  };
  bool saved = behind_ && writeAll(*behind_);
  if (!saved && reopen_) {
    if (std::unique_ptr<KeyValueStore> reopened = reopen_()) {
      behind_ = std::move(reopened);
      saved = writeAll(*behind_);
    }
  }
  if (saved) {
    unsaved_.clear();
    if (failing_) Log::Info("Progress is saved again");
    failing_ = false;
    whyNotSaved_.clear();
    return true;
  }
  const std::string why = behind_ ? behind_->WhyNotSaved() : whyNotSaved_;
  // A failure is logged when it begins or its reason changes, not at each retry.
  if (!failing_ || why != whyNotSaved_) {
    Log::Error(fmt::format("Progress cannot be saved now ({}); it is kept and saved again later", why));
  }
  failing_ = true;
  whyNotSaved_ = why;
  return false;
}

}  // namespace Engine
