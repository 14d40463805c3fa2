#pragma once
// The mascot's pictures by path: "mascot/<mood>/<px>" faces right, "mascot/<mood>/<px>/left"
// left. A widget asks for the kept size nearest above its shown size, so the picture is
// only ever scaled down a little and stays sharp on any screen.
#include <string>

#include "content/mascot/MascotDrawing.h"

struct SDL_Surface;

namespace content {

// The kept pixel size for a picture shown shownPx pixels wide: the first of 64, 96, 128,
// 192, 256, 384, 512, 768, 1024 at least that large (1024 past them).
int MascotPictureSize(float shownPx);
std::string MascotPicturePath(MascotMood mood, int sizePx, bool facingLeft);

// A new surface for such a path (the caller owns it), nullptr for any other path.
SDL_Surface* RenderMascotPicture(std::string_view path);

// Registers the "mascot/" picture provider; calling it again does nothing.
void RegisterMascotProvider();

}  // namespace content
