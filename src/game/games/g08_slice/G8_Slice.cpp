/*
 * Runs a game of matching a slice to its whole picture. The first activation sizes the grid and
 * makes the cards once; each BuildBoard then only gives those cards new pictures, picks one of
 * them and puts its trimmed version in the sample. Position k in texturasCartas belongs to card k,
 * which ties the sample to a card. A tap is judged by comparing picture names, so the trimmed
 * sprite has to carry the name of the whole one. Meanwhile Update loads the pool picture by
 * picture, and BuildBoard loads whatever it needs itself.
 */
#include "game/games/g08_slice/G8_Slice.h"

#include <SDL.h>

#include "content/pictures/PicturePool.h"
#include "content/pictures/PictureSelection.h"
#include "engine/core/Random.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "game/core/GameHelper.h"
#include "game/core/GameTemplate.h"
#include "game/games/g08_slice/SliceRules.h"

namespace game {

G8_Slice::G8_Slice() {
    TIME_PROGRESS_BAR = 25;
    timeLeft = TIME_PROGRESS_BAR;
    rules.penalty = {8, 8, 8};
    // Nothing to play (nor a clock to run) until the first board is there.
    STOP_GAME = true;
    // The first board comes a few frames later than at once, under the cover, so that its
    // pictures are drawn one a frame (see Update).
    pacing.firstWait = 0.3f;
}

void G8_Slice::ShuffleContent() {
    GameHelper::RandomizeArray(texturasCartas);
    content::PictureSelection::SpreadGroups(texturasCartas, TOTAL_SHAPES);
    // Tells the next BuildBoard to keep this order, because Update loads pictures from the front
    // of the list and a new shuffle would bring others onto the first board.
    shuffledForFirst_ = true;
}

void G8_Slice::Update() {
    // The index stops at the end of the list, so after one pass this costs a single comparison a
    // frame.
    MiniGame::Update();
    // The pool keeps what it has drawn.
    if (nextToDraw_ < texturasCartas.size()) content::PicturePool::Load(texturasCartas[nextToDraw_++]);
}

void G8_Slice::OnFirstActivation() {
    const SliceLayout layout = SliceRules::ForDifficulty(GameHelper::DIFICULTAD);
    // Set before createBoard, which makes this many cards; the grid's cell size and spacing are
    // also in place before the cards are laid out.
    TOTAL_SHAPES = layout.TOTAL_SHAPES;
    fillAmount_ = layout.fillAmount;
    if (auto* grid = board ? board->GetComponent<engine::GridLayoutGroup>() : nullptr) {
        grid->cellSize = {layout.cellSize, layout.cellSize};
        grid->spacing = {layout.spacing, layout.spacing};
    }
    if (engine::GameObject* sample = cartaShapes ? cartaShapes->GetChild(0) : nullptr) {
        sample->GetComponent<engine::Image>()->SetFillAmount(fillAmount_);
    }
    createBoard(layout.cellSize);
}

void G8_Slice::createBoard(float side) {
    if (!board || !cardModel) return;
    // The index handed to the model is the card's position in listaCartas, the same numbering that
    // onClickCarta and AnswerObject use.
    for (int i = 0; i < TOTAL_SHAPES; ++i) listaCartas.push_back(cardModel(board, i, side));
    LayOutNow(board);
}

namespace {
engine::Image* PictureImage(engine::GameObject* card) {
    engine::GameObject* picture = card ? card->Find("face/Imatge") : nullptr;
    return picture ? picture->GetComponent<engine::Image>() : nullptr;
}
}  // namespace

std::shared_ptr<engine::Sprite> G8_Slice::Trimmed(const std::string& name) {
    if (auto it = trimmed_.find(name); it != trimmed_.end()) return it->second;
    std::shared_ptr<engine::Sprite> whole = content::PicturePool::Load(name);
    // A picture without a surface is returned as it is and not cached, so a later call looks
    // again.
    if (!whole || !whole->surface()) return whole;
    SDL_Surface* source = whole->surface();
    SDL_LockSurface(source);
    // SDL gives the pitch in bytes and a pixel takes 4, so a row of 416 bytes is a stride of 104
    // pixels, even if the picture is only 100 wide.
    const SliceRules::Box box =
        SliceRules::Covered(static_cast<const uint32_t*>(source->pixels), source->w, source->h, source->pitch / 4);
    SDL_UnlockSurface(source);
    SDL_Surface* cut = SDL_CreateRGBSurfaceWithFormat(0, box.w, box.h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!cut) return whole;
    SDL_Rect from{box.x, box.y, box.w, box.h};
    // Blending would mix the colour with the empty target: 200 at half alpha would land as about
    // 100 and darken soft edges. Without it, colour and alpha are copied unchanged.
    SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_NONE);
    SDL_BlitSurface(source, &from, cut, nullptr);
    // The surface still belongs to the whole picture, so blending is switched back on after the
    // copy.
    SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_BLEND);
    // The same name as the whole picture: the answer compares names.
    auto sprite = engine::Sprite::FromSurface(whole->name(), cut);
    trimmed_.emplace(name, sprite);
    return sprite;
}

void G8_Slice::BuildBoard() {
    engine::GameObject* sampleObject = cartaShapes ? cartaShapes->GetChild(0) : nullptr;
    auto* sample = sampleObject ? sampleObject->GetComponent<engine::Image>() : nullptr;
    // Draws 0, 1 or 2, one value for each kind of cut; the same cut may come twice running.
    fillOrigin = engine::Random::Range(0, 3);
    if (sample) {
        switch (SliceRules::CutFor(fillOrigin)) {
            case SliceCut::FromLeft:
                sample->fillMethod = engine::FillMethod::Horizontal;
                sample->fillOrigin = 0;
                break;
            case SliceCut::FromTop:
                sample->fillMethod = engine::FillMethod::Vertical;
                sample->fillOrigin = 1;
                break;
            case SliceCut::Radial:
                sample->fillMethod = engine::FillMethod::Radial360;
                sample->fillOrigin = 0;
                break;
        }
    }
    // The first board takes the order shuffled at first activation.
    if (!shuffledForFirst_) GameHelper::RandomizeArray(texturasCartas);
    shuffledForFirst_ = false;
    // Look-alikes (two fish) never share a board: the slice must point at one card.
    content::PictureSelection::SpreadGroups(texturasCartas, static_cast<int>(listaCartas.size()));
    // Stops at the shorter list: with fewer pictures than cards, the remaining cards are neither
    // reset nor given a new picture.
    for (size_t k = 0; k < listaCartas.size() && k < texturasCartas.size(); ++k) {
        ResetAnswer(listaCartas[k]);
        if (engine::Image* picture = PictureImage(listaCartas[k])) picture->SetSprite(content::PicturePool::Load(texturasCartas[k]));
    }
    // Drawn among the cards, not the whole pool, so the sample's picture is on the board. With 8
    // cards the index is 0 to 7, and texturasCartas[TEXTURE1] is what card TEXTURE1 shows.
    TEXTURE1 = engine::Random::Range(0, static_cast<int>(listaCartas.size()));
    if (sample && TEXTURE1 < static_cast<int>(texturasCartas.size())) sample->SetSprite(Trimmed(texturasCartas[TEXTURE1]));
}

std::string G8_Slice::PictureOf(int numCarta) const {
    if (numCarta < 0 || numCarta >= static_cast<int>(listaCartas.size())) return "";
    engine::Image* picture = PictureImage(listaCartas[numCarta]);
    return picture ? picture->SpriteName() : "";
}

std::string G8_Slice::SampleName() const {
    engine::GameObject* sampleObject = cartaShapes ? cartaShapes->GetChild(0) : nullptr;
    auto* sample = sampleObject ? sampleObject->GetComponent<engine::Image>() : nullptr;
    return sample ? sample->SpriteName() : "";
}

void G8_Slice::onClickCarta(int numCarta) {
    if (numCarta < 0 || numCarta >= static_cast<int>(listaCartas.size())) return;
    const std::string name = PictureOf(numCarta);
    // Two empty names would be equal, so a card without a picture is ruled out first and counts as
    // wrong.
    OnAnswer(numCarta, !name.empty() && name == SampleName());
}

engine::GameObject* G8_Slice::AnswerObject(int pos) {
    return pos >= 0 && pos < static_cast<int>(listaCartas.size()) ? listaCartas[pos] : nullptr;
}

std::vector<const char*> G8_Slice::MissingParts() const {
    std::vector<const char*> missing = MiniGame::MissingParts();
    if (!board) missing.push_back("board");
    if (!cardModel) missing.push_back("card model");
    // childCount is read only once cartaShapes is known to exist, as the sample image is its child
    // 0.
    if (!cartaShapes || cartaShapes->childCount() == 0) missing.push_back("cartaShapes");
    if (texturasCartas.size() < 16) missing.push_back("texturasCartas");
    return missing;
}

std::vector<MiniGame::BotMove> G8_Slice::AutoplayMoves(bool correct) {
    // No move while the game is stopped, which includes the time before the first board.
    if (STOP_GAME) return {};
    const std::string sample = SampleName();
    for (int i = 0; i < static_cast<int>(listaCartas.size()); ++i) {
        auto* button = listaCartas[i]->GetComponent<engine::Button>();
        if (!button || !button->interactable()) continue;
        // Takes the first usable card whose match with the sample equals the request: for correct
        // = false, the first one showing another picture.
        if ((PictureOf(i) == sample) == correct) return {{listaCartas[i]}};
    }
    return {};
}

}  // namespace game
