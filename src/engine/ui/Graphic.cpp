/*
 * Stores a graphic's colour and tint; setting the value already held returns early, so an
 * unchanged colour causes no redraw.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/Redraw.h"
#include "engine/ui/LookHasher.h"

namespace engine {

void Graphic::SetColor(const Color& c) {
    if (color_ == c) return;
    color_ = c;
    Redraw::Request();
}

void Graphic::SetTint(const Color& c) {
    if (tint_ == c) return;
    tint_ = c;
    Redraw::Request();
}

uint64_t Graphic::ColourHash() const { return LookHasher().Add(color_).Add(tint_).Get(); }

}  // namespace engine
