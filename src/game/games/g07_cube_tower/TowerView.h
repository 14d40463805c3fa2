#pragma once
// Draws the tower on the canvas: the faces its projection gives, as shaded triangles
// with a thin darker edge. Turning it (SetYaw) only asks for the next frame to be drawn.
#include <vector>

#include "engine/ui/Graphic.h"
#include "game/games/g07_cube_tower/TowerProjection.h"

namespace game {

class TowerView : public engine::Graphic {
public:
    Tower tower{};
    std::vector<engine::Color> materials;
    engine::Color plateColour = engine::Color::Hex(0xDCDDF0);
    engine::Color frontColour = engine::Color::Hex(0xFF9F43);

    TowerView() { tower.fill(-1); }
    void SetYaw(float degrees);
    float yaw() const { return projection_.yawDegrees; }
    void SetFieldOfView(float degrees);
    void SetTower(const Tower& t);
    const TowerProjection& projection() const { return projection_; }

    void Draw(engine::DrawContext& ctx, const engine::Rect& worldRect) override;
    // The tower, its colours and the camera: what the faces drawn around the centre of
    // the rectangle depend on.
    uint64_t LookHash() const override;

private:
    TowerProjection projection_;
};

}  // namespace game
