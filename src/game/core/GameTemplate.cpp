/*
 * Builds the parts that games share around their boards. AddCommonParts needs a root that already
 * holds its controller, and stores the sounds and the bar in that controller; the game then adds
 * its board, and FinishGameTemplate puts an inactive cover on top. AnswerCard names its inner node
 * "face", and CardPictureOf finds the picture through that name.
 */
#include "game/core/GameTemplate.h"

#include "engine/audio/AudioSource.h"
#include "engine/fx/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/core/Palette.h"
#include "game/core/Sounds.h"

namespace game {

using namespace game::ui;

void AddCommonParts(MiniGame& game) {
    engine::GameObject* root = game.gameObject();
    if (!root->GetComponent<engine::AudioSource>()) root->AddComponent<engine::AudioSource>();
    game.rightSound = Sound("correct");
    game.wrongSound = Sound("wrong");
    game.timeOutSound = Sound("timeout");
    // The numbers repeat kBarTop, kBarWidth and kBarHeight of GameChrome.h, which works out the
    // bar's rectangle from them, so change both together.
    game.progressBar = CountdownBar(root, kTop, {0, 56}, {900, 18});
}

void FinishGameTemplate(MiniGame& game) {
    game.loadingLayer = LoadingLayer(game.gameObject(), "loadingLayer", false);
    game.loadingLayer->SetActive(false);
}

AnswerCardParts AnswerCard(engine::GameObject* parent, const std::string& name, engine::Vec2 anchor,
                           engine::Vec2 position, engine::Vec2 size, std::function<void()> onPress) {
    constexpr float kBorder = 6;
    engine::RawImage* frame = Card(parent, name, anchor, position, size);
    engine::GameObject* card = frame->gameObject();
    auto* button = card->AddComponent<engine::Button>();
    button->targetGraphic = frame;
    button->AddListener(std::move(onPress));
    card->AddComponent<engine::Animator>();
    // Inset by kBorder on each side: a 200 by 100 card gets a 188 by 88 face, and the frame shows
    // as a rim.
    engine::GameObject* faceObject = Node(card, "face", kCenter, {0, 0}, {size.x - 2 * kBorder, size.y - 2 * kBorder});
    auto* face = faceObject->AddComponent<engine::RawImage>();
    face->SetColor(palette::card);
    face->cornerRadius = palette::cardRadius - 4;
    face->raycastTarget = false;
    return {card, faceObject};
}

engine::Image* CardPictureOf(engine::GameObject* card) {
    engine::GameObject* face = card ? card->Find("face") : nullptr;
    engine::GameObject* picture = face ? face->Find(kCardPicture) : nullptr;
    return picture ? picture->GetComponent<engine::Image>() : nullptr;
}

void LayOutNow(engine::GameObject* board) {
    if (!board) return;
    // Runs only the enabled layouts on the board itself, not those of its children, with the
    // board's current rect, so the board must have its size first.
    for (auto& component : board->components()) {
        if (auto* layout = dynamic_cast<engine::LayoutController*>(component.get()); layout && layout->enabled()) {
            layout->ApplyLayout(board->transform()->LocalRect());
        }
    }
}

}  // namespace game
