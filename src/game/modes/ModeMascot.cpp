/*
 * Decides where the figure stands. Update either leaves it alone or passes control to GoAway,
 * StandBesideHelp or StandBesideBoard. The two placements gather the rectangles already taken and
 * a list of candidate boxes, let StandInFirstFree use the first free one, and fall back to GoAway
 * when there is none. spot_ and placedFor_ remember the result, while checkedFor_ and sinceCheck_
 * space out the board search. Answers come in separately through AnswerSignal while the component
 * is enabled.
 */
#include "game/modes/ModeMascot.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/core/AnswerSignal.h"
#include "game/core/Mascot.h"
#include "game/core/MascotPlacement.h"
#include "game/core/MiniGame.h"

namespace game {

using engine::Rect;
using engine::Vec2;

namespace {
// A board that moves (cards that pulse, pieces that slide) is looked at again this often,
// in game time; a spot that is no longer free is left.
constexpr float kCheckSeconds = 0.5f;

Rect Inset(const Rect& r, float by) { return {r.x + by, r.y + by, r.width - 2 * by, r.height - 2 * by}; }
}  // namespace

void ModeMascot::OnEnable() {
    ticket_ = AnswerSignal::Listen([this](bool right) { OnAnswer(right); });
}

void ModeMascot::OnDisable() {
    AnswerSignal::Forget(ticket_);
    ticket_ = 0;
}

void ModeMascot::OnAnswer(bool right) {
    // An answer that arrives while the figure points at the help card or is away gets no reaction.
    if (spot_ == Spot::BesideBoard && mascot && mascot->gameObject()->activeSelf()) mascot->React(right);
}

void ModeMascot::GoAway() {
    spot_ = Spot::Away;
    placedFor_ = nullptr;
    if (mascot && mascot->gameObject()->activeSelf()) mascot->gameObject()->SetActive(false);
}

bool ModeMascot::StandInFirstFree(const std::vector<Rect>& candidates, const std::vector<Rect>& taken, Vec2 towards) {
    const Rect screen = engine::Transform::CanvasRect();
    const auto box = MascotPlacement::FirstFree(candidates, taken, screen, kGap);
    if (!box) return false;
    mascot->MoveTo(*box);
    // Turns the figure inwards: a box centred at x 1200 with its target at 640 faces left, one
    // centred at 80 does not.
    mascot->FaceLeft(box->center().x > towards.x);
    if (!mascot->gameObject()->activeSelf()) mascot->gameObject()->SetActive(true);
    return true;
}

void ModeMascot::StandBesideHelp() {
    const Rect card = helpCard->transform()->WorldRect();
    std::vector<Rect> taken{card};
    Mascot::CollectTaken(chrome, mascot->gameObject(), taken);
    const Rect screen = Inset(engine::Transform::CanvasRect(), kEdge);
    std::vector<Rect> candidates;
    for (const Rect& c : MascotPlacement::BesideCard(card, kEdge, kWidths, engine::Transform::Mirrored())) {
        if (c.x >= screen.x && c.xMax() <= screen.xMax() && c.y >= screen.y) candidates.push_back(c);
    }
    if (!StandInFirstFree(candidates, taken, card.center())) {
        GoAway();
        return;
    }
    spot_ = Spot::BesideHelp;
    // A resize brings the figure here again while it already points; the test keeps that from
    // restarting the pose.
    if (mascot->mood() != Mascot::Mood::Pointing) mascot->Play(Mascot::Mood::Pointing, -1);
}

void ModeMascot::StandBesideBoard(const MiniGame* game) {
    std::vector<Rect> taken;
    Mascot::CollectTaken(gameZone, mascot->gameObject(), taken);
    Mascot::CollectTaken(chrome, mascot->gameObject(), taken);
    const Rect screen = engine::Transform::CanvasRect();
    const bool wasBeside = spot_ == Spot::BesideBoard && placedFor_ == game && mascot->gameObject()->activeSelf();
    // Where it stands, while that stays free: no hopping about the screen.
    if (wasBeside) {
        // The present box is the only candidate, so the test asks just whether this spot is still
        // free.
        const std::vector<Rect> here{mascot->Box()};
        if (MascotPlacement::FirstFree(here, taken, screen, kGap)) return;
    }
    const auto candidates = MascotPlacement::MarginSpots(screen, kEdge, kWidths, engine::Transform::Mirrored());
    if (!StandInFirstFree(candidates, taken, screen.center())) {
        GoAway();
        return;
    }
    // A figure that merely changes its spot for the same game keeps the mood it is in.
    if (!wasBeside) mascot->Play(Mascot::Mood::Idle);
    spot_ = Spot::BesideBoard;
    placedFor_ = game;
}

void ModeMascot::Update() {
    if (!mascot) return;
    if (!Mascot::Enabled()) {
        GoAway();
        return;
    }
    const Vec2 canvas{engine::Transform::CanvasRect().width, engine::Transform::CanvasRect().height};
    const bool resized = canvas.x != canvasSeen_.x || canvas.y != canvasSeen_.y;
    canvasSeen_ = canvas;
    if (helpLayer && helpCard && helpLayer->activeInHierarchy()) {
        if (spot_ != Spot::BesideHelp || resized) StandBesideHelp();
        // Forgets the board, so that the first Update after the help closes looks at it at once
        // instead of waiting out kCheckSeconds.
        checkedFor_ = nullptr;
        return;
    }
    const MiniGame* game = gameZone ? gameZone->GetComponentInChildren<MiniGame>() : nullptr;
    if (!game || (loadingLayer && loadingLayer->activeInHierarchy())) {
        GoAway();
        checkedFor_ = nullptr;
        return;
    }
    // Under the game's own cover the board is being changed: it stands where it stood.
    if (game->loadingLayer && game->loadingLayer->activeInHierarchy()) return;
    sinceCheck_ += engine::Time::deltaTime;
    if (game == checkedFor_ && !resized && sinceCheck_ < kCheckSeconds) return;
    sinceCheck_ = 0;
    checkedFor_ = game;
    StandBesideBoard(game);
}

}  // namespace game
