#pragma once
// The one place where puzzle pictures meet SDL: the game hands these surfaces to the
// resource loader under the puzzle's name ("seq07") and "seq07/1".."seq07/6".
#include "content/shapes/PixelBuffer.h"

struct SDL_Surface;

namespace content {

// A new ARGB8888 surface with alpha blending on, owned by the caller (SDL_FreeSurface).
// nullptr and a diagnostic line when the buffer is malformed or SDL cannot make it.
SDL_Surface* ToSurface(const PixelBuffer& buffer);

}  // namespace content
