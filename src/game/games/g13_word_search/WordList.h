#pragma once
// The board's words, upper-cased, in the order the controller gives them, each marked
// once it is found; laid out over a fixed number of rows of about equal width. A word is
// shown whole, as its language writes it (Arabic joined, Devanagari with its conjuncts),
// and in a right-to-left language each row runs from the right.
#include <map>
#include <vector>

#include "engine/core/Component.h"
#include "game/games/g13_word_search/ObjectPool.h"
#include "game/games/g13_word_search/WordListLayout.h"
#include "game/games/g13_word_search/WordSearchData.h"

namespace engine {
class Text;
}

namespace game::wordsearch {

class WordListItem : public engine::Component {
public:
    engine::Text* wordText = nullptr;
    engine::GameObject* foundIndicator = nullptr;
    float preferredWidth = 0, preferredHeight = 0;
};

class WordList : public engine::Component {
public:
    engine::GameObject* wordListContainer = nullptr;
    ObjectPool::Factory wordListItemTemplate;
    WordListLayout layout;  // the container's layout settings (spacing, rows, padding, alignment)
    int fontSize = 24;
    bool rightToLeft = false;

    void Initialize();
    void Setup(const Board& board);
    void SetWordFound(const Word& word, bool fromSave);
    void Clear();
    WordListItem* CreateWordListItem(const Word& word, ObjectPool& itemPool);

    const std::map<Word, WordListItem*>& wordListItems() const { return wordListItems_; }
    const std::vector<Word>& sequentialWords() const { return sequentialWords_; }

private:
    void ApplyLayout();

    ObjectPool wordListItemPool_;
    std::map<Word, WordListItem*> wordListItems_;
    std::vector<Word> sequentialWords_;
};

}  // namespace game::wordsearch
