/*
 * Passes cues on to the free sound functions, keeping no state.
 */
#include "media/sound/sdl_cue_player.h"

#include "media/sound/play_sound_cue.h"

namespace dublo {

void SdlCuePlayer::play(std::string_view cue) {
    PlaySoundCue(cue);
}

void SdlCuePlayer::prepare() {
    PrepareSoundCues();
}

} // namespace dublo
