#include "engine/ui/SharedTextSize.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {
// Pixels per font unit of a label: the output's, times the layouts' scale above it.
float PixelsPerUnit(const GameObject* o) {
    float scale = Canvas::ScaleFactor();
    for (const GameObject* p = o; p; p = p->parent()) {
        const Transform* t = p->transform();
        if (t->layoutScale) scale *= std::min(std::fabs(t->localScale.x), std::fabs(t->localScale.y));
    }
    return scale;
}
}  // namespace

void SharedTextSize::Add(Text* text) {
    if (!text) return;
    members_.push_back({text, text->fontSize});
    appliedFor_.clear();
}

void SharedTextSize::Apply() {
    // What the sizes depend on; when none of it changed there is nothing to do.
    std::vector<float> key;
    std::vector<std::string> texts;
    for (const Member& m : members_) {
        Text* text = m.text.Get();
        if (!text || !text->gameObject()->activeInHierarchy() || text->text().empty()) continue;
        const Rect box = text->transform()->WorldRect();
        key.insert(key.end(), {box.width, box.height, PixelsPerUnit(text->gameObject())});
        texts.push_back(text->text());
    }
    if (key == appliedFor_ && texts == textsFor_) return;
    appliedFor_ = key;
    textsFor_ = texts;

    int smallest = 0;  // in pixels
    for (Member& m : members_) {
        Text* text = m.text.Get();
        if (!text || !text->gameObject()->activeInHierarchy() || text->text().empty()) continue;
        const float ppu = PixelsPerUnit(text->gameObject());
        const Rect box = text->transform()->WorldRect();
        const float canvasScale = Canvas::ScaleFactor();
        text->fontSize = m.madeSize;
        const TextFit fit = text->FitIn(static_cast<int>(std::lround(box.width * canvasScale)),
                                        static_cast<int>(std::lround(box.height * canvasScale)), ppu, text->alignment);
        smallest = smallest == 0 ? fit.pixelSize : std::min(smallest, fit.pixelSize);
    }
    if (smallest <= 0) return;
    for (Member& m : members_) {
        Text* text = m.text.Get();
        if (!text) continue;
        const float ppu = PixelsPerUnit(text->gameObject());
        // The largest size whose pixels, rounded as a label rounds them, are no more.
        text->fontSize = std::clamp(static_cast<int>(std::floor((static_cast<float>(smallest) + 0.5f) / ppu)), 1, m.madeSize);
    }
}

}  // namespace engine
