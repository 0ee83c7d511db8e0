// The game drawn in a real window under Xvfb: the screenshot's pixels show the sky, the tower's
// colours and the character.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <fstream>
#include <memory>

#include "engine/json.h"
#include "integration/process_runner.h"
#include "support/temp_directory.h"

namespace {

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
  float h = maxC == c.r ? std::fmod((c.g - c.b) / d, 6.0f) : maxC == c.g ? (c.b - c.r) / d + 2.0f : (c.r - c.g) / d + 4.0f;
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

class RenderTest : public ::testing::TestWithParam<int> {
 protected:
  void Shoot(int level) {
    // Mesa's drivers and D-Bus, loaded by the window, keep memory until the process ends, which
    // LeakSanitizer would report as leaks of the game; leaks are checked in the headless runs.
    const char* asan = std::getenv("ASAN_OPTIONS");
    setenv("ASAN_OPTIONS", (std::string(asan ? asan : "") + ":detect_leaks=0").c_str(), 1);
    const std::string png = (dir.Path() / "shot.png").string();
    const std::string report = (dir.Path() / "report.json").string();
    const ProcessResult result =
        RunProcess("/usr/bin/xvfb-run", {"-a", HUEDROP_BINARY, "--screenshot", png, "--frames", "90", "--level",
                                         std::to_string(level), "--seed", "3", "--data-dir", dir.Path().string(),
                                         "--report", report});
    ASSERT_EQ(result.exitCode, 0) << result.output;
    int channels = 0;
    picture.pixels.reset(stbi_load(png.c_str(), &picture.width, &picture.height, &channels, 4));
    ASSERT_NE(picture.pixels, nullptr);
    std::ifstream file(report);
    summary = Engine::Json::parse(file);
  }

  TempDirectory dir;
  Picture picture;
  Engine::Json summary;
};

TEST_P(RenderTest, ShowsSkyTowerAndCharacter) {
  Shoot(GetParam());
  ASSERT_EQ(picture.width, 450);
  ASSERT_EQ(picture.height, 800);

  // The sky: blue at the top, warmer lower down.
  const Rgb top = picture.At(picture.width / 2, 2);
  const Rgb lower = picture.At(8, picture.height / 3);
  EXPECT_GT(top.b, top.r + 0.15f);
  EXPECT_GT(lower.r, top.r + 0.1f);

  // The tower: vivid block colours down the middle of the screen.
  int vivid = 0;
  int band = 0;
  for (int y = picture.height / 2; y < picture.height; y += 4) {
    for (int x = picture.width * 2 / 5; x < picture.width * 3 / 5; x += 4) {
      ++band;
      vivid += Saturation(picture.At(x, y)) > 0.5f ? 1 : 0;
    }
  }
  EXPECT_GT(vivid, band * 3 / 4);

  // The character: its dark eyes, and its own colour around them. It bounces in the upper part of
  // the view, above the tower's top.
  int eyeTop = picture.height;
  int eyeBottom = -1;
  int eyeLeft = picture.width;
  int eyeRight = -1;
  for (int y = 0; y < picture.height * 3 / 5; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      const Rgb pixel = picture.At(x, y);
      if (std::max({pixel.r, pixel.g, pixel.b}) < 0.25f) {
        eyeTop = std::min(eyeTop, y);
        eyeBottom = std::max(eyeBottom, y);
        eyeLeft = std::min(eyeLeft, x);
        eyeRight = std::max(eyeRight, x);
      }
    }
  }
  ASSERT_GE(eyeBottom, 0) << "no eyes on screen";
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
}

INSTANTIATE_TEST_SUITE_P(Levels, RenderTest, ::testing::Values(0, 1));

}  // namespace
