// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
#pragma once
// PipeWire's client library, loaded when the first cue needs it, like libpulse-simple (see
// pulse_library.h): the program links none of it, and on a desktop without PipeWire it is
// simply not there. Only its headers are used at build time, for its types and its inline
// calls.

#include <pipewire/pipewire.h>

namespace dublo::sound {

// The calls the sound output makes, taken from the library at run time.
struct PipeWireApi {
    decltype(&::pw_init) init;
    decltype(&::pw_log_set_level) logSetLevel;
    decltype(&::pw_thread_loop_new) threadLoopNew;
    decltype(&::pw_thread_loop_destroy) threadLoopDestroy;
    decltype(&::pw_thread_loop_get_loop) threadLoopGetLoop;
    decltype(&::pw_thread_loop_start) threadLoopStart;
    decltype(&::pw_thread_loop_stop) threadLoopStop;
    decltype(&::pw_thread_loop_lock) threadLoopLock;
    decltype(&::pw_thread_loop_unlock) threadLoopUnlock;
    decltype(&::pw_context_new) contextNew;
    decltype(&::pw_context_destroy) contextDestroy;
    decltype(&::pw_context_connect) contextConnect;
    decltype(&::pw_core_disconnect) coreDisconnect;
    decltype(&::pw_proxy_destroy) proxyDestroy;
    decltype(&::pw_properties_new) propertiesNew;
    decltype(&::pw_stream_new) streamNew;
    decltype(&::pw_stream_add_listener) streamAddListener;
    decltype(&::pw_stream_connect) streamConnect;
    decltype(&::pw_stream_destroy) streamDestroy;
    decltype(&::pw_stream_set_active) streamSetActive;
    decltype(&::pw_stream_dequeue_buffer) streamDequeueBuffer;
    decltype(&::pw_stream_queue_buffer) streamQueueBuffer;
    decltype(&::pw_stream_get_time_n) streamGetTimeN;
};

// The client's calls, loading the library at the first call; nothing if it can't be loaded
// (then `why` tells the reason). The library stays loaded for the rest of the run.
const PipeWireApi* pipeWireApi(const char** why = nullptr);

} // namespace dublo::sound
