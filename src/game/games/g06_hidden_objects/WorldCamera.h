#pragma once
// The field's camera: world units (y up) on the canvas. Half the window's height shows
// `orthographicSize` world units, centred on the canvas, so the field grows with the
// window and a wider window shows more of it. Objects under `world` are placed in world
// units through WorldToLocal; the world node's scale carries the units to the canvas.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace game {

class WorldCamera : public engine::Component {
public:
    float orthographicSize = 5;
    engine::GameObject* world = nullptr;

    // Width over height of what the camera shows (the window).
    float aspect() const;
    // Canvas units per world unit for the current window.
    float UnitsToCanvas() const;
    // Sets the world node's scale for the current window; called each frame.
    void Fit();

    // A world point (y up) as an anchored position under a node of the world (y down).
    static engine::Vec2 ToAnchored(engine::Vec2 world) { return {world.x, -world.y}; }
    static engine::Vec2 FromAnchored(engine::Vec2 anchored) { return {anchored.x, -anchored.y}; }
    // Where an object of the world is, in world units.
    static engine::Vec2 WorldOf(const engine::GameObject* object);

protected:
    void Start() override { Fit(); }
    void Update() override { Fit(); }
};

}  // namespace game
