#pragma once
// The card games' picture pool: every picture named after what it shows, drawn from the
// colour emoji font, and put in a group with the pictures a player could mistake for it
// at card size (two fish, two dinosaurs, two shoes). A board takes at most one picture
// of a group. Every picture has an outline a player knows as a silhouette: nothing that
// is only a round or square blob.
#include <string_view>
#include <vector>

namespace content {

struct PoolPicture {
    std::string_view name;   // what it shows, in plain English ("apple")
    std::string_view emoji;  // the UTF-8 sequence the font draws
    std::string_view group;  // pictures of one group never share a board
};

// The whole pool, in a fixed order.
const std::vector<PoolPicture>& PoolPictures();
// The entry of that name, or nullptr.
const PoolPicture* FindPoolPicture(std::string_view name);
// The number of different groups: the largest board the pool can fill.
int PoolGroupCount();

}  // namespace content
