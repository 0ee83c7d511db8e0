#pragma once

#include <vector>

namespace Engine {

class MeshRenderer;
class ParticleSystem;

// A list whose items know their own place in it, so adding and removing are constant time.
template <class T>
class IndexedList {
 public:
  void Add(T* item) {
    if (item->registryIndex_ >= 0) return;
    item->registryIndex_ = static_cast<int>(items_.size());
    items_.push_back(item);
  }
  void Remove(T* item) {
    const int index = item->registryIndex_;
    if (index < 0) return;
    T* last = items_.back();
    items_[static_cast<std::size_t>(index)] = last;
    last->registryIndex_ = index;
    items_.pop_back();
    item->registryIndex_ = -1;
  }
  const std::vector<T*>& Items() const { return items_; }

 private:
  std::vector<T*> items_;
};

// What the front end draws: the renderers and particle systems that are active and enabled, kept
// up to date as they switch on and off, so a frame never walks the whole scene.
struct RenderRegistry {
  IndexedList<MeshRenderer> renderers;
  IndexedList<ParticleSystem> particleSystems;
};

}  // namespace Engine
