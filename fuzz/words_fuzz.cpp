// The word search's files for a language as the game reads them: the input, split at its
// first two NUL bytes, is a category word file, the filter words and the filler alphabet.
// Loaded through the game's own loader, turned into usable words, and one board made of
// them at a difficulty the input's first byte picks, with a short time budget.
#include <cstring>

#include "FuzzSupport.h"
#include "engine/platform/Resources.h"
#include "game/games/g13_word_search/BoardCreator.h"
#include "game/games/g13_word_search/CategoryWords.h"
#include "game/games/g13_word_search/WordSearchContent.h"

namespace {

std::string_view Next(std::string_view& rest) {
    const size_t end = rest.find('\0');
    const std::string_view part = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    return part;
}

void Write(const std::filesystem::path& path, std::string_view text) {
    fuzz::WriteFile(path, reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace game::wordsearch;
    fuzz::ClearScratch();
    const std::filesystem::path assets = fuzz::Scratch() / "assets";
    const std::filesystem::path folder = assets / "words" / "zz";
    std::filesystem::create_directories(folder);
    engine::Resources::SetAssetRoot(assets.string());
    std::string_view rest = fuzz::Text(data, size);
    const unsigned pick = size > 0 ? data[0] : 0;
    const std::string_view category = Next(rest), filter = Next(rest), alphabet = rest;
    Write(folder / (WordSearchContent::CategoryNames()[0] + ".txt"), category);
    Write(folder / "filter.txt", filter);
    Write(folder / "alphabet.txt", alphabet);

    WordSearchContent content = WordSearchContent::Load("zz");
    auto words = CategoryWords::Load(content.categoryInfos, content.difficultyInfos, content.filterWords);
    const DifficultyInfo& difficulty = content.difficultyInfos[pick % content.difficultyInfos.size()];
    uint32_t draws = pick;
    BoardConfig config;
    config.rowCount = difficulty.boardRowCount;
    config.columnCount = difficulty.boardColumnCount;
    config.words = CategoryWords::ChooseWords(words[content.categoryInfos[0].categoryName], difficulty.maxWordLength,
                                              difficulty.maxWords, [&](int n) { return static_cast<int>(draws++ % n); });
    config.filterWords = content.filterWords;
    config.fillerAlphabet = content.fillerAlphabet;
    config.timeBudgetMs = 2;
    if (auto board = BoardCreator::Generate(config, pick)) {
        // Every cell holds a letter once the board is made.
        for (const auto& row : board->boardCharacters) {
            for (const Cell& c : row) {
                if (c == Cell(1, BoardCreator::kBlank)) __builtin_trap();
            }
        }
    }
    fuzz::ClearScratch();
    return 0;
}
