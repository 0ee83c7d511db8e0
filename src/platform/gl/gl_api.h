#pragma once

// OpenGL ES 3.0: through libepoxy on the desktop, WebGL2's own entry points in the browser.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif
