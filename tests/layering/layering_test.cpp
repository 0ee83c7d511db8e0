// The layers of src/ as docs/architecture.md draws them, held for every #include of the tree:
// app → scene → game areas → engine ← platform.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// An entry takes one of two forms. With `allowed` filled it is a closed list, on which the layer's
// own folder has to stand too, as "engine/" does; with `allowed` empty, only `forbidden` limits
// it.
struct Layer {
  std::string folder;                // under src/, with its slash
  std::vector<std::string> allowed;  // the only folders it may include from; empty: any but `forbidden`
  std::vector<std::string> forbidden;
};

// A folder with no entry here, such as app/, is free to include from anywhere, because Breach then
// finds no layer for it. The strings are path prefixes, so the one "platform/" bars gl, al and sdl
// alike.
const std::vector<Layer>& Layers() {
  static const std::vector<Layer> layers = {
      {"engine/", {"engine/"}, {}},
      {"platform/gl/", {"engine/", "platform/gl/"}, {}},
      {"platform/al/", {"engine/", "platform/al/"}, {}},
      {"platform/sdl/", {"engine/", "platform/sdl/"}, {}},
      {"game/", {}, {"scene/", "app/", "platform/"}},
      {"ui/", {}, {"scene/", "app/", "platform/"}},
      {"presentation/", {}, {"scene/", "app/", "platform/"}},
      {"analytics/", {}, {"scene/", "app/", "platform/"}},
      {"utils/", {}, {"scene/", "app/", "platform/"}},
      {"scene/", {}, {"app/"}},
  };
  return layers;
}

// rfind from position 0 can match only at the very start, which makes it a prefix test. An empty
// list gives false, so Breach has to check for an empty `allowed` before it asks.
bool StartsWithAny(const std::string& text, const std::vector<std::string>& prefixes) {
  for (const std::string& prefix : prefixes) {
    if (text.rfind(prefix, 0) == 0) return true;
  }
  return false;
}

// The project's own includes of a file ("..."; the system's <...> are not layers).
std::vector<std::string> QuotedIncludes(const fs::path& file) {
  std::vector<std::string> includes;
  std::ifstream in(file);
  const std::string directive = "#include \"";
  for (std::string line; std::getline(in, line);) {
    const std::size_t at = line.find_first_not_of(" \t");
    // The blank-line test has to come first: compare throws std::out_of_range when its position is
    // npos.
    if (at == std::string::npos || line.compare(at, directive.size(), directive) != 0) continue;
    const std::size_t begin = at + directive.size();
    // For `#include "engine/log.h"`, begin is 10 and the closing quote is found at 22, so the 12
    // characters between are kept.
    const std::size_t end = line.find('"', begin);
    if (end != std::string::npos) includes.push_back(line.substr(begin, end - begin));
  }
  return includes;
}

// Why the include breaks the layers; none when it keeps them.
std::optional<std::string> Breach(const std::string& file, const std::string& include) {
  for (const Layer& layer : Layers()) {
    // The slash that ends each folder name keeps "game/" from also claiming a sibling whose name
    // merely begins with "game".
    if (file.rfind(layer.folder, 0) != 0) continue;
    if (!layer.allowed.empty() && !StartsWithAny(include, layer.allowed)) {
      std::string from;
      for (const std::string& folder : layer.allowed) from += (from.empty() ? "" : " and ") + folder;
      return file + " includes " + include + ": " + layer.folder + " may include only from " + from;
    }
    // Layers with a closed list have an empty `forbidden`, so this holds only for the others.
    if (StartsWithAny(include, layer.forbidden)) {
      return file + " includes " + include + ": " + layer.folder + " lies below that layer";
    }
  }
  return std::nullopt;
}

TEST(Layering, EveryIncludeOfTheTreeKeepsTheLayers) {
  const fs::path source = fs::path(HUEDROP_SOURCE_DIR) / "src";
  int files = 0;
  std::vector<std::string> breaches;
  for (const auto& entry : fs::recursive_directory_iterator(source)) {
    const std::string extension = entry.path().extension().string();
    if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp")) continue;
    ++files;
    // generic_string writes forward slashes on every platform, as the prefixes in Layers() do.
    const std::string file = fs::relative(entry.path(), source).generic_string();
    for (const std::string& include : QuotedIncludes(entry.path())) {
      // Breaches are gathered rather than asserted here, so one run lists them all.
      if (const std::optional<std::string> breach = Breach(file, include)) breaches.push_back(*breach);
    }
  }
  // Without a floor on the count, a walk that met no sources would leave `breaches` empty and
  // pass.
  EXPECT_GT(files, 100) << "the source tree was not found at " << source;
  EXPECT_TRUE(breaches.empty()) << testing::PrintToString(breaches);
}

// The rule itself, on includes each layer may and may not make.
TEST(Layering, TheRulesTellWhatEachLayerMayInclude) {
  struct Case {
    std::string file;
    std::string include;
    bool keeps;
  };
  // Breach compares text alone and opens nothing, so these paths need not exist on disk.
  const Case cases[] = {
      {"engine/scene.cpp", "engine/log.h", true},
      {"engine/scene.cpp", "game/block.h", false},
      {"platform/gl/mesh.cpp", "engine/material.h", true},
      {"platform/gl/mesh.cpp", "platform/sdl/sdl_window.h", false},
      {"platform/gl/mesh.cpp", "scene/scene_values.h", false},
      {"game/block.cpp", "ui/ui_manager.h", true},
      {"game/block.cpp", "scene/palette.h", false},
      {"ui/win_screen.cpp", "app/main.h", false},
      {"presentation/learn.cpp", "platform/gl/gl_renderer.h", false},
      {"scene/game_scene.cpp", "ui/win_screen.h", true},
      {"scene/game_scene.cpp", "app/game_store.h", false},
      {"app/main.cpp", "platform/sdl/sdl_window.h", true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(!Breach(c.file, c.include).has_value(), c.keeps) << c.file << " -> " << c.include;
  }
}

}  // namespace
