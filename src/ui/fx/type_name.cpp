/*
 * Demangles a type's name and cuts the namespaces in front of it.
 */
#include "ui/fx/type_name.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace Vantor::UI::FX {

std::string TypeNameWithoutNamespace(const std::type_info& type) {
  int status = 0;
  // The demangler allocates with malloc, so the buffer is released with free.
  const std::unique_ptr<char, decltype(&std::free)> demangled(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
  const std::string full = status == 0 && demangled ? demangled.get() : type.name();
  // Namespaces inside template arguments belong to the arguments and stay.
  const std::size_t arguments = full.find('<');
  // Searches backwards from the first '<', or from the end without one: "A::B<C::D>" gives
  // "B<C::D>".
  const std::size_t lastScope = full.rfind("::", arguments);
  return lastScope == std::string::npos ? full : full.substr(lastScope + 2);
}

}  // namespace Vantor::UI::FX
