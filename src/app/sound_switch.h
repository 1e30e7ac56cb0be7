// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
#pragma once

#include "game/cue_player.h"

namespace dublo {

// The cue player the game and the windows are handed: the cues heard, or, with the sound
// turned off (M), the same cues in silence. A silent cue still holds the game for as long as
// it would be heard, so the game keeps its pace either way.
class SoundSwitch final : public CuePlayer {
public:
    SoundSwitch(CuePlayer& heard, CuePlayer& silent) : heard_(heard), silent_(silent) {}

    void play(Cue cue) override { (muted_ ? silent_ : heard_).play(cue); }

    bool muted() const { return muted_; }
    void setMuted(bool muted) { muted_ = muted; }

private:
    CuePlayer& heard_;
    CuePlayer& silent_;
    bool muted_ = false;
};

} // namespace dublo
