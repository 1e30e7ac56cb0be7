// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
#pragma once

#include <string>
#include <string_view>

namespace dublo {

// The level texts the level window stores; the computer compares them exactly.
namespace level {
inline constexpr std::string_view Amater = "Amater";
inline constexpr std::string_view Pokrocily = "Pokrocily";
inline constexpr std::string_view Profesional = "Profesional";
} // namespace level

} // namespace dublo

// The level chosen for the whole run: one of the texts above, empty until the
// first level is chosen. The one piece of state every window shares.
extern std::string Difficulty;
