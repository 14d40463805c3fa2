/*
 * Builds texts with numbers in them: FillText copies a text in one pass and swaps in the
 * arguments, and Ordinal uses it for languages without a rule of their own here.
 */
#include "game/core/TextFormat.h"

#include "game/core/LanguageCodes.h"
#include "game/core/LocalizationText.h"

namespace game {

std::string FillText(std::string_view text, const std::vector<std::string>& args) {
    std::string out;
    out.reserve(text.size() + 16);
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '{') {
            const size_t close = text.find('}', i);
            // Accepts one or two characters between the braces: "{12}" has its closing brace 3
            // places on and passes, "{}" and "{123}" are copied as they are.
            if (close != std::string_view::npos && close > i + 1 && close - i <= 3) {
                const std::string_view digits = text.substr(i + 1, close - i - 1);
                bool number = true;
                size_t index = 0;
                for (char c : digits) {
                    number = number && c >= '0' && c <= '9';
                    // A character that is no digit makes this value meaningless, but number is
                    // then false and index goes unread.
                    index = index * 10 + static_cast<size_t>(c - '0');
                }
                if (number && index < args.size()) {
                    out += args[index];
                    // The loop's own step moves past the brace. The inserted argument is not
                    // scanned, so braces inside it stay.
                    i = close;
                    continue;
                }
            }
        }
        out += text[i];
    }
    return out;
}

std::string Ordinal(int n) {
    const std::string& language = LocalizationText::Language();
    const std::string number = std::to_string(n);
    if (language == language::kEnglish) {
        // The last two digits are tested first, so 112 gives "112th" while 22 gives "22nd".
        const int tens = n % 100, units = n % 10;
        const char* suffix = tens >= 11 && tens <= 13 ? "th" : units == 1 ? "st" : units == 2 ? "nd" : units == 3 ? "rd" : "th";
        return number + suffix;
    }
    if (language == language::kHindi) {
        // The first four and the sixth have forms of their own; the rest take -वाँ.
        switch (n) {
            case 1: return "पहला";
            case 2: return "दूसरा";
            case 3: return "तीसरा";
            case 4: return "चौथा";
            case 6: return "छठा";
            default: return number + "वाँ";
        }
    }
    return FillText(LocalizationText::GetText("ord_pattern"), {number});
}

}  // namespace game
