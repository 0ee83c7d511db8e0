// What a view may see: spheres wholly outside any side of the view are left out, any that reach in
// are kept.
#include "platform/gl/frustum.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Frustum, KeepsWhatReachesIntoTheViewAndLeavesOutWhatLiesWhollyOutside) {
  // A portrait view (60 degrees high, 9:16) from the origin along +z: at 10 units away it shows
  // about 5.77 units above and below the middle and 3.25 to each side.
  const Gl::Mat4 viewProjection = Gl::Mat4::Perspective(60.0f, 9.0f / 16.0f, 0.3f, 100.0f) *
                                  Gl::Mat4::LookAt({}, {0.0f, 0.0f, 1.0f}, {0.0f, 1.0f, 0.0f});
  const Gl::Frustum frustum(viewProjection);
  struct Case {
    std::string what;
    Engine::Vector3 centre;
    float radius;
    bool seen;
  };
  const Case cases[] = {
      {"in the middle", {0.0f, 0.0f, 10.0f}, 0.1f, true},
      {"behind the eye", {0.0f, 0.0f, -2.0f}, 0.5f, false},
      {"beyond the far plane", {0.0f, 0.0f, 101.0f}, 0.5f, false},
      {"below the bottom edge", {0.0f, -6.5f, 10.0f}, 0.5f, false},
      {"reaching up over the bottom edge", {0.0f, -6.0f, 10.0f}, 0.5f, true},
      {"above the top edge", {0.0f, 6.5f, 10.0f}, 0.5f, false},
      {"past the right edge", {3.9f, 0.0f, 10.0f}, 0.5f, false},
      {"reaching in over the right edge", {3.5f, 0.0f, 10.0f}, 0.5f, true},
      {"past the left edge", {-3.9f, 0.0f, 10.0f}, 0.5f, false},
      {"large, with its middle outside", {0.0f, -9.0f, 10.0f}, 4.0f, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(frustum.MaySee(c.centre, c.radius), c.seen) << c.what;
  }
}

}  // namespace
