#pragma once

#include <concepts>
#include <memory>
#include <stdexcept>
#include <type_traits>

namespace Engine {

// Shared flag that outlives the object it describes, so handles can tell a destroyed object.
struct Lifetime {
  bool alive = true;
};
using LifetimeToken = std::shared_ptr<Lifetime>;

// Base of everything the scene owns (game objects and components).
class Object {
 public:
  Object() : life_(std::make_shared<Lifetime>()) {}
  virtual ~Object() = default;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  const LifetimeToken& Life() const { return life_; }
  bool IsAlive() const { return life_->alive; }

 protected:
  void MarkDestroyed() { life_->alive = false; }

 private:
  LifetimeToken life_;
};

// Thrown when code reaches through a handle whose object has been destroyed.
class MissingReferenceError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

template <class T>
concept HasLifetime = requires(const T* t) {
  { t->Life() } -> std::convertible_to<const LifetimeToken&>;
};

// Weak handle to a scene object or component: tests false once its object is destroyed.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}           // NOLINT(google-explicit-constructor)
  Ref(T* object) : ptr_(object) {  // NOLINT(google-explicit-constructor)
    if (object) life_ = object->Life();
  }
  template <class U>
  requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : ptr_(other.ptr_), life_(other.life_) {}  // NOLINT

  explicit operator bool() const { return ptr_ != nullptr && life_->alive; }
  T* Get() const { return *this ? ptr_ : nullptr; }
  T* operator->() const { return &Checked(); }
  T& operator*() const { return Checked(); }

  // Identity, whether alive or not.
  friend bool operator==(const Ref& a, const Ref& b) { return a.ptr_ == b.ptr_; }
  friend bool operator==(const Ref& a, const T* b) { return a.ptr_ == b; }

 private:
  template <class U>
  friend class Ref;

  T& Checked() const {
    if (!*this) throw MissingReferenceError("The object of this reference has been destroyed or was never set");
    return *ptr_;
  }

  T* ptr_ = nullptr;
  LifetimeToken life_;
};

}  // namespace Engine
