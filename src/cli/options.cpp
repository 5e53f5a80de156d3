// The tool's command line: ReadCommand() and the usage text.
#include "cli/options.h"

#include "core/text.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace cli {

// The full help text. It lists the exit statuses 0, 1 and 2 and every mode and option that
// ReadCommand accepts, so a new option needs a line here too. The "\\n" in the printf example puts
// a literal backslash-n in the text, which the user's shell then hands to printf.
const std::string_view Usage =
    "Pemakaian: terbilang [--nominal | --both] [PILIHAN...] [JUMLAH...]\n"
    "           terbilang --speak [PILIHAN...] JUMLAH...\n"
    "           terbilang --wav BERKAS [PILIHAN...] JUMLAH\n"
    "           terbilang --check [--rupiah] JUMLAH KATA\n"
    "\n"
    "Menulis jumlah (bilangan sampai 36 angka, dengan desimal, minus, rupiah)\n"
    "dengan kata-kata bahasa Indonesia. Tanpa JUMLAH, membaca satu jumlah per\n"
    "baris dari masukan standar dan menulis tepat satu baris keluaran untuk\n"
    "setiap baris masukan; baris kosong tetap baris kosong.\n"
    "\n"
    "Bentuk JUMLAH: 1234567, 1.234.567, 1 234 567, 3,14, -1.500, Rp 1.500.000,50,\n"
    "Rp1.500,-. Titik dan spasi memisahkan ribuan (1.234 = seribu dua ratus tiga\n"
    "puluh empat), koma memisahkan desimal.\n"
    "\n"
    "Mode (paling banyak satu):\n"
    "  --nominal       tulis nominalnya (1.234.567,89), bukan terbilangnya\n"
    "  --both          tulis nominal, tab, lalu terbilang (untuk lembar kerja)\n"
    "  --speak         bacakan setiap JUMLAH lewat keluaran suara, kata demi kata;\n"
    "                  selesai setelah kata terakhir terdengar; status 1 bila ada\n"
    "                  kata yang tidak terdengar (tanpa server suara)\n"
    "  --wav BERKAS    tulis bacaan JUMLAH sebagai satu berkas WAV (utuh atau\n"
    "                  tidak sama sekali); BERKAS - menulisnya ke keluaran standar\n"
    "  --check         periksa bahwa KATA adalah terbilang JUMLAH: status 0 bila\n"
    "                  cocok, 1 dengan pesan yang menyebut kata yang salah\n"
    "Pilihan (sebelum JUMLAH pertama):\n"
    "  --rupiah        baca sebagai rupiah dan sen (paling banyak 2 desimal):\n"
    "                  ... Rupiah ... Sen; nominal dengan \"Rp\"\n"
    "  --standard      tulis \"Miliar\" (ejaan baku), bukan \"Milyar\"\n"
    "  --ordinal[=ke|pertama|short]\n"
    "                  bilangan tingkat: Kedua Puluh Satu (ke, bawaan), Pertama\n"
    "                  untuk 1 (pertama), Ke-21 (short)\n"
    "  --strict        tolak JUMLAH yang komanya mungkin pemisah ribuan cara Inggris:\n"
    "                  1,000 dan -12,500 (tanpa ini dibaca sebagai desimal)\n"
    "  --case title|lower|upper|sentence\n"
    "                  huruf besar kecil terbilang: Seribu Lima (title, bawaan),\n"
    "                  seribu lima, SERIBU LIMA, Seribu lima\n"
    "  --help          tampilkan bantuan ini\n"
    "  --version       tampilkan versi\n"
    "  --              akhir pilihan; semua argumen berikutnya adalah JUMLAH\n"
    "\n"
    "Contoh:\n"
    "  $ terbilang 1234567\n"
    "  Satu Juta Dua Ratus Tiga Puluh Empat Ribu Lima Ratus Enam Puluh Tujuh\n"
    "  $ terbilang --rupiah 'Rp 1.500.000,50'\n"
    "  Satu Juta Lima Ratus Ribu Rupiah Lima Puluh Sen\n"
    "  $ terbilang --case sentence -3,14\n"
    "  Minus tiga koma satu empat\n"
    "  $ printf '1000\\n12x\\n' | terbilang --both\n"
    "  1.000\tSeribu\n"
    "  (baris kosong; pesan galat untuk baris 2 di stderr)\n"
    "  $ terbilang --wav - 115 | paplay\n"
    "\n"
    "Status keluar: 0 semua berhasil, 1 ada masukan yang salah (atau kata yang tidak\n"
    "terdengar, atau berkas yang tidak dapat ditulis), 2 pemakaian salah.\n";

// A one-line pointer to --help, separate from the full Usage text.
const std::string_view UsageHint = "Coba 'terbilang --help' untuk informasi lebih lanjut.\n";

namespace {

// The spelling of each output mode's option, for messages.
constexpr std::string_view ModeOptions[] = {
    "",          // Output::Words: no option
    "--nominal", // Output::Nominal
    "--both",    // Output::Both
    "--speak",   // Output::Speak
    "--wav",     // Output::Wav
    "--check",   // Output::Check
};

// Indexes ModeOptions by the enum's numeric value, so the table's rows must stay in Output's order
// (Words 0 through Check 5). Output::Words gives "", and a new mode needs a row at its own
// position.
std::string_view ModeOption(Output output)
{
    return ModeOptions[static_cast<std::size_t>(output)];
}

// Output modes by their option.
constexpr std::pair<std::string_view, Output> ModeNames[] = {
    {"--nominal", Output::Nominal},
    {"--both", Output::Both},
    {"--speak", Output::Speak},
    {"--check", Output::Check},
};

// Letter cases by their name after --case.
constexpr std::pair<std::string_view, terbilang::LetterCase> LetterCaseNames[] = {
    {"title", terbilang::LetterCase::Title},       // Seribu Lima Ratus
    {"lower", terbilang::LetterCase::Lower},       // seribu lima ratus
    {"upper", terbilang::LetterCase::Upper},       // SERIBU LIMA RATUS
    {"sentence", terbilang::LetterCase::Sentence}, // Seribu lima ratus
};

// Appended to --case errors so the user sees the accepted names; it has to list the same names as
// LetterCaseNames.
constexpr std::string_view LetterCaseList = "(title, lower, upper, sentence)";

// Ordinals by their name after --ordinal=.
constexpr std::pair<std::string_view, terbilang::Ordinal> OrdinalNames[] = {
    {"ke", terbilang::Ordinal::Ke},           // Kesatu, Kedua Puluh Satu
    {"pertama", terbilang::Ordinal::Pertama}, // Pertama, Kedua Puluh Satu
    {"short", terbilang::Ordinal::Short},     // Ke-1, Ke-21
};

// Whether `arg` is meant as an option: "--name", or "-" and a letter ("-h",
// "-v"). A minus before "Rp" makes an amount ("-Rp 5", "-rp5"), and so does
// a minus before a digit ("-5").
bool IsOptionLike(std::string_view arg)
{
    // An empty argument, a lone "-" and anything not starting with a minus are amounts, so "-"
    // reaches the amount list unless --wav took it as its file name.
    if (arg.size() < 2 || arg[0] != '-') {
        return false;
    }
    // Every "--" form counts as an option, including "--" itself and "--5", which then fails as an
    // unknown option.
    if (arg[1] == '-') {
        return true;
    }
    // "-Rp 5" and "-rp5" have 'r' and 'p' after the minus, so they are amounts. "-h" is an option,
    // and "-5" is an amount because '5' is not a letter. "-r" is too short to be rupiah, so it is
    // taken as an option and rejected as unknown.
    const bool rupiah =
        arg.size() >= 3 && terbilang::ToLower(arg[1]) == 'r' && terbilang::ToLower(arg[2]) == 'p';
    return terbilang::IsAsciiLetter(arg[1]) && !rupiah;
}

// Only `action`, `where` and `reason` are set; the amounts and settings keep their defaults, so a
// usage error carries nothing else that was read.
Command Failed(std::string where, std::string reason)
{
    Command command;
    command.action = Action::UsageError;
    command.where = std::move(where);
    command.reason = std::move(reason);
    return command;
}

// The checks once every argument is read: options a mode cannot honour, and
// the number of amounts --speak and --wav take.
Command Checked(Command command, bool caseGiven)
{
    const Settings &settings = command.settings;
    // Letter case is for words on the screen; the nominal has no words.
    const bool writesWords = settings.output == Output::Words || settings.output == Output::Both;
    // Only an explicit --case is checked, because the default letter case passes in every mode.
    // "--nominal --case lower" fails here with "tidak berlaku untuk --nominal".
    if (caseGiven && !writesWords) {
        return Failed("--case", "tidak berlaku untuk " + std::string(ModeOption(settings.output)));
    }
    // --standard is allowed with words, --both, --speak and --wav, but not with --nominal or
    // --check.
    if (settings.spell.standardSpelling &&
        (settings.output == Output::Nominal || settings.output == Output::Check)) {
        return Failed("--standard",
                      "tidak berlaku untuk " + std::string(ModeOption(settings.output)));
    }
    // Ordinals are words on the screen; there are no recordings of them.
    if (settings.spell.ordinal != terbilang::Ordinal::None) {
        // --ordinal is accepted only in the words and --both modes, and never together with
        // --rupiah.
        if (!writesWords) {
            return Failed("--ordinal",
                          "tidak berlaku untuk " + std::string(ModeOption(settings.output)));
        }
        if (settings.spell.rupiah) {
            return Failed("--ordinal", "tidak berlaku dengan --rupiah");
        }
    }
    // --check needs the amount and the words as exactly two arguments, so the words must be quoted
    // into one.
    if (settings.output == Output::Check && command.amounts.size() != 2) {
        return Failed("--check", "butuh tepat JUMLAH dan KATA");
    }
    if (settings.output == Output::Speak && command.amounts.empty()) {
        return Failed("--speak", "JUMLAH tidak ada");
    }
    if (settings.output == Output::Wav && command.amounts.size() != 1) {
        return Failed("--wav", "butuh tepat satu JUMLAH");
    }
    // Reached only when every check passes; the command is returned unchanged.
    return command;
}

} // namespace

// Walks argv from index 1 and returns early on the first error, --help or --version. Otherwise
// every argument is read and the result goes through Checked.
Command ReadCommand(int argc, const char *const *argv)
{
    Command command;
    Settings &settings = command.settings;
    // Set by the first mode option. Repeating that same mode is accepted, while a different mode
    // conflicts.
    bool modeGiven = false;
    // Kept exactly as typed so that a conflict message quotes the user's spelling, such as
    // "UPPER". It is non-empty only once a --case value has been accepted.
    std::string_view caseGiven; // the name given after --case, as written
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // After "--" every argument is an amount, even "--help". Before it, IsOptionLike decides
        // for each argument.
        if (optionsEnded || !IsOptionLike(arg)) {
            command.amounts.push_back(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        // An option after the first amount is refused. "terbilang 5 --rupiah" fails with where
        // "--rupiah"; arguments after "--" never reach this check.
        if (!command.amounts.empty()) {
            return Failed(std::string(arg), "pilihan harus ditulis sebelum JUMLAH");
        }
        // Stays Words for options that are not modes, so the mode-conflict step after the chain
        // skips them.
        Output mode = Output::Words;
        const auto named = std::find_if(std::begin(ModeNames), std::end(ModeNames),
                                        [&](const auto &entry) { return entry.first == arg; });
        if (named != std::end(ModeNames)) {
            mode = named->second;
        } else if (arg == "--wav") {
            // --wav takes the next argument as its file name even when it starts with a minus, so
            // "--wav -" stores "-" as the name, which the usage text says means standard output.
            if (i + 1 >= argc) {
                return Failed("--wav", "nama berkas tidak ada");
            }
            if (!settings.wavFile.empty()) {
                return Failed("--wav", "hanya satu berkas");
            }
            mode = Output::Wav;
            settings.wavFile = argv[++i];
        } else if (arg == "--rupiah") {
            settings.spell.rupiah = true;
        } else if (arg == "--standard") {
            settings.spell.standardSpelling = true;
        } else if (arg == "--strict") {
            settings.spell.strict = true;
        } else if (arg == "--ordinal" || arg.substr(0, 10) == "--ordinal=") {
            // A bare "--ordinal" means "ke", while "--ordinal=" with nothing after it fails as the
            // unknown value ''. Names match ignoring case, and a repeated --ordinal simply
            // overrides the earlier one.
            const std::string_view name = arg == "--ordinal" ? "ke" : arg.substr(10);
            const auto known = std::find_if(
                std::begin(OrdinalNames), std::end(OrdinalNames),
                [&](const auto &entry) { return terbilang::EqualIgnoringCase(name, entry.first); });
            if (known == std::end(OrdinalNames)) {
                return Failed("--ordinal", "nilai tidak dikenal '" + std::string(name) +
                                               "' (ke, pertama, short)");
            }
            settings.spell.ordinal = known->second;
        } else if (arg == "--case" || arg.substr(0, 7) == "--case=") {
            if (arg == "--case" && i + 1 >= argc) {
                return Failed("--case", "nilai tidak ada " + std::string(LetterCaseList));
            }
            // The separate form always takes the next argument as the value, so "--case 5" fails
            // as the unknown value '5'.
            const std::string_view name = arg == "--case" ? argv[++i] : arg.substr(7);
            const auto known = std::find_if(
                std::begin(LetterCaseNames), std::end(LetterCaseNames),
                [&](const auto &entry) { return terbilang::EqualIgnoringCase(name, entry.first); });
            if (known == std::end(LetterCaseNames)) {
                return Failed("--case", "nilai tidak dikenal '" + std::string(name) + "' " +
                                            std::string(LetterCaseList));
            }
            // Repeating the same case, as in "--case lower --case LOWER", is accepted. Two
            // different cases fail and quote both names as written.
            if (!caseGiven.empty() && settings.spell.letterCase != known->second) {
                return Failed("--case", "bertentangan: " + std::string(caseGiven) + " dan " +
                                            std::string(name));
            }
            caseGiven = name;
            settings.spell.letterCase = known->second;
        } else if (arg == "--help" || arg == "-h") {
            // Returns at once and drops everything read so far, skipping later arguments and
            // Checked. So "--help --bogus" shows help, while "--bogus --help" fails first.
            Command help;
            help.action = Action::Help;
            return help;
        } else if (arg == "--version") {
            Command version;
            version.action = Action::Version;
            return version;
        } else {
            // Here the where part is fixed text and the reason is the argument, giving "terbilang:
            // pilihan tidak dikenal: --foo".
            return Failed("pilihan tidak dikenal", std::string(arg));
        }
        if (mode == Output::Words) {
            continue;
        }
        // "--both --both" passes. "--nominal --both" fails as "mode bertentangan" with "--nominal
        // dan --both".
        if (modeGiven && settings.output != mode) {
            return Failed("mode bertentangan", std::string(ModeOption(settings.output)) + " dan " +
                                                   std::string(ModeOption(mode)));
        }
        modeGiven = true;
        settings.output = mode;
    }
    // The check runs only after every argument is read, because whether an option fits depends on
    // the final mode and on how many amounts there are.
    return Checked(std::move(command), !caseGiven.empty());
}

} // namespace cli
