// A fixed array the game indexes with its plain int numbers (a bowl's, a
// portion's, a frame's), as it does its C tables of design points: no sign
// conversion at each use, and a checked index in debug builds.
#pragma once

#include <array>
#include <cassert>
#include <cstddef>

template <class T, std::size_t N>
struct IntArray : std::array<T, N> {
    using std::array<T, N>::operator[];
    constexpr T& operator[](int i) {
        assert(i >= 0 && static_cast<std::size_t>(i) < N);
        return std::array<T, N>::operator[](static_cast<std::size_t>(i));
    }
    constexpr const T& operator[](int i) const {
        assert(i >= 0 && static_cast<std::size_t>(i) < N);
        return std::array<T, N>::operator[](static_cast<std::size_t>(i));
    }
};
