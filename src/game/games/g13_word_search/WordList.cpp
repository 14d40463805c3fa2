/*
 * Shows a board's words as pooled entries and marks them as found. Setup returns the old entries
 * to the pool, makes one entry for each distinct word and then places them, so Initialize must
 * have built the pool first. The map is keyed by the word as the board holds it, not by the
 * upper-cased label, and SetWordFound needs that same spelling.
 */
#include "game/games/g13_word_search/WordList.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/TextShaper.h"
#include "engine/ui/Text.h"

namespace game::wordsearch {

void WordList::Initialize() {
    wordListItemPool_ = engine::ObjectPool(wordListItemTemplate, 10, wordListContainer);
    wordListItems_.clear();
}

void WordList::Setup(const Board& board) {
    Clear();
    for (const Word& word : board.usedWords) CreateWordListItem(word, wordListItemPool_);
    ApplyLayout();
}

WordListItem* WordList::CreateWordListItem(const Word& word, engine::ObjectPool& itemPool) {
    // Tested before the pool is asked, so a duplicate takes no object and the first entry stays.
    if (wordListItems_.contains(word)) {
        engine::Log::Warning("[WordList] Board contains duplicate words. Word: " + ToUtf8(word));
        return nullptr;
    }
    engine::GameObject* object = itemPool.GetObject();
    auto* entry = object->GetComponent<WordListItem>();
    const std::string label = ToUtf8(UpperCase(word));
    entry->wordText->SetText(label);
    // The entry is as wide as its word, with room for its rounded ends.
    engine::TextStyle style;
    style.pixelSize = entry->wordText->fontSize;
    style.weight = entry->wordText->weight;
    style.wrap = false;
    const engine::TextMeasure m = engine::MeasureText(label, style, 0);
    // If measuring gives no width, 0.62 of the font size stands for each cell: 5 cells at size 20
    // give 62, and 90 with the room added below.
    const float textWidth =
        m.width > 0 ? static_cast<float>(m.width) : 0.62f * style.pixelSize * static_cast<float>(CellCount(word));
    entry->preferredWidth = textWidth + 28;
    object->SetActive(true);
    // A reused entry may still show the mark of an earlier word.
    if (entry->foundIndicator) entry->foundIndicator->SetActive(false);
    wordListItems_[word] = entry;
    return entry;
}

void WordList::ApplyLayout() {
    std::vector<WordListLayout::Entry> entries;
    std::vector<engine::GameObject*> objects = wordListItemPool_.instantiatedObjects();
    for (engine::GameObject* object : objects) {
        auto* item = object->GetComponent<WordListItem>();
        // Inactive objects keep a 0 x 0 slot so that objects, entries and placed share one index.
        if (object->activeSelf()) entries.push_back({item->preferredWidth, item->preferredHeight});
        else entries.push_back({0, 0});
    }
    const engine::Rect box = wordListContainer->transform()->LocalRect();
    // Centre the block: lay it out at its own width and height, then offset it.
    const float width = layout.Width(entries), height = layout.Height(entries);
    const std::vector<WordListLayout::Placed> placed = layout.Place(entries, width, height);
    const float ox = (box.width - width) * 0.5f, oy = (box.height - height) * 0.5f;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        if (!objects[i]->activeSelf()) continue;
        // Right to left, each row starts at the right.
        const float x = rightToLeft ? width - placed[i].x - entries[i].width : placed[i].x;
        // The mirrored x is taken within the block: at width 300, an entry 80 wide placed at 0
        // moves to 220.
        objects[i]->transform()->Place({0, 0}, {ox + x, oy + placed[i].y}, {entries[i].width, entries[i].height});
    }
}

void WordList::SetWordFound(const Word& word) {
    if (auto it = wordListItems_.find(word); it != wordListItems_.end()) {
        if (it->second->foundIndicator) it->second->foundIndicator->SetActive(true);
        return;
    }
    engine::Log::Error("[WordList] Word does not exist in the word list: " + ToUtf8(word));
}

void WordList::Clear() {
    wordListItemPool_.ReturnAllObjectsToPool();
    wordListItems_.clear();
}

}  // namespace game::wordsearch
