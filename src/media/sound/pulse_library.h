// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
#pragma once
// The sound server's client library (libpulse-simple; PipeWire serves it too), loaded when the
// first cue needs it, or ahead of it once the notice is answered. The program links none of
// it: linked, it brings 13 more libraries (its file decoders, D-Bus, systemd's, libgcrypt) into
// the start, and the dynamic loader's own time before main grows from 14 to 20 ms (median of
// 15 starts, LD_DEBUG=statistics), a few per cent of the start to the first window. Only its
// headers are used at build time, for its types.

#include <pulse/context.h>
#include <pulse/error.h>
#include <pulse/introspect.h>
#include <pulse/mainloop.h>
#include <pulse/operation.h>
#include <pulse/simple.h>

namespace dublo::sound {

// The few calls the sound output makes, taken from the library at run time.
struct PulseApi {
    decltype(&::pa_simple_new) simpleNew;
    decltype(&::pa_simple_free) simpleFree;
    decltype(&::pa_simple_write) simpleWrite;
    decltype(&::pa_simple_drain) simpleDrain;
    decltype(&::pa_simple_get_latency) simpleGetLatency;
    decltype(&::pa_strerror) strerror;
    // To ask the server its name (the simple client's own library brings them).
    decltype(&::pa_mainloop_new) mainloopNew;
    decltype(&::pa_mainloop_get_api) mainloopGetApi;
    decltype(&::pa_mainloop_iterate) mainloopIterate;
    decltype(&::pa_mainloop_free) mainloopFree;
    decltype(&::pa_context_new) contextNew;
    decltype(&::pa_context_connect) contextConnect;
    decltype(&::pa_context_get_state) contextGetState;
    decltype(&::pa_context_get_server_info) contextGetServerInfo;
    decltype(&::pa_context_disconnect) contextDisconnect;
    decltype(&::pa_context_unref) contextUnref;
    decltype(&::pa_operation_get_state) operationGetState;
    decltype(&::pa_operation_unref) operationUnref;
};

// The client's calls, loading the library at the first call; nothing if it can't be loaded
// (then `why` tells the reason). The library stays loaded for the rest of the run.
const PulseApi* pulseApi(const char** why = nullptr);

} // namespace dublo::sound
