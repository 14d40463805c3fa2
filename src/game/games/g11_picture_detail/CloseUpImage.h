#pragma once
// A card's close-up: an image larger than its card, of which only the part over the card
// is drawn, as a plain copy out of one texture of the whole picture at its shown size.
// Every card shows the same picture at the same size, so they share that texture, where
// drawing each card's picture whole would make one texture per card (their sizes differ by
// a pixel of rounding) and rescale the picture every frame.
#include "engine/ui/Image.h"

namespace game {

class CloseUpImage : public engine::Image {
public:
    void Draw(engine::DrawContext& ctx, const engine::Rect& worldRect) override;
    // The picture's look and the card's rectangle, which decides the part shown.
    uint64_t LookHash() const override;
};

}  // namespace game
