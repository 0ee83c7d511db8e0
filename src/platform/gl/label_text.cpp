/*
 * Settles what text a label shows and how large, for a given width.
 */
#include "platform/gl/label_text.h"

namespace Gl {

ShownText ShowLabel(const FontAtlas& font, const Engine::UI::Label& label, float size, float width) {
  LayoutOptions options;
  options.size = size;
  ShownText shown;
  shown.text =
      label.overflow == Engine::UI::TextOverflow::Ellipsis ? font.CutToFit(label.Text(), options, width) : label.Text();
  // Measured after any cutting, so the size suits the text really shown.
  shown.size = font.SizeToFit(shown.text, options, width);
  return shown;
}

}  // namespace Gl
