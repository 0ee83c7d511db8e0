/*
 * Builds the vertex and index lists of the two unit meshes on the CPU, without calling GL.
 * Vertices are six floats each, and every face is two triangles over four corners.
 */
#include "platform/gl/mesh.h"

#include <cstddef>
#include <vector>

namespace Gl {
namespace {

void AddVertex(MeshData& mesh, float x, float y, float z, float nx, float ny, float nz) {
  mesh.vertices.insert(mesh.vertices.end(), {x, y, z, nx, ny, nz});
}

}  // namespace

MeshData MakeBox() {
  MeshData mesh;
  // The two axes along each face, then its normal's axis. The order is cyclic, so the first
  // crossed with the second gives the positive normal, which the winding below relies on.
  const int axes[6][3] = {{0, 1, 2}, {0, 1, 2}, {1, 2, 0}, {1, 2, 0}, {2, 0, 1}, {2, 0, 1}};
  const float sides[6] = {1, -1, 1, -1, 1, -1};
  for (int face = 0; face < 6; ++face) {
    const int a = axes[face][0];
    const int b = axes[face][1];
    const int normalAxis = axes[face][2];
    const float side = sides[face];
    // Faces share no corners, as their normals differ, so each starts at a fresh index: 0, 4, 8
    // and so on up to 20.
    const auto base = static_cast<unsigned short>(mesh.vertices.size() / 6);
    for (const float alongA : {-0.5f, 0.5f}) {
      for (const float alongB : {-0.5f, 0.5f}) {
        float p[3];
        p[a] = alongA;
        p[b] = alongB;
        p[normalAxis] = 0.5f * side;
        float normal[3] = {0, 0, 0};
        normal[normalAxis] = side;
        AddVertex(mesh, p[0], p[1], p[2], normal[0], normal[1], normal[2]);
      }
    }
    const auto v0 = base;
    const auto v1 = static_cast<unsigned short>(base + 1);
    const auto v2 = static_cast<unsigned short>(base + 2);
    const auto v3 = static_cast<unsigned short>(base + 3);
    // Counter-clockwise seen from outside, so back faces can be culled.
    if (side > 0) {
      mesh.indices.insert(mesh.indices.end(), {v0, v2, v1, v1, v2, v3});
    } else {
      mesh.indices.insert(mesh.indices.end(), {v0, v1, v2, v1, v3, v2});
    }
  }
  return mesh;
}

MeshData MakeCard() {
  MeshData mesh;
  for (float y : {-1.0f, 1.0f}) {
    for (float x : {-1.0f, 1.0f}) AddVertex(mesh, x, y, 0.0f, 0.0f, 0.0f, -1.0f);
  }
  // The same turn as the box's -z face, so one culling setting suits both.
  mesh.indices = {0, 2, 1, 1, 2, 3};
  return mesh;
}

}  // namespace Gl
