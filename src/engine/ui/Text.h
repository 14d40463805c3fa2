#pragma once
// A label. Its texture is shaped and rendered only when what it shows changes (text,
// size, box, output scale, language), so a frame that changes no text shapes nothing.
// A label that is too long for its box first shrinks on one line, down to the type
// scale's small size; then it wraps between words; a word is never cut. What still
// overflows is clipped to the box. In a right-to-left layout left and right alignment swap.
//
// The new picture is made on the text worker: until it is ready the label shows its
// previous one (or nothing, the first time), a frame or two. A frame that must be complete
// (ShapingBudget::MustBeComplete) waits for it.
#include <SDL.h>

#include <memory>
#include <string>

#include "engine/render/TextShaper.h"
#include "engine/render/TextWorker.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Text : public Graphic {
public:
    Text();
    ~Text() override;

    const std::string& text() const { return text_; }
    void SetText(std::string text);

    int fontSize = 24;
    FontWeight weight = FontWeight::Regular;
    TextAlign alignment = TextAlign::MiddleCenter;
    bool wrap = true;
    // A line (wrap off) that does not fit at its smallest size ends in an ellipsis instead
    // of overflowing its box: names in narrow rows.
    bool ellipsis = false;
    // Best fit: may shrink below the small size, down to minSize, when nothing else fits.
    bool bestFit = false;
    int minSize = 12;
    // The type scale's small size: the floor of shrinking on one line before wrapping.
    static inline int smallSize = 18;
    // Above 0: this label's own floor instead (a paragraph that wraps at nearly its size
    // rather than shrinking to one small line).
    int shrinkFloor = 0;

    void Draw(DrawContext& ctx, const Rect& worldRect) override;
    void PrepareDraw(DrawContext& ctx, const Rect& worldRect) override;
    uint64_t LookHash() const override;
    // How the text fits a box of that many pixels, at pixelsPerUnit pixels per font unit.
    TextFit FitIn(int boxWidth, int boxHeight, float pixelsPerUnit = 1, TextAlign align = TextAlign::MiddleCenter) const;
    // Drops the cached texture and any picture still being made (the renderer goes away,
    // or the language changed).
    void Invalidate();
    // The pixel size used by the last draw (after best fit).
    int LastPixelSize() const { return cachedPixelSize_; }
    // Whether a new picture is being made on the worker.
    bool Pending() const { return job_ != nullptr; }
    // Whether the last draw fitted its box without cutting a word.
    bool LastFitted() const { return cachedFits_; }
    // The size of the last drawn text block, in pixels.
    int LastWidth() const { return texW_; }
    int LastHeight() const { return texH_; }

protected:
    void OnDestroy() override;

private:
    // Everything the picture is made from.
    struct Request {
        std::string text;
        int fontSize = 0;  // the requested size in pixels
        int boxW = 0, boxH = 0, minSize = 0;
        FontWeight weight = FontWeight::Regular;
        bool wrap = true, bestFit = false, ellipsis = false;
        TextAlign align = TextAlign::MiddleCenter;
        unsigned generation = 0;
        uint32_t ink = 0xFFFFFF;
        bool operator==(const Request&) const = default;
    };
    // Takes the finished job's picture.
    void Adopt(SDL_Renderer* renderer);
    // What Draw would make the picture from, with the box and sizes; false when nothing
    // shows.
    bool Wanted(DrawContext& ctx, const Rect& world, Request& wanted, SDL_Rect& box, int& small, int& floor) const;
    // A new job for `wanted`, run here or handed to the worker.
    void StartJob(const Request& wanted, const SDL_Rect& box, int small, int floor, bool runHere);

    std::string text_;
    SDL_Texture* texture_ = nullptr;
    SDL_Renderer* textureOwner_ = nullptr;
    int texW_ = 0, texH_ = 0;
    Request cached_;  // what the texture was made from
    int cachedPixelSize_ = 0;
    bool cachedFits_ = true;
    std::shared_ptr<TextJob> job_;  // the picture being made, from jobRequest_
    Request jobRequest_;
    uint32_t Ink() const;  // the colour the texture is drawn in, 0xRRGGBB
};

// Bumped when the language (and so the fonts) change; every label re-renders.
class TextGeneration {
public:
    static unsigned Current() { return generation_; }
    static void Bump() { ++generation_; }

private:
    static inline unsigned generation_ = 1;
};

}  // namespace engine
