#pragma once
// The practice results: one slot per repetition, each marked solved ("ok") or not
// ("mal"), then an exit button that uncovers the practice game menu.
#include <memory>

#include "engine/core/Component.h"

namespace engine {
class AudioClip;
class AudioSource;
class GameObject;
class Text;
}  // namespace engine

namespace game {

class WinPracticeScript : public engine::Component {
public:
    // The marks row: slots of kSlotSize, kSlotStep apart, narrowed to fit kZoneWidth.
    static constexpr float kSlotSize = 80, kSlotStep = 130, kZoneWidth = 920;

    engine::GameObject* zonaAciertos = nullptr;  // children "Obj1".."Obj10", each with "ok" and "mal"
    engine::GameObject* textWin = nullptr;
    engine::GameObject* menuExit = nullptr;
    engine::Text* txtExit = nullptr;
    bool WIN_TEXT = true;
    std::shared_ptr<engine::AudioClip> soundWin, soundClick, soundShow;
    engine::AudioSource* audioSource = nullptr;

    void OnClickExit();
    engine::Sequence ShowMenu();
    engine::Sequence AnimationAciertos();
    engine::Sequence showParticles(float time);

protected:
    void OnEnable() override;

private:
    void PlaceSlots(int n);
};

// The practice results layer (hidden; the practice mode shows it).
engine::GameObject* BuildPracticeResultsLayer(engine::GameObject* parent);

}  // namespace game
