// What a rival's bar shows of a name: the whole of a short one, the start of a long one and an
// ellipsis, cut between letters and never inside one.

#include "ui/user_bar.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ShownName, AShortNameShowsWholeAndALongOneItsStartWithAnEllipsis) {
  struct Case {
    const char* what;
    std::string name;
    std::string shown;
  };
  const Case cases[] = {
      {"empty", "", ""},
      {"short", "Pip", "Pip"},
      {"as long as a bar holds", "PixelPanda", "PixelPanda"},
      {"a letter too long", "PixelPandas", "PixelPan..."},
      {"much too long", "BlockBuster99", "BlockBus..."},
      {"letters of two bytes count once", "Zoë_Müller", "Zoë_Müller"},
      {"cut after a letter of two bytes", "Zoëëëëëëëëëë", "Zoëëëëëë..."},
      {"letters of four bytes", "🍉🍉🍉🍉🍉🍉🍉🍉🍉🍉🍉", "🍉🍉🍉🍉🍉🍉🍉🍉..."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Vantor::UI::ShownName(c.name), c.shown);
  }
}

}  // namespace
