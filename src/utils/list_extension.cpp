/*
 * Holds the generator the shuffles share; its state carries over from one shuffle to the next.
 */
#include "utils/list_extension.h"

namespace Vantor::Utils {

Engine::Pcg32& ListExtension::Generator() {
  static Engine::Pcg32 generator;
  return generator;
}

}  // namespace Vantor::Utils
