/*
 * Hands the address to SDL, whose zero for success becomes true.
 */
#include "platform/sdl/sdl_url_opener.h"

#include <SDL.h>

namespace Sdl {

bool UrlOpener::Open(const std::string& url) { return SDL_OpenURL(url.c_str()) == 0; }

}  // namespace Sdl
