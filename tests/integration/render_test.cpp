// The game drawn in a real window under Xvfb: the screenshot's pixels show the sky, the tower's
// colours and the character.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stb_image.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json.h"
#include "engine/sqlite_store.h"
#include "integration/process_runner.h"
#include "platform/gl/font_atlas.h"
#include "platform/gl/font_locator.h"
#include "support/scoped_variable.h"
#include "support/temp_directory.h"

namespace {

namespace fs = std::filesystem;

struct Rgb {
  float r, g, b;
};

struct Picture {
  int width = 0;
  int height = 0;
  std::unique_ptr<unsigned char, void (*)(void*)> pixels{nullptr, stbi_image_free};

  Rgb At(int x, int y) const {
    const unsigned char* p = pixels.get() + (static_cast<std::size_t>(y) * width + x) * 4;
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f};
  }
};

float Hue(Rgb c) {
  const float maxC = std::max({c.r, c.g, c.b});
  const float minC = std::min({c.r, c.g, c.b});
  const float d = maxC - minC;
  if (d <= 0.0f) return 0.0f;
  float h = maxC == c.r   ? std::fmod((c.g - c.b) / d, 6.0f)
            : maxC == c.g ? (c.b - c.r) / d + 2.0f
                          : (c.r - c.g) / d + 4.0f;
  h *= 60.0f;
  return h < 0.0f ? h + 360.0f : h;
}

float Saturation(Rgb c) {
  const float maxC = std::max({c.r, c.g, c.b});
  return maxC <= 0.0f ? 0.0f : (maxC - std::min({c.r, c.g, c.b})) / maxC;
}

float HueDistance(float a, float b) {
  const float d = std::fabs(a - b);
  return std::min(d, 360.0f - d);
}

Rgb FromHex(const std::string& hex) {
  const auto channel = [&](int i) { return std::stoi(hex.substr(1 + 2 * i, 2), nullptr, 16) / 255.0f; };
  return {channel(0), channel(1), channel(2)};
}

// Screenshots under Xvfb, at 450 x 800 unless told, with the run's report.
class RenderTest : public ::testing::Test {
 protected:
  void Shoot(std::vector<std::string> extra, int width = 450, int height = 800) {
    const ScopedNoLeakCheck windowMemory;
    const std::string png = (dir.Path() / "shot.png").string();
    const std::string report = (dir.Path() / "report.json").string();
    std::vector<std::string> arguments{"-a",           HUEDROP_BINARY,
                                       "--screenshot", png,
                                       "--data-dir",   dir.Path().string(),
                                       "--report",     report,
                                       "--window",     std::to_string(width) + "x" + std::to_string(height)};
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    const ProcessResult result = RunProcess("/usr/bin/xvfb-run", arguments);
    ASSERT_EQ(result.exitCode, 0) << result.output;
    int channels = 0;
    picture.pixels.reset(stbi_load(png.c_str(), &picture.width, &picture.height, &channels, 4));
    ASSERT_NE(picture.pixels, nullptr);
    ASSERT_EQ(picture.width, width);
    ASSERT_EQ(picture.height, height);
    std::ifstream file(report);
    summary = Engine::Json::parse(file);
  }

  // The share of pixels in a box (fractions of the picture) that pass a test.
  template <class Test>
  float Share(float left, float top, float right, float bottom, Test&& test) const {
    int passing = 0;
    int all = 0;
    for (int y = static_cast<int>(top * picture.height); y < static_cast<int>(bottom * picture.height); y += 2) {
      for (int x = static_cast<int>(left * picture.width); x < static_cast<int>(right * picture.width); x += 2) {
        ++all;
        passing += test(picture.At(x, y)) ? 1 : 0;
      }
    }
    return all == 0 ? 0.0f : static_cast<float>(passing) / static_cast<float>(all);
  }

  static bool White(Rgb c) { return std::min({c.r, c.g, c.b}) > 0.9f; }
  static bool Vivid(Rgb c) { return Saturation(c) > 0.5f; }
  static bool Dark(Rgb c) { return std::max({c.r, c.g, c.b}) < 0.25f; }
  // The interface's raspberry accent, and the win's deeper cheer.
  static bool Pink(Rgb c) { return c.r > 0.65f && c.g < 0.3f && c.b > 0.25f && c.b < 0.5f; }
  // The interface's dark ink on a light panel, and such a panel.
  static bool Ink(Rgb c) { return std::max({c.r, c.g, c.b}) < 0.4f; }
  static bool Light(Rgb c) { return std::min({c.r, c.g, c.b}) > 0.85f; }

  // The box about the character's dark eyes in the upper part of the view (its bottom -1 when there
  // are none).
  struct Eyes {
    int top, bottom, left, right;
  };
  Eyes FindEyes() const {
    Eyes eyes{picture.height, -1, picture.width, -1};
    for (int y = picture.height / 5; y < picture.height * 3 / 5; ++y) {
      for (int x = 0; x < picture.width; ++x) {
        if (Dark(picture.At(x, y))) {
          eyes.top = std::min(eyes.top, y);
          eyes.bottom = std::max(eyes.bottom, y);
          eyes.left = std::min(eyes.left, x);
          eyes.right = std::max(eyes.right, x);
        }
      }
    }
    return eyes;
  }

  // The character's dark eyes in the upper part of the view, with its own colour around them and
  // its outline at its edge; gives the eyes' top row.
  int ExpectCharacter() const {
    const auto [eyeTop, eyeBottom, eyeLeft, eyeRight] = FindEyes();
    EXPECT_GE(eyeBottom, 0) << "no eyes on screen";
    if (eyeBottom < 0) return -1;
    EXPECT_LT(eyeBottom - eyeTop, 40);
    EXPECT_LT(eyeRight - eyeLeft, 60);
    const Rgb colour = FromHex(summary["playerColor"].get<std::string>());
    int matching = 0;
    for (int y = std::max(0, eyeTop - 12); y <= std::min(picture.height - 1, eyeBottom + 12); ++y) {
      for (int x = std::max(0, eyeLeft - 15); x <= std::min(picture.width - 1, eyeRight + 15); ++x) {
        const Rgb pixel = picture.At(x, y);
        matching += Saturation(pixel) > 0.4f && HueDistance(Hue(pixel), Hue(colour)) < 12.0f ? 1 : 0;
      }
    }
    EXPECT_GT(matching, 150);
    // Its light outline: right of the eyes, away from the highlight, the body's colour gives way
    // to a near-white edge before whatever is behind it.
    const int row = (eyeTop + eyeBottom) / 2;
    int x = eyeRight + 1;
    const auto body = [&](Rgb pixel) {
      return Dark(pixel) || (Saturation(pixel) > 0.4f && HueDistance(Hue(pixel), Hue(colour)) < 20.0f);
    };
    while (x < picture.width - 1 && body(picture.At(x, row))) ++x;
    bool outlined = false;
    for (int edge = x; edge < std::min(picture.width, x + 4); ++edge) {
      outlined =
          outlined || std::min({picture.At(edge, row).r, picture.At(edge, row).g, picture.At(edge, row).b}) > 0.8f;
    }
    EXPECT_TRUE(outlined) << "no light outline at the character's edge, right of x " << x;
    return eyeTop;
  }

  TempDirectory dir;
  Picture picture;
  Engine::Json summary;
};

TEST_F(RenderTest, TheMenuShowsTheTitleTheRivalsTheStartControlAndTheUpgradesOverTheTower) {
  Shoot({"--frames", "90", "--seed", "3"});
  EXPECT_EQ(summary["state"], "menu");
  const Rgb top = picture.At(picture.width / 2, 2);
  EXPECT_GT(top.b, top.r + 0.15f);  // the sky
  EXPECT_GT(Share(0.1f, 0.14f, 0.9f, 0.2f, White), 0.2f) << "no title";
  // The pink start control across the middle of the lower half.
  EXPECT_GT(Share(0.25f, 0.61f, 0.75f, 0.66f, Pink), 0.5f);
  // Three white upgrade cards along the bottom, their prices grey: a first start has no coins.
  EXPECT_GT(Share(0.06f, 0.77f, 0.94f, 0.83f, White), 0.5f);
  EXPECT_GT(Share(0.06f, 0.87f, 0.94f, 0.91f, [](Rgb c) { return Saturation(c) < 0.2f && c.g > 0.3f && c.g < 0.6f; }),
            0.3f)
      << "no grey prices";
  // Rivals "playing now" down the left: bars with flags and names.
  EXPECT_GT(Share(0.03f, 0.32f, 0.1f, 0.5f, Vivid), 0.1f) << "no flags";
  EXPECT_GT(Share(0.14f, 0.32f, 0.3f, 0.5f, White), 0.025f) << "no names";
  // The tower between the title and the start control.
  EXPECT_GT(Share(0.42f, 0.56f, 0.58f, 0.6f, Vivid), 0.75f);
}

TEST_F(RenderTest, AReplayOfAnotherScreensShapeIsLaidInTheWindowsMiddleBetweenBars) {
  // A run with no screen plays on a portrait one of 720 x 1280.
  const fs::path data = dir.Path() / "recorded";
  const ProcessResult recorded =
      RunHuedrop({"--headless", "--frames", "200", "--seed", "3", "--data-dir", data.string()});
  ASSERT_EQ(recorded.exitCode, 0) << recorded.output;
  const fs::path replay = fs::directory_iterator(data / "replays")->path();
  const auto bar = [](Rgb c) { return std::max({c.r, c.g, c.b}) < 0.12f; };
  struct Case {
    int width;
    int height;
    float barShare;  // of the width, each side
  };
  for (const Case& c : {Case{1280, 720, (1280.0f - 405.0f) / 2 / 1280}, Case{800, 800, (800.0f - 450.0f) / 2 / 800},
                        Case{450, 800, 0.0f}}) {
    SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
    Shoot({"--replay", replay.string(), "--frames", "120"}, c.width, c.height);
    if (c.barShare > 0.0f) {
      EXPECT_EQ(Share(0.0f, 0.0f, c.barShare - 0.01f, 1.0f, bar), 1.0f);
      EXPECT_EQ(Share(1.0f - c.barShare + 0.01f, 0.0f, 1.0f, 1.0f, bar), 1.0f);
    }
    // The menu, whole (the letters' dark edges aside): its sky from top to bottom of the window,
    // its start control in the middle.
    const float left = c.barShare + 0.01f;
    EXPECT_LT(Share(left, 0.0f, 1.0f - left, 1.0f, bar), 0.01f);
    const Rgb top = picture.At(picture.width / 2, 2);
    EXPECT_GT(top.b, top.r + 0.15f);
    EXPECT_GT(Share(0.45f, 0.61f, 0.55f, 0.66f, Pink), 0.5f);
  }
}

TEST_F(RenderTest, PlayShowsTheSkyTheTowerTheCharacterAndTheHud) {
  for (const char* level : {"0", "1"}) {
    SCOPED_TRACE(level);
    // A tap on the start control; then the character bounces on.
    std::ofstream(dir.Path() / "start.txt") << "0.31 down\n0.32 up\n";
    Shoot({"--frames", "120", "--level", level, "--seed", "3", "--touches", (dir.Path() / "start.txt").string()});
    EXPECT_EQ(summary["state"], "ride");
    const Rgb top = picture.At(picture.width / 2, 2);
    const Rgb lower = picture.At(8, picture.height / 3);
    EXPECT_GT(top.b, top.r + 0.15f);
    EXPECT_GT(lower.r, top.r + 0.1f);
    EXPECT_GT(Share(0.4f, 0.5f, 0.6f, 1.0f, Vivid), 0.75f) << "no tower";
    ExpectCharacter();
    // The level circles at the ends of the progress bar: pink on the left, white on the right.
    EXPECT_GT(Share(0.12f, 0.12f, 0.2f, 0.16f, Pink), 0.7f);
    EXPECT_GT(Share(0.8f, 0.12f, 0.88f, 0.16f, White), 0.5f);
  }
}

TEST_F(RenderTest, WithTheShapesChosenTheTowersFacesShowLightSymbolsWithDarkEdges) {
  std::ofstream(dir.Path() / "start.txt") << "0.31 down\n0.32 up\n";
  const auto shoot = [&](bool shapes) {
    {
      Engine::SqliteStore store(dir.Path() / "huedrop.db");
      store.SetInt("Shapes", shapes ? 1 : 0);
    }
    Shoot({"--frames", "120", "--level", "1", "--seed", "3", "--touches", (dir.Path() / "start.txt").string()});
    EXPECT_EQ(summary["state"], "ride");
  };
  // The tower's faces below the character, where the coins leave room either side; an edge is
  // the colour's own darkened, far darker than any shading of the faces.
  const auto faces = [&](auto&& test) { return Share(0.36f, 0.55f, 0.64f, 0.95f, test); };
  const auto edge = [](Rgb c) { return c.r + c.g + c.b < 0.75f; };
  shoot(false);
  EXPECT_LT(faces(edge), 0.002f) << "dark marks without the shapes";
  EXPECT_LT(faces(White), 0.002f) << "light marks without the shapes";
  shoot(true);
  EXPECT_GT(faces(White), 0.02f) << "no light symbols";
  EXPECT_GT(faces(edge), 0.01f) << "no dark edges";
}

TEST_F(RenderTest, InAWideOrSquareWindowTheCharacterShowsInTheMiddleBelowTheHud) {
  struct Window {
    int width, height;
  };
  for (const Window window : {Window{1280, 720}, Window{800, 800}}) {
    SCOPED_TRACE(std::to_string(window.width) + " x " + std::to_string(window.height));
    std::ofstream(dir.Path() / "start.txt") << "0.31 down\n0.32 up\n";
    Shoot({"--frames", "120", "--level", "1", "--seed", "3", "--touches", (dir.Path() / "start.txt").string()},
          window.width, window.height);
    EXPECT_EQ(summary["state"], "ride");
    // The HUD's lowest row, the level circles, ends 240 units of the 1280 high reference below the top.
    const int hudBottom = window.height * 240 / 1280;
    EXPECT_GT(ExpectCharacter(), hudBottom);
    // The pink current-level circle at the left end of the bar, left of the middle, in the HUD.
    const float circleLeft = 0.5f - 270.0f * window.height / 1280.0f / static_cast<float>(window.width);
    EXPECT_GT(Share(circleLeft, 0.12f, circleLeft + 0.02f, 0.16f, Pink), 0.7f);
    // The tower in the middle, the skyline beside it.
    EXPECT_GT(Share(0.47f, 0.6f, 0.53f, 1.0f, Vivid), 0.75f) << "no tower";
  }
}

// Mid-hold, the same frame of the same run with and without reduced motion: with full motion, light
// streaks pass through the sky either side of the character and the view runs ahead of the
// descent, so the character stands higher in it; either way its face, colour and outline show
// among the chips of its breaks.
TEST_F(RenderTest, AHoldStreaksPastTheCharacterWhichShowsAmongItsChips) {
  const std::vector<std::string> hold{"--frames", "184", "--level", "3", "--seed", "3", "--autoplay"};
  // Lighter than the sky and nearly colourless, beside the character and above the tower.
  const auto streaks = [&] {
    const auto light = [](Rgb c) { return std::min({c.r, c.g, c.b}) > 0.8f && Saturation(c) < 0.2f; };
    return Share(0.05f, 0.24f, 0.35f, 0.42f, light) + Share(0.62f, 0.24f, 0.75f, 0.42f, light);
  };
  Shoot(hold);
  ASSERT_EQ(summary["state"], "ride");
  ASSERT_GE(summary["destroyedBlocks"].get<int>(), 4) << "not in a hold";
  const float fullStreaks = streaks();
  const int fullEyes = ExpectCharacter();
  {
    Engine::SqliteStore store(dir.Path() / "huedrop.db");
    store.SetInt("Motion", 0);
  }
  Shoot(hold);
  const float reducedStreaks = streaks();
  const int reducedEyes = ExpectCharacter();
  EXPECT_GT(fullStreaks, 0.01f) << "no streaks";
  EXPECT_LT(reducedStreaks, fullStreaks / 3.0f) << "streaks with reduced motion";
  EXPECT_LT(fullEyes, reducedEyes - 10) << "the view does not run ahead of the descent";
}

// The frame after a landing draws the character between its old colour and the new one, which the
// game (and so the run's report) already has; the change is done a few frames later.
TEST_F(RenderTest, ALandingsNewColourEasesInOnScreenWhileTheGameHasItAtOnce) {
  std::ofstream(dir.Path() / "start.txt") << "0.31 down\n0.32 up\n";
  const auto run = [&](int frames) {
    return std::vector<std::string>{"--frames",  std::to_string(frames),
                                    "--level",   "3",
                                    "--seed",    "3",
                                    "--touches", (dir.Path() / "start.txt").string()};
  };
  // The frame of the first landing in play, found headless: the first whose report counts a
  // recolouring.
  const auto recolourings = [&](int frames) {
    std::vector<std::string> arguments{"--headless", "--data-dir", (dir.Path() / "headless").string(), "--report",
                                       (dir.Path() / "try.json").string()};
    const std::vector<std::string> played = run(frames);
    arguments.insert(arguments.end(), played.begin(), played.end());
    EXPECT_EQ(RunHuedrop(arguments).exitCode, 0);
    std::ifstream file(dir.Path() / "try.json");
    const Engine::Json report = Engine::Json::parse(file);
    return std::pair{report["recolourings"].get<int>(), FromHex(report["playerColor"].get<std::string>())};
  };
  int before = 1;
  int landed = 600;
  ASSERT_GT(recolourings(landed).first, 0);
  while (landed - before > 1) {
    const int middle = (before + landed) / 2;
    (recolourings(middle).first > 0 ? landed : before) = middle;
  }
  const Rgb oldColour = recolourings(before).second;
  const Rgb newColour = recolourings(landed).second;
  ASSERT_GT(HueDistance(Hue(oldColour), Hue(newColour)), 40.0f) << "the landing kept the character's colour";

  // The hue of the character's body: its vivid pixels about its eyes.
  const auto bodyHue = [&] {
    const Eyes eyes = FindEyes();
    EXPECT_GE(eyes.bottom, 0) << "no eyes on screen";
    float x = 0.0f;
    float y = 0.0f;
    for (int row = std::max(0, eyes.top - 12); row <= std::min(picture.height - 1, eyes.bottom + 12); ++row) {
      for (int column = std::max(0, eyes.left - 15); column <= std::min(picture.width - 1, eyes.right + 15); ++column) {
        const Rgb pixel = picture.At(column, row);
        if (Saturation(pixel) < 0.5f) continue;
        x += std::cos(Hue(pixel) * 3.14159265f / 180.0f);
        y += std::sin(Hue(pixel) * 3.14159265f / 180.0f);
      }
    }
    const float hue = std::atan2(y, x) * 180.0f / 3.14159265f;
    return hue < 0.0f ? hue + 360.0f : hue;
  };
  Shoot(run(landed + 1));
  EXPECT_EQ(FromHex(summary["playerColor"].get<std::string>()).r, newColour.r) << "the game has the new colour";
  const float easing = bodyHue();
  const float fromOld = HueDistance(easing, Hue(oldColour));
  const float fromNew = HueDistance(easing, Hue(newColour));
  EXPECT_GT(fromOld, 5.0f) << "still the old colour a frame after the landing";
  EXPECT_GT(fromNew, 5.0f) << "already the new colour a frame after the landing";
  EXPECT_LT(fromOld + fromNew, HueDistance(Hue(oldColour), Hue(newColour)) + 10.0f) << "not between the two";
  Shoot(run(landed + 30));
  EXPECT_LT(HueDistance(bodyHue(), Hue(newColour)), 5.0f) << "the change is not done a quarter of a second on";
}

// The mean colour of a box of the picture (fractions of it).
Rgb MeanColour(const Picture& picture, float left, float top, float right, float bottom) {
  Rgb sum{0.0f, 0.0f, 0.0f};
  int count = 0;
  for (int y = static_cast<int>(top * picture.height); y < static_cast<int>(bottom * picture.height); y += 2) {
    for (int x = static_cast<int>(left * picture.width); x < static_cast<int>(right * picture.width); x += 2) {
      const Rgb c = picture.At(x, y);
      sum = {sum.r + c.r, sum.g + c.g, sum.b + c.b};
      ++count;
    }
  }
  return {sum.r / static_cast<float>(count), sum.g / static_cast<float>(count), sum.b / static_cast<float>(count)};
}

TEST_F(RenderTest, FarDownATallTowerTheSkyTheFogAndTheSkylineAreDarkerThanAtItsTop) {
  // The backdrop either side of the tower, below the HUD, where neither coins nor pieces fly.
  const auto backdrop = [&] {
    const Rgb left = MeanColour(picture, 0.0f, 0.3f, 0.2f, 0.98f);
    const Rgb right = MeanColour(picture, 0.8f, 0.3f, 1.0f, 0.98f);
    return Rgb{(left.r + right.r) / 2.0f, (left.g + right.g) / 2.0f, (left.b + right.b) / 2.0f};
  };
  std::ofstream(dir.Path() / "start.txt") << "0.31 down\n0.32 up\n";
  Shoot({"--frames", "120", "--level", "40", "--seed", "3", "--touches", (dir.Path() / "start.txt").string()}, 450,
        800);
  ASSERT_EQ(summary["state"], "ride");
  ASSERT_EQ(summary["destroyedBlocks"], 0);
  const Rgb top = backdrop();
  // Played down through most of the tower.
  Shoot({"--frames", "2000", "--level", "40", "--seed", "3", "--autoplay"}, 450, 800);
  ASSERT_EQ(summary["state"], "ride");
  ASSERT_GT(summary["destroyedBlocks"].get<int>(), 100);
  const Rgb deep = backdrop();
  const float darker = (top.r + top.g + top.b - deep.r - deep.g - deep.b) / 3.0f;
  EXPECT_GT(darker, 0.1f) << "top " << top.r << " " << top.g << " " << top.b << ", deep " << deep.r << " " << deep.g
                          << " " << deep.b;
}

TEST_F(RenderTest, OnAScreenUpTo32By9TheSkylineAndTheFogReachBothEdges) {
  std::ofstream(dir.Path() / "start.txt") << "0.31 down\n0.32 up\n";
  // The sky's own lower colour, pale pink, where no building stands.
  const auto bareSky = [](Rgb c) { return c.r > 0.9f; };
  // Fog over a building: its lilac warmed to pink, red as strong as blue.
  const auto fogged = [](Rgb c) { return c.r < 0.9f && c.b - c.r < 0.05f; };
  struct Window {
    int width, height;
  };
  for (const Window window : {Window{2560, 1080}, Window{3840, 1080}}) {
    SCOPED_TRACE(std::to_string(window.width) + " x " + std::to_string(window.height));
    Shoot({"--frames", "120", "--level", "40", "--seed", "3", "--touches", (dir.Path() / "start.txt").string()},
          window.width, window.height);
    ASSERT_EQ(summary["state"], "ride");
    for (const float left : {0.0f, 0.985f}) {
      SCOPED_TRACE(left == 0.0f ? "left edge" : "right edge");
      // Buildings all the way down, with no corner of bare sky.
      EXPECT_LT(Share(left, 0.45f, left + 0.015f, 1.0f, bareSky), 0.02f);
      EXPECT_GT(Share(left, 0.45f, left + 0.015f, 1.0f, [](Rgb c) { return c.b > c.r + 0.05f; }), 0.5f)
          << "no buildings";
      // The fog bands as far out as in the middle of the skyline.
      EXPECT_GT(Share(left, 0.45f, left + 0.015f, 1.0f, fogged), 0.08f) << "no fog";
    }
    EXPECT_GT(Share(0.2f, 0.45f, 0.215f, 1.0f, fogged), 0.08f) << "no fog beside the tower";
  }
}

TEST_F(RenderTest, AutoplayedPlayShowsTheBoostGaugeFilling) {
  // The gauge comes and goes as blocks break and it drains: one of a few moments shows it.
  const auto gaugeShown = [&] { return Share(0.3f, 0.205f, 0.33f, 0.215f, White) > 0.8f; };
  for (const char* frames : {"260", "230", "290", "320"}) {
    Shoot({"--frames", frames, "--level", "3", "--seed", "3", "--autoplay"});
    if (gaugeShown()) break;
  }
  EXPECT_EQ(summary["state"], "ride");
  EXPECT_GT(summary["destroyedBlocks"].get<int>(), 0);
  // Its white fill from the left end of its dark track, under the progress bar.
  EXPECT_TRUE(gaugeShown()) << "no gauge";
  EXPECT_GT(Share(0.4f, 0.1f, 0.6f, 0.3f, [](Rgb c) { return Saturation(c) < 0.5f && c.b > 0.5f; }), 0.05f);
}

TEST_F(RenderTest, TheSettingsPanelShowsItsSwitchesOverThePausedGame) {
  // The start control, then the gear at the top right.
  std::ofstream(dir.Path() / "settings.txt") << "0.31 down\n0.32 up\n0.6 down 412 44\n0.61 up 412 44\n";
  Shoot({"--frames", "120", "--seed", "3", "--touches", (dir.Path() / "settings.txt").string()});
  // The white card with two green switches and the lilac pills of the colours, the motion and
  // the shapes on the right, and the green resume pill.
  EXPECT_GT(Share(0.15f, 0.152f, 0.85f, 0.165f, White), 0.5f) << "no card";
  const auto green = [](Rgb c) { return c.g > c.r + 0.3f && c.g > c.b + 0.15f; };
  EXPECT_GT(Share(0.68f, 0.192f, 0.78f, 0.215f, green), 0.5f) << "no sound switch";
  EXPECT_GT(Share(0.68f, 0.266f, 0.78f, 0.289f, green), 0.5f) << "no vibration switch";
  const auto lilac = [](Rgb c) { return c.b > c.g + 0.1f && c.r > 0.4f && c.b > 0.6f; };
  EXPECT_GT(Share(0.51f, 0.344f, 0.55f, 0.36f, lilac), 0.8f) << "no colours choice";
  EXPECT_GT(Share(0.51f, 0.414f, 0.55f, 0.43f, lilac), 0.8f) << "no motion choice";
  EXPECT_GT(Share(0.51f, 0.484f, 0.55f, 0.50f, lilac), 0.8f) << "no shapes choice";
  EXPECT_GT(Share(0.25f, 0.64f, 0.33f, 0.67f, green), 0.8f) << "no resume button";
}

TEST_F(RenderTest, TheTutorialHintFreezesTheFirstLevelWithItsText) {
  // The start control, then nothing: the character bounces until the hint comes.
  std::ofstream(dir.Path() / "start.txt") << "0.31 down\n0.32 up\n";
  Shoot({"--frames", "900", "--seed", "4", "--touches", (dir.Path() / "start.txt").string()});
  // A light panel low over the frozen game, with dark hint text across its top.
  EXPECT_GT(Share(0.1f, 0.63f, 0.9f, 0.87f, Light), 0.6f) << "no panel";
  EXPECT_EQ(summary["state"], "ride");
  // The hint's words, which say what breaks and what ends the level: one band of ink per line,
  // each as wide, against the widest, as the font lays that line out.
  const Gl::FontAtlas font = Gl::FontAtlas::FromFile(Gl::LocateDejaVuSansBold());
  std::vector<float> lineWidths;
  for (const std::string_view line :
       {"Break blocks of your own colour:", "tap for one, hold for many.", "Any other colour ends the level!"}) {
    lineWidths.push_back(font.Measure(line).width);
  }
  struct Band {
    int left, right;
  };
  std::vector<Band> bands;
  bool inBand = false;
  for (int y = static_cast<int>(0.6f * picture.height); y < static_cast<int>(0.72f * picture.height); ++y) {
    int left = picture.width;
    int right = -1;
    for (int x = picture.width / 10; x < picture.width * 9 / 10; ++x) {
      if (Ink(picture.At(x, y))) {
        left = std::min(left, x);
        right = x;
      }
    }
    if (right < 0) {
      inBand = false;
      continue;
    }
    if (!inBand) bands.push_back({left, right});
    inBand = true;
    bands.back() = {std::min(bands.back().left, left), std::max(bands.back().right, right)};
  }
  ASSERT_EQ(bands.size(), lineWidths.size()) << "the hint's lines";
  const float widestLine = std::ranges::max(lineWidths);
  const auto drawn = [](Band band) { return static_cast<float>(band.right - band.left + 1); };
  const float widestBand = drawn(std::ranges::max(bands, {}, drawn));
  for (std::size_t i = 0; i < bands.size(); ++i) {
    EXPECT_NEAR(drawn(bands[i]) / widestBand, lineWidths[i] / widestLine, 0.04f) << "line " << i;
  }
}

TEST_F(RenderTest, TheWinWindowShowsItsHeaderAndTheCountedRewardOverAWarmLightBackdrop) {
  Shoot({"--autoplay", "--levels", "1", "--seed", "3"});
  ASSERT_EQ(summary["state"], "won");
  const Rgb top = picture.At(picture.width / 2, 2);
  EXPECT_TRUE(top.r > 0.9f && top.g > 0.75f && top.b < 0.75f) << "the backdrop is not warm and light";
  EXPECT_GT(Share(0.2f, 0.17f, 0.8f, 0.21f, Ink), 0.1f) << "no dark level label";
  EXPECT_GT(Share(0.2f, 0.25f, 0.8f, 0.3f, Pink), 0.1f) << "no pink action label";
  // The white reward panel in the middle, with its coin.
  EXPECT_GT(Share(0.55f, 0.43f, 0.8f, 0.5f, White), 0.5f);
  EXPECT_GT(Share(0.23f, 0.43f, 0.35f, 0.5f, [](Rgb c) { return c.r > 0.85f && c.g > 0.5f && c.b < 0.35f; }), 0.4f);
}

TEST_F(RenderTest, TheLoseWindowShowsTheSkullAndTheClaimButton) {
  // A seed where the first tap meets a block of another colour.
  std::ofstream(dir.Path() / "die.txt") << "0.31 down\n0.32 up\n0.35 down\n0.4 up\n";
  const std::vector<std::string> run{"--levels", "1",   "--level",   "1",
                                     "--frames", "900", "--touches", (dir.Path() / "die.txt").string()};
  // Found headless, where trying seeds is cheap.
  int seed = 1;
  for (; seed <= 30; ++seed) {
    std::vector<std::string> arguments{"--headless",
                                       "--data-dir",
                                       (dir.Path() / std::to_string(seed)).string(),
                                       "--report",
                                       (dir.Path() / "try.json").string(),
                                       "--seed",
                                       std::to_string(seed)};
    arguments.insert(arguments.end(), run.begin(), run.end());
    ASSERT_EQ(RunHuedrop(arguments).exitCode, 0);
    std::ifstream file(dir.Path() / "try.json");
    if (Engine::Json::parse(file)["state"] == "lost") break;
  }
  std::vector<std::string> arguments{"--seed", std::to_string(seed)};
  arguments.insert(arguments.end(), run.begin(), run.end());
  Shoot(arguments);
  ASSERT_EQ(summary["state"], "lost");
  // The skull's white brow in the middle, and the pink claim button's end below it.
  EXPECT_GT(Share(0.42f, 0.39f, 0.58f, 0.42f, White), 0.8f) << "no skull";
  EXPECT_GT(Share(0.22f, 0.74f, 0.28f, 0.79f, Pink), 0.8f) << "no claim button";
}

TEST_F(RenderTest, AGameThatCannotBeSavedSaysSoOnScreen) {
  // The dark note's left end, and its white words, low in the middle of the screen.
  const auto note = [&] {
    return Share(0.22f, 0.945f, 0.265f, 0.97f,
                 [](Rgb c) {
                   return std::max({c.r, c.g, c.b}) < 0.5f;
                 }) > 0.8f &&
           Share(0.36f, 0.945f, 0.64f, 0.97f, White) > 0.05f;
  };
  Shoot({"--frames", "90", "--seed", "3"});
  EXPECT_FALSE(note()) << "a note while the game saves";
  // A store written by a newer version is only read: nothing this run does is saved.
  {
    const Engine::SqliteStore store(dir.Path() / "huedrop.db");
    ASSERT_EQ(sqlite3_exec(store.Connection(), "PRAGMA user_version = 2;", nullptr, nullptr, nullptr), SQLITE_OK);
  }
  Shoot({"--frames", "90", "--seed", "3"});
  EXPECT_TRUE(note()) << "no note that progress is not saved";
}

}  // namespace
