#pragma once
// The text language picked from the device's system language ("de", "zh_TW", "pt_BR").
#include <string>
#include <string_view>

namespace game {

// "ES", "PT", "CAT", "IN", "TU", "RU", "EG", "IND", "JA", "CH", "FR", "IT", "AL", or "EN"
// for any other language. Every Chinese locale, simplified or traditional, is "CH".
std::string LanguageCodeFor(std::string_view systemLanguage);

}  // namespace game
