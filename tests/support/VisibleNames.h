#pragma once
// The table of name cases in tests/data/visible-names.tsv, which the leaderboard service's
// tests read too: what a typed name becomes, or that it is refused (a name that shows
// nothing, which the game stores as "Player").
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace testsupport {

struct NameCase {
    std::string line;  // as written in the file, for messages
    std::string input;
    std::string expected;
    bool refused = false;
};

// "\u00E9" and the like to UTF-8; every other byte is itself.
inline std::string Unescape(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text.compare(i, 2, "\\u") != 0 || i + 6 > text.size()) {
            out += text[i];
            continue;
        }
        const auto cp = static_cast<char32_t>(std::stoul(text.substr(i + 2, 4), nullptr, 16));
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
        i += 5;
    }
    return out;
}

inline std::vector<NameCase> VisibleNameCases() {
    const auto path = std::filesystem::path(COGNIFLUX_SOURCE_ASSETS).parent_path() / "tests" / "data" / "visible-names.tsv";
    std::ifstream in(path);
    EXPECT_TRUE(in) << "cannot read " << path;
    std::vector<NameCase> cases;
    for (std::string line; std::getline(in, line);) {
        if (line.empty()) continue;
        const auto tab = line.find('\t');
        EXPECT_NE(tab, std::string::npos) << "not input<TAB>expected: " << line;
        if (tab == std::string::npos) continue;
        NameCase c{line, Unescape(line.substr(0, tab)), Unescape(line.substr(tab + 1))};
        c.refused = c.expected == "REFUSED";
        cases.push_back(std::move(c));
    }
    EXPECT_GT(cases.size(), 20u);
    return cases;
}

}  // namespace testsupport
