#pragma once

#include "game/cue_player.h"

namespace dublo {

// The cue player the program hands to the game and the screens: PlaySoundCue on SDL's audio.
class SdlCuePlayer final : public CuePlayer {
public:
    void play(std::string_view cue) override;
    void prepare() override;
};

} // namespace dublo
