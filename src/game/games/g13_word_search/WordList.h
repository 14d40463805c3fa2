#pragma once
// The board's words, upper-cased, in the order the controller gives them, each marked
// once it is found; laid out over a fixed number of rows of about equal width. A word is
// shown whole, as its language writes it (Arabic joined, Devanagari with its conjuncts),
// and in a right-to-left language each row runs from the right.
#include <map>

#include "engine/core/Component.h"
#include "engine/core/ObjectPool.h"
#include "game/games/g13_word_search/WordListItem.h"
#include "game/games/g13_word_search/WordListLayout.h"
#include "game/games/g13_word_search/WordSearchData.h"

namespace game::wordsearch {

class WordList : public engine::Component {
public:
    engine::GameObject* wordListContainer = nullptr;
    engine::ObjectPool::Factory wordListItemTemplate;
    WordListLayout layout;  // the container's layout settings (spacing, rows, padding, alignment)
    bool rightToLeft = false;

    void Initialize();
    void Setup(const Board& board);
    void SetWordFound(const Word& word);
    void Clear();
    WordListItem* CreateWordListItem(const Word& word, engine::ObjectPool& itemPool);

    const std::map<Word, WordListItem*>& wordListItems() const { return wordListItems_; }

private:
    void ApplyLayout();

    engine::ObjectPool wordListItemPool_;
    std::map<Word, WordListItem*> wordListItems_;
};

}  // namespace game::wordsearch
