#pragma once
// What a player would find wrong with a screen as it is laid out now, before anything is
// drawn: a label that does not fit its box (so it is clipped) or leaves the window, two
// labels or two pressable parts on top of each other, a label over a button that is not
// its own, something pressable outside the window; and on a phone, text under 14 points
// and pressable parts under 44. Only the top layer counts: what lies under a scrim or an
// opaque cover cannot be read or pressed anyway.
#include <string>
#include <vector>

namespace engine {
class GameObject;
}

namespace gametest {

struct LayoutRules {
    float pixelsPerUnit = 1;  // output pixels per canvas unit (the window over the canvas)
    // On a phone (a portrait window): points per output pixel (0.5 for a 720 px wide
    // window, a 360 point phone at 2x), and the minimums in points; 0 skips them.
    float pointsPerPixel = 0;
    float smallestText = 14;
    float smallestPressable = 44;
};

// One line per fault, naming the object by its path.
std::vector<std::string> CheckLayout(engine::GameObject* sceneRoot, engine::GameObject* persistentRoot,
                                     const LayoutRules& rules);

// The path of an object below its scene's root ("Canvas/card/btnClose").
std::string PathOf(const engine::GameObject* object);

}  // namespace gametest
