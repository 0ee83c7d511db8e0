#pragma once

#include <cstddef>
#include <functional>

#include "engine/component.h"

namespace Vantor::UI {

// The menu's list of kept runs to watch, on its panel, which starts switched off. The Watch pill
// opens it; its cross, Esc and Back close it (the screen flow hears the keys); a row's press
// closes it and plays that run.
class WatchScreen : public Engine::Component {
 public:
  // Plays the run at a row's place in the list. A replay's menu has none: a row there only
  // closes the list, since a replay cannot play another.
  std::function<void(std::size_t)> watch;

  void Open();
  void Close();
  void Choose(std::size_t row);
  bool IsOpen() const;
};

}  // namespace Vantor::UI
