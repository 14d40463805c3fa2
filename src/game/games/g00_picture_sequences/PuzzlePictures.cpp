/*
 * Generates the puzzle set once, lists its names and serves its pictures to the resource system by
 * path. Names and pictures come from the same list, so a listed name can be looked up again later.
 * Drawing happens inside the registered provider, which renders a question or one answer each time
 * it is called.
 */
#include "game/games/g00_picture_sequences/PuzzlePictures.h"

#include <charconv>

#include "game/games/g00_picture_sequences/PuzzleGenerator.h"
#include "game/games/g00_picture_sequences/PuzzleRenderer.h"
#include "content/shapes/PuzzleSurface.h"
#include "engine/platform/Resources.h"

namespace game {
namespace {
// The answer picture is drawn at this many pixels for its kAnswerPictureSide on the canvas,
// sharper than the question's one pixel per unit, so its figure box scales by the ratio.
constexpr int kAnswerSize = 192;

// Built on the first call and then unchanged until the program ends, so the pointers FindPuzzle
// hands out stay valid.
const std::vector<game::Puzzle>& Puzzles() {
    static const std::vector<game::Puzzle> puzzles = game::GeneratePuzzles(game::kPuzzleSeed);
    return puzzles;
}

const game::Puzzle* FindPuzzle(std::string_view name) {
    for (const auto& p : Puzzles()) {
        if (p.name == name) return &p;
    }
    return nullptr;
}
}  // namespace

const std::vector<std::string>& PuzzleNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const auto& p : Puzzles()) out.push_back(p.name);
        return out;
    }();
    return names;
}

std::vector<std::string> PuzzleNamesFor(int difficulty) {
    std::vector<std::string> out;
    for (const auto& p : Puzzles()) {
        if (PlayedAtDifficulty(p.family, difficulty)) out.push_back(p.name);
    }
    return out;
}


void RegisterPuzzlePictures() {
    engine::Resources::RegisterPictureProvider("seq", [](std::string_view path) -> SDL_Surface* {
        // "seq03/2" splits into the name "seq03" and answer 2, drawn as index 1. Without a slash,
        // substr takes the whole path as the name.
        size_t slash = path.find('/');
        const game::Puzzle* puzzle = FindPuzzle(path.substr(0, slash));
        if (!puzzle) return nullptr;
        if (slash == std::string_view::npos) {
            return content::ToSurface(game::RenderQuestion(*puzzle, game::kQuestionWidth, game::kQuestionHeight));
        }
        std::string_view number = path.substr(slash + 1);
        int k = 0;
        auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), k);
        // The whole rest must be a number in range: "seq03/", "seq03/2x" and "seq03/0" all yield
        // null.
        if (ec != std::errc() || end != number.data() + number.size() || k < 1 || k > game::kAnswerCount) return nullptr;
        const float box = game::QuestionFigureBox(*puzzle, game::kQuestionWidth, game::kQuestionHeight) *
                          static_cast<float>(kAnswerSize) / kAnswerPictureSide;
        return content::ToSurface(game::RenderAnswer(*puzzle, k - 1, kAnswerSize, box));
    });
}

}  // namespace game
