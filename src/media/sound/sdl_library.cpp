// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
#include "media/sound/sdl_library.h"

#include <dlfcn.h>

#include <mutex>

namespace dublo::sound {
namespace {

// The name of SDL2's run-time library on every distribution that packages it.
constexpr const char* libraryName = "libSDL2-2.0.so.0";

struct Loaded {
    SdlAudioApi api{};
    bool ok = false;
    const char* why = nullptr;
};

template <typename Function> bool take(void* library, Function& into, const char* name) {
    void* symbol = dlsym(library, name);
    into = reinterpret_cast<Function>(symbol);
    return symbol != nullptr;
}

Loaded load() {
    Loaded loaded;
    void* library = dlopen(libraryName, RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        loaded.why = "SDL2 (libSDL2-2.0.so.0) is not installed";
        return loaded;
    }
    SdlAudioApi& api = loaded.api;
    loaded.ok = take(library, api.SetHint, "SDL_SetHint") &&
                take(library, api.InitSubSystem, "SDL_InitSubSystem") &&
                take(library, api.QuitSubSystem, "SDL_QuitSubSystem") &&
                take(library, api.GetError, "SDL_GetError") &&
                take(library, api.OpenAudioDevice, "SDL_OpenAudioDevice") &&
                take(library, api.CloseAudioDevice, "SDL_CloseAudioDevice") &&
                take(library, api.PauseAudioDevice, "SDL_PauseAudioDevice") &&
                take(library, api.GetAudioDeviceStatus, "SDL_GetAudioDeviceStatus") &&
                take(library, api.QueueAudio, "SDL_QueueAudio") &&
                take(library, api.GetQueuedAudioSize, "SDL_GetQueuedAudioSize") &&
                take(library, api.ClearQueuedAudio, "SDL_ClearQueuedAudio");
    if (!loaded.ok) {
        loaded.why = "the installed SDL2 lacks its audio queue";
        dlclose(library);
    }
    // Loaded for good: SDL's threads and its sound server client must never lose their code.
    return loaded;
}

} // namespace

const SdlAudioApi* sdlAudioApi(const char** why) {
    static const Loaded loaded = load();
    if (why != nullptr)
        *why = loaded.why;
    return loaded.ok ? &loaded.api : nullptr;
}

} // namespace dublo::sound
