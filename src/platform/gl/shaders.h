#pragma once

namespace Gl {

// OpenGL ES 3.0 (WebGL2) shader sources.
extern const char* const kLitVertexShader;
extern const char* const kLitFragmentShader;
extern const char* const kSkyVertexShader;
extern const char* const kSkyFragmentShader;
extern const char* const kInterfaceVertexShader;
extern const char* const kInterfaceFragmentShader;

}  // namespace Gl
