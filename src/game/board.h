// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
#pragma once

#include <array>
#include <cstddef>
#include <vector>

namespace dublo {

// A fixed array indexed from 1, like the board's control arrays.
template <typename T, int N> class OneBased {
public:
    static constexpr int size() { return N; }
    T& operator[](int index) { return items_[static_cast<std::size_t>(index - 1)]; }
    const T& operator[](int index) const { return items_[static_cast<std::size_t>(index - 1)]; }
    auto begin() { return items_.begin(); }
    auto end() { return items_.end(); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

private:
    std::array<T, N> items_{};
};

// An array indexed from 1 whose length is the board's: one entry per card place.
template <typename T> class OneBasedList {
public:
    OneBasedList() = default;
    explicit OneBasedList(int size) : items_(static_cast<std::size_t>(size)) {}
    int size() const { return static_cast<int>(items_.size()); }
    // Every entry back to T{}, and as many as `size`.
    void reset(int size) { items_.assign(static_cast<std::size_t>(size), T{}); }
    // A reference to the entry (for bool, std::vector's stand-in for one).
    decltype(auto) operator[](int index) { return items_[static_cast<std::size_t>(index - 1)]; }
    decltype(auto) operator[](int index) const {
        return items_[static_cast<std::size_t>(index - 1)];
    }
    auto begin() { return items_.begin(); }
    auto end() { return items_.end(); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

private:
    std::vector<T> items_;
};

// The largest board, 8 x 8, which is the design's: every face on it.
inline constexpr int placeCount = 64;
inline constexpr int pairCount = 32;
// The faces there are artwork for; a smaller board deals a choice of them.
inline constexpr int faceCount = 32;

// A square board of columns x rows places, two of each face dealt.
struct BoardSize {
    int columns = 8;
    int rows = 8;

    constexpr int places() const { return columns * rows; }
    constexpr int pairs() const { return places() / 2; }
    friend constexpr bool operator==(BoardSize, BoardSize) = default;
};

inline constexpr BoardSize board4x4{4, 4};
inline constexpr BoardSize board6x6{6, 6};
inline constexpr BoardSize board8x8{8, 8};
inline constexpr std::array<BoardSize, 3> boardSizes{board4x4, board6x6, board8x8};

} // namespace dublo
