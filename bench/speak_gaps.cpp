// The gaps between the words of a reading in a raw capture (16-bit stereo at
// 22050 Hz, as pw-record writes it to standard output). Run by
// scripts/bench-speak.sh:
//   speak_gaps CAPTURE.raw NUMBER
#include "gaps.h"

#include <fstream>
#include <iterator>

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: speak_gaps CAPTURE.raw NUMBER\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return bench::PrintGaps(soundtest::MonoOf(bytes), bench::WordsOf(argv[2])) ? 0 : 1;
}
