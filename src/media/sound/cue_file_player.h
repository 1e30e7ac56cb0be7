#pragma once
// The layer beneath PlaySoundCue, for the program's own tests and benchmarks.

#include <chrono>
#include <string>

namespace dublo::sound {

// The folder that holds the running executable, as the system reports it.
std::string programFolder();

// Plays one wave file by its full path, to its end; the default sound if the file can't be
// played; silence of the same length without a sound output. Never throws.
void playCueFile(const std::string& path);

// How long the default sound lasts.
std::chrono::nanoseconds defaultSoundLength();

// Closes the sound output and leaves the process as if no cue had been played yet: the next cue
// reads SDL's environment (driver, output file) afresh. Closing also flushes SDL's disk driver.
void shutDownAudio();

} // namespace dublo::sound
