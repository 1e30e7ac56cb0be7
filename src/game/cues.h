#pragma once
// The fourteen sound cues. Each text is appended to the program's folder to find
// its wave file; the letter case of the names is part of them.

#include <array>
#include <string_view>

namespace dublo::cue {

// Main menu
inline constexpr std::string_view NewGame = "\\novahra.wav";
inline constexpr std::string_view Author = "\\autor.wav";
inline constexpr std::string_view Help = "\\helpp.wav";
inline constexpr std::string_view Quit = "\\konec.wav";
// Level window
inline constexpr std::string_view Amater = "\\amater.wav";
inline constexpr std::string_view Pokrocily = "\\pokrocily.wav";
inline constexpr std::string_view Profesional = "\\profesional.wav";
// Board
inline constexpr std::string_view PlayerPair = "\\YES.wav";
inline constexpr std::string_view PlayerMiss = "\\no.wav";
inline constexpr std::string_view ComputerPair = "\\pYES.wav";
inline constexpr std::string_view ComputerMiss = "\\pno.wav";
inline constexpr std::string_view PlayerWins = "\\hvitez.wav";
inline constexpr std::string_view ComputerWins = "\\pvitez.wav";
inline constexpr std::string_view Draw = "\\plichta.wav";

inline constexpr std::array<std::string_view, 14> All = {
    NewGame,    Author,     Help,         Quit,         Amater,     Pokrocily,    Profesional,
    PlayerPair, PlayerMiss, ComputerPair, ComputerMiss, PlayerWins, ComputerWins, Draw};

} // namespace dublo::cue
