// The libpulse functions the sound output calls, found in the library when
// the first sound plays (dlopen), not when the program starts: libpulse
// brings some thirty shared libraries with it, which would slow the start of
// every program (the tool converting numbers among them) that never plays a
// sound. Only libpulse's headers are needed to build.
#pragma once

#include <pulse/pulseaudio.h>

namespace soundoutput {

#define SOUNDOUTPUT_PULSE_FUNCTIONS(X)                                                             \
    X(pa_context_connect)                                                                          \
    X(pa_context_disconnect)                                                                       \
    X(pa_context_get_state)                                                                        \
    X(pa_context_new)                                                                              \
    X(pa_context_set_state_callback)                                                               \
    X(pa_context_unref)                                                                            \
    X(pa_gettimeofday)                                                                             \
    X(pa_operation_unref)                                                                          \
    X(pa_stream_begin_write)                                                                       \
    X(pa_stream_cancel_write)                                                                      \
    X(pa_stream_connect_playback)                                                                  \
    X(pa_stream_disconnect)                                                                        \
    X(pa_stream_get_state)                                                                         \
    X(pa_stream_get_time)                                                                          \
    X(pa_stream_get_timing_info)                                                                   \
    X(pa_stream_new)                                                                               \
    X(pa_stream_set_state_callback)                                                                \
    X(pa_stream_set_underflow_callback)                                                            \
    X(pa_stream_set_write_callback)                                                                \
    X(pa_stream_unref)                                                                             \
    X(pa_stream_update_timing_info)                                                                \
    X(pa_stream_write)                                                                             \
    X(pa_threaded_mainloop_free)                                                                   \
    X(pa_threaded_mainloop_get_api)                                                                \
    X(pa_threaded_mainloop_lock)                                                                   \
    X(pa_threaded_mainloop_new)                                                                    \
    X(pa_threaded_mainloop_set_name)                                                               \
    X(pa_threaded_mainloop_start)                                                                  \
    X(pa_threaded_mainloop_stop)                                                                   \
    X(pa_threaded_mainloop_unlock)                                                                 \
    X(pa_timeval_add)                                                                              \
    X(pa_timeval_age)                                                                              \
    X(pa_usec_to_bytes)

/// Pointers to the functions above, each named as the function it points to.
struct PulseLibrary
{
#define SOUNDOUTPUT_DECLARE(name) decltype(&::name) name = nullptr;
    SOUNDOUTPUT_PULSE_FUNCTIONS(SOUNDOUTPUT_DECLARE)
#undef SOUNDOUTPUT_DECLARE
};

/// The library with every function found, loaded on the first call and kept
/// for the rest of the run; nullptr when it cannot be loaded or lacks one of
/// them. Thread-safe.
const PulseLibrary *LoadedPulseLibrary();

} // namespace soundoutput
