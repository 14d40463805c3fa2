/*
 * Builds the object tree of the matching game and wires it to its controller. Two backing boxes
 * each hold a grid zone, and the zones start empty: the template only leaves a function on the
 * controller that makes one card on demand. Each card made that way reports its tap back to the
 * controller with its index and its zone.
 */
#include "game/games/g02_matching/MatchingTemplate.h"

#include "content/pictures/PictureSelection.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "game/core/GameTemplate.h"
#include "game/core/Palette.h"
#include "game/core/Sounds.h"
#include "game/games/g02_matching/MatchingGame.h"

namespace game {

using namespace game::ui;

namespace {
// Turned and scaled pictures stay inside their card.
constexpr float kPictureShare = 0.68f;

// Returns the inner grid, not the backing box. Three 130-pixel columns with two 14-pixel gaps take
// 418 of the box's 460.
engine::Transform* Zone(engine::GameObject* root, const char* name, float x) {
    engine::Image* back = Box(root, std::string(name) + "Back", palette::primarySoft, palette::cardRadius, kCenter, {x, 35}, {460, 540});
    back->raycastTarget = false;
    engine::GameObject* zone = Fill(back->gameObject(), name, 16);
    auto* grid = zone->AddComponent<engine::GridLayoutGroup>();
    grid->childAlignment = engine::TextAnchor::MiddleCenter;
    grid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 3;
    grid->spacing = {14, 14};
    return zone->transform();
}
}  // namespace

engine::GameObject* BuildMatchingTemplate(engine::GameObject* parent) {
    auto* game = BeginGameTemplate<MatchingGame>(parent, "G2_Coincidir");
    engine::GameObject* root = game->gameObject();
    game->touchSound = Sound("touch");
    game->cardPictures = content::PictureSelection::AllNames();
    // The zones lie 290 either side of the centre; at 460 wide they span -520 to -60 and 60 to
    // 520.
    game->zoneA = Zone(root, "zonaA", -290);
    game->zoneB = Zone(root, "zonaB", 290);

    // Index and zone are captured by value because the press comes long after this call has
    // returned.
    game->cardModel = [game](engine::GameObject* zone, int cardIndex, float cell, bool inZoneB) {
        AnswerCardParts card = AnswerCard(zone, std::to_string(cardIndex), kTopLeft, {0, 0}, {cell, cell}, [game, cardIndex, inZoneB] {
            if (inZoneB) game->OnZoneBCardPressed(cardIndex);
            else game->OnZoneACardPressed(cardIndex);
        });
        // The diagonal is what must fit once a picture is turned: in a 130 cell the side is 88.4
        // and the diagonal about 125.
        const float side = cell * kPictureShare;
        Picture(card.face, kCardPicture, kCenter, {0, 0}, {side, side});
        return card.card;
    };
    FinishGameTemplate(*game);
    return root;
}

}  // namespace game
