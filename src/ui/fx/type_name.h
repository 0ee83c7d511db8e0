#pragma once

#include <string>
#include <typeinfo>

namespace Vantor::UI::FX {

// The type's name as written in code, without its namespaces: "FXUIObject" for
// Vantor::UI::FX::FXUIObject. Messages name the types they are about this way.
std::string TypeNameWithoutNamespace(const std::type_info& type);

}  // namespace Vantor::UI::FX
