// Feeds arbitrary bytes to the tool's line reader in chunks of arbitrary
// sizes: the records and the messages must be those of the whole input fed
// at once, wherever the chunks are cut.
#include "cli/linereader.h"
#include "cli/records.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

// The output lines and the messages of `input` fed in chunks whose sizes
// follow from `seed` (0: all at once).
std::string Converted(std::string_view input, unsigned seed, const cli::Settings &settings)
{
    std::string out;
    cli::LineReader reader([&](const cli::Line &line) {
        const std::string problem = cli::AppendLineRecord(out, line, settings);
        out.append("|").append(std::to_string(line.number)).append(":").append(problem);
        out.push_back('\n');
    });
    const bool whole = seed == 0;
    while (!input.empty()) {
        seed = seed * 1103515245u + 12345u;
        const std::size_t size = whole ? input.size() : 1 + (seed >> 16) % 97;
        const std::size_t taken = size < input.size() ? size : input.size();
        reader.feed(input.substr(0, taken));
        input.remove_prefix(taken);
    }
    reader.finish();
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 2) {
        return 0;
    }
    cli::Settings settings;
    settings.output = (data[0] & 1) != 0 ? cli::Output::Both : cli::Output::Words;
    settings.spell.rupiah = (data[0] & 2) != 0;
    const std::string_view input(reinterpret_cast<const char *>(data + 2), size - 2);
    if (Converted(input, 0, settings) != Converted(input, 1u + data[1], settings)) {
        std::abort();
    }
    return 0;
}
