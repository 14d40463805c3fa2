#include "game/shell/MainMenu.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Device.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameHelper.h"
#include "game/core/Palette.h"
#include "game/core/Sounds.h"
#include "game/core/UiKit.h"
#include "game/shell/LocalizationText.h"
#include "game/shell/SystemLanguage.h"

namespace game {

using namespace game::ui;

void MainMenu::OnEnable() {
    GameHelper::SURVIVOR = false;
    GameHelper::DIFICULTAD = engine::PlayerPrefs::GetInt("DIFICULTAD", 2);
}

void MainMenu::Start() {
    audioSrc = GetComponent<engine::AudioSource>();
    engine::Log::Info("This system is in " + engine::Device::SystemLanguageName());
    LocalizationText::SetLanguage(LanguageCodeFor(engine::Device::SystemLanguage()));
    if (txtIQTest) txtIQTest->SetText(LocalizationText::GetText("menu_iqtest"));
}

void MainMenu::loadGame(int n) {
    if (audioSrc && soundTouch) audioSrc->PlayOneShot(soundTouch);
    switch (n) {
        case 1:
            GameHelper::SURVIVOR = false;
            GameHelper::PRACTICE = false;
            engine::SceneManager::LoadScene("TestGame");
            break;
        case 2:
            GameHelper::SURVIVOR = true;
            GameHelper::PRACTICE = false;
            engine::SceneManager::LoadScene("SurvivalGame");
            break;
        case 3:
            GameHelper::SURVIVOR = false;
            GameHelper::PRACTICE = true;
            engine::SceneManager::LoadScene("PracticeGame");
            break;
        default: break;
    }
}

void BuildMainMenuScene(engine::Scene&) {
    engine::GameObject* canvas = Fill(nullptr, "Canvas");
    engine::GameObject* controller = engine::GameObject::Create("MainMenu", canvas);
    controller->AddComponent<engine::AudioSource>();
    auto* menu = controller->AddComponent<MainMenu>();
    menu->soundTouch = Sound("touch");
    Icon(canvas, "logo", "brain", palette::primary, kCenter, {0, -170}, 120);
    Label(canvas, "txtTitle", "Cogniflux", palette::type::title + 16, palette::text, engine::TextAlign::MiddleCenter, kCenter,
          {0, -60}, {800, 80}, engine::FontWeight::Bold);
    engine::Button* play = MakeButton(canvas, "btnIQTest", "", ButtonStyle::Primary, kCenter, {0, 90}, {420, 72}, "play");
    menu->txtIQTest = play->gameObject()->Find("Text")->GetComponent<engine::Text>();
    play->AddListener([menu] { menu->loadGame(1); });
}

}  // namespace game
