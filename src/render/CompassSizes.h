#pragma once

#include <algorithm>
#include <array>

// The sizes, in pixels, the compass rose can be drawn at.
namespace CompassSizes {

inline constexpr std::array<int, 5> all = {60, 80, 100, 140, 200};
// The size the compass starts at.
inline constexpr int initial = 80;

inline constexpr bool contains(int size) {
    return std::find(all.begin(), all.end(), size) != all.end();
}

} // namespace CompassSizes
