// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
#pragma once
// SDL2, loaded when the first cue needs it. The program links no SDL: its audio brings a
// sound server client and a dozen decoders along, which would all load before the first
// window could show. Only SDL's headers are used at build time, for its types.

#include <SDL.h> // types and constants only

namespace dublo::sound {

// The few SDL calls the sound output makes, taken from the library at run time.
struct SdlAudioApi {
    SDL_bool (*SetHint)(const char*, const char*);
    int (*InitSubSystem)(Uint32);
    void (*QuitSubSystem)(Uint32);
    const char* (*GetError)();
    SDL_AudioDeviceID (*OpenAudioDevice)(const char*, int, const SDL_AudioSpec*, SDL_AudioSpec*,
                                         int);
    void (*CloseAudioDevice)(SDL_AudioDeviceID);
    void (*PauseAudioDevice)(SDL_AudioDeviceID, int);
    SDL_AudioStatus (*GetAudioDeviceStatus)(SDL_AudioDeviceID);
    int (*QueueAudio)(SDL_AudioDeviceID, const void*, Uint32);
    Uint32 (*GetQueuedAudioSize)(SDL_AudioDeviceID);
    void (*ClearQueuedAudio)(SDL_AudioDeviceID);
};

// SDL's audio calls, loading the library at the first call; nothing if it can't be loaded
// (then `why` tells the reason). The library stays loaded for the rest of the run.
const SdlAudioApi* sdlAudioApi(const char** why = nullptr);

} // namespace dublo::sound
