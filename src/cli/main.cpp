// terbilang: the number conversion on the command line.
//
//   terbilang 1234567            -> Satu Juta Dua Ratus Tiga Puluh Empat Ribu ...
//   terbilang 3,14               -> Tiga Koma Satu Empat
//   terbilang --rupiah "Rp 1.500.000,50"
//                                -> Satu Juta Lima Ratus Ribu Rupiah Lima Puluh Sen
//   terbilang --nominal 1234567  -> 1.234.567
//   terbilang --both < amounts   -> one "nominal<TAB>words" record per line
//   terbilang --speak 115        -> says "Seratus Lima Belas" on the sound output
//   terbilang --wav a.wav 115    -> writes the same reading as one WAV file
//
// Without AMOUNT arguments it streams standard input: one amount per line in,
// exactly one line out, so the two stay aligned even where a line is bad.
// This file only starts the run (run.h) with the command line as the system
// gives it, already UTF-8 here; main_windows.cpp does the same on Windows.
#include "cli/run.h"

int main(int argc, char **argv)
{
    return cli::Run(argc, argv);
}
