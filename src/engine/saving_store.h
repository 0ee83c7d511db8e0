#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "engine/key_value_store.h"

namespace Engine {

// The store as the game sees it: a value set is read back at once and written through to the
// store behind; one the store behind cannot take now (a locked, full or read-only file) is kept
// here and written again with the next write or retry, all unsaved values in one go. So no frame
// waits for the disk, no value is lost while the game runs, and the game can say when its
// progress is not saved.
class SavingStore final : public KeyValueStore {
 public:
  enum class Writes {
    Saved,         // through to the store behind
    InMemoryOnly,  // never written (debug runs read the saved game but leave it as it is)
  };
  // Gives a store that can be written when the one behind could not be opened for writing, or none.
  using Reopen = std::function<std::unique_ptr<KeyValueStore>()>;

  // `whyUnsaved` says why the store behind cannot save from the start (it is only read, or there
  // is none: then everything reads as missing), as already told in the log; saves then fail
  // from the start until `reopen` gives a store that takes them.
  SavingStore(std::unique_ptr<KeyValueStore> behind, Writes writes, Reopen reopen = {}, std::string whyUnsaved = {});

  bool HasKey(const std::string& key) const override;
  std::int32_t GetInt(const std::string& key, std::int32_t defaultValue = 0) const override;
  void SetInt(const std::string& key, std::int32_t value) override;
  std::string GetString(const std::string& key, const std::string& defaultValue = "") const override;
  void SetString(const std::string& key, const std::string& value) override;
  void DeleteKey(const std::string& key) override;
  // The writes are saved together with every value still unsaved; false when they are not saved
  // yet (they are kept and read back all the same).
  bool WriteTogether(const std::function<void()>& writes) override;
  std::string WhyNotSaved() const override { return whyNotSaved_; }
  bool SavesFailing() const override { return failing_; }
  bool RetryUnsavedWrites() override;

  // Writes that were not saved when they were made (retries not counted).
  int FailedSaves() const { return failedSaves_; }

 private:
  using Value = std::optional<std::variant<std::int32_t, std::string>>;  // none: deleted

  const Value* Unsaved(const std::string& key) const;
  void Keep(const std::string& key, Value value);
  bool Save();

  std::unique_ptr<KeyValueStore> behind_;
  Writes writes_;
  Reopen reopen_;
  std::map<std::string, Value, std::less<>> unsaved_;
  int batchDepth_ = 0;
  bool failing_ = false;
  std::string whyNotSaved_;
  int failedSaves_ = 0;
};

}  // namespace Engine
