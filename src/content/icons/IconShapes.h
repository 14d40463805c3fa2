#pragma once
// The drawing of each icon on the 24-unit grid of IconCanvas, free of SDL so that tools and
// benchmarks can rasterise icons on their own.
#include <span>
#include <string_view>

#include "content/icons/IconCanvas.h"

namespace content {

using IconDrawing = void (*)(IconCanvas&);

// Every icon drawn here, in a stable order (not the ones added with AddIcon).
std::span<const std::string_view> IconNames();

// An icon drawn elsewhere (a mini-game's own, from its folder), known by its name from now
// on. A name drawn here is kept and false returned; adding a name again replaces its drawing.
bool AddIcon(std::string_view name, IconDrawing draw);
// Forgets the icons added with AddIcon.
void RemoveAddedIcons();
bool HasIcon(std::string_view name);

// Draws the named icon into the canvas; false (canvas untouched) for an unknown name.
bool DrawIcon(std::string_view name, IconCanvas& canvas);

}  // namespace content
