// Sections: pixel helpers -> the frame (set-up, regions, present, background) -> canvas to
// pixels -> fills, textures and sprites -> cached shapes (rounded rectangles, shadows,
// outlines, rings, filled images) -> clipping -> blending into the target (scrims, fades)
// -> dropping the shape cache.
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Redraw.h"
#include "engine/core/Transform.h"
#include "engine/render/ShapingBudget.h"
#include "engine/render/Sprite.h"

namespace engine {
namespace {
Renderer* gCurrent = nullptr;
constexpr float kReferenceW = 1280, kReferenceH = 720;
Color gBackdropTop = Color::White(), gBackdropBottom = Color::White();
constexpr float kShadowBlur = 12, kShadowOffsetY = 4;

// --- Pixel helpers ----------------------------------------------------------------------

uint32_t PackArgb(const Color& c) { return (uint32_t(c.A8()) << 24) | (uint32_t(c.R8()) << 16) | (uint32_t(c.G8()) << 8) | c.B8(); }

float RoundedDistance(float px, float py, float w, float h, float r) {
    // Signed distance from a point to a rounded rectangle centred in (0,0)-(w,h).
    float qx = std::fabs(px - w * 0.5f) - (w * 0.5f - r);
    float qy = std::fabs(py - h * 0.5f) - (h * 0.5f - r);
    float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
}
// A radial wipe of the rectangle r from twelve o'clock, clockwise, over `amount` of a turn:
// a triangle fan from the centre to points on the rectangle's edge. The points stay on the
// rectangle (SDL_RenderGeometry refuses texture coordinates outside 0..1 and then draws
// nothing), and the corners are points of the fan, so no wedge cuts one off.
std::vector<SDL_Vertex> RadialFan(const SDL_Rect& r, float amount, SDL_Color colour) {
    const float hw = r.w * 0.5f, hh = r.h * 0.5f;
    const float cx = r.x + hw, cy = r.y + hh;
    const float total = std::clamp(amount, 0.0f, 1.0f) * 2 * float(M_PI);
    const int steps = std::max(3, static_cast<int>(std::ceil(amount * 64)));
    std::vector<float> angles;
    for (int i = 0; i <= steps; ++i) angles.push_back(total * i / steps);
    const float corner = std::atan2(hw, hh);
    for (float a : {corner, float(M_PI) - corner, float(M_PI) + corner, 2 * float(M_PI) - corner}) {
        if (a > 0 && a < total) angles.push_back(a);
    }
    std::sort(angles.begin(), angles.end());
    auto edgePoint = [&](float angle) {
        const float dx = std::sin(angle), dy = -std::cos(angle);
        const float t = std::min(std::fabs(dx) > 1e-6f ? hw / std::fabs(dx) : 1e9f, std::fabs(dy) > 1e-6f ? hh / std::fabs(dy) : 1e9f);
        const float px = cx + dx * t, py = cy + dy * t;
        return SDL_Vertex{{px, py}, colour, {std::clamp((px - r.x) / r.w, 0.0f, 1.0f), std::clamp((py - r.y) / r.h, 0.0f, 1.0f)}};
    };
    std::vector<SDL_Vertex> verts;
    const SDL_Vertex centre{{cx, cy}, colour, {0.5f, 0.5f}};
    for (size_t i = 0; i + 1 < angles.size(); ++i) {
        if (angles[i + 1] - angles[i] < 1e-6f) continue;
        verts.push_back(centre);
        verts.push_back(edgePoint(angles[i]));
        verts.push_back(edgePoint(angles[i + 1]));
    }
    return verts;
}
}  // namespace

// --- The frame --------------------------------------------------------------------------

Renderer::Renderer(SDL_Renderer* renderer) : renderer_(renderer) {
    gCurrent = this;
    SDL_RendererInfo info{};
    retainsPicture_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    keepsCanvas_ = !retainsPicture_ && (info.flags & SDL_RENDERER_TARGETTEXTURE) != 0;
    retainsPicture_ = retainsPicture_ || keepsCanvas_;
    UpdateOutputSize();
}

Renderer::~Renderer() {
    if (keptCanvas_) SDL_DestroyTexture(keptCanvas_);
    ClearShapeCache();
    Sprite::ForgetTextures();
    if (gCurrent == this) {
        gCurrent = nullptr;
        Transform::SetCanvasSize({kReferenceW, kReferenceH});
    }
}

Renderer* Renderer::Current() { return gCurrent; }

void Renderer::UpdateOutputSize() {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    if (w <= 0 || h <= 0) return;
    float newScale = std::min(w / kReferenceW, h / kReferenceH);
    if (w != outputWidth_ || h != outputHeight_ || newScale != scale_) ClearShapeCache();
    if (w != outputWidth_ || h != outputHeight_) {
        Redraw::Request();
        pictureInvalid_ = true;
    }
    outputWidth_ = w;
    outputHeight_ = h;
    scale_ = newScale;
    // The canvas covers the whole output: the side that is longer than the reference's
    // shape gives the canvas more room rather than a band.
    offset_ = {0, 0};
    Transform::SetCanvasSize({w / scale_, h / scale_}, scale_);
}

void Renderer::SetBackBufferCleared() {
    if (keptCanvas_) SDL_DestroyTexture(keptCanvas_);
    keptCanvas_ = nullptr;
    keepsCanvas_ = false;
    retainsPicture_ = false;
    pictureInvalid_ = true;
}

void Renderer::BeginFrame() {
    ShapingBudget::BeginFrame();
    UpdateOutputSize();
    if (keepsCanvas_) {
        if (keptCanvas_ && (keptWidth_ != outputWidth_ || keptHeight_ != outputHeight_)) {
            SDL_DestroyTexture(keptCanvas_);
            keptCanvas_ = nullptr;
        }
        if (!keptCanvas_) {
            keptCanvas_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, outputWidth_, outputHeight_);
            keptWidth_ = outputWidth_;
            keptHeight_ = outputHeight_;
            pictureInvalid_ = true;
            if (keptCanvas_) SDL_SetTextureBlendMode(keptCanvas_, SDL_BLENDMODE_NONE);
        }
        // Without it this frame is drawn whole straight to the back buffer, as before.
        if (!keptCanvas_ || SDL_SetRenderTarget(renderer_, keptCanvas_) != 0) pictureInvalid_ = true;
    }
    clips_.clear();
    hasRegion_ = false;
    SDL_RenderSetClipRect(renderer_, nullptr);
}

void Renderer::BeginRegion(const SDL_Rect* pixels) {
    hasRegion_ = pixels != nullptr;
    if (pixels) region_ = *pixels;
    else pictureInvalid_ = false;
    ApplyClip();
    DrawBackground();
}

void Renderer::BeginOverlay(const SDL_Rect& pixels) {
    hasRegion_ = true;
    region_ = pixels;
    ApplyClip();
}

void Renderer::Present() {
    if (keptCanvas_ && SDL_GetRenderTarget(renderer_) == keptCanvas_) {
        PresentKeptCanvas();
        return;
    }
    if (presentWindow_ && hasRegion_) {
        SDL_RenderFlush(renderer_);
        if (!regionPresenter_ || !regionPresenter_(region_)) SDL_UpdateWindowSurfaceRects(presentWindow_, &region_, 1);
        return;
    }
    SDL_RenderPresent(renderer_);
}

void Renderer::PresentKeptCanvas() {
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderSetClipRect(renderer_, nullptr);
    if (backBuffer_ == BackBuffer::Kept && hasRegion_ && !markerLeft_) {
        SDL_RenderCopy(renderer_, keptCanvas_, &region_, &region_);
        SDL_RenderPresent(renderer_);
        return;
    }
    SDL_RenderCopy(renderer_, keptCanvas_, nullptr, nullptr);
    markerLeft_ = false;
    if (backBuffer_ != BackBuffer::Unknown) {
        SDL_RenderPresent(renderer_);
        return;
    }
    // The marker: the top-left pixel in the backdrop's colour with the lowest bit of blue
    // changed, invisible, and unlike anything a frame drew there. Found after the present
    // in two presents running, the buffer presented is the one drawn into next.
    Color top = gBackdropTop;
    const uint8_t blue = uint8_t(top.B8() ^ (markersSeen_ == 0 ? 1 : 2));
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, top.R8(), top.G8(), blue, 255);
    SDL_RenderDrawPoint(renderer_, 0, 0);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_RenderPresent(renderer_);
    uint8_t rgba[4] = {0, 0, 0, 0};
    const SDL_Rect corner{0, 0, 1, 1};
    const bool read = SDL_RenderReadPixels(renderer_, &corner, SDL_PIXELFORMAT_RGBA32, rgba, 4) == 0;
    if (read && rgba[0] == top.R8() && rgba[1] == top.G8() && rgba[2] == blue) {
        markerLeft_ = true;
        if (++markersSeen_ >= 2) backBuffer_ = BackBuffer::Kept;
    } else {
        backBuffer_ = BackBuffer::Undefined;
    }
}

void Renderer::SetBackdrop(Color top, Color bottom) {
    gBackdropTop = top;
    gBackdropBottom = bottom;
}

void Renderer::DrawBackground() {
    // Bands of plain fills: no blending, so the gradient costs about as much as a clear.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    const Color top = gBackdropTop, bottom = gBackdropBottom;
    const int band = 4;
    // Only the bands the frame's region reaches.
    const int first = hasRegion_ ? std::max(0, region_.y / band * band) : 0;
    const int end = hasRegion_ ? std::min(outputHeight_, region_.y + region_.h) : outputHeight_;
    for (int y = first; y < end; y += band) {
        Color c = Lerp(top, bottom, outputHeight_ > 1 ? float(y) / float(outputHeight_ - 1) : 0.0f);
        SDL_SetRenderDrawColor(renderer_, c.R8(), c.G8(), c.B8(), 255);
        SDL_Rect r{0, y, outputWidth_, std::min(band, outputHeight_ - y)};
        SDL_RenderFillRect(renderer_, &r);
    }
}

// --- Canvas to pixels -------------------------------------------------------------------

SDL_Rect Renderer::ToPixels(const Rect& r) const {
    int x0 = static_cast<int>(std::lround(r.x * scale_ + offset_.x));
    int y0 = static_cast<int>(std::lround(r.y * scale_ + offset_.y));
    int x1 = static_cast<int>(std::lround((r.x + r.width) * scale_ + offset_.x));
    int y1 = static_cast<int>(std::lround((r.y + r.height) * scale_ + offset_.y));
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

Rect Renderer::CanvasToScreen(const Rect& r) const {
    return {r.x * scale_ + offset_.x, r.y * scale_ + offset_.y, r.width * scale_, r.height * scale_};
}

// --- Fills, textures and sprites --------------------------------------------------------

void Renderer::FillRect(const Rect& rect, Color color, float opacity) {
    const float alpha = color.a * opacity;
    if (alpha <= 0) return;
    SDL_Rect px = ToPixels(rect);
    if (px.w <= 0 || px.h <= 0) return;
    // A large translucent fill (a dialog's scrim) blends pixel by pixel in plain C in the
    // software renderer; a copy of a translucent texture takes the fast path. A modulated
    // copy (a fading layer) would be slower still than the plain fill, so a fading fill
    // bakes its opacity into the band instead: at 2560 x 1440 that is 5-10 ms a frame
    // instead of 20-40.
    if (alpha < 1 && px.w * px.h > 40000 && BlendIntoTarget(px, color, alpha)) return;
    if (alpha < 1 && px.w * px.h > 40000) {
        // The fill is uniform: one band of it, copied down the rectangle unscaled, costs a
        // fraction of a texture as large as the window to make.
        const int bandHeight = std::min(px.h, 64);
        Color baked = color;
        baked.a = alpha;
        SDL_Texture* band = opacity >= 1 ? Shape(ShapeKind::Rounded, px.w, bandHeight, 0, 0, color)
                                         : FadingBand(px.w, bandHeight, PackArgb(baked));
        for (int y = 0; y < px.h; y += bandHeight) {
            const int h = std::min(bandHeight, px.h - y);
            const SDL_Rect src{0, 0, px.w, h};
            DrawTexture(band, &src, SDL_Rect{px.x, px.y + y, px.w, h}, 1);
        }
        return;
    }
    SDL_SetRenderDrawBlendMode(renderer_, alpha >= 1 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, color.R8(), color.G8(), color.B8(), Color(1, 1, 1, alpha).A8());
    SDL_RenderFillRect(renderer_, &px);
}

void Renderer::DrawTexture(SDL_Texture* texture, const SDL_Rect* src, const SDL_Rect& dst, float opacity, float rotationDeg,
                           bool flipHorizontal) {
    CopyTexture(texture, src, dst, Color::White(), opacity, rotationDeg, flipHorizontal);
}

void Renderer::CopyTexture(SDL_Texture* texture, const SDL_Rect* src, const SDL_Rect& dst, Color modulate, float opacity,
                           float rotationDeg, bool flipHorizontal) {
    if (!texture || opacity <= 0 || dst.w <= 0 || dst.h <= 0) return;
    SDL_SetTextureColorMod(texture, modulate.R8(), modulate.G8(), modulate.B8());
    SDL_SetTextureAlphaMod(texture, Color(1, 1, 1, opacity).A8());
    if (rotationDeg != 0 || flipHorizontal) {
        SDL_RenderCopyEx(renderer_, texture, src, &dst, rotationDeg, nullptr, flipHorizontal ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
    } else {
        SDL_RenderCopy(renderer_, texture, src, &dst);
    }
}

void Renderer::DrawSprite(Sprite& sprite, const Rect& rect, Color color, float opacity, float rotationDeg, bool flipHorizontal) {
    SDL_Rect dst = ToPixels(rect);
    if (dst.w <= 0 || dst.h <= 0) return;
    // A turned picture is turned once, to the whole degree, and kept: SDL's software
    // renderer would turn its pixels again at every copy.
    const int turn = ((static_cast<int>(std::lround(rotationDeg)) % 360) + 360) % 360;
    const uint32_t tint = PackArgb(color);
    SDL_Texture* texture = nullptr;
    if (sprite.HasTexture(renderer_, dst.w, dst.h, tint, turn)) {
        texture = sprite.TextureAt(renderer_, dst.w, dst.h, tint, turn);
    } else {
        // A new look (scaled, tinted, turned) shares the frame's budget with text shaping:
        // a board of thirty new pictures fills in over a few frames instead of one long one.
        if (!ShapingBudget::Allows()) {
            // Not drawn in this frame: the next one draws the whole picture again, so
            // that a partial redraw does not leave it out.
            pictureInvalid_ = true;
            return;
        }
        const uint64_t started = SDL_GetPerformanceCounter();
        texture = sprite.TextureAt(renderer_, dst.w, dst.h, tint, turn);
        ShapingBudget::SpendSince(started);
    }
    if (turn == 0 || !texture) {
        DrawTexture(texture, nullptr, dst, opacity, 0, flipHorizontal);
        return;
    }
    int tw = 0, th = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    const SDL_Rect box{dst.x + (dst.w - tw) / 2, dst.y + (dst.h - th) / 2, tw, th};
    DrawTexture(texture, nullptr, box, opacity, 0, flipHorizontal);
}

void Renderer::DrawSpritePart(Sprite& sprite, const Rect& rect, Color color, float opacity, float u0, float v0, float u1, float v1) {
    // The whole picture is made untinted at the size it would have whole, and the part is
    // copied from it. A close-up's picture is millions of pixels: a tint (an answer's
    // colour) is applied to the part's pixels at the copy, and a size near one made already
    // (a pulse's, a quarter larger at most) is scaled from that one, the part only.
    float fullW = rect.width / std::max(1e-4f, u1 - u0), fullH = rect.height / std::max(1e-4f, v1 - v0);
    SDL_Rect dst = ToPixels(rect);
    if (dst.w <= 0 || dst.h <= 0) return;
    const int texW = std::max(1, static_cast<int>(std::lround(fullW * scale_)));
    const int texH = std::max(1, static_cast<int>(std::lround(fullH * scale_)));
    SDL_Texture* tex = nullptr;
    int madeW = texW, madeH = texH;
    if (!sprite.HasTexture(renderer_, texW, texH)) {
        tex = sprite.NearestTexture(renderer_, texW, texH, &madeW, &madeH);
        if (tex && (std::abs(madeW - texW) * 4 > texW || std::abs(madeH - texH) * 4 > texH)) tex = nullptr;
    }
    if (!tex) {
        tex = sprite.TextureAt(renderer_, texW, texH);
        // A picture larger than a texture may be is made smaller: the part is found in it.
        if (tex) SDL_QueryTexture(tex, nullptr, nullptr, &madeW, &madeH);
    }
    if (!tex) return;
    const float sx = float(madeW) / float(texW), sy = float(madeH) / float(texH);
    SDL_Rect src{static_cast<int>(std::lround(u0 * madeW)), static_cast<int>(std::lround(v0 * madeH)),
                 std::max(1, static_cast<int>(std::lround(dst.w * sx))), std::max(1, static_cast<int>(std::lround(dst.h * sy)))};
    src.w = std::min(src.w, madeW - src.x);
    src.h = std::min(src.h, madeH - src.y);
    if (src.w <= 0 || src.h <= 0) return;
    CopyTexture(tex, &src, dst, color, opacity * color.a);
}

// --- Cached shapes ----------------------------------------------------------------------

SDL_Texture* Renderer::Shape(ShapeKind kind, int w, int h, int radius, int thickness, Color colour, const SDL_Rect* region) {
    if (w <= 0 || h <= 0 || w > 8192 || h > 8192) return nullptr;
    const uint32_t argb = PackArgb(colour);
    const SDL_Rect part = region ? *region : SDL_Rect{0, 0, w, h};
    if (part.w <= 0 || part.h <= 0) return nullptr;
    ShapeKey key{(uint64_t(kind) << 60) | (uint64_t(w & 0x3FFF) << 46) | (uint64_t(h & 0x3FFF) << 32) |
                     (uint64_t(radius & 0xFFFF) << 16) | uint64_t(thickness & 0xFFFF),
                 argb,
                 (uint64_t(part.x & 0xFFFF) << 48) | (uint64_t(part.y & 0xFFFF) << 32) | (uint64_t(part.w & 0xFFFF) << 16) |
                     uint64_t(part.h & 0xFFFF)};
    if (auto it = shapes_.find(key); it != shapes_.end()) return it->second;
    if (shapes_.size() > 512) ClearShapeCache();

    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, part.w, part.h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    auto* pixels = static_cast<uint32_t*>(s->pixels);
    const int pitch = s->pitch / 4;
    if (kind == ShapeKind::Rounded && radius <= 0) {
        // A plain rectangle: one colour, nothing to compute (full-screen scrims).
        SDL_FillRect(s, nullptr, argb);
        return Upload(key, s);
    }
    // A shadow's blur comes in thickness (its pixels); the other shapes need only the band.
    float blur = kind == ShapeKind::Shadow && thickness > 0 ? float(thickness) : kShadowBlur * scale_;
    float pad = blur + kShadowOffsetY * scale_ * (blur / (kShadowBlur * scale_));
    // Inside this inner rectangle every shape is fully covered: only the border band
    // needs the distance function (a large card is mostly interior).
    const float band = float(radius) + blur + pad + 2;
    const bool solidInside = kind == ShapeKind::Rounded || kind == ShapeKind::Shadow;
    // Pixels hold the colour with its own alpha times the shape's coverage.
    const float colourAlpha = float(argb >> 24);
    const uint32_t rgb = argb & 0x00FFFFFFu;
    std::vector<float> rowAlpha(kind == ShapeKind::Shadow ? part.h : 0, -1.0f);
    std::vector<float> columnAlpha(kind == ShapeKind::Shadow ? part.w : 0, -1.0f);
    for (int y = 0; y < part.h; ++y) {
        for (int x = 0; x < part.w; ++x) {
            float px = part.x + x + 0.5f, py = part.y + y + 0.5f;
            if (solidInside && px > band && px < w - band && py > band && py < h - band) {
                pixels[y * pitch + x] = argb;
                continue;
            }
            float alpha = 0;
            switch (kind) {
                case ShapeKind::Rounded: {
                    float d = RoundedDistance(px, py, float(w), float(h), float(std::min({radius, w / 2, h / 2})));
                    alpha = std::clamp(0.5f - d, 0.0f, 1.0f);
                    break;
                }
                case ShapeKind::Outline: {
                    float d = RoundedDistance(px, py, float(w), float(h), float(std::min({radius, w / 2, h / 2})));
                    float outer = std::clamp(0.5f - d, 0.0f, 1.0f);
                    float inner = std::clamp(0.5f - (d + thickness), 0.0f, 1.0f);
                    alpha = outer - inner;
                    break;
                }
                case ShapeKind::Shadow: {
                    // The shadow texture is the card grown by the blur on every side; its
                    // alpha falls off smoothly over the blur distance.
                    const float cw = w - 2 * pad, ch = h - 2 * pad;
                    const float r = std::min({float(radius), cw / 2, ch / 2});
                    auto falloff = [&](float d) {
                        float t = std::clamp((d + blur * 0.5f) / blur, 0.0f, 1.0f);
                        return 1 - t * t * (3 - 2 * t);
                    };
                    // Along a straight edge the distance is the distance to that edge alone,
                    // so a large card's shadow is worked out once per row and column.
                    const float qx = std::fabs(px - pad - cw * 0.5f) - (cw * 0.5f - r);
                    const float qy = std::fabs(py - pad - ch * 0.5f) - (ch * 0.5f - r);
                    if (qx <= std::min(qy, 0.0f)) {
                        if (rowAlpha[y] < 0) rowAlpha[y] = falloff(qy - r);
                        alpha = rowAlpha[y];
                    } else if (qy <= std::min(qx, 0.0f)) {
                        if (columnAlpha[x] < 0) columnAlpha[x] = falloff(qx - r);
                        alpha = columnAlpha[x];
                    } else {
                        alpha = falloff(RoundedDistance(px - pad, py - pad, cw, ch, r));
                    }
                    break;
                }
                case ShapeKind::Ring: {
                    float cx = w * 0.5f, cy = h * 0.5f;
                    float rOuter = std::min(w, h) * 0.5f;
                    float dist = std::sqrt((px - cx) * (px - cx) + (py - cy) * (py - cy));
                    float outer = std::clamp(rOuter - dist, 0.0f, 1.0f);
                    float inner = std::clamp(rOuter - thickness - dist, 0.0f, 1.0f);
                    alpha = outer - inner;
                    break;
                }
            }
            auto a = static_cast<uint32_t>(std::lround(alpha * colourAlpha));
            pixels[y * pitch + x] = (a << 24) | rgb;
        }
    }
    return Upload(key, s);
}

SDL_Texture* Renderer::Upload(const ShapeKey& key, SDL_Surface* s) {
    SDL_Texture* tex = SDL_CreateTextureFromSurface(renderer_, s);
    SDL_FreeSurface(s);
    if (tex) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    shapes_[key] = tex;
    return tex;
}

void Renderer::DrawRoundedRect(const Rect& rect, float radius, Color color, float opacity) {
    if (radius <= 0) {
        FillRect(rect, color, opacity);
        return;
    }
    SDL_Rect dst = ToPixels(rect);
    if (dst.w <= 0 || dst.h <= 0) return;
    int r = std::min({static_cast<int>(std::lround(radius * scale_)), dst.w / 2, dst.h / 2});
    if (r <= 0) {
        FillRect(rect, color, opacity);
        return;
    }
    // A card is solid everywhere but its four corners: plain fills for the body and copies
    // of the corners of one small rounded square, whatever the card's size.
    SDL_Texture* tex = Shape(ShapeKind::Rounded, 2 * r, 2 * r, r, 0, color);
    const float alpha = color.a * opacity;
    SDL_SetRenderDrawBlendMode(renderer_, alpha >= 1 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, color.R8(), color.G8(), color.B8(), Color(1, 1, 1, alpha).A8());
    SDL_Rect body[3] = {{dst.x, dst.y + r, dst.w, dst.h - 2 * r},
                        {dst.x + r, dst.y, dst.w - 2 * r, r},
                        {dst.x + r, dst.y + dst.h - r, dst.w - 2 * r, r}};
    SDL_RenderFillRects(renderer_, body, 3);
    const SDL_Rect corners[4] = {{0, 0, r, r}, {r, 0, r, r}, {0, r, r, r}, {r, r, r, r}};
    const SDL_Rect places[4] = {{dst.x, dst.y, r, r}, {dst.x + dst.w - r, dst.y, r, r}, {dst.x, dst.y + dst.h - r, r, r},
                                {dst.x + dst.w - r, dst.y + dst.h - r, r, r}};
    for (int i = 0; i < 4; ++i) DrawTexture(tex, &corners[i], places[i], opacity);
}

void Renderer::DrawShadow(const Rect& rect, float radius, float alpha, float opacity, float reach) {
    SDL_Rect card = ToPixels(rect);
    if (card.w <= 0 || card.h <= 0 || alpha <= 0) return;
    reach = std::clamp(reach, 0.1f, 16.0f);
    const float unit = scale_ * reach;
    int pad = static_cast<int>(std::lround((kShadowBlur + kShadowOffsetY) * unit));
    int r = static_cast<int>(std::lround(radius * scale_));
    int offsetY = static_cast<int>(std::lround(kShadowOffsetY * unit));
    // A blur other than the usual goes into the shape's key (as its pixels), so shadows of
    // two reaches never share a texture.
    const int blurPixels = reach == 1 ? 0 : std::max(1, static_cast<int>(std::lround(kShadowBlur * unit)));
    SDL_Rect dst{card.x - pad, card.y - pad + offsetY, card.w + 2 * pad, card.h + 2 * pad};
    // #1B1F3B, the text colour, as the shadow tint.
    const Color tint = Color::Hex(0x1B1F3B, alpha);
    // The card covers the middle of its shadow: only the band around it is made and drawn.
    const int inner = r + 1;
    const int top = std::max(0, pad - offsetY + inner), bottom = pad + offsetY + inner;
    const int side = pad + inner;
    if (dst.h <= top + bottom || dst.w <= 2 * side) {
        DrawTexture(Shape(ShapeKind::Shadow, dst.w, dst.h, r, blurPixels, tint), nullptr, dst, opacity);
        return;
    }
    const SDL_Rect bands[4] = {{0, 0, dst.w, top},
                               {0, dst.h - bottom, dst.w, bottom},
                               {0, top, side, dst.h - top - bottom},
                               {dst.w - side, top, side, dst.h - top - bottom}};
    for (const SDL_Rect& b : bands) {
        DrawTexture(Shape(ShapeKind::Shadow, dst.w, dst.h, r, blurPixels, tint, &b), nullptr,
                    SDL_Rect{dst.x + b.x, dst.y + b.y, b.w, b.h}, opacity);
    }
}

void Renderer::DrawRoundedOutline(const Rect& rect, float radius, float thickness, Color color, float opacity) {
    SDL_Rect dst = ToPixels(rect);
    int r = static_cast<int>(std::lround(radius * scale_));
    int t = std::max(1, static_cast<int>(std::lround(thickness * scale_)));
    DrawTexture(Shape(ShapeKind::Outline, dst.w, dst.h, r, t, color), nullptr, dst, opacity);
}

void Renderer::DrawRing(const Rect& rect, float thickness, Color color, float amount, float opacity) {
    SDL_Rect dst = ToPixels(rect);
    int t = std::max(1, static_cast<int>(std::lround(thickness * scale_)));
    SDL_Texture* tex = Shape(ShapeKind::Ring, dst.w, dst.h, 0, t, color);
    if (!tex || amount <= 0) return;
    if (amount >= 1) {
        DrawTexture(tex, nullptr, dst, opacity);
        return;
    }
    std::vector<SDL_Vertex> verts = RadialFan(dst, amount, SDL_Color{255, 255, 255, Color(1, 1, 1, opacity).A8()});
    SDL_SetTextureColorMod(tex, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex, 255);
    SDL_RenderGeometry(renderer_, tex, verts.data(), static_cast<int>(verts.size()), nullptr, 0);
}

void Renderer::DrawFilled(Sprite* sprite, const Rect& rect, float radius, Color color, FillMethod method, int origin, float amount,
                          float opacity) {
    amount = std::clamp(amount, 0.0f, 1.0f);
    if (amount <= 0) return;
    SDL_Rect full = ToPixels(rect);
    if (full.w <= 0 || full.h <= 0) return;
    SDL_Texture* tex = sprite ? sprite->TextureAt(renderer_, full.w, full.h, PackArgb(color))
                              : Shape(ShapeKind::Rounded, full.w, full.h, static_cast<int>(std::lround(radius * scale_)), 0, color);
    if (method == FillMethod::Radial360) {
        if (!tex) return;
        std::vector<SDL_Vertex> verts = RadialFan(full, amount, SDL_Color{255, 255, 255, Color(1, 1, 1, opacity).A8()});
        SDL_SetTextureColorMod(tex, 255, 255, 255);
        SDL_SetTextureAlphaMod(tex, 255);
        SDL_RenderGeometry(renderer_, tex, verts.data(), static_cast<int>(verts.size()), nullptr, 0);
        return;
    }
    SDL_Rect dst = full;
    SDL_Rect src{0, 0, full.w, full.h};
    if (method == FillMethod::Horizontal) {
        int w = static_cast<int>(std::lround(full.w * amount));
        dst.w = src.w = w;
        if (origin == 1) {  // from the right
            dst.x = full.x + full.w - w;
            src.x = full.w - w;
        }
    } else {
        int h = static_cast<int>(std::lround(full.h * amount));
        dst.h = src.h = h;
        if (origin == 0) {  // from the bottom
            dst.y = full.y + full.h - h;
            src.y = full.h - h;
        }
    }
    if (dst.w <= 0 || dst.h <= 0) return;
    if (tex) {
        DrawTexture(tex, &src, dst, opacity);
    } else {
        const float alpha = color.a * opacity;
        SDL_SetRenderDrawBlendMode(renderer_, alpha >= 1 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer_, color.R8(), color.G8(), color.B8(), Color(1, 1, 1, alpha).A8());
        SDL_RenderFillRect(renderer_, &dst);
    }
}

// --- Clipping ---------------------------------------------------------------------------

void Renderer::PushClip(const Rect& canvasRect) {
    Rect r = clips_.empty() ? canvasRect : clips_.back().Intersect(canvasRect);
    clips_.push_back(r);
    ApplyClip();
}

void Renderer::SetClip(const Rect* canvasRect) {
    clips_.clear();
    if (canvasRect) clips_.push_back(*canvasRect);
    ApplyClip();
}

void Renderer::PopClip() {
    if (!clips_.empty()) clips_.pop_back();
    ApplyClip();
}

const Rect& Renderer::CurrentClip() const {
    static const Rect everything{-1e6f, -1e6f, 2e6f, 2e6f};
    return clips_.empty() ? everything : clips_.back();
}

void Renderer::ApplyClip() {
    if (clips_.empty()) {
        SDL_RenderSetClipRect(renderer_, hasRegion_ ? &region_ : nullptr);
        return;
    }
    SDL_Rect px = ToPixels(clips_.back());
    if (px.w <= 0 || px.h <= 0) px = {0, 0, 0, 0};
    SDL_Rect clip = px;
    if (hasRegion_ && !SDL_IntersectRect(&px, &region_, &clip)) clip = {0, 0, 0, 0};
    SDL_RenderSetClipRect(renderer_, &clip);
}

// --- Blending into the target -----------------------------------------------------------

namespace {
// One row of BlendIntoTarget. On its own, with nothing in memory the row could overwrite,
// so that the compiler vectorizes it (four to eight pixels a step).
void BlendRow(uint32_t* row, int count, uint32_t keep, uint32_t srcRB, uint32_t srcAG) {
    for (int x = 0; x < count; ++x) {
        const uint32_t d = row[x];
        uint32_t rb = (d & 0x00FF00FFu) * keep + srcRB;
        uint32_t ag = ((d >> 8) & 0x00FF00FFu) * keep + srcAG;
        rb = ((rb + ((rb >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
        ag = (ag + ((ag >> 8) & 0x00FF00FFu)) & 0xFF00FF00u;
        row[x] = rb | ag;
    }
}
}  // namespace

bool Renderer::BlendIntoTarget(const SDL_Rect& px, Color color, float alpha) {
    SDL_Surface* target = targetSurface_;
    if (!target && presentWindow_) target = SDL_GetWindowSurface(presentWindow_);
    if (!target || SDL_GetRenderTarget(renderer_) || target->w != outputWidth_ || target->h != outputHeight_) return false;
    const Uint32 format = target->format->format;
    if (format != SDL_PIXELFORMAT_ARGB8888 && format != SDL_PIXELFORMAT_RGB888) return false;
    // The clip ApplyClip gave SDL, so the fill stays inside it and the frame's region.
    SDL_Rect clip{0, 0, outputWidth_, outputHeight_};
    if (!clips_.empty()) {
        const SDL_Rect inner = ToPixels(clips_.back());
        if (!SDL_IntersectRect(&clip, &inner, &clip)) return true;
    }
    if (hasRegion_ && !SDL_IntersectRect(&clip, &region_, &clip)) return true;
    SDL_Rect area;
    if (!SDL_IntersectRect(&px, &clip, &area)) return true;
    // What SDL was asked to draw before lands first.
    SDL_RenderFlush(renderer_);
    if (SDL_MUSTLOCK(target) && SDL_LockSurface(target) != 0) return false;
    // "Over" with straight alpha, two channels per multiply: red and blue in one word, green
    // and alpha in the other (the source's alpha lane is 255, so the result's alpha is
    // a + dst * (255 - a) / 255). Each lane is divided by 255 with rounding.
    const uint32_t a = Color(1, 1, 1, alpha).A8();
    const uint32_t keep = 255 - a;
    const uint32_t src = PackArgb(color) | 0xFF000000u;
    const uint32_t srcRB = (src & 0x00FF00FFu) * a + 0x00800080u;
    const uint32_t srcAG = ((src >> 8) & 0x00FF00FFu) * a + 0x00800080u;
    auto* pixels = static_cast<uint8_t*>(target->pixels);
    const int pitch = target->pitch;
    for (int y = area.y; y < area.y + area.h; ++y) {
        BlendRow(reinterpret_cast<uint32_t*>(pixels + y * pitch) + area.x, area.w, keep, srcRB, srcAG);
    }
    if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
    return true;
}

SDL_Texture* Renderer::FadingBand(int w, int h, uint32_t argb) {
    // One band, filled again whenever the fill's colour or opacity changes (every frame of
    // a fade): a cached band per opacity would keep dozens of window-wide textures.
    if (fadingBand_ && (w > fadingBandW_ || h > fadingBandH_)) {
        SDL_DestroyTexture(fadingBand_);
        fadingBand_ = nullptr;
    }
    if (!fadingBand_) {
        fadingBand_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
        if (!fadingBand_) return nullptr;
        SDL_SetTextureBlendMode(fadingBand_, SDL_BLENDMODE_BLEND);
        fadingBandW_ = w;
        fadingBandH_ = h;
        fadingBandArgb_ = ~argb;
    }
    if (fadingBandArgb_ != argb) {
        void* pixels = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(fadingBand_, nullptr, &pixels, &pitch) != 0) return nullptr;
        for (int y = 0; y < fadingBandH_; ++y) {
            auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(pixels) + y * pitch);
            std::fill(row, row + fadingBandW_, argb);
        }
        SDL_UnlockTexture(fadingBand_);
        fadingBandArgb_ = argb;
    }
    return fadingBand_;
}

// --- Dropping the shape cache -----------------------------------------------------------

void Renderer::ClearShapeCache() {
    pictureInvalid_ = true;
    if (fadingBand_) SDL_DestroyTexture(fadingBand_);
    fadingBand_ = nullptr;
    for (auto& [key, tex] : shapes_) {
        if (tex) SDL_DestroyTexture(tex);
    }
    shapes_.clear();
}

}  // namespace engine
