#pragma once
// What the leaderboard service accepts from a client, checked on every request: the six
// collections, the device id that names a document, the player's name and the score.
// Nothing here trusts the game; a request that breaks a rule is refused whole.
#include <optional>
#include <string>
#include <string_view>

namespace server {

// The highest score the game can award in collection, or nullopt for a collection the
// game does not have.
std::optional<double> MaxScoreFor(std::string_view collection);
inline bool IsKnownCollection(std::string_view collection) {
    return MaxScoreFor(collection).has_value();
}

// A device id as the game makes them: 1 to 64 characters of [A-Za-z0-9_-].
bool IsValidDeviceId(std::string_view id);

// The name as it is stored: valid UTF-8 without control characters; what shows nothing
// (default-ignorable code points, bidirectional marks, the blank Braille pattern) and
// every combining mark past the second on one base dropped; spaces trimmed at both ends;
// at least one visible character; 1 to 20 code points. On a refusal, reason says which
// rule was broken.
std::optional<std::string> CleanName(std::string_view name, std::string& reason);

// A finite number from 0 to the collection's maximum.
bool IsAllowedScore(std::string_view collection, double score, std::string& reason);

}  // namespace server
