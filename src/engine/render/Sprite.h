#pragma once
// A picture: a source surface with a name, and textures of it at the sizes it is shown.
// Software rendering pays five times more for a scaled copy than for a plain one, so each
// sprite keeps a texture made at its shown pixel size and reuses it frame after frame.
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class WorkItem;

class Sprite {
public:
    // Takes ownership of the surface (converted to ARGB8888).
    Sprite(std::string name, SDL_Surface* surface);
    ~Sprite();
    Sprite(const Sprite&) = delete;
    Sprite& operator=(const Sprite&) = delete;

    const std::string& name() const { return name_; }
    int width() const { return surface_ ? surface_->w : 0; }
    int height() const { return surface_ ? surface_->h : 0; }
    SDL_Surface* surface() const { return surface_; }

    // A texture of the picture at w x h pixels (the source size when w or h is 0), its
    // pixels multiplied by tint (0xAARRGGBB). The tint is baked in: the software renderer
    // copies an untinted texture several times faster than it modulates one.
    // A turn (whole degrees clockwise, 0..359) is baked in too: the software renderer
    // rotates the pixels again at every copy otherwise. The texture then holds the turned
    // picture's bounding box, centred on the w x h rectangle.
    SDL_Texture* TextureAt(SDL_Renderer* renderer, int w, int h, uint32_t tint = 0xFFFFFFFF, int turnDegrees = 0);
    // Starts scaling the picture to w x h on a worker, so that a later TextureAt at that
    // size (untinted, unturned, give or take a pixel) only uploads it: a close-up made many
    // times its picture's size costs a long frame to scale. One preparation at a time; a
    // new one replaces the one not taken.
    void PrepareAt(int w, int h);
    // How many looks were scaled in the frame that showed them (a benchmark and test probe).
    static int ScaledOnTheSpot() { return scaledOnTheSpot_; }
    // Whether TextureAt has that look ready (and would make nothing).
    bool HasTexture(SDL_Renderer* renderer, int w, int h, uint32_t tint = 0xFFFFFFFF, int turnDegrees = 0) const;
    // Of the untinted, unturned looks made for this renderer, the one nearest w x h in size
    // (its size in *madeW, *madeH); nullptr when there is none.
    SDL_Texture* NearestTexture(SDL_Renderer* renderer, int w, int h, int* madeW, int* madeH);
    void ReleaseTextures();
    // A renderer is going away, and SDL frees its textures with it: every texture made so
    // far is forgotten, never touched again (a kept sprite outlives the renderers of
    // tests and of a window that is made anew).
    static void ForgetTextures() { ++generation_; }

    static std::shared_ptr<Sprite> FromSurface(std::string name, SDL_Surface* surface) {
        return std::make_shared<Sprite>(std::move(name), surface);
    }

private:
    std::string name_;
    SDL_Surface* surface_ = nullptr;
    // A few cached looks: a picture is usually shown at one size and tint, sometimes at
    // two (a card and its zoomed copy, an icon on a pressed button) — more would thrash
    // memory for little gain.
    struct Cached {
        SDL_Renderer* renderer = nullptr;
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        uint32_t tint = 0xFFFFFFFF;
        int turn = 0;
        unsigned long lastUse = 0;
        unsigned generation = 0;
        bool Live() const { return texture && generation == generation_; }
    };
    static inline unsigned generation_ = 1;
    static inline int scaledOnTheSpot_ = 0;
    Cached cache_[3];
    // Takes the prepared surface when it fits w x h (waiting for it); nullptr when none fits.
    SDL_Surface* TakePrepared(int w, int h);
    // Drops the preparation: one not started never runs, one under way is waited for.
    void DropPrepared();
    std::shared_ptr<WorkItem> prepared_;
    std::shared_ptr<SDL_Surface*> preparedSurface_;  // written by the worker
    int preparedW_ = 0, preparedH_ = 0;
    unsigned long useCounter_ = 0;
};

// Scales a surface with linear filtering, halving first for large reductions (keeps
// thin lines from breaking up). Returns a new ARGB8888 surface.
SDL_Surface* ScaleSurface(SDL_Surface* source, int w, int h);

// Scales a surface for showing it larger than it was made: a bicubic (Catmull-Rom) filter
// on premultiplied colour, which keeps edges far crisper than linear filtering does when a
// picture is enlarged several times. Smaller targets go to ScaleSurface. A new ARGB8888
// surface.
SDL_Surface* ScaleSurfaceSharp(SDL_Surface* source, int w, int h);

// The ARGB8888 surface turned clockwise by degrees about its centre, with bilinear
// filtering, on a new surface as large as the turned bounding box (transparent around).
SDL_Surface* RotateSurface(SDL_Surface* source, float degrees);

}  // namespace engine
