#include "platform/gl/interface_runs.h"

#include <algorithm>
#include <cstddef>
#include <numeric>

namespace Gl {
namespace {

struct Bounds {
  float left, bottom, right, top;

  // Edges that only touch count as meeting: a smoothed edge may tint the pixel they share.
  bool Meets(const Bounds& other) const {
    return left <= other.right && other.left <= right && bottom <= other.top && other.bottom <= top;
  }
};

Bounds BoundsOf(const InterfaceVertex* corners) {
  Bounds bounds{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
  for (int corner = 1; corner < 4; ++corner) {
    bounds.left = std::min(bounds.left, corners[corner].x);
    bounds.right = std::max(bounds.right, corners[corner].x);
    bounds.bottom = std::min(bounds.bottom, corners[corner].y);
    bounds.top = std::max(bounds.top, corners[corner].y);
  }
  return bounds;
}

// How many runs of one program the quads make in this order.
std::size_t RunCount(const std::vector<InterfaceShading>& shading, const std::vector<std::size_t>& order) {
  std::size_t runs = 0;
  for (std::size_t at = 0; at < order.size(); ++at) {
    if (at == 0 || shading[order[at]] != shading[order[at - 1]]) ++runs;
  }
  return runs;
}

}  // namespace

InterfaceShading ShadingOf(float kind) {
  if (kind == kGlyphKind) return InterfaceShading::Glyphs;
  return kind == static_cast<float>(ShapeKind::Box) ? InterfaceShading::Boxes : InterfaceShading::AnyShape;
}

std::vector<InterfaceRun> GroupIntoRuns(const std::vector<InterfaceVertex>& inOrder,
                                        std::vector<InterfaceVertex>& grouped) {
  const std::size_t quads = inOrder.size() / 4;
  std::vector<Bounds> bounds(quads);
  std::vector<InterfaceShading> shading(quads);
  // A quad's layer is the earliest after every earlier quad it meets: the same layer as one of its
  // own program, the next after one of another. Quads of different programs in one layer never
  // meet, and within a layer and program the drawing order is kept.
  std::vector<int> layer(quads, 0);
  for (std::size_t quad = 0; quad < quads; ++quad) {
    bounds[quad] = BoundsOf(&inOrder[quad * 4]);
    shading[quad] = ShadingOf(inOrder[quad * 4].kind);
    for (std::size_t earlier = 0; earlier < quad; ++earlier) {
      if (!bounds[quad].Meets(bounds[earlier])) continue;
      layer[quad] = std::max(layer[quad], layer[earlier] + (shading[earlier] == shading[quad] ? 0 : 1));
    }
  }
  std::vector<std::size_t> order(quads);
  std::iota(order.begin(), order.end(), 0);
  std::vector<std::size_t> layered = order;
  std::stable_sort(layered.begin(), layered.end(), [&](std::size_t a, std::size_t b) {
    if (layer[a] != layer[b]) return layer[a] < layer[b];
    return shading[a] < shading[b];
  });
  // Laid out in layers, quads can in rare tangles take more runs than in the order given: then
  // that order is kept.
  if (RunCount(shading, layered) <= RunCount(shading, order)) order.swap(layered);
  grouped.clear();
  grouped.reserve(inOrder.size());
  std::vector<InterfaceRun> runs;
  for (std::size_t at = 0; at < quads; ++at) {
    const std::size_t quad = order[at];
    grouped.insert(grouped.end(), inOrder.begin() + static_cast<std::ptrdiff_t>(quad * 4),
                   inOrder.begin() + static_cast<std::ptrdiff_t>(quad * 4 + 4));
    if (runs.empty() || runs.back().shading != shading[quad]) runs.push_back({shading[quad], static_cast<int>(at), 0});
    ++runs.back().quads;
  }
  return runs;
}

}  // namespace Gl
