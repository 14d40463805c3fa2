#pragma once
// Filling the placeholders of a localised text, and ordinal numbers as each language of
// the game writes them before "best": "3rd" in English, "3.ª" in Spanish, "तीसरा" in
// Hindi. The texts are built so that a number never stands before a noun that would
// have to agree with it ("of 41", not "of 41 results"), so no plural forms are needed.
#include <string>
#include <string_view>
#include <vector>

namespace game {

// text with "{0}", "{1}" ... replaced by args; a placeholder without an argument stays.
std::string FillText(std::string_view text, const std::vector<std::string>& args);

// The ordinal of n (1 or more) in the current language: English and Hindi by their own
// rules, the others by the pattern their table gives under "ord_pattern" ("{0}e", "第{0}").
std::string Ordinal(int n);

}  // namespace game
