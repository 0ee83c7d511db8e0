#pragma once

#include <cmath>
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

// Renderers that never move, filed by height in bands, so a frame visits only the bands in view
// however tall the tower is.
class StaticRenderers {
 public:
  static constexpr float kBandHeight = 4.0f;

  static int BandOf(float y) { return static_cast<int>(std::floor(y / kBandHeight)); }

  // The band is kept on the renderer: found once, since the renderer never moves, so switching
  // it off and on again costs no search and no transform.
  template <class R>
  void Add(R* renderer) {
    if (!renderer->hasBand_) {
      renderer->registryBand_ = BandOf(renderer->GetTransform().Position().y);
      renderer->hasBand_ = true;
    }
    Slot(renderer->registryBand_).Add(renderer);
  }
  template <class R>
  void Remove(R* renderer) {
    Slot(renderer->registryBand_).Remove(renderer);
  }
  // The renderers of one band, or none.
  const std::vector<MeshRenderer*>* Band(int band) const {
    const auto& side = band >= 0 ? above_ : below_;
    const auto index = static_cast<std::size_t>(band >= 0 ? band : -band - 1);
    return index < side.size() ? &side[index].Items() : nullptr;
  }

 private:
  // Bands from 0 up and from -1 down, each side a vector: constant time without hashing.
  IndexedList<MeshRenderer>& Slot(int band) {
    auto& side = band >= 0 ? above_ : below_;
    const auto index = static_cast<std::size_t>(band >= 0 ? band : -band - 1);
    if (index >= side.size()) side.resize(index + 1);
    return side[index];
  }

  std::vector<IndexedList<MeshRenderer>> above_;
  std::vector<IndexedList<MeshRenderer>> below_;
};

// What the front end draws: the renderers and particle systems that are active and enabled, kept
// up to date as they switch on and off, so a frame never walks the whole scene.
struct RenderRegistry {
  IndexedList<MeshRenderer> renderers;  // those that may move
  StaticRenderers staticRenderers;
  IndexedList<ParticleSystem> particleSystems;
};

}  // namespace Engine
