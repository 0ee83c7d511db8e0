// The browser build compiles stb_truetype itself: there is no system library to link.
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>
