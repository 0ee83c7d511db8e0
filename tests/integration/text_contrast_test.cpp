// Every label the interface shows reads against what is around its letters: the game is drawn in a
// real GL window at 450 x 800 in each state a player meets, and each label's letters are compared
// with the pixels bordering them, as drawn, for a contrast ratio of at least 4.5:1.
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/memory_store.h"
#include "engine/time.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/drawn_placement.h"
#include "engine/ui/label.h"
#include "game/game_scene_fixture.h"
#include "platform/gl/font_atlas.h"
#include "platform/gl/font_locator.h"
#include "platform/gl/gl_renderer.h"
#include "platform/sdl/sdl_window.h"
#include "presentation/settings_screen.h"
#include "support/test_window.h"

namespace {

constexpr int kWidth = 450;
constexpr int kHeight = 800;
constexpr double kLeastContrast = 4.5;
// How far from a letter's fully covered pixels its surroundings are read, in pixels.
constexpr int kBorder = 2;

struct Rgb {
  double r, g, b;
};

// WCAG's relative luminance of an sRGB colour.
double Luminance(Rgb c) {
  const auto linear = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
  return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}

double ContrastRatio(Rgb a, Rgb b) {
  const double la = Luminance(a);
  const double lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

double Distance(Rgb a, Rgb b) { return std::max({std::fabs(a.r - b.r), std::fabs(a.g - b.g), std::fabs(a.b - b.b)}); }

// A frame as drawn, rows from the top.
struct Frame {
  std::vector<unsigned char> pixels = std::vector<unsigned char>(static_cast<std::size_t>(kWidth) * kHeight * 4);

  Rgb At(int x, int y) const {
    const unsigned char* p = pixels.data() + (static_cast<std::size_t>(kHeight - 1 - y) * kWidth + x) * 4;
    return {p[0] / 255.0, p[1] / 255.0, p[2] / 255.0};
  }
};

// Of one label: its letters' contrast with the pixels bordering them.
struct Reading {
  std::string text;
  int letterPixels = 0;
  double contrast = 0.0;  // the tenth percentile over the bordering pixels
};

// Pixels of a box on the screen, by position.
class Mask {
 public:
  Mask(int left, int top, int width, int height)
      : left_(left), top_(top), width_(width), height_(height), set_(static_cast<std::size_t>(width) * height) {}
  bool Has(int x, int y) const {
    return x >= left_ && y >= top_ && x < left_ + width_ && y < top_ + height_ && set_[Index(x, y)];
  }
  void Set(int x, int y) { set_[Index(x, y)] = true; }
  bool Near(int x, int y, int reach) const {
    for (int dy = -reach; dy <= reach; ++dy) {
      for (int dx = -reach; dx <= reach; ++dx) {
        if (Has(x + dx, y + dy)) return true;
      }
    }
    return false;
  }

 private:
  std::size_t Index(int x, int y) const { return static_cast<std::size_t>(y - top_) * width_ + (x - left_); }
  int left_, top_, width_, height_;
  std::vector<bool> set_;
};

class TextContrastTest : public GameSceneTest {
 protected:
  void SetUp() override {
    OpenTestWindow(window, kWidth, kHeight);
    if (HasFatalFailure()) return;
    font = std::make_unique<Gl::FontAtlas>(Gl::FontAtlas::FromFile(Gl::LocateDejaVuSansBold()));
    renderer = std::make_unique<Gl::Renderer>(font.get());
  }

  void TearDown() override {
    host.reset();
    GameSceneTest::TearDown();
    renderer.reset();
    window.reset();
  }

  // The game on a store, at a level, in debug mode so that the win and lose windows can be called up
  // by their keys; the menu lists its rivals, and offers the runs to watch when there are some.
  void Start(int level, Engine::KeyValueStore& on, std::vector<std::string> watchable = {}) {
    GameSceneOptions options = AtDebugLevel(level);
    options.usernamesText = "Dash\nSprout\nPip\nColaKid\n";
    options.watchable = std::move(watchable);
    StartSceneOn(on, options, 3);
    host = std::make_unique<Engine::FrontEnd>(*scene);
    host->SetScreen({kWidth, kHeight, kWidth, kHeight});
    Frames(*host, kFramesToFirstTower + 60);
  }

  // A key, then time for what it opens to come in and settle (a win's coins count up first).
  void Press(Engine::KeyCode key) {
    scene->GetInput().QueueKeyDown(key);
    Frames(*host, 720);
  }

  Frame Draw() {
    Frame frame;
    renderer->Draw(*scene, kWidth, kHeight);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, frame.pixels.data());
    return frame;
  }

  // The labels a player sees now.
  std::vector<Engine::UI::Label*> ShownLabels() const {
    std::vector<Engine::UI::Label*> labels;
    for (const auto& object : scene->Objects()) {
      auto* label = object->GetComponent<Engine::UI::Label>();
      if (label == nullptr || !object->IsAlive() || !object->ActiveInHierarchy() || !label->Enabled() ||
          label->Text().empty() || Engine::UI::EffectiveGroupState(*object).alpha < 0.99f) {
        continue;
      }
      labels.push_back(label);
    }
    return labels;
  }

  // Draws the screen with and without the label: what changes is the label (its letters and
  // their shadow); the letters are the pixels that took on one of the label's colours.
  Reading Read(Engine::UI::Label& label, const Frame& all) {
    label.SetEnabled(false);
    const Frame without = Draw();
    label.SetEnabled(true);
    const Engine::UI::CanvasScale canvas = Engine::UI::ScaleFor(kWidth, kHeight);
    const Engine::UI::Rect drawn = Engine::UI::PlacementOf(label.GetGameObject(), canvas.RootRect()).Drawn();
    const Engine::UI::Vector2 topLeft = canvas.CanvasToScreen({drawn.x, drawn.YMax()});
    const Engine::UI::Vector2 bottomRight = canvas.CanvasToScreen({drawn.XMax(), drawn.y});
    // Letters may reach above and below their rectangle, and the shadow lies below them.
    const int margin = static_cast<int>(label.fontSize * canvas.scale * 0.5f) + 4;
    const int left = std::max(0, static_cast<int>(topLeft.x) - margin);
    const int top = std::max(0, static_cast<int>(topLeft.y) - margin);
    const int right = std::min(kWidth, static_cast<int>(bottomRight.x) + margin);
    const int bottom = std::min(kHeight, static_cast<int>(bottomRight.y) + margin);
    Reading reading{label.Text()};
    if (right <= left || bottom <= top) return reading;
    Mask changed(left, top, right - left, bottom - top);
    Mask letters(left, top, right - left, bottom - top);
    for (int y = top; y < bottom; ++y) {
      for (int x = left; x < right; ++x) {
        if (Distance(all.At(x, y), without.At(x, y)) < 0.02) continue;
        changed.Set(x, y);
        if (IsLetterColour(label, all.At(x, y))) {
          letters.Set(x, y);
          ++reading.letterPixels;
        }
      }
    }
    // Bordering the letters, past their smoothed edges (pixels the letters drew that took on some
    // of their colour): what they are read against, their shadow or outline where they have one.
    std::vector<double> contrasts;
    for (int y = top; y < bottom; ++y) {
      for (int x = left; x < right; ++x) {
        if (letters.Has(x, y) || !letters.Near(x, y, kBorder)) continue;
        const Rgb letter = NearestLetter(letters, all, x, y);
        if (changed.Has(x, y) && Distance(all.At(x, y), letter) < Distance(without.At(x, y), letter)) continue;
        contrasts.push_back(ContrastRatio(letter, all.At(x, y)));
      }
    }
    if (contrasts.empty()) return reading;
    std::nth_element(contrasts.begin(), contrasts.begin() + contrasts.size() / 10, contrasts.end());
    reading.contrast = contrasts[contrasts.size() / 10];
    return reading;
  }

  // The label's own colour, or a colour its text tags give.
  static bool IsLetterColour(const Engine::UI::Label& label, Rgb pixel) {
    if (Distance(pixel, {label.color.r, label.color.g, label.color.b}) < 0.04) return true;
    const std::string& text = label.Text();
    for (std::size_t at = text.find("<color=#"); at != std::string::npos; at = text.find("<color=#", at + 1)) {
      const auto channel = [&](int i) { return std::stoi(text.substr(at + 8 + 2 * i, 2), nullptr, 16) / 255.0; };
      if (Distance(pixel, {channel(0), channel(1), channel(2)}) < 0.04) return true;
    }
    return false;
  }

  static Rgb NearestLetter(const Mask& letters, const Frame& frame, int x, int y) {
    for (int reach = 1; reach <= kBorder; ++reach) {
      for (int dy = -reach; dy <= reach; ++dy) {
        for (int dx = -reach; dx <= reach; ++dx) {
          if (letters.Has(x + dx, y + dy)) return frame.At(x + dx, y + dy);
        }
      }
    }
    return frame.At(x, y);
  }

  // Every label shown now meets the ratio; with a window open, those of the window do, and what lies
  // dimmed behind its backdrop is not for reading.
  void ExpectEveryLabelReads(const std::string& state, const char* openWindow = nullptr) {
    SCOPED_TRACE(state);
    const Engine::GameObject* shown = openWindow ? FindObject(openWindow) : nullptr;
    if (openWindow) {
      ASSERT_NE(shown, nullptr) << openWindow;
    }
    const Frame all = Draw();
    const std::vector<Engine::UI::Label*> labels = ShownLabels();
    EXPECT_FALSE(labels.empty());
    for (Engine::UI::Label* label : labels) {
      if (shown && !label->GetTransform().IsChildOf(shown->GetTransform())) continue;
      const Reading reading = Read(*label, all);
      std::string shownText = reading.text;
      std::replace(shownText.begin(), shownText.end(), '\n', '/');
      std::printf("%-16s %-28s %6.2f (%d letter pixels)\n", state.c_str(), ("\"" + shownText + "\"").c_str(),
                  reading.contrast, reading.letterPixels);
      EXPECT_GT(reading.letterPixels, 0) << "\"" << reading.text << "\" is not drawn in its colour";
      EXPECT_GE(reading.contrast, kLeastContrast)
          << "\"" << reading.text << "\" (" << label->GetGameObject().Name() << ") in " << state;
    }
  }

  std::unique_ptr<Sdl::Window> window;
  std::unique_ptr<Gl::FontAtlas> font;
  std::unique_ptr<Gl::Renderer> renderer;
  std::unique_ptr<Engine::FrontEnd> host;
};

// A store that cannot keep what it is given, as a full disk.
class FailingStore : public Engine::MemoryStore {
 public:
  bool SavesFailing() const override { return true; }
};

TEST_F(TextContrastTest, EveryLabelReadsOnTheMenuInPlayAndInTheSettings) {
  Start(1, store);
  ExpectEveryLabelReads("menu");
  State().playerData->money = 5000;
  Frames(*host, 60);
  ExpectEveryLabelReads("menu with coins");
  Tap(*host, CentreOf(*host, "Start Button"));
  Frames(*host, 120);
  ExpectEveryLabelReads("play");
  Tap(*host, CentreOf(*host, "Settings Button"));
  Frames(*host, 120);
  ExpectEveryLabelReads("settings", "Settings Panel");
}

TEST_F(TextContrastTest, EveryLabelReadsOnTheWatchPillAndInItsListOfRuns) {
  Start(1, store,
        {"BEST: LEVEL 12, 87 BLOCKS", "LEVEL 14 WON", "LEVEL 13 FAILED", "LEVEL 12 WON", "LEVEL 11 WON",
         "LEVEL 10 FAILED"});
  ExpectEveryLabelReads("menu with watch");
  Tap(*host, CentreOf(*host, "Watch Button"));
  Frames(*host, 60);
  ExpectEveryLabelReads("watch", "Watch Panel");
}

TEST_F(TextContrastTest, EveryLabelReadsInTheResultWindows) {
  Start(4, store);
  Tap(*host, CentreOf(*host, "Start Button"));
  Press(Engine::KeyCode::W);
  ExpectEveryLabelReads("win", "Win Window");
  Start(4, store);
  Tap(*host, CentreOf(*host, "Start Button"));
  Press(Engine::KeyCode::E);
  ExpectEveryLabelReads("lose", "Lose Window");
}

TEST_F(TextContrastTest, EveryLabelReadsInTheFirstLevelsHintAndTheNoteThatNothingIsSaved) {
  Start(0, store);
  Tap(*host, CentreOf(*host, "Start Button"));
  ASSERT_GT(StepUntil([] { return Engine::Time::TimeScale() == 0.0f; }, 1200), 0) << "no hint";
  Frames(*host, 60);
  ExpectEveryLabelReads("hint");
  FailingStore failing;
  Start(1, failing);
  ExpectEveryLabelReads("not saved");
}

}  // namespace
