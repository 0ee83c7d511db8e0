#pragma once

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <utility>
#include <vector>

#include "engine/object.h"

namespace Engine {

// A multicast event. Raise calls the handlers that were subscribed when the raise began, in
// subscription order; a handler subscribed twice runs twice; Unsubscribe removes one subscription
// (the latest matching one). Handlers of a destroyed scene object are skipped.
template <class... Args>
class Event {
 public:
  template <class C>
  void Subscribe(C* target, void (C::*method)(Args...)) {
    Entry entry{KeyOf(target, method), {}, [target, method](Args... args) { (target->*method)(args...); }};
    if constexpr (HasLifetime<C>) entry.life = target->Life();
    entries_.push_back(std::move(entry));
  }

  template <class C>
  void Unsubscribe(C* target, void (C::*method)(Args...)) {
    RemoveLast(KeyOf(target, method));
  }

  // A handler that is not a member function, identified by key for a later Unsubscribe.
  void Subscribe(const void* key, std::function<void(Args...)> handler) {
    entries_.push_back(Entry{Key{key, {}}, {}, std::move(handler)});
  }
  void Unsubscribe(const void* key) { RemoveLast(Key{key, {}}); }

  void Raise(Args... args) {
    if (entries_.empty()) return;
    // Handlers of destroyed objects are dropped for good.
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                  [](const Entry& entry) { return entry.life && !entry.life->alive; }),
                   entries_.end());
    const std::vector<Entry> snapshot = entries_;
    for (const Entry& entry : snapshot) {
      if (entry.life && !entry.life->alive) continue;
      entry.handler(args...);
    }
  }

  bool HasSubscribers() const { return !entries_.empty(); }
  std::size_t SubscriberCount() const { return entries_.size(); }
  void Clear() { entries_.clear(); }

 private:
  struct Key {
    const void* target = nullptr;
    std::array<unsigned char, 2 * sizeof(void*)> method{};
    friend bool operator==(const Key&, const Key&) = default;
  };
  struct Entry {
    Key key;
    LifetimeToken life;
    std::function<void(Args...)> handler;
  };

  template <class C, class M>
  static Key KeyOf(C* target, M method) {
    static_assert(sizeof(M) <= sizeof(Key::method), "member pointer larger than expected");
    Key key{target, {}};
    std::memcpy(key.method.data(), &method, sizeof(M));
    return key;
  }

  void RemoveLast(const Key& key) {
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
      if (it->key == key) {
        entries_.erase(std::next(it).base());
        return;
      }
    }
  }

  std::vector<Entry> entries_;
};

}  // namespace Engine
