#pragma once
// Text a player typed or that comes back from a store: names. Counted in user-perceived
// characters (grapheme clusters, as ICU finds them), so an emoji sequence, a flag or a
// letter with its accents is one character and is never cut in the middle.
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

class UserText {
public:
    // Marks that one character may carry; more are dropped (a name is not a tower of
    // accents). Every script we know needs fewer.
    static constexpr int kMaxMarksPerCharacter = 4;

    // User-perceived characters in the valid UTF-8 of text.
    static int CharacterCount(std::string_view utf8);

    // The text made safe to keep and show: invalid UTF-8 and control characters dropped,
    // bidirectional controls dropped (an unclosed override would turn the rest of a line
    // around), marks beyond kMaxMarksPerCharacter dropped, and the text cut after
    // maxCharacters whole characters (0: no cut). Reads no further than it needs.
    static std::string Clean(std::string_view utf8, int maxCharacters);

    // True when nothing in text would show: empty, spaces, joiners, format characters,
    // marks with nothing to sit on. Such a name is no name.
    static bool IsInvisible(std::string_view utf8);
};

}  // namespace engine
