#pragma once
// The ten-entry local high-score tables, one per mode and difficulty, kept in the
// preference store: position p of a table is stored under its points prefix + p (float)
// and its name prefix + p (string); position 0 is the best.
#include <string>
#include <vector>

namespace game {

class LocalScoreTable {
public:
    static constexpr int kSize = 10;
    // A name is kept and shown at most this many characters long (grapheme clusters).
    static constexpr int kNameCharacters = 20;
    struct Entry {
        float points = 0;
        std::string name;
    };

    // The table of the mode settings as they are now (difficulty, survival).
    static LocalScoreTable Current();
    LocalScoreTable(int difficulty, bool survival);

    const std::string& namePrefix() const { return namePrefix_; }
    const std::string& pointsPrefix() const { return pointsPrefix_; }

    std::vector<Entry> ReadAll() const;
    // The position at which a new score would enter, or -1. An equal score ranks below.
    int PositionFor(float points) const;
    // Stores the score where it enters, moving the entries below down one (the tenth is
    // lost); a score that does not enter writes nothing. The place is found inside the
    // write transaction, from the table as stored then: another game on the same data
    // folder may have saved since the caller looked. The name is cleaned (UserText::CleanName)
    // and cut to kNameCharacters; an empty or invisible one is stored as "Player". Returns the name
    // stored (or that would have been).
    std::string Insert(float points, const std::string& name) const;

    // The default number format of the rows: no fixed number of decimals.
    static std::string FormatPoints(float points);

private:
    std::string namePrefix_;
    std::string pointsPrefix_;
};

}  // namespace game
