#include "platform/gl/mesh.h"

#include <cmath>
#include <cstddef>
#include <vector>

namespace Gl {
namespace {

void AddVertex(MeshData& mesh, float x, float y, float z, float nx, float ny, float nz) {
  mesh.vertices.insert(mesh.vertices.end(), {x, y, z, nx, ny, nz});
}

// A cube whose faces are grids over `stops` along each edge; `lean` tilts the vertex normals of the
// outer ring outwards, which shades the edges as if rounded.
MeshData MakeGriddedBox(const std::vector<float>& stops, float lean) {
  MeshData mesh;
  const int axes[6][3] = {{0, 1, 2}, {0, 1, 2}, {1, 2, 0}, {1, 2, 0}, {2, 0, 1}, {2, 0, 1}};
  const float sides[6] = {1, -1, 1, -1, 1, -1};
  const int n = static_cast<int>(stops.size()) - 1;  // quads along each edge of a face
  for (int face = 0; face < 6; ++face) {
    const int a = axes[face][0];
    const int b = axes[face][1];
    const int normalAxis = axes[face][2];
    const float side = sides[face];
    const auto base = static_cast<unsigned short>(mesh.vertices.size() / 6);
    for (int i = 0; i <= n; ++i) {
      for (int j = 0; j <= n; ++j) {
        float p[3];
        p[a] = stops[static_cast<std::size_t>(i)];
        p[b] = stops[static_cast<std::size_t>(j)];
        p[normalAxis] = 0.5f * side;
        float normal[3] = {0, 0, 0};
        normal[normalAxis] = side;
        normal[a] = (i == 0 || i == n) ? lean * p[a] * 2.0f : 0.0f;
        normal[b] = (j == 0 || j == n) ? lean * p[b] * 2.0f : 0.0f;
        const float length = std::sqrt(normal[0] * normal[0] + normal[1] * normal[1] + normal[2] * normal[2]);
        AddVertex(mesh, p[0], p[1], p[2], normal[0] / length, normal[1] / length, normal[2] / length);
      }
    }
    for (int i = 0; i < n; ++i) {
      for (int j = 0; j < n; ++j) {
        const auto v0 = static_cast<unsigned short>(base + i * (n + 1) + j);
        const auto v1 = static_cast<unsigned short>(v0 + 1);
        const auto v2 = static_cast<unsigned short>(v0 + (n + 1));
        const auto v3 = static_cast<unsigned short>(v2 + 1);
        // Counter-clockwise seen from outside, so back faces can be culled.
        if (side > 0) {
          mesh.indices.insert(mesh.indices.end(), {v0, v2, v1, v1, v2, v3});
        } else {
          mesh.indices.insert(mesh.indices.end(), {v0, v1, v2, v1, v3, v2});
        }
      }
    }
  }
  return mesh;
}

}  // namespace

MeshData MakeRoundedBox(float bevel) {
  // Each face a 3 x 3 grid: a ring as wide as the bevel around a flat middle.
  return MakeGriddedBox({-0.5f, -0.5f + bevel, 0.5f - bevel, 0.5f}, 0.6f);
}

MeshData MakeBox() { return MakeGriddedBox({-0.5f, 0.5f}, 0.0f); }

MeshData MakeCard() {
  MeshData mesh;
  for (float y : {-1.0f, 1.0f}) {
    for (float x : {-1.0f, 1.0f}) AddVertex(mesh, x, y, 0.0f, 0.0f, 0.0f, -1.0f);
  }
  mesh.indices = {0, 2, 1, 1, 2, 3};
  return mesh;
}

}  // namespace Gl
