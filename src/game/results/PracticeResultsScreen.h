#pragma once
// The practice results: the game's name, after an adaptive practice the difficulty it
// ended at, one slot per repetition, each marked solved ("ok") or not ("mal"), then an
// exit button that uncovers the practice game menu and, beside it, "Play again" for
// another six rounds of the same game.
#include <memory>

#include "engine/core/Component.h"

namespace engine {
class AudioClip;
class AudioSource;
class GameObject;
class Text;
}  // namespace engine

namespace game {

class PracticeResultsScreen : public engine::Component {
public:
    // The marks: slots of kSlotSize, kSlotStep apart, in rows as wide as the marks area
    // (one row of ten, narrowed, on a landscape card; rows of three on a phone).
    static constexpr float kSlotSize = 80, kSlotStep = 130, kMarksRowWidth = 920;

    engine::GameObject* marksRow = nullptr;  // children "Obj1".."Obj10", each with "ok" and "mal"
    engine::GameObject* openingBanner = nullptr;
    engine::GameObject* exitButton = nullptr;
    engine::Text* exitLabel = nullptr;
    engine::Text* endLevelLabel = nullptr;  // "Adaptive practice ended at: Hard"; empty otherwise
    engine::GameObject* againButton = nullptr;  // shown with the exit
    engine::Text* gameLabel = nullptr;           // the name of the game practised
    engine::GameObject* gameIcon = nullptr;
    bool celebrate = true;
    std::shared_ptr<engine::AudioClip> winSound, clickSound, showSound;
    engine::AudioSource* audioSource = nullptr;

    void OnClickExit();
    // The same game again, from its loading cover.
    void OnClickPlayAgain();
    // How wide a row of marks may be, and the rows' distance (set by the layer's shape).
    void SetMarksArea(float width, float rowStep);
    engine::Sequence ShowMenu();
    engine::Sequence RevealMarks();
    engine::Sequence StartConfettiAfter(float time);

protected:
    void OnEnable() override;

private:
    void PlaceSlots(int n);
    float marksWidth_ = kMarksRowWidth;
    float rowStep_ = 130;
};

// The practice results layer (hidden; the practice mode shows it).
engine::GameObject* BuildPracticeResultsLayer(engine::GameObject* parent);

}  // namespace game
