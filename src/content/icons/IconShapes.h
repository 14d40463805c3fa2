#pragma once
// The drawing of each icon on the 24-unit grid of IconCanvas, free of SDL so that tools and
// benchmarks can rasterise icons on their own.
#include <span>
#include <string_view>

#include "content/icons/IconCanvas.h"

namespace content {

// Every icon name, in a stable order.
std::span<const std::string_view> IconNames();

// Draws the named icon into the canvas; false (canvas untouched) for an unknown name.
bool DrawIcon(std::string_view name, IconCanvas& canvas);

}  // namespace content
