// The interface's quads grouped into runs of one program: as few draws as the overlaps allow, and
// every pair of quads that meet still blended in the order they were given.
#include "platform/gl/interface_runs.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <random>
#include <string>
#include <vector>

namespace {

using Gl::InterfaceShading;

// A vertex carries its kind as a float, so the shape kinds are cast once here and can stand beside
// Gl::kGlyphKind in the float lists below.
constexpr float kBox = static_cast<float>(Gl::ShapeKind::Box);
constexpr float kStar = static_cast<float>(Gl::ShapeKind::Star);

// A quad from (left, bottom) to (right, top); its first param names it, so that it can be found
// again after grouping.
void AddQuad(std::vector<Gl::InterfaceVertex>& vertices, float kind, float left, float bottom, float right, float top) {
  // Taken before the corners are pushed, so the name is the quad's index in the given list: 0 for
  // the first, 4 / 4 = 1 for the second. ExpectSameBlending uses names as indices and relies on
  // this.
  const float name = static_cast<float>(vertices.size() / 4);
  // The corner order matters to Meet, which takes corner 0 as the left bottom and corner 2 as the
  // right top.
  for (auto [x, y] : {std::pair{left, bottom}, {right, bottom}, {right, top}, {left, top}}) {
    Gl::InterfaceVertex corner;
    corner.x = x;
    corner.y = y;
    corner.kind = kind;
    corner.params[0] = name;
    vertices.push_back(corner);
  }
}

// All four corners carry the same name, so the first of each is enough. Entry i of the result is
// the given index of the quad drawn i-th.
std::vector<int> NamesInDrawingOrder(const std::vector<Gl::InterfaceVertex>& grouped) {
  std::vector<int> names;
  for (std::size_t at = 0; at < grouped.size(); at += 4) names.push_back(static_cast<int>(grouped[at].params[0]));
  return names;
}

// Touching edges count as meeting: quads over x 0 to 10 and x 10 to 20 meet because 10 <= 10. A
// strict comparison would leave the order of such neighbours unchecked.
bool Meet(const Gl::InterfaceVertex* a, const Gl::InterfaceVertex* b) {
  return a[0].x <= b[2].x && b[0].x <= a[2].x && a[0].y <= b[2].y && b[0].y <= a[2].y;
}

// Every pair of quads that meet is drawn in the order given, and the runs cover the quads once,
// each holding one program's quads.
void ExpectSameBlending(const std::vector<Gl::InterfaceVertex>& given, const std::vector<Gl::InterfaceVertex>& grouped,
                        const std::vector<Gl::InterfaceRun>& runs) {
  // The loops below index both lists with one range, so a difference in size has to end the check
  // here.
  ASSERT_EQ(grouped.size(), given.size());
  const std::vector<int> order = NamesInDrawingOrder(grouped);
  std::vector<int> placeOf(order.size());
  // Turns the order round, from place to name into name to place: if order[2] is 0, quad 0 is
  // drawn third and placeOf[0] is 2.
  for (std::size_t at = 0; at < order.size(); ++at) placeOf[static_cast<std::size_t>(order[at])] = static_cast<int>(at);
  for (std::size_t a = 0; a < order.size(); ++a) {
    // Starting b past a visits each pair once, with a the quad given first, so a must also have
    // the smaller place.
    for (std::size_t b = a + 1; b < order.size(); ++b) {
      if (!Meet(&given[a * 4], &given[b * 4])) continue;
      EXPECT_LT(placeOf[a], placeOf[b]) << "quad " << b << " is drawn before quad " << a << ", which it covers";
    }
  }
  // The first quad that no run has covered yet. Each run must start exactly there, which rules out
  // gaps and overlaps: three runs of 3 start at 0, 3 and 6 and end at 9, the total checked last.
  int next = 0;
  for (const Gl::InterfaceRun& run : runs) {
    EXPECT_EQ(run.firstQuad, next);
    for (int quad = run.firstQuad; quad < run.firstQuad + run.quads; ++quad) {
      EXPECT_EQ(Gl::ShadingOf(grouped[static_cast<std::size_t>(quad) * 4].kind), run.shading);
    }
    next += run.quads;
  }
  EXPECT_EQ(next, static_cast<int>(given.size() / 4));
}

TEST(InterfaceRuns, QuadsThatDoNotMeetShareARunAndThoseThatMeetKeepTheirOrder) {
  struct Case {
    std::string what;
    std::vector<std::vector<float>> quads;  // kind, left, bottom, right, top
    std::vector<InterfaceShading> runs;
  };
  // The cards lie apart, so their nine alternating quads need only three runs. Stacked in one
  // place, box, label and box cannot be merged. In the third case the first label touches the box
  // at x = 10 and must precede it, while the label at x = 30 meets nothing and can join the first
  // one's run, leaving two.
  const std::vector<Case> cases = {
      {"three cards, each with its label and its icon",
       {{kBox, 0, 0, 10, 10},
        {Gl::kGlyphKind, 1, 1, 9, 3},
        {kStar, 4, 5, 6, 7},
        {kBox, 20, 0, 30, 10},
        {Gl::kGlyphKind, 21, 1, 29, 3},
        {kStar, 24, 5, 26, 7},
        {kBox, 40, 0, 50, 10},
        {Gl::kGlyphKind, 41, 1, 49, 3},
        {kStar, 44, 5, 46, 7}},
       {InterfaceShading::Boxes, InterfaceShading::Glyphs, InterfaceShading::AnyShape}},
      {"a box over a label over a box, all in one place",
       {{kBox, 0, 0, 10, 10}, {Gl::kGlyphKind, 0, 0, 10, 10}, {kBox, 0, 0, 10, 10}},
       {InterfaceShading::Boxes, InterfaceShading::Glyphs, InterfaceShading::Boxes}},
      {"labels that only touch a later box stay before it",
       {{Gl::kGlyphKind, 0, 0, 10, 10}, {kBox, 10, 0, 20, 10}, {Gl::kGlyphKind, 30, 0, 40, 10}},
       {InterfaceShading::Glyphs, InterfaceShading::Boxes}},
      {"overlapping boxes alone are one run", {{kBox, 0, 0, 10, 10}, {kBox, 5, 5, 15, 15}}, {InterfaceShading::Boxes}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<Gl::InterfaceVertex> given;
    for (const std::vector<float>& q : c.quads) AddQuad(given, q[0], q[1], q[2], q[3], q[4]);
    std::vector<Gl::InterfaceVertex> grouped;
    const std::vector<Gl::InterfaceRun> runs = Gl::GroupIntoRuns(given, grouped);
    ExpectSameBlending(given, grouped, runs);
    std::vector<InterfaceShading> shadings;
    for (const Gl::InterfaceRun& run : runs) shadings.push_back(run.shading);
    EXPECT_EQ(shadings, c.runs);
  }
}

TEST(InterfaceRuns, RandomLayoutsBlendAsGivenInNoMoreRunsThanGiven) {
  // The fixed seed repeats the same layouts from run to run, so the layout number in a failure's
  // trace is enough to find it again.
  std::mt19937 random(7);
  std::uniform_real_distribution<float> place(0.0f, 100.0f);
  std::uniform_real_distribution<float> extent(1.0f, 30.0f);
  const float kinds[] = {kBox, Gl::kGlyphKind, kStar};
  for (int layout = 0; layout < 50; ++layout) {
    SCOPED_TRACE("layout " + std::to_string(layout));
    std::vector<Gl::InterfaceVertex> given;
    for (int quad = 0; quad < 40; ++quad) {
      const float left = place(random);
      const float bottom = place(random);
      AddQuad(given, kinds[random() % 3], left, bottom, left + extent(random), bottom + extent(random));
    }
    std::vector<Gl::InterfaceVertex> grouped;
    const std::vector<Gl::InterfaceRun> runs = Gl::GroupIntoRuns(given, grouped);
    ExpectSameBlending(given, grouped, runs);
    // Counts the runs that drawing in the given order would take: one for the first quad, then one
    // more at each change of shading between neighbours. Box, box, glyph, box gives 3. Grouping
    // may save draws but must never add any.
    int givenRuns = 1;
    for (std::size_t at = 4; at < given.size(); at += 4) {
      givenRuns += Gl::ShadingOf(given[at].kind) != Gl::ShadingOf(given[at - 4].kind) ? 1 : 0;
    }
    EXPECT_LE(runs.size(), static_cast<std::size_t>(givenRuns));
  }
}

}  // namespace
