// The word recordings as WAVE resources of the program, looked up with
// FindResourceW (resource names are matched without regard to case), and
// played through the shared sound output.
#include "winwindow/wordresources.h"

#include "audio/wavefile.h"

#include <windows.h>

namespace wordresources {

namespace {

// Longest name a recording can have ("KUADRILIUN" has 10 letters).
constexpr std::size_t LongestName = 16;

// Whether `name` can name a recording: 1 to LongestName ASCII letters, so
// that "#1" (a resource number) or a path never reaches the lookup.
bool IsRecordingName(std::string_view name)
{
    if (name.empty() || name.size() > LongestName) {
        return false;
    }
    for (char c : name) {
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) {
            return false;
        }
    }
    return true;
}

} // namespace

std::string_view RecordingImage(std::string_view name)
{
    if (!IsRecordingName(name)) {
        return {};
    }
    const std::wstring wide(name.begin(), name.end());
    HMODULE self = GetModuleHandleW(nullptr);
    HRSRC found = FindResourceW(self, wide.c_str(), L"WAVE");
    if (found == nullptr) {
        return {};
    }
    HGLOBAL loaded = LoadResource(self, found);
    const void *bytes = loaded == nullptr ? nullptr : LockResource(loaded);
    if (bytes == nullptr) {
        return {};
    }
    return {static_cast<const char *>(bytes), SizeofResource(self, found)};
}

soundoutput::Outcome PlayRecording(std::string_view name, unsigned stopCount,
                                   soundoutput::Patience patience)
{
    const std::optional<wavefile::Wave> wave = wavefile::ReadWave(RecordingImage(name));
    if (!wave || !(wave->format == wavefile::RecordingFormat)) {
        return soundoutput::Outcome::Nothing;
    }
    return soundoutput::Play(wave->samples, stopCount, patience);
}

} // namespace wordresources
