// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
#pragma once
// The cue players the program hands to the game and the screens. Both wait for a cue through
// the CueWait they are given, so the program chooses what its thread does meanwhile.

#include "game/cue_player.h"
#include "media/sound/cue_wait.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace dublo {

namespace sound {
class AudioOutput;
}

// The folder of this program's data: the path from the program's folder to the installed data
// (built in), else the program's own folder. Nothing where the program's folder is unknown.
std::optional<std::string> dataFolder();

// The cue text of a cue in a language's folder in the data folder, such as "\\en/YES.wav";
// with no folder, the cue text of the media's table ("\\YES.wav", the Czech cues).
std::string cueTextIn(std::string_view languageFolder, Cue cue);

// Each cue's wave file from the data folder, played on the desktop's sound server, and
// returns once it has been heard. A language's cue that is missing or unreadable gives the
// same cue in Czech, said once in a line; a Czech cue that is, a short default sound; without
// any sound output the cue passes in silence but still takes its time.
// A language other than Czech names its folder in the data folder.
class SoundCuePlayer final : public CuePlayer {
public:
    explicit SoundCuePlayer(sound::CueWait& wait, std::string languageFolder = {});
    ~SoundCuePlayer() override;
    SoundCuePlayer(const SoundCuePlayer&) = delete;
    SoundCuePlayer& operator=(const SoundCuePlayer&) = delete;

    void play(Cue cue) override;
    // Connects to the sound server ahead of the first cue (see AudioOutput::prepare).
    void prepare();

private:
    std::unique_ptr<sound::AudioOutput> output_;
    std::string languageFolder_;
    bool toldStandIn_ = false; // a language's cue that could not be played was said
};

// The same cues in silence, each taking the time it would take to hear (the sound turned off).
class SilentCuePlayer final : public CuePlayer {
public:
    explicit SilentCuePlayer(sound::CueWait& wait, std::string languageFolder = {})
        : wait_(wait), languageFolder_(std::move(languageFolder)) {}
    void play(Cue cue) override;

private:
    sound::CueWait& wait_;
    std::string languageFolder_;
    bool toldStandIn_ = false;
};

} // namespace dublo
