/*
 * Draws the part of a large image that lies over its parent card by intersecting the two world
 * rectangles and cutting the sprite's texture coordinates to match. LookHash combines the values
 * that decide this look, so a new input to Draw from the card or the image belongs in the hash as
 * well.
 */
#include "game/games/g11_picture_detail/CloseUpImage.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/ui/LookHasher.h"

namespace game {

uint64_t CloseUpImage::LookHash() const {
    const engine::GameObject* card = gameObject()->parent();
    engine::LookHasher hash;
    // Of the image's settings only the picture and the colour are drawn.
    hash.Add(ColourHash()).Add(sprite().get()).Add(uint64_t(card != nullptr));
    if (card) hash.Add(card->transform()->WorldRect());
    return hash.Get();
}

void CloseUpImage::Draw(engine::DrawContext& ctx, const engine::Rect& worldRect) {
    const engine::Color c = Effective(ctx);
    // The size checks also protect the divisions by width and height below.
    if (!sprite() || c.a * ctx.alpha <= 0 || worldRect.width <= 0 || worldRect.height <= 0) return;
    engine::GameObject* card = gameObject()->parent();
    const engine::Rect window = card ? card->transform()->WorldRect() : worldRect;
    const float x0 = std::max(window.x, worldRect.x), y0 = std::max(window.y, worldRect.y);
    const float x1 = std::min(window.x + window.width, worldRect.x + worldRect.width);
    const float y1 = std::min(window.y + window.height, worldRect.y + worldRect.height);
    if (x1 <= x0 || y1 <= y0) return;
    // An image 600 wide at x = 100 under a card 250 wide at x = 300 gives x0 = 300 and x1 = 550,
    // so u runs from 0.33 to 0.75.
    const float u0 = (x0 - worldRect.x) / worldRect.width, u1 = (x1 - worldRect.x) / worldRect.width;
    const float v0 = (y0 - worldRect.y) / worldRect.height, v1 = (y1 - worldRect.y) / worldRect.height;
    ctx.renderer.DrawSpritePart(*sprite(), {x0, y0, x1 - x0, y1 - y0}, c, ctx.alpha, u0, v0, u1, v1);
}

}  // namespace game
