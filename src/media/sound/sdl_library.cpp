// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
#include "media/sound/sdl_library.h"

#include "platform/run_time_library.h"

namespace dublo::sound {
namespace {

// The name of SDL2's run-time library on every distribution that packages it.
constexpr const char* libraryName = "libSDL2-2.0.so.0";

// The outcome of the one load. `why` stays null while `ok` is true; otherwise it points to a
// string literal, which callers may keep.
struct Loaded {
    SdlAudioApi api{};
    bool ok = false;
    const char* why = nullptr;
};

Loaded load() {
    Loaded loaded;
    SdlAudioApi& api = loaded.api;
    // The pointers are written straight into `loaded.api`, so an incomplete library may leave some
    // of them set; only `ok` says that the table can be used.
    switch (loadLibrary(libraryName,
                        {libraryFunction(api.SetHint, "SDL_SetHint"),
                         libraryFunction(api.InitSubSystem, "SDL_InitSubSystem"),
                         libraryFunction(api.QuitSubSystem, "SDL_QuitSubSystem"),
                         libraryFunction(api.GetError, "SDL_GetError"),
                         libraryFunction(api.OpenAudioDevice, "SDL_OpenAudioDevice"),
                         libraryFunction(api.CloseAudioDevice, "SDL_CloseAudioDevice"),
                         libraryFunction(api.PauseAudioDevice, "SDL_PauseAudioDevice"),
                         libraryFunction(api.GetAudioDeviceStatus, "SDL_GetAudioDeviceStatus"),
                         libraryFunction(api.QueueAudio, "SDL_QueueAudio"),
                         libraryFunction(api.GetQueuedAudioSize, "SDL_GetQueuedAudioSize"),
                         libraryFunction(api.ClearQueuedAudio, "SDL_ClearQueuedAudio")})) {
    case LibraryLoad::Loaded:
        // SDL's threads and its sound server client never lose their code.
        loaded.ok = true;
        break;
    case LibraryLoad::Missing:
        loaded.why = "SDL2 (libSDL2-2.0.so.0) is not installed";
        break;
    case LibraryLoad::Incomplete:
        loaded.why = "the installed SDL2 lacks its audio queue";
        break;
    }
    return loaded;
}

} // namespace

const SdlAudioApi* sdlAudioApi(const char** why) {
    // Loaded once, by whichever thread comes first, while others wait here; a failed load isn't
    // tried again.
    static const Loaded loaded = load();
    // Written on success as well, so a reason left from an earlier call is cleared to null.
    if (why != nullptr)
        *why = loaded.why;
    // The table lives in the static, so the pointer stays good between cues and isn't the caller's
    // to free. With SDL2 missing, `ok` is false: the caller gets null and the "not installed"
    // text.
    return loaded.ok ? &loaded.api : nullptr;
}

} // namespace dublo::sound
