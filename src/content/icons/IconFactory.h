#pragma once
// The game's icons, drawn by code: white shapes with anti-aliased alpha on transparent, so
// one picture serves every colour through colour modulation. The provider answers
// "icon/<name>" (e.g. "icon/check") at 128 px; the engine scales it to the shown size.
#include <string_view>

#include "content/icons/IconShapes.h"

struct SDL_Surface;

namespace content {

// A new SDL_PIXELFORMAT_ARGB8888 surface of sizePx × sizePx (the caller owns it), or
// nullptr for an unknown name or a size outside 1..4096.
SDL_Surface* RenderIcon(std::string_view name, int sizePx);

// Registers the "icon/" picture provider; calling it again does nothing.
void RegisterIconProvider();

}  // namespace content
