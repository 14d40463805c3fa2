#pragma once
// Which pool pictures share a board. A game shuffles its pool and shows entries 0..n-1;
// SpreadGroups then moves pictures so that those n come from n different groups, keeping
// the shuffled order otherwise, so the draw stays as random as the shuffle.
#include <string>
#include <string_view>
#include <vector>

namespace content {

class PictureSelection {
public:
    // Every pool picture's name, in the pool's order.
    static std::vector<std::string> AllNames();

    // The group of a pool picture; a name outside the pool is a group of its own.
    static std::string_view GroupOf(std::string_view name);

    // Reorders names so that its first n entries hold no two of one group; the pictures it
    // passes over keep their order after them. Returns how many leading entries are now of
    // different groups: n, or fewer when names has fewer groups than that.
    static int SpreadGroups(std::vector<std::string>& names, int n);
};

}  // namespace content
