/*
 * Looks names up in the pool table and reorders a list greedily: each place takes the nearest
 * later entry whose group is not used yet.
 */
#include "content/pictures/PictureSelection.h"

#include <algorithm>
#include <set>

#include "content/pictures/PictureTable.h"

namespace content {

std::vector<std::string> PictureSelection::AllNames() {
    std::vector<std::string> names;
    for (const PoolPicture& p : PoolPictures()) names.emplace_back(p.name);
    return names;
}

std::string_view PictureSelection::GroupOf(std::string_view name) {
    const PoolPicture* p = FindPoolPicture(name);
    return p ? p->group : name;
}

int PictureSelection::SpreadGroups(std::vector<std::string>& names, int n) {
    const int count = std::min<int>(n, static_cast<int>(names.size()));
    std::set<std::string_view> used;
    // With mouse, chipmunk, pig and n = 3, mouse stays, pig moves ahead of chipmunk (also a
    // rodent), and place 2 finds no new group, so the result is 2.
    for (int k = 0; k < count; ++k) {
        int j = k;
        while (j < static_cast<int>(names.size()) && used.count(GroupOf(names[j]))) ++j;
        if (j == static_cast<int>(names.size())) return k;
        // Brings entry j to place k; the entries it jumps over shift back by one.
        std::rotate(names.begin() + k, names.begin() + j, names.begin() + j + 1);
        used.insert(GroupOf(names[k]));
    }
    return count;
}

}  // namespace content
