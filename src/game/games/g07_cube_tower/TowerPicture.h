#pragma once
// Draws a flat tower picture as one texture. The picture keeps its floors and its 27
// place images as objects (the game colours and shows them as usual), but a dozen
// pictures of some forty small rectangles each cost the software renderer more than the
// whole turning tower: so their own graphics stay switched off, and this draws them all
// into one opaque texture, on the picture's background colour, whenever a colour, a
// shown place or the picture's size on screen changes. Copying it needs no blending.
#include <SDL.h>

#include <vector>

#include "engine/ui/Graphic.h"

namespace game {

class TowerPicture : public engine::Graphic {
public:
    // The rectangles to draw, back to front; their graphics are switched off here.
    void AddPart(engine::Graphic* part);
    void Draw(engine::DrawContext& ctx, const engine::Rect& worldRect) override;
    // The background colour and every part's colour, whether it shows and where it lies.
    uint64_t LookHash() const override;

protected:
    void OnDestroy() override;

private:
    void Release();
    std::vector<engine::Graphic*> parts_;
    SDL_Renderer* owner_ = nullptr;
    SDL_Texture* baked_ = nullptr;
    std::vector<uint32_t> bakedKey_;
};

}  // namespace game
