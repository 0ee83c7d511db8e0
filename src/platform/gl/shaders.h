#pragma once

namespace Gl {

// OpenGL ES 3.0 (WebGL2) shader sources.
extern const char* const kVertexLitVertexShader;
extern const char* const kColorFragmentShader;
extern const char* const kPixelLitVertexShader;
extern const char* const kPixelLitFragmentShader;
extern const char* const kSkyVertexShader;
extern const char* const kSkyFragmentShader;
extern const char* const kInterfaceVertexShader;
extern const char* const kInterfaceFragmentShader;

}  // namespace Gl
