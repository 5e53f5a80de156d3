// The word recordings compiled into the program (recordings_data.cpp is
// generated at build time from the list in CMakeLists.txt).
#pragma once

#include <cstddef>

namespace wordsound::data {

// One recording: its name in capitals and its RIFF WAVE file's bytes.
struct Recording
{
    const char *name; // "SATU"
    const char *begin;
    const char *end;
};

extern const Recording Recordings[];
extern const std::size_t RecordingCount;

} // namespace wordsound::data
