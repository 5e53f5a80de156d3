// Feeds arbitrary bytes to the RIFF WAVE reader: it must refuse or accept
// without reading outside its input, and what it accepts must be consistent.
#include "audio/wavefile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view image(reinterpret_cast<const char *>(data), size);
    const auto wave = wavefile::ReadWave(image);
    if (!wave) {
        return 0;
    }
    // Accepted samples lie inside the input and hold whole frames.
    const char *begin = wave->samples.data();
    if (begin < image.data() || begin + wave->samples.size() > image.data() + image.size() ||
        wave->format.bytesPerFrame() == 0 ||
        wave->samples.size() % wave->format.bytesPerFrame() != 0) {
        std::abort();
    }
    // Writing it back gives an image the reader takes back unchanged.
    const std::string copy = wavefile::WriteWave(wave->format, wave->samples);
    const auto again = wavefile::ReadWave(copy);
    if (!again || again->format != wave->format || again->samples != wave->samples) {
        std::abort();
    }
    return 0;
}
