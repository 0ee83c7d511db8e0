#pragma once

#include <string>

namespace Gl {

// OpenGL ES 3.0 (WebGL2) shader sources.
extern const char* const kBuildingVertexShader;
extern const char* const kBuildingFragmentShader;
extern const char* const kSlabVertexShader;
extern const char* const kSlabFragmentShader;
extern const char* const kRoundVertexShader;
extern const char* const kRoundFragmentShader;
extern const char* const kRoundGlowFragmentShader;
extern const char* const kBackgroundVertexShader;
// Without its version line: BackgroundShader adds it, with WORLD or without.
extern const char* const kBackgroundFragmentShader;
std::string BackgroundShader(bool overWorld);
extern const char* const kInterfaceVertexShader;

// A shape's source (the slab or round programs) that also draws each shape's mark.
std::string WithMarks(const char* source);

// Which quads of the interface a program draws: the atlas's glyphs, rounded boxes and rings, or
// any shape.
enum class InterfaceShading { Glyphs, Boxes, AnyShape };
std::string InterfaceFragmentShader(InterfaceShading shading);

}  // namespace Gl
