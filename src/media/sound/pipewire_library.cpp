// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
#include "media/sound/pipewire_library.h"

#include "platform/run_time_library.h"

namespace dublo::sound {
namespace {

// The run-time name of PipeWire's client library on every distribution that packages it.
constexpr const char* libraryName = "libpipewire-0.3.so.0";

// Each entry ties a field of PipeWireApi to the exported name it is looked up by. The field's type
// comes from PipeWire's header, but the name is plain text the compiler can't check against it, so
// a call added to the struct needs its own entry here with the matching name.
LoadedLibrary<PipeWireApi> load() {
    LoadedLibrary<PipeWireApi> loaded;
    // A reference, not a copy: the entries below name the fields of the very object that is
    // returned.
    PipeWireApi& api = loaded.calls;
    // The first text is for a missing library, the second for one that is there but too old for
    // some call: pw_stream_get_time_n, for one, came later than the rest under the same run-time
    // name.
    loaded.why = whyNotLoaded(
        loadLibrary(libraryName,
                    {libraryFunction(api.init, "pw_init"),
                     libraryFunction(api.logSetLevel, "pw_log_set_level"),
                     libraryFunction(api.threadLoopNew, "pw_thread_loop_new"),
                     libraryFunction(api.threadLoopDestroy, "pw_thread_loop_destroy"),
                     libraryFunction(api.threadLoopGetLoop, "pw_thread_loop_get_loop"),
                     libraryFunction(api.threadLoopStart, "pw_thread_loop_start"),
                     libraryFunction(api.threadLoopStop, "pw_thread_loop_stop"),
                     libraryFunction(api.threadLoopLock, "pw_thread_loop_lock"),
                     libraryFunction(api.threadLoopUnlock, "pw_thread_loop_unlock"),
                     libraryFunction(api.contextNew, "pw_context_new"),
                     libraryFunction(api.contextDestroy, "pw_context_destroy"),
                     libraryFunction(api.contextConnect, "pw_context_connect"),
                     libraryFunction(api.coreDisconnect, "pw_core_disconnect"),
                     libraryFunction(api.proxyDestroy, "pw_proxy_destroy"),
                     libraryFunction(api.propertiesNew, "pw_properties_new"),
                     libraryFunction(api.streamNew, "pw_stream_new"),
                     libraryFunction(api.streamAddListener, "pw_stream_add_listener"),
                     libraryFunction(api.streamConnect, "pw_stream_connect"),
                     libraryFunction(api.streamDestroy, "pw_stream_destroy"),
                     libraryFunction(api.streamSetActive, "pw_stream_set_active"),
                     libraryFunction(api.streamDequeueBuffer, "pw_stream_dequeue_buffer"),
                     libraryFunction(api.streamQueueBuffer, "pw_stream_queue_buffer"),
                     libraryFunction(api.streamGetTimeN, "pw_stream_get_time_n")}),
        "PipeWire's client (libpipewire-0.3.so.0) is not installed",
        "the installed libpipewire-0.3 lacks a call the game needs");
    return loaded;
}

} // namespace

const PipeWireApi* pipeWireApi(const char** why) {
    // Initialised once, even if several threads make the first call together. A failed load is
    // kept as well, so a PipeWire installed during the run goes unnoticed until the next start.
    static const LoadedLibrary<PipeWireApi> loaded = load();
    // Later calls get the stored outcome without another load; `why` is handed on even when it is
    // null, its default.
    return loaded.get(why);
}

} // namespace dublo::sound
