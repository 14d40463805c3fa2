#pragma once
// The text language picked from the device's system language ("de", "zh_TW", "pt_BR").
#include <string>
#include <string_view>

namespace game {

// "ES", "PT", "CAT", "IN", "TU", "RU", "EG", "IND", "JA", "CH", "FR", "IT", "AL", or "EN"
// for any other language. Every Chinese locale, simplified or traditional, is "CH".
std::string LanguageCodeFor(std::string_view systemLanguage);

// The ISO tag of one of the game's codes ("EG" -> "ar", "AL" -> "de", "CH" -> "zh"), "en"
// for a code it does not know; and whether that language is written right to left.
std::string IsoTagFor(std::string_view code);
bool IsRightToLeft(std::string_view code);

// Sets the text language everywhere it matters: the localisation table, the CJK face the
// fonts use for Han characters, and every label (they re-render).
void ApplyLanguage(const std::string& code);

}  // namespace game
