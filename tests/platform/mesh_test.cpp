// The shapes' meshes: closed, wound counter-clockwise seen from outside (back faces are culled),
// with unit normals pointing out.

#include "platform/gl/mesh.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

namespace {

using Point = std::array<float, 3>;

// Each vertex is six floats, the position and then the normal: vertex 2 has its position at 12 to
// 14 and its normal at 15 to 17.
Point Position(const Gl::MeshData& mesh, unsigned index) {
  return {mesh.vertices[index * 6], mesh.vertices[index * 6 + 1], mesh.vertices[index * 6 + 2]};
}

Point Normal(const Gl::MeshData& mesh, unsigned index) {
  return {mesh.vertices[index * 6 + 3], mesh.vertices[index * 6 + 4], mesh.vertices[index * 6 + 5]};
}

float Dot(Point a, Point b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

// Takes the direction away from the origin as outwards, so it suits only shapes that surround the
// origin, without hollows that turn a face back towards it.
void ExpectOutwardFacing(const Gl::MeshData& mesh) {
  ASSERT_FALSE(mesh.indices.empty());
  ASSERT_EQ(mesh.indices.size() % 3, 0u);
  int degenerate = 0;
  for (std::size_t t = 0; t < mesh.indices.size(); t += 3) {
    const Point a = Position(mesh, mesh.indices[t]);
    const Point b = Position(mesh, mesh.indices[t + 1]);
    const Point c = Position(mesh, mesh.indices[t + 2]);
    const Point ab{b[0] - a[0], b[1] - a[1], b[2] - a[2]};
    const Point ac{c[0] - a[0], c[1] - a[1], c[2] - a[2]};
    // The cross product points to the side from which a, b, c run counter-clockwise, so it must
    // agree with the direction of the triangle's centre.
    const Point cross{ab[1] * ac[2] - ab[2] * ac[1], ab[2] * ac[0] - ab[0] * ac[2], ab[0] * ac[1] - ab[1] * ac[0]};
    const Point centre{(a[0] + b[0] + c[0]) / 3, (a[1] + b[1] + c[1]) / 3, (a[2] + b[2] + c[2]) / 3};
    // A triangle with almost no area has no reliable direction, so it is counted instead of
    // judged.
    if (Dot(cross, cross) < 1e-12f) {
      ++degenerate;
      continue;
    }
    EXPECT_GT(Dot(cross, centre), 0.0f) << "triangle " << t / 3 << " faces inwards";
  }
  // Fewer than a quarter may be degenerate: with the box's 12 triangles, at most 2.
  EXPECT_LT(degenerate, static_cast<int>(mesh.indices.size() / 3 / 4));
  for (unsigned v = 0; v < mesh.vertices.size() / 6; ++v) {
    const Point n = Normal(mesh, v);
    EXPECT_NEAR(Dot(n, n), 1.0f, 1e-4f);
    EXPECT_GT(Dot(n, Position(mesh, v)), 0.0f);
  }
}

TEST(Mesh, TheFlatBoxIsOneQuadAFaceWithTheFacesNormal) {
  const Gl::MeshData box = Gl::MakeBox();
  ExpectOutwardFacing(box);
  // Faces cannot share corners, since each needs its own normal: 6 * 4 = 24 vertices and 6 * 2 * 3
  // = 36 indices.
  EXPECT_EQ(box.vertices.size() / 6, 24u);
  EXPECT_EQ(box.indices.size(), 36u);
  for (unsigned v = 0; v < box.vertices.size() / 6; ++v) {
    const Point p = Position(box, v);
    const Point n = Normal(box, v);
    for (std::size_t axis = 0; axis < 3; ++axis) {
      EXPECT_FLOAT_EQ(std::fabs(p[axis]), 0.5f);
      // The one axis a normal has is its face's, pointing out of it.
      if (n[axis] != 0.0f) {
        EXPECT_FLOAT_EQ(n[axis], 2.0f * p[axis]);
      }
    }
    // Each non-zero component is 1 or -1 by the check above, so a sum of 1 leaves exactly one
    // axis.
    EXPECT_FLOAT_EQ(std::fabs(n[0]) + std::fabs(n[1]) + std::fabs(n[2]), 1.0f) << "vertex " << v;
  }
}

}  // namespace
