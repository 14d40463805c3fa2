/*
 * Turns one picture into textures of the exact pixel sizes, tints and turns that drawing asks for,
 * and keeps them in a small cache per sprite. TextureAt looks in the cache first; on a miss it
 * gives up a slot, takes a surface scaled ahead by PrepareAt or scales one itself, then tints,
 * turns and uploads it. PrepareAt runs the costly scaling on a shared worker, and its result goes
 * either to TakePrepared or to DropPrepared. The sprite's own ARGB8888 surface is the source of
 * every version and is never altered. The free functions scale, enlarge sharply and rotate
 * surfaces, and hand each result to the caller to free.
 */
#include "engine/render/Sprite.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/platform/Worker.h"

namespace engine {
namespace {
// One worker serves every sprite, and it is made on the first call.
Worker& Scaler() {
    static Worker worker("sprite scaling");
    return worker;
}
}  // namespace

// Takes ownership of the surface. Everything below reads pixels as 32-bit ARGB words, so another
// format is converted here and the original freed. A failed conversion leaves surface_ null, which
// PrepareAt and TextureAt both check.
Sprite::Sprite(std::string name, SDL_Surface* surface) : name_(std::move(name)) {
    if (surface && surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(surface);
        surface = converted;
    }
    surface_ = surface;
}

Sprite::~Sprite() {
    // A preparation under way reads the surface: it ends first.
    DropPrepared();
    ReleaseTextures();
    if (surface_) SDL_FreeSurface(surface_);
}

// Holds at most one preparation: asking again for the same size keeps the one under way, and
// another size drops it. Sizes above 4096 are refused here, whereas TextureAt clamps them.
void Sprite::PrepareAt(int w, int h) {
    if (!surface_ || w <= 0 || h <= 0 || w > 4096 || h > 4096) return;
    if (prepared_ && preparedW_ == w && preparedH_ == h) return;
    DropPrepared();
    preparedW_ = w;
    preparedH_ = h;
    // The worker only reads the source, which lives as long as this sprite, and the
    // destructor waits for it.
    SDL_Surface* source = surface_;
    // The job and the sprite share this slot. The worker writes it, so the sprite reads it only
    // once the job has finished or been stopped.
    auto result = std::make_shared<SDL_Surface*>(nullptr);
    preparedSurface_ = result;
    prepared_ = Scaler().Submit([source, w, h, result] { *result = ScaleSurface(source, w, h); });
}

// Hands over the prepared surface, which the caller then owns. A size one pixel off in either
// direction is accepted, so rounding in a layout does not waste the work: 101 x 50 takes what was
// prepared at 100 x 50. The surface may therefore differ slightly from w x h. A preparation of
// another size is left in place.
SDL_Surface* Sprite::TakePrepared(int w, int h) {
    if (!prepared_) return nullptr;
    if (std::abs(w - preparedW_) > 1 || std::abs(h - preparedH_) > 1) return nullptr;
    prepared_->Finish();
    SDL_Surface* surface = *preparedSurface_;
    prepared_.reset();
    preparedSurface_.reset();
    preparedW_ = preparedH_ = 0;
    return surface;
}

void Sprite::DropPrepared() {
    if (!prepared_) return;
    // A job that can no longer be cancelled may be reading surface_, so it is waited for. Its
    // finished surface has no other owner and is freed below.
    if (!prepared_->Cancel()) prepared_->Wait();
    if (prepared_->Done() && *preparedSurface_) SDL_FreeSurface(*preparedSurface_);
    prepared_.reset();
    preparedSurface_.reset();
    preparedW_ = preparedH_ = 0;
}

void Sprite::ReleaseTextures() {
    for (auto& c : cache_) {
        if (c.Live()) SDL_DestroyTexture(c.texture);
        // Resetting the slot forgets the destroyed pointer, so a second call does not destroy it
        // again.
        c = Cached{};
    }
}

// Shrinks by repeated halving and ends with one linear stretch. A linear stretch blends only
// neighbouring source pixels, so a larger step down would skip some and look ragged. For 1000 x
// 800 to 200 x 150 the steps are 500 x 400, then 250 x 200, then the final stretch. Both sizes
// must be positive, or the loop condition would hold at every size.
SDL_Surface* ScaleSurface(SDL_Surface* source, int w, int h) {
    SDL_Surface* current = source;
    bool owned = false;
    while (current->w >= w * 2 && current->h >= h * 2) {
        SDL_Surface* half = SDL_CreateRGBSurfaceWithFormat(0, current->w / 2, current->h / 2, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_SoftStretchLinear(current, nullptr, half, nullptr);
        // Only the intermediate halves are freed; the source stays the caller's.
        if (owned) SDL_FreeSurface(current);
        current = half;
        owned = true;
    }
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (current->w == w && current->h == h) SDL_BlitSurface(current, nullptr, out, nullptr);
    else SDL_SoftStretchLinear(current, nullptr, out, nullptr);
    if (owned) SDL_FreeSurface(current);
    return out;
}

namespace {

// Weight of a source sample at distance x. It is 1 at 0 and 0 at distances 1 and 2, and slightly
// negative between those two (-0.0625 at 1.5). The negative part keeps edges crisp but can push
// results outside 0 to 255, so the caller clamps them.
float CatmullRom(float x) {
    x = std::fabs(x);
    if (x < 1) return (1.5f * x - 2.5f) * x * x + 1;
    if (x < 2) return ((-0.5f * x + 2.5f) * x - 4) * x + 2;
    return 0;
}

// One pass of a separable scale: n source samples to m, each a premultiplied RGBA float, at
// `stride` floats apart; `lines` lines of them, `lineStride` apart.
void ScaleLines(const std::vector<float>& in, int n, int inStride, int inLineStride, std::vector<float>& out, int m,
                int outStride, int outLineStride, int lines) {
    const float ratio = static_cast<float>(n) / static_cast<float>(m);
    const float widen = std::max(1.0f, ratio);  // shrinking spreads the kernel
    const float support = 2 * widen;
    // The weights depend only on the position along a line, so they are worked out once and used
    // for every line.
    std::vector<std::pair<int, std::vector<float>>> taps(m);
    for (int j = 0; j < m; ++j) {
        // Maps the centre of an output sample to a source index. Going from 4 samples to 8, the
        // ratio is 0.5 and output 0 lands at -0.25, with taps -2 to 1.
        const float centre = (static_cast<float>(j) + 0.5f) * ratio - 0.5f;
        const int first = static_cast<int>(std::floor(centre - support)) + 1;
        const int last = static_cast<int>(std::floor(centre + support));
        std::vector<float> w;
        float sum = 0;
        for (int i = first; i <= last; ++i) {
            w.push_back(CatmullRom((static_cast<float>(i) - centre) / widen));
            sum += w.back();
        }
        // The weights must add up to 1, or flat areas would change brightness from one sample to
        // the next.
        for (float& v : w) v /= sum;
        taps[j] = {first, std::move(w)};
    }
    for (int line = 0; line < lines; ++line) {
        const float* src = in.data() + static_cast<std::size_t>(line) * inLineStride;
        float* dst = out.data() + static_cast<std::size_t>(line) * outLineStride;
        for (int j = 0; j < m; ++j) {
            float acc[4] = {0, 0, 0, 0};
            const auto& [first, w] = taps[j];
            for (std::size_t k = 0; k < w.size(); ++k) {
                // Taps beyond either end repeat the edge sample, so the border does not fade out.
                const int i = std::clamp(first + static_cast<int>(k), 0, n - 1);
                const float* p = src + static_cast<std::size_t>(i) * inStride;
                for (int c = 0; c < 4; ++c) acc[c] += p[c] * w[k];
            }
            for (int c = 0; c < 4; ++c) dst[static_cast<std::size_t>(j) * outStride + c] = acc[c];
        }
    }
}

}  // namespace

// Enlarges with the cubic kernel; a size no larger than the source in both directions goes to
// ScaleSurface instead. The result is new and the source is not freed. Returns null on bad input
// or when a surface cannot be made.
SDL_Surface* ScaleSurfaceSharp(SDL_Surface* source, int w, int h) {
    if (!source || w <= 0 || h <= 0) return nullptr;
    if (w <= source->w && h <= source->h) return ScaleSurface(source, w, h);
    SDL_Surface* argb = source->format->format == SDL_PIXELFORMAT_ARGB8888 ? source
                                                                            : SDL_ConvertSurfaceFormat(source, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!argb) return nullptr;
    const int sw = argb->w, sh = argb->h;
    std::vector<float> pre(static_cast<std::size_t>(sw) * sh * 4);
    SDL_LockSurface(argb);
    for (int y = 0; y < sh; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) + y * argb->pitch);
        for (int x = 0; x < sw; ++x) {
            const uint32_t v = row[x];
            const float a = static_cast<float>(v >> 24) / 255.0f;
            float* p = &pre[(static_cast<std::size_t>(y) * sw + x) * 4];
            // Colour is multiplied by alpha before filtering, so the hidden colour of transparent
            // pixels does not bleed into the edges.
            p[0] = a * static_cast<float>((v >> 16) & 0xFF);
            p[1] = a * static_cast<float>((v >> 8) & 0xFF);
            p[2] = a * static_cast<float>(v & 0xFF);
            p[3] = a * 255.0f;
        }
    }
    SDL_UnlockSurface(argb);
    if (argb != source) SDL_FreeSurface(argb);
    std::vector<float> wide(static_cast<std::size_t>(w) * sh * 4), tall(static_cast<std::size_t>(w) * h * 4);
    ScaleLines(pre, sw, 4, sw * 4, wide, w, 4, w * 4, sh);  // along each row
    // The same routine runs down the columns with the strides swapped: the next sample is a whole
    // row away (w * 4 floats) and the next line is one pixel away (4 floats).
    ScaleLines(wide, sh, w * 4, 4, tall, h, w * 4, 4, w);   // down each column
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out) return nullptr;
    // An outline's soft edge, a pixel or two in the picture, grows as wide as the picture is
    // enlarged; steepening the cover brings it back to about one pixel of the new size.
    const float enlarged = std::min(static_cast<float>(w) / static_cast<float>(sw), static_cast<float>(h) / static_cast<float>(sh));
    // Up to 1.5 times the slope is 1 and the cover stays as filtered. At 3 times it is 2: a cover
    // of 0.6 becomes 0.7, and 0.25 becomes 0. Half cover stays half, so the outline does not move.
    const float steep = std::max(1.0f, enlarged / 1.5f);
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(out->pixels) + y * out->pitch);
        for (int x = 0; x < w; ++x) {
            const float* p = &tall[(static_cast<std::size_t>(y) * w + x) * 4];
            const float a = std::clamp(p[3], 0.0f, 255.0f);
            // Leaving nearly transparent pixels empty also keeps the division by a below away from
            // zero.
            if (a < 0.5f) {
                row[x] = 0;
                continue;
            }
            const float cover = std::clamp((a / 255.0f - 0.5f) * steep + 0.5f, 0.0f, 1.0f);
            if (cover <= 0) {
                row[x] = 0;
                continue;
            }
            // Undoes the multiplication by alpha. It divides by the filtered alpha, not the
            // steepened cover, because that is what the colour was filtered along with.
            auto channel = [&](float v) { return static_cast<uint32_t>(std::clamp(v * 255.0f / a, 0.0f, 255.0f) + 0.5f); };
            row[x] = (static_cast<uint32_t>(cover * 255.0f + 0.5f) << 24) | (channel(p[0]) << 16) | (channel(p[1]) << 8) |
                     channel(p[2]);
        }
    }
    return out;
}

// The source must be ARGB8888. The result is a new surface just large enough for the turned
// picture, which stays centred in it.
SDL_Surface* RotateSurface(SDL_Surface* source, float degrees) {
    const float a = degrees * static_cast<float>(M_PI) / 180.0f, c = std::cos(a), s = std::sin(a);
    const int w = source->w, h = source->h;
    // The small subtraction absorbs float error in the sine and cosine. A 100 x 50 picture turned
    // by 90 degrees would otherwise come to just over 50 and round up to 51 wide.
    const int ow = std::max(1, static_cast<int>(std::ceil(std::abs(w * c) + std::abs(h * s) - 1e-3f)));
    const int oh = std::max(1, static_cast<int>(std::ceil(std::abs(w * s) + std::abs(h * c) - 1e-3f)));
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, ow, oh, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out) return nullptr;
    const auto* src = static_cast<const uint8_t*>(source->pixels);
    const int pitch = source->pitch;
    const auto pixel = [&](int x, int y) -> uint32_t {
        // The unsigned cast turns negative coordinates into huge ones, so one comparison covers
        // both sides. Outside the picture counts as transparent, which softens the turned edges.
        if (static_cast<unsigned>(x) >= static_cast<unsigned>(w) || static_cast<unsigned>(y) >= static_cast<unsigned>(h)) return 0;
        return reinterpret_cast<const uint32_t*>(src + y * pitch)[x];
    };
    const float cx = w / 2.0f, cy = h / 2.0f, ocx = ow / 2.0f, ocy = oh / 2.0f;
    for (int y = 0; y < oh; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(out->pixels) + y * out->pitch);
        // Back from the turned pixel's centre to the source, stepping along the row (y runs
        // down, so a positive angle turns clockwise on screen).
        const float dy = y + 0.5f - ocy, dx0 = 0.5f - ocx;
        float sx = c * dx0 + s * dy + cx - 0.5f, sy = -s * dx0 + c * dy + cy - 0.5f;
        for (int x = 0; x < ow; ++x, sx += c, sy -= s) {
            // Up to one pixel outside, the four samples can still touch the picture; beyond that
            // there is nothing to blend.
            if (sx <= -1 || sy <= -1 || sx >= w || sy >= h) {
                row[x] = 0;
                continue;
            }
            const int x0 = static_cast<int>(std::floor(sx)), y0 = static_cast<int>(std::floor(sy));
            const float fx = sx - x0, fy = sy - y0;
            const uint32_t p[4] = {pixel(x0, y0), pixel(x0 + 1, y0), pixel(x0, y0 + 1), pixel(x0 + 1, y0 + 1)};
            if (((p[0] | p[1] | p[2] | p[3]) >> 24) == 0) {
                row[x] = 0;
                continue;
            }
            const float wt[4] = {(1 - fx) * (1 - fy), fx * (1 - fy), (1 - fx) * fy, fx * fy};
            // Weighted by alpha, so transparent neighbours do not darken the edges.
            float alpha = 0, r = 0, g = 0, b = 0;
            for (int k = 0; k < 4; ++k) {
                const float pa = static_cast<float>(p[k] >> 24) * wt[k];
                alpha += pa;
                r += static_cast<float>((p[k] >> 16) & 0xFF) * pa;
                g += static_cast<float>((p[k] >> 8) & 0xFF) * pa;
                b += static_cast<float>(p[k] & 0xFF) * pa;
            }
            // Dividing by the summed alpha gives the plain colour back. Opaque red and a
            // transparent pixel at equal weight give alpha 128 with red still 255.
            const float inv = 1.0f / alpha;
            const auto byte = [](float v) { return static_cast<uint32_t>(std::min(255.0f, v + 0.5f)); };
            row[x] = byte(alpha) << 24 | byte(r * inv) << 16 | byte(g * inv) << 8 | byte(b * inv);
        }
    }
    return out;
}

namespace {
// Multiplies each channel in place, so it must not be given the sprite's own surface. A tint
// channel of 255 changes nothing; 128 takes 200 to 100.
void Tint(SDL_Surface* surface, uint32_t tint) {
    const uint32_t ta = tint >> 24, tr = (tint >> 16) & 0xFF, tg = (tint >> 8) & 0xFF, tb = tint & 0xFF;
    for (int y = 0; y < surface->h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < surface->w; ++x) {
            uint32_t p = row[x];
            uint32_t r = ((p >> 16) & 0xFF) * tr / 255, g = ((p >> 8) & 0xFF) * tg / 255, b = (p & 0xFF) * tb / 255;
            uint32_t a = (p >> 24) * ta / 255;
            row[x] = (a << 24) | (r << 16) | (g << 8) | b;
        }
    }
}
}  // namespace

// Answers whether TextureAt would find this version in its cache. Sizes must be defaulted and
// clamped as they are there, or the answers would disagree. It does not count as a use.
bool Sprite::HasTexture(SDL_Renderer* renderer, int w, int h, uint32_t tint, int turnDegrees) const {
    if (w <= 0 || h <= 0) {
        w = width();
        h = height();
    }
    w = std::min(w, 4096);
    h = std::min(h, 4096);
    for (const auto& c : cache_) {
        if (c.Live() && c.renderer == renderer && c.w == w && c.h == h && c.tint == tint && c.turn == turnDegrees) return true;
    }
    return false;
}

SDL_Texture* Sprite::NearestTexture(SDL_Renderer* renderer, int w, int h, int* madeW, int* madeH) {
    Cached* nearest = nullptr;
    for (auto& c : cache_) {
        if (!c.Live() || c.renderer != renderer || c.tint != 0xFFFFFFFFu || c.turn != 0) continue;
        if (!nearest || std::abs(c.w - w) + std::abs(c.h - h) < std::abs(nearest->w - w) + std::abs(nearest->h - h)) nearest = &c;
    }
    if (!nearest) return nullptr;
    // Counts as a use, so the texture now being shown is not the next one replaced.
    nearest->lastUse = ++useCounter_;
    *madeW = nearest->w;
    *madeH = nearest->h;
    return nearest->texture;
}

// The texture returned belongs to the cache: it holds until its slot is reused or ReleaseTextures
// runs, so callers should not destroy it or keep it for long.
SDL_Texture* Sprite::TextureAt(SDL_Renderer* renderer, int w, int h, uint32_t tint, int turnDegrees) {
    if (!surface_ || !renderer) return nullptr;
    if (w <= 0 || h <= 0) {
        w = surface_->w;
        h = surface_->h;
    }
    w = std::min(w, 4096);
    h = std::min(h, 4096);
    ++useCounter_;
    for (auto& c : cache_) {
        if (c.Live() && c.renderer == renderer && c.w == w && c.h == h && c.tint == tint && c.turn == turnDegrees) {
            c.lastUse = useCounter_;
            return c.texture;
        }
    }
    // Takes the first free slot, or else the one used longest ago, whose texture is destroyed
    // before the new one is made.
    Cached* slot = &cache_[0];
    for (auto& c : cache_) {
        if (!c.Live()) { slot = &c; break; }
        if (c.lastUse < slot->lastUse) slot = &c;
    }
    if (slot->Live()) SDL_DestroyTexture(slot->texture);
    SDL_Surface* scaled = nullptr;
    // Preparations are made plain, so only a plain request takes one; a tinted or turned request
    // leaves it for later.
    if (tint == 0xFFFFFFFFu && turnDegrees == 0) scaled = TakePrepared(w, h);
    // From here scaled may be surface_ itself, so every free below checks for that.
    if (!scaled && w == surface_->w && h == surface_->h) scaled = surface_;
    if (!scaled) {
        scaled = ScaleSurface(surface_, w, h);
        ++scaledOnTheSpot_;
    }
    if (tint != 0xFFFFFFFFu) {
        // Tint writes in place, so the sprite's own pixels are copied first.
        if (scaled == surface_) scaled = SDL_ConvertSurfaceFormat(surface_, SDL_PIXELFORMAT_ARGB8888, 0);
        Tint(scaled, tint);
    }
    // Turning comes after scaling, so the texture has the size of the turned bounding box, while
    // the cache entry keeps the w x h asked for.
    if (turnDegrees != 0) {
        SDL_Surface* turned = RotateSurface(scaled, static_cast<float>(turnDegrees));
        if (scaled != surface_) SDL_FreeSurface(scaled);
        scaled = turned ? turned : surface_;
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, scaled);
    if (scaled != surface_) SDL_FreeSurface(scaled);
    if (texture) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    }
    *slot = Cached{renderer, texture, w, h, tint, turnDegrees, useCounter_, generation_};
    return texture;
}

}  // namespace engine
