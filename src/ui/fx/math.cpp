/*
 * Maps a draw of 0 or 1 to -1 or +1.
 */
#include "ui/fx/math.h"

#include "engine/random.h"

namespace Vantor::UI::FX {

int Math::RandomSign() { return 2 * Engine::Random::Range(0, 2) - 1; }

}  // namespace Vantor::UI::FX
