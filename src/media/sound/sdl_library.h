// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
#pragma once
// SDL2, loaded when the first cue needs it. The program links no SDL: its audio brings a
// sound server client and a dozen decoders along, which would all load before the first
// window could show. Only SDL's headers are used at build time, for its types.

#include <SDL.h> // types, constants and declarations only

namespace dublo::sound {

// The few SDL calls the sound output makes, taken from the library at run time.
struct SdlAudioApi {
    decltype(&::SDL_SetHint) SetHint;
    decltype(&::SDL_InitSubSystem) InitSubSystem;
    decltype(&::SDL_QuitSubSystem) QuitSubSystem;
    decltype(&::SDL_GetError) GetError;
    decltype(&::SDL_OpenAudioDevice) OpenAudioDevice;
    decltype(&::SDL_CloseAudioDevice) CloseAudioDevice;
    decltype(&::SDL_PauseAudioDevice) PauseAudioDevice;
    decltype(&::SDL_GetAudioDeviceStatus) GetAudioDeviceStatus;
    decltype(&::SDL_QueueAudio) QueueAudio;
    decltype(&::SDL_GetQueuedAudioSize) GetQueuedAudioSize;
    decltype(&::SDL_ClearQueuedAudio) ClearQueuedAudio;
};

// SDL's audio calls, loading the library at the first call; nothing if it can't be loaded
// (then `why` tells the reason). The library stays loaded for the rest of the run.
const SdlAudioApi* sdlAudioApi(const char** why = nullptr);

} // namespace dublo::sound
