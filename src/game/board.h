// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
#pragma once

#include <array>
#include <cstddef>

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

inline constexpr int placeCount = 64;
inline constexpr int pairCount = 32;

} // namespace dublo
