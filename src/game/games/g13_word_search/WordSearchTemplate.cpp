/*
 * Builds the word search's object tree in code and wires its parts together, without starting a
 * game. The content for the current language is loaded once; its records, filler letters and word
 * limits go to the controller, while its reading direction goes to both the grid and the list. The
 * controller points to the grid, list, clock object and labels, and the grid and clock bar point
 * back to it. List entries are not made here: the list receives the function that builds one.
 */
#include "game/games/g13_word_search/WordSearchTemplate.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameTemplate.h"
#include "game/core/LocalizationText.h"
#include "game/core/Palette.h"
#include "game/games/g13_word_search/CharacterGrid.h"
#include "game/games/g13_word_search/CharacterGridKeys.h"
#include "game/games/g13_word_search/ClockBar.h"
#include "game/games/g13_word_search/WordList.h"
#include "game/games/g13_word_search/WordSearchContent.h"
#include "game/games/g13_word_search/WordSearchGame.h"

namespace game::wordsearch {

using engine::GameObject;
using engine::TextAlign;
using namespace game::ui;

namespace {
constexpr float kEntryHeight = 44;

// Builds one list entry with empty text and its found mark hidden. The width of 100 is only a
// starting value for the face, text and wash, which then stretch with the entry.
GameObject* WordListEntry(GameObject* parent) {
    GameObject* entry = Node(parent, "word_list_item", kTopLeft, {0, 0}, {100, kEntryHeight});
    engine::Image* face = Box(entry, "face", palette::primarySoft, kEntryHeight / 2, kCenter, {0, 0}, {100, kEntryHeight});
    face->transform()->Stretch();
    face->raycastTarget = false;
    engine::Text* text = Label(entry, "wordText", "", palette::type::body, palette::text, TextAlign::MiddleCenter, kCenter,
                               {0, 0}, {100, kEntryHeight}, engine::FontWeight::Bold);
    text->transform()->Stretch();
    text->wrap = false;
    text->raycastTarget = false;
    // Found: a green wash and a line through the word, so colour is not the only sign.
    GameObject* found = Fill(entry, "foundIndicator");
    engine::Image* wash = Box(found, "wash", palette::correct.WithAlpha(0.45f), kEntryHeight / 2, kCenter, {0, 0}, {100, kEntryHeight});
    wash->transform()->Stretch();
    wash->raycastTarget = false;
    engine::Image* strike = Box(found, "strike", palette::text, 2, kCenter, {0, 0}, {100, 4});
    // The insets leave a thin line across the middle: 44 / 2 - 2 = 20 above and below leaves 44 -
    // 40 = 4 of height, ending 12 short of each side.
    strike->transform()->Stretch(12, kEntryHeight / 2 - 2, 12, kEntryHeight / 2 - 2);
    strike->raycastTarget = false;
    // Switching this one parent shows or hides the wash and the strike together.
    found->SetActive(false);
    auto* item = entry->AddComponent<WordListItem>();
    item->wordText = text;
    item->foundIndicator = found;
    item->preferredHeight = kEntryHeight;
    return entry;
}
}  // namespace

GameObject* BuildWordSearchTemplate(GameObject* parent) {
    auto* game = BeginGameTemplate<WordSearchGame>(parent, "WordSearchController");
    GameObject* root = game->gameObject();

    WordSearchContent content = WordSearchContent::Load(LocalizationText::Language());
    // These fields must be filled before the game first becomes active, because that is when it
    // checks the words and chooses some for the board.
    game->modeInfos = content.modeInfos;
    game->difficultyInfos = content.difficultyInfos;
    game->categoryInfos = content.categoryInfos;
    game->filterWords = content.filterWords;
    game->fillerAlphabet = content.fillerAlphabet;
    game->minWordLength = content.minWordLength;

    // The board: letters on a white card, left of centre.
    engine::RawImage* boardCard = Card(root, "board", kCenter, {-230, 45}, {560, 560});
    GameObject* area = Fill(boardCard->gameObject(), "boardArea", 16);
    auto* grid = area->AddComponent<CharacterGrid>();
    // An upper limit: eight cells of 64 take 512 of the card's 560, but nine would need 576, so
    // larger boards need smaller cells.
    grid->maxCellSize = 64;
    grid->letterFontSize = 40;
    grid->letterColour = palette::text;
    grid->rightToLeft = content.rightToLeft;
    grid->highlightExtraSize = -8;
    grid->highlightAlpha = 0.45f;
    grid->highlightColours = {palette::primary, palette::accent, palette::correct, engine::Color::Hex(0x4CC9F0),
                          engine::Color::Hex(0xF472B6), engine::Color::Hex(0xA78BFA), engine::Color::Hex(0xFACC15)};
    grid->game = game;
    game->characterGrid = grid;
    area->AddComponent<CharacterGridKeys>()->grid = grid;

    // The clock above the words to find, right of centre.
    engine::RawImage* panel = Card(root, "wordPanel", kCenter, {340, 45}, {480, 560});
    GameObject* top = Node(panel->gameObject(), "topBar", kTop, {0, 20}, {440, 64});
    auto* bar = top->AddComponent<ClockBar>();
    bar->game = game;
    bar->timeLeftText = Label(top, "timeLeft", "", palette::type::title, palette::primary, TextAlign::MiddleCenter, kCenter,
                              {0, 0}, {440, 64}, engine::FontWeight::Bold);
    bar->timeLeftText->raycastTarget = false;
    game->clockBar = top;

    game->categoryLabel = Label(panel->gameObject(), "txtCategory", "", palette::type::heading, palette::text, TextAlign::MiddleCenter,
                                kTop, {0, 92}, {440, 40}, engine::FontWeight::Bold);
    game->findLabel = Label(panel->gameObject(), "txtFind", "", palette::type::body, palette::muted, TextAlign::MiddleCenter, kTop,
                            {0, 134}, {440, 32});
    game->categoryLabel->raycastTarget = false;
    game->findLabel->raycastTarget = false;

    // Centred 80 below the panel's middle, the list spans 170 to 550 of the panel's 560, just
    // under the find label, which ends at 134 + 32 = 166.
    GameObject* listArea = Node(panel->gameObject(), "wordListContainer", kCenter, {0, 80}, {440, 380});
    auto* list = listArea->AddComponent<WordList>();
    list->wordListContainer = listArea;
    list->wordListItemTemplate = WordListEntry;
    list->layout.spacing = 12;
    // Five entries of 44 with four gaps of 12 take 268 of the container's 380.
    list->layout.rows = 5;
    list->rightToLeft = content.rightToLeft;
    game->wordList = list;
    // The root carries the controller itself, so GetComponent on it finds the MiniGame without
    // searching the children.
    return root;
}

}  // namespace game::wordsearch
