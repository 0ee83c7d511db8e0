#pragma once

#include <string>

namespace Gl {

// OpenGL ES 3.0 (WebGL2) shader sources.
extern const char* const kVertexLitVertexShader;
extern const char* const kSlabVertexShader;
extern const char* const kSlabFragmentShader;
extern const char* const kColorFragmentShader;
extern const char* const kRoundVertexShader;
extern const char* const kRoundFragmentShader;
extern const char* const kRoundGlowFragmentShader;
extern const char* const kHazeVertexShader;
extern const char* const kHazeFragmentShader;
extern const char* const kSkyVertexShader;
extern const char* const kSkyFragmentShader;
extern const char* const kBackgroundVertexShader;
extern const char* const kBackgroundFragmentShader;
extern const char* const kCompositeFragmentShader;
extern const char* const kInterfaceVertexShader;

// A shape's source (the slab or round programs) that also draws each shape's mark.
std::string WithMarks(const char* source);

// Which quads of the interface a program draws: the atlas's glyphs, rounded boxes and rings, or
// any shape.
enum class InterfaceShading { Glyphs, Boxes, AnyShape };
std::string InterfaceFragmentShader(InterfaceShading shading);

}  // namespace Gl
