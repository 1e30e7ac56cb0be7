// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
#pragma once

#include "game/cues.h"

namespace dublo {

// Plays one sound cue and returns only when it has finished. Never throws and never reports: a cue
// that cannot be played is the player's own business.
class CuePlayer {
public:
    virtual ~CuePlayer() = default;
    virtual void play(Cue cue) = 0;
};

} // namespace dublo
