/*
 * Picks the known name closest to an unknown one by edit distance and words it as a hint to append
 * to an error. NameHint asks NearestName first, which scores candidates with EditDistance; when
 * nothing is near, it lists the known names instead, provided there are few.
 */
#include "engine/json/nearest_name.hpp"

#include <algorithm>
#include <cctype>
#include <vector>

namespace engine {

namespace {
char Lower(char c) {
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

// Edits (insertions, deletions, changes, swaps of neighbours) between a and b, ignoring case.
size_t EditDistance(std::string_view a, std::string_view b) {
    // d[i][j] is the cost of turning the first i characters of a into the first j of b, so row 0
    // and column 0 are pure insertions and deletions.
    std::vector<std::vector<size_t>> d(a.size() + 1, std::vector<size_t>(b.size() + 1));
    for (size_t i = 0; i <= a.size(); ++i)
        d[i][0] = i;
    for (size_t j = 0; j <= b.size(); ++j)
        d[0][j] = j;
    for (size_t i = 1; i <= a.size(); ++i)
        for (size_t j = 1; j <= b.size(); ++j) {
            size_t change = Lower(a[i - 1]) == Lower(b[j - 1]) ? 0 : 1;
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + change});
            // Two swapped neighbours cost one edit rather than two changes: "Raduis" is 1 away
            // from "Radius".
            if (i > 1 && j > 1 && Lower(a[i - 1]) == Lower(b[j - 2]) && Lower(a[i - 2]) == Lower(b[j - 1]))
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
        }
    return d[a.size()][b.size()];
}
}  // namespace

std::string_view NearestName(std::string_view name, std::span<const std::string_view> known) {
    // Longer names than any authored one are not worth comparing.
    constexpr size_t kLongest = 64;
    if (name.size() > kLongest) return {};
    std::string_view nearest;
    size_t best = 0;
    for (std::string_view candidate : known) {
        if (candidate.size() > kLongest || candidate == name) continue;
        size_t distance = EditDistance(name, candidate);
        // The allowance grows with the candidate: 1 edit up to five letters, 2 for six to eight.
        if (distance > std::max<size_t>(1, candidate.size() / 3)) continue;
        // Strictly less, so the earlier candidate wins a tie.
        if (nearest.empty() || distance < best) {
            nearest = candidate;
            best = distance;
        }
    }
    return nearest;
}

std::string NameHint(std::string_view name, std::span<const std::string_view> known) {
    std::string_view nearest = NearestName(name, known);
    if (!nearest.empty()) return " (did you mean \"" + std::string(nearest) + "\"?)";
    constexpr size_t kListed = 12;
    if (known.empty() || known.size() > kListed) return {};
    std::string list;
    for (std::string_view candidate : known)
        list += (list.empty() ? "" : ", ") + ("\"" + std::string(candidate) + "\"");
    return " (known names: " + list + ")";
}

}  // namespace engine
