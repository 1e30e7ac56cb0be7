// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
#include "media/sound/sound_cue_player.h"

#include "media/cue_files.h"
#include "media/sound/play_sound_cue.h"

namespace dublo {

void SoundCuePlayer::play(Cue cue) {
    PlaySoundCue(cueText(cue));
}

void SoundCuePlayer::prepare() {
    PrepareSoundCues();
}

void SilentCuePlayer::play(Cue cue) {
    HoldSoundCue(cueText(cue));
}

} // namespace dublo
