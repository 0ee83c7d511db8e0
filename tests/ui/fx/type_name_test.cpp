// Type names in messages: the name as written, without namespaces.

#include "ui/fx/type_name.h"

#include <gtest/gtest.h>

#include <typeinfo>
#include <vector>

#include "engine/math_types.h"
#include "ui/fx/fx_ui_object.h"

namespace {

// Lives in the unnamed namespace, whose compiler-specific prefix must be dropped as well.
struct Chip {};

TEST(TypeNameTest, DropsTheNamespacesOfTheTypeButNotOfItsTemplateArguments) {
  EXPECT_EQ(Vantor::UI::FX::TypeNameWithoutNamespace(typeid(Vantor::UI::FX::FXUIObject)), "FXUIObject");
  EXPECT_EQ(Vantor::UI::FX::TypeNameWithoutNamespace(typeid(Chip)), "Chip");
  EXPECT_EQ(Vantor::UI::FX::TypeNameWithoutNamespace(typeid(int)), "int");
  // rfind from position 0 tests for a prefix. The rest of the name, such as an allocator argument,
  // depends on the standard library and is left unchecked.
  EXPECT_EQ(
      Vantor::UI::FX::TypeNameWithoutNamespace(typeid(std::vector<Engine::Vector3>)).rfind("vector<Engine::Vector3", 0),
      0u);
}

}  // namespace
