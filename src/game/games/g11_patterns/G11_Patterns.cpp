#include "game/games/g11_patterns/G11_Patterns.h"

#include <algorithm>
#include <cmath>

#include "content/pictures/PicturePool.h"
#include "engine/platform/Resources.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "game/core/GameHelper.h"
#include "game/core/GameTemplate.h"
#include "game/games/g11_patterns/DetailScene.h"

namespace game {

G11_Patterns::G11_Patterns() {
    TIME_PROGRESS_BAR = 30;
    timeLeft = TIME_PROGRESS_BAR;
    // Nothing to play (nor a clock to run) until the first board is there.
    STOP_GAME = true;
    // The first board comes a few frames later than at once, under the cover, so that its
    // scene is drawn piece by piece (see Update).
    pacing.firstWait = 0.2f;
}

void G11_Patterns::OnFirstActivation() {
    const int d = GameHelper::DIFICULTAD;
    TOTAL_SHAPES = CardsFor(d);
    const float side = d == 1 ? 250.0f : d == 2 ? 215.0f : 160.0f;
    // Close enough that a card round a spot near the edge still shows only the picture.
    zoom = std::max(1.0f, (side / 2 - 6) / DetailScene::kEdgeMargin);
    if (auto* grid = board ? board->GetComponent<engine::GridLayoutGroup>() : nullptr) {
        grid->cellSize = {side, side};
        grid->constraintCount = d == 3 ? 4 : 2;
    }
    createBoard(side);
}

void G11_Patterns::createBoard(float side) {
    if (!board || !cardModel) return;
    for (int i = 0; i < TOTAL_SHAPES; ++i) listaCartas.push_back(cardModel(board, i, side));
    LayOutNow(board);
}

namespace {
engine::Image* PictureOf(engine::GameObject* card) {
    engine::GameObject* picture = card ? card->Find("face/Imatge") : nullptr;
    return picture ? picture->GetComponent<engine::Image>() : nullptr;
}
}  // namespace

void G11_Patterns::ShuffleContent() {
    GameHelper::RandomizeArray(texturasCartas);
    shuffledForFirst_ = true;
    for (const std::string& scene : texturasCartas) {
        for (const std::string& picture : DetailScene::PicturesOf(scene)) toDraw_.push_back(content::PicturePool::Path(picture));
        toDraw_.push_back(scene);
    }
    PrepareNextPicture();
}

void G11_Patterns::PrepareNextPicture() {
    engine::Renderer* renderer = engine::Renderer::Current();
    if (nextPrepared_ || !shuffledForFirst_ || texturasCartas.empty() || !renderer) return;
    for (size_t i = 0; i < nextToDraw_ && i < drawn_.size(); ++i) {
        if (toDraw_[i] != texturasCartas[0] || !drawn_[i]) continue;
        // Every card shows the picture whole at the close-up's size, and only a corner of
        // it through the card: at a large window that is a picture of millions of pixels.
        const int px = static_cast<int>(std::lround(DetailScene::kPictureSize * zoom * renderer->scale()));
        drawn_[i]->PrepareAt(px, px);
        nextPrepared_ = true;
        return;
    }
}

void G11_Patterns::Update() {
    MiniGame::Update();
    if (nextToDraw_ >= toDraw_.size()) return;
    // Kept for the game's life: the resource cache holds pictures only while they are used.
    drawn_.push_back(engine::Resources::LoadPicture(toDraw_[nextToDraw_++]));
    PrepareNextPicture();
}

void G11_Patterns::BuildBoard() {
    // The first board takes the order shuffled (and drawn) at first activation.
    if (!shuffledForFirst_) GameHelper::RandomizeArray(texturasCartas);
    shuffledForFirst_ = false;
    GameHelper::RandomizeArray(RANDOM_POSITIONS);
    if (texturasCartas.empty() || !positionsList) return;
    const auto picture = engine::Resources::LoadPicture(texturasCartas[0]);
    for (int m = 0; m < positionsList->childCount(); ++m) positionsList->GetChild(m)->SetActive(false);
    for (int k = 0; k < static_cast<int>(listaCartas.size()); ++k) {
        engine::GameObject* card = listaCartas[k];
        ResetAnswer(card);
        engine::Image* image = PictureOf(card);
        engine::GameObject* marker = positionsList->GetChild(RANDOM_POSITIONS[k]);
        if (!image || !marker) continue;
        image->SetColor(engine::Color::White());
        image->SetSprite(picture);
        // The card shows the picture round its spot: the spot's offset, the other way.
        const engine::Vec2 spot = marker->transform()->anchoredPosition;
        image->transform()->SetAnchoredPosition({-spot.x * zoom, -spot.y * zoom});
    }
    POS_ACTIVE = engine::Random::Range(0, static_cast<int>(listaCartas.size()));
    if (engine::GameObject* marker = positionsList->GetChild(RANDOM_POSITIONS[POS_ACTIVE])) marker->SetActive(true);
    if (engine::GameObject* sample = cartaShapes ? cartaShapes->GetChild(0) : nullptr) {
        sample->GetComponent<engine::Image>()->SetSprite(picture);
    }
    // The next board's order is drawn now rather than when it comes (the same draws in the
    // same order), so its picture can be scaled while this board is played.
    nextPrepared_ = false;
    if (ACTUAL_REPETITION < TOTAL_REPETITIONS) {
        GameHelper::RandomizeArray(texturasCartas);
        shuffledForFirst_ = true;
        PrepareNextPicture();
    }
}

void G11_Patterns::onClickCarta(int numCarta) {
    if (numCarta < 0 || numCarta >= static_cast<int>(listaCartas.size())) return;
    OnAnswer(numCarta, numCarta == POS_ACTIVE);
}

engine::GameObject* G11_Patterns::AnswerObject(int pos) {
    return pos >= 0 && pos < static_cast<int>(listaCartas.size()) ? listaCartas[pos] : nullptr;
}

engine::Graphic* G11_Patterns::FeedbackTarget(int pos) { return PictureOf(AnswerObject(pos)); }

std::vector<const char*> G11_Patterns::MissingParts() const {
    std::vector<const char*> missing = MiniGame::MissingParts();
    if (!board) missing.push_back("board");
    if (!cardModel) missing.push_back("card model");
    if (!cartaShapes || cartaShapes->childCount() == 0) missing.push_back("cartaShapes");
    if (!positionsList || positionsList->childCount() < 8) missing.push_back("positionsList");
    if (texturasCartas.empty()) missing.push_back("texturasCartas");
    return missing;
}

std::vector<MiniGame::BotMove> G11_Patterns::AutoplayMoves(bool correct) {
    if (STOP_GAME) return {};
    for (int i = 0; i < static_cast<int>(listaCartas.size()); ++i) {
        auto* button = listaCartas[i]->GetComponent<engine::Button>();
        if (!button || !button->interactable()) continue;
        if ((i == POS_ACTIVE) == correct) return {{listaCartas[i]}};
    }
    return {};
}

}  // namespace game
