#pragma once
// The game's own language codes, as the localisation file and the stored language setting
// spell them. Several are not the ISO codes they look like: "EG" is Arabic, "AL" German
// ("alemán"), "IN" Hindi, "IND" Indonesian, "TU" Turkish, "CH" Chinese. They are stored,
// so they stay; code names them by what they are.
namespace game::language {

inline constexpr const char* kEnglish = "EN";
inline constexpr const char* kSpanish = "ES";
inline constexpr const char* kPortuguese = "PT";
inline constexpr const char* kCatalan = "CAT";
inline constexpr const char* kHindi = "IN";
inline constexpr const char* kTurkish = "TU";
inline constexpr const char* kRussian = "RU";
inline constexpr const char* kArabic = "EG";
inline constexpr const char* kIndonesian = "IND";
inline constexpr const char* kJapanese = "JA";
inline constexpr const char* kChinese = "CH";
inline constexpr const char* kFrench = "FR";
inline constexpr const char* kItalian = "IT";
inline constexpr const char* kGerman = "AL";

}  // namespace game::language
