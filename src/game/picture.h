// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
#pragma once

#include <cstdint>

namespace dublo {

// One picture object of the board: the card back, or one of the 64 face-store
// entries the board is built with. Entries k and k + 32 hold separate copies of the
// artwork of face k; the deal hands out only entries 1..32, giving both places of a
// pair the very same entry. Two places show the same face exactly when they show the
// same Picture: identity, never the artwork.
class Picture {
public:
    constexpr Picture() = default; // the back
    static constexpr Picture back() { return Picture(0); }
    // The picture object held by face-store entry 1..64 in the board's design state.
    static constexpr Picture storeEntry(int entry) {
        return Picture(static_cast<std::int16_t>(entry));
    }

    constexpr bool isBack() const { return id_ == 0; }
    // Which of the 32 artworks this picture shows (1..32); 0 for the back.
    constexpr int artwork() const { return id_ == 0 ? 0 : (id_ - 1) % 32 + 1; }
    constexpr int id() const { return id_; }

    friend constexpr bool operator==(Picture, Picture) = default;

private:
    constexpr explicit Picture(std::int16_t id) : id_(id) {}
    std::int16_t id_ = 0;
};

// A card place of the board: visible or removed, showing the back or a face.
struct Place {
    bool visible = true;
    Picture picture = Picture::back();

    // Covered means both: still on the board, and showing the back. A removed place
    // may show the back too, after the cards were covered.
    constexpr bool covered() const { return visible && picture.isBack(); }
};

} // namespace dublo
