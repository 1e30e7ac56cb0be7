// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
#pragma once

#include "game/cue_player.h"

namespace dublo {

// The cue player the program hands to the game and the screens: PlaySoundCue on the sound server,
// with the wave file the media's table gives for the cue.
class SoundCuePlayer final : public CuePlayer {
public:
    void play(Cue cue) override;
    void prepare() override;
};

// The same cues in silence, each taking the time it would take to hear (the sound turned off).
class SilentCuePlayer final : public CuePlayer {
public:
    void play(Cue cue) override;
};

} // namespace dublo
