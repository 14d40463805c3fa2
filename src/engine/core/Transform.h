#pragma once
// Layout of one object on the canvas, Unity-style anchors: the object's rectangle is
// placed inside its parent's rectangle by anchorMin/anchorMax (0..1 of the parent, y
// downwards), offset by anchoredPosition (from the anchor point to the pivot) and grown by
// sizeDelta. localScale scales the object and its children around its pivot. Every object
// lives on the canvas, so there is one transform kind for all of them.
//
// The canvas is as large as the window: the 1280 x 720 reference fits it (the shorter side
// matches), and a wider or taller window adds canvas width or height, which objects
// anchored to an edge follow. In a right-to-left language the horizontal anchors, pivots
// and positions mirror, so a row reads from the right.
#include "engine/core/Math.h"

namespace engine {

class GameObject;

// Maps a parent-space point to canvas space: p * scale + offset.
struct Affine {
    Vec2 scale{1, 1};
    Vec2 offset{0, 0};
    Vec2 Apply(Vec2 p) const { return {p.x * scale.x + offset.x, p.y * scale.y + offset.y}; }
    Rect Apply(const Rect& r) const {
        Vec2 a = Apply(Vec2{r.x, r.y});
        return {a.x, a.y, r.width * scale.x, r.height * scale.y};
    }
    Vec2 Inverse(Vec2 p) const { return {(p.x - offset.x) / scale.x, (p.y - offset.y) / scale.y}; }
};

class Transform {
public:
    explicit Transform(GameObject* owner) : owner_(owner) {}

    // The whole canvas in reference units: (0, 0) to the window's size divided by the scale.
    static Rect CanvasRect() { return canvasRect_; }
    // pixelsPerUnit: output pixels per canvas unit, which turns the safe insets into units.
    static void SetCanvasSize(Vec2 size, float pixelsPerUnit = 1);
    // The part of the canvas that a player sees whole and can reach: the canvas less what a
    // phone's notch, rounded corners or system bars cover. Screens keep what is read or
    // pressed inside it; backgrounds and scrims still reach the window's edges.
    static Rect SafeArea();
    // Insets from each edge in output pixels, set by the platform (none on the desktop).
    static void SetSafeInsets(float left, float top, float right, float bottom);
    // Whether horizontal layout mirrors (a right-to-left language).
    static bool Mirrored() { return mirrored_; }
    static void SetMirrored(bool mirrored);
    // An object that keeps its left-to-right order in a right-to-left language (a sum, a
    // sequence of pictures), with everything below it.
    bool keepLeftToRight = false;

    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0, 0};
    Vec2 sizeDelta{100, 100};
    Vec2 localScale{1, 1};
    float localRotation = 0;  // degrees, clockwise; turns the object's own drawing
    // The scale is a layout's (a screen's frame), not a motion's: text below is set at it
    // rather than drawn at its unscaled size.
    bool layoutScale = false;

    // Convenience set-ups (all mark the canvas for redraw).
    void SetAnchors(Vec2 min, Vec2 max);
    void Stretch(float left = 0, float top = 0, float right = 0, float bottom = 0);  // fill the parent with margins
    void Place(Vec2 anchor, Vec2 position, Vec2 size);  // anchor = pivot = the given point
    void SetAnchoredPosition(Vec2 p);
    void SetSize(Vec2 size);
    void SetLocalScale(Vec2 s);
    void SetLocalScale(float s) { SetLocalScale(Vec2{s, s}); }
    void SetRotation(float degrees);
    // Places the object (stretched from its parent, scaled about its centre) so that its
    // rectangle on the canvas is `canvasRect`, with `unitsPerLocal` canvas units to one of
    // its own units: its children then lay out in a space canvasRect's size over that.
    void PlaceOver(const Rect& canvasRect, float unitsPerLocal);

    // The rectangle in the parent's own (unscaled) space.
    Rect LocalRect() const;
    // Parent space -> canvas space, for this object's rectangle and children.
    Affine WorldMatrix() const;
    // The rectangle on the canvas, in reference units.
    Rect WorldRect() const;
    // Moves the object so that its pivot sits at the given canvas point.
    void SetWorldPosition(Vec2 canvasPoint);
    Vec2 WorldPosition() const;

    // Children, by path ("Alert/txtTitle"); inactive ones are found too.
    GameObject* Find(const char* path) const;
    GameObject* gameObject() const { return owner_; }

    // Parent-space rect and matrix from a parent known to the caller (walks top-down).
    Rect LocalRectIn(const Rect& parentRect, bool mirrored = false) const;
    // Whether this object is laid out mirrored: the language is right to left and no
    // ancestor keeps its order.
    bool LaysOutMirrored() const;
    Affine MatrixIn(const Rect& localRect, const Affine& parentMatrix, bool mirrored = false) const;

private:
    GameObject* owner_;
    static inline Rect canvasRect_{0, 0, 1280, 720};
    static inline float pixelsPerUnit_ = 1;
    static inline float safeInsets_[4] = {0, 0, 0, 0};  // left, top, right, bottom, in pixels
    static inline bool mirrored_ = false;
};

}  // namespace engine
