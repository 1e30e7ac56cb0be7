// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
#include "media/sound/pulse_library.h"

#include "platform/run_time_library.h"

namespace dublo::sound {
namespace {

// The run-time name of the simple client on every distribution that packages it.
constexpr const char* libraryName = "libpulse-simple.so.0";

// Fills the table in place: each entry pairs a pointer in `calls` with the exported name it is
// looked up under. The pointer's type comes from the client's headers but the name is only text,
// so the compiler can't notice a pair that doesn't match.
LoadedLibrary<PulseApi> load() {
    LoadedLibrary<PulseApi> loaded;
    PulseApi& api = loaded.calls;
    // Turns the outcome into a reason: the first text is for a library that isn't there, the
    // second for one without a listed function, so their order matters.
    loaded.why = whyNotLoaded(
        loadLibrary(libraryName,
                    {libraryFunction(api.simpleNew, "pa_simple_new"),
                     libraryFunction(api.simpleFree, "pa_simple_free"),
                     libraryFunction(api.simpleWrite, "pa_simple_write"),
                     libraryFunction(api.simpleDrain, "pa_simple_drain"),
                     libraryFunction(api.simpleGetLatency, "pa_simple_get_latency"),
                     libraryFunction(api.strerror, "pa_strerror"),
                     libraryFunction(api.mainloopNew, "pa_mainloop_new"),
                     libraryFunction(api.mainloopGetApi, "pa_mainloop_get_api"),
                     libraryFunction(api.mainloopIterate, "pa_mainloop_iterate"),
                     libraryFunction(api.mainloopFree, "pa_mainloop_free"),
                     libraryFunction(api.contextNew, "pa_context_new"),
                     libraryFunction(api.contextConnect, "pa_context_connect"),
                     libraryFunction(api.contextGetState, "pa_context_get_state"),
                     libraryFunction(api.contextGetServerInfo, "pa_context_get_server_info"),
                     libraryFunction(api.contextDisconnect, "pa_context_disconnect"),
                     libraryFunction(api.contextUnref, "pa_context_unref"),
                     libraryFunction(api.operationGetState, "pa_operation_get_state"),
                     libraryFunction(api.operationUnref, "pa_operation_unref")}),
        "the sound server's client (libpulse-simple.so.0) is not installed",
        "the installed libpulse-simple lacks a call the game needs");
    return loaded;
}

} // namespace

const PulseApi* pulseApi(const char** why) {
    // A local static is set up once even when threads race: a second caller waits for the first
    // one's load. A failure is kept too, so a library installed during the run isn't noticed
    // before the next start.
    static const LoadedLibrary<PulseApi> loaded = load();
    return loaded.get(why);
}

} // namespace dublo::sound
