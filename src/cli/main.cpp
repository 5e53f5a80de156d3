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
#include "audio/soundoutput.h"
#include "audio/wavefile.h"
#include "core/amount.h"
#include "core/terbilang.h"
#include "core/text.h"
#include "recordings/wordsound.h"
#include "sebutangka_version.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

constexpr std::string_view ProgramName = "terbilang";

// What the tool writes. One mode per call: two different ones are a usage error.
enum class Output { Words, Nominal, Both, Speak, Wav };

// How the amounts are read and said: the library's options, and the mode.
struct Settings
{
    Output output = Output::Words;
    terbilang::SpellOptions spell;
    std::string wavFile;
};

constexpr std::string_view Usage =
    "Pemakaian: terbilang [--nominal | --both] [PILIHAN...] [AMOUNT...]\n"
    "           terbilang --speak [PILIHAN...] AMOUNT...\n"
    "           terbilang --wav FILE [PILIHAN...] AMOUNT\n"
    "\n"
    "Menulis jumlah (bilangan sampai 36 angka, dengan desimal, minus, rupiah)\n"
    "dengan kata-kata bahasa Indonesia. Tanpa AMOUNT, membaca satu jumlah per\n"
    "baris dari masukan standar dan menulis tepat satu baris keluaran untuk\n"
    "setiap baris masukan.\n"
    "\n"
    "Bentuk AMOUNT: 1234567, 1.234.567, 1 234 567, 3,14, -1.500, Rp 1.500.000,50,\n"
    "Rp1.500,-. Titik dan spasi memisahkan ribuan (1.234 = seribu dua ratus tiga\n"
    "puluh empat), koma memisahkan desimal.\n"
    "\n"
    "Mode (paling banyak satu):\n"
    "  --nominal       tulis nominalnya (1.234.567,89), bukan terbilangnya\n"
    "  --both          tulis nominal, tab, lalu terbilang (untuk lembar kerja)\n"
    "  --speak         bacakan setiap AMOUNT lewat keluaran suara, kata demi kata;\n"
    "                  selesai setelah kata terakhir terdengar; status 1 bila ada\n"
    "                  kata yang tidak terdengar (tanpa server suara)\n"
    "  --wav FILE      tulis bacaan AMOUNT sebagai satu berkas WAV (utuh atau tidak\n"
    "                  sama sekali)\n"
    "Pilihan:\n"
    "  --rupiah        baca sebagai rupiah dan sen (paling banyak 2 desimal):\n"
    "                  ... Rupiah ... Sen; nominal dengan \"Rp\"\n"
    "  --standard      tulis \"Miliar\" (ejaan baku), bukan \"Milyar\"\n"
    "  --case title|lower|upper|sentence\n"
    "                  huruf besar kecil terbilang: Seribu Lima (title, bawaan),\n"
    "                  seribu lima, SERIBU LIMA, Seribu lima\n"
    "  --help          tampilkan bantuan ini\n"
    "  --version       tampilkan versi\n"
    "  --              akhir pilihan; semua argumen berikutnya adalah AMOUNT\n"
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
    "\n"
    "Status keluar: 0 semua berhasil, 1 ada masukan yang salah (atau kata yang tidak\n"
    "terdengar), 2 pemakaian salah.\n";

// Buffered writer over a file descriptor; remembers the first write error.
class Writer
{
public:
    explicit Writer(int fd) : fd_(fd) { buffer_.reserve(Capacity + 1024); }

    std::string &buffer() { return buffer_; }

    void flushIfFull()
    {
        if (buffer_.size() >= Capacity) {
            flush();
        }
    }

    void flush()
    {
        const char *data = buffer_.data();
        std::size_t left = buffer_.size();
        while (left > 0 && error_ == 0) {
            const ssize_t n = ::write(fd_, data, left);
            if (n < 0) {
                if (errno != EINTR) {
                    error_ = errno;
                }
                continue;
            }
            data += n;
            left -= static_cast<std::size_t>(n);
        }
        buffer_.clear();
    }

    int error() const { return error_; }

private:
    static constexpr std::size_t Capacity = 64 * 1024;
    int fd_;
    int error_ = 0;
    std::string buffer_;
};

void PrintError(std::string_view where, std::string_view reason)
{
    std::string message;
    message.append(ProgramName).append(": ").append(where).append(": ").append(reason).append("\n");
    std::fwrite(message.data(), 1, message.size(), stderr);
}

// Reads one amount text under the settings: rupiah allows two decimals only.
terbilang::AmountParse ParseUnder(std::string_view text, const Settings &settings)
{
    return terbilang::ParseAmount(text, settings.spell);
}

// Whether the words of `amount` are simply the words of its whole digits,
// which the library appends without building strings on the way.
bool IsPlainWholeNumber(const terbilang::Amount &amount, const terbilang::SpellOptions &options)
{
    return !options.rupiah && !options.standardSpelling &&
           options.letterCase == terbilang::LetterCase::Title && !amount.negative &&
           amount.decimals.empty();
}

// Appends the output record of one amount to `out`, or nothing when `text`
// is not an amount; returns the parse.
terbilang::AmountParse AppendRecord(std::string &out, std::string_view text,
                                    const Settings &settings)
{
    const terbilang::AmountParse parse = ParseUnder(text, settings);
    if (!parse.ok()) {
        return parse;
    }
    const terbilang::Amount &amount = *parse.amount;
    const bool plain = IsPlainWholeNumber(amount, settings.spell);
    if (settings.output != Output::Words) {
        if (plain) {
            terbilang::AppendNominal(out, amount.whole);
        } else {
            out.append(terbilang::FormatAmountNominal(amount, settings.spell));
        }
        if (settings.output == Output::Nominal) {
            return parse;
        }
        out.push_back('\t');
    }
    if (plain) {
        terbilang::AppendWords(out, amount.whole);
        if (!out.empty() && out.back() == ' ') {
            out.pop_back(); // a words text ends in one space; a record does not
        }
    } else {
        out.append(terbilang::SpellAmount(amount, settings.spell));
    }
    return parse;
}

// The UTF-8 byte order mark that spreadsheet exports put before their first
// line; skipped at the very start of input only.
constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

// Converts stdin line by line into `out`: CR, LF and CR LF each end a line.
// Returns false when a line was bad.
class LineConverter
{
public:
    LineConverter(Writer &out, const Settings &settings) : out_(out), settings_(settings) {}

    bool run()
    {
        char chunk[64 * 1024];
        for (;;) {
            out_.flush(); // whoever waits on our output sees it before we block
            const ssize_t n = ::read(STDIN_FILENO, chunk, sizeof chunk);
            if (n < 0 && errno == EINTR) {
                continue;
            }
            if (n < 0) {
                PrintError("masukan", std::strerror(errno));
                allGood_ = false;
                break;
            }
            if (n == 0) {
                break;
            }
            feed(std::string_view(chunk, static_cast<std::size_t>(n)));
            if (out_.error() != 0) {
                return false;
            }
        }
        if (markBytesSeen_ < ByteOrderMark.size()) {
            feedLines(ByteOrderMark.substr(0, markBytesSeen_)); // a short input like "\xEF"
        }
        if (pendingBytes_ > 0) {
            endLine(); // a last line without its line end is still a line
        }
        out_.flush();
        return allGood_;
    }

private:
    // Longest part of a line's content that is kept; beyond it only the first
    // non-blank byte matters, so memory stays constant. No amount is this
    // long once its leading zeros are dropped.
    static constexpr std::size_t KeptBytes = 4096;

    // Leading zeros of a long line are dropped down to this many, which keeps
    // a run of zeros a run of more than three digits (never a first group).
    static constexpr std::size_t KeptLeadingZeros = 4;

    void feed(std::string_view data)
    {
        // Matches the byte order mark across chunks of any size; what turns
        // out not to be one is input.
        while (markBytesSeen_ < ByteOrderMark.size() && !data.empty()) {
            if (data.front() != ByteOrderMark[markBytesSeen_]) {
                const std::size_t seen = markBytesSeen_;
                markBytesSeen_ = ByteOrderMark.size() + 1; // settled: no mark
                feedLines(ByteOrderMark.substr(0, seen));
                break;
            }
            ++markBytesSeen_;
            data.remove_prefix(1);
        }
        if (markBytesSeen_ >= ByteOrderMark.size()) {
            feedLines(data);
        }
    }

    void feedLines(std::string_view data)
    {
        while (!data.empty()) {
            if (afterCarriageReturn_) {
                afterCarriageReturn_ = false;
                if (data.front() == '\n') {
                    data.remove_prefix(1); // the LF of a CR LF
                    continue;
                }
            }
            const auto end = data.find_first_of("\r\n");
            const std::string_view piece = data.substr(0, end);
            if (pendingBytes_ == 0 && end != std::string_view::npos && piece.size() <= KeptBytes) {
                convertLine(piece); // the whole line is in the chunk
            } else {
                keep(piece);
                if (end != std::string_view::npos) {
                    endLine();
                }
            }
            if (end == std::string_view::npos) {
                return;
            }
            afterCarriageReturn_ = data[end] == '\r';
            data.remove_prefix(end + 1);
            out_.flushIfFull();
        }
    }

    // Keeps a piece of a line too long for one chunk: its leading blanks are
    // counted, not kept; the content is kept up to KeptBytes.
    void keep(std::string_view piece)
    {
        pendingBytes_ += piece.size();
        if (kept_.empty()) {
            const std::size_t blanks = std::min(piece.find_first_not_of(" \t"), piece.size());
            leadingBlanks_ += blanks;
            piece.remove_prefix(blanks);
        }
        while (!piece.empty()) {
            const std::size_t room = KeptBytes - kept_.size();
            if (room == 0 && !dropLeadingZeros()) {
                noteBeyondKept(piece);
                return;
            }
            const std::size_t taken = std::min(room, piece.size());
            kept_.append(piece.substr(0, taken));
            piece.remove_prefix(taken);
        }
    }

    // Drops the leading zeros of a full kept line down to KeptLeadingZeros,
    // remembering how many went where. False when there are none to drop.
    bool dropLeadingZeros()
    {
        const std::size_t first = kept_.find_first_of("0123456789");
        if (first == std::string::npos || first > 8 || kept_[first] != '0') {
            return false; // only a sign and "Rp. " can stand before the number
        }
        const std::size_t end = std::min(kept_.find_first_not_of('0', first), kept_.size());
        if (end - first <= KeptLeadingZeros) {
            return false;
        }
        const std::size_t at = first + KeptLeadingZeros;
        droppedAt_ = at;
        droppedZeros_ += end - at;
        kept_.erase(at, end - at);
        return true;
    }

    // Remembers the first non-blank byte past the kept part of the line.
    void noteBeyondKept(std::string_view piece)
    {
        if (beyondPosition_ != 0) {
            return;
        }
        const std::size_t content = piece.find_first_not_of(" \t");
        if (content != std::string_view::npos) {
            beyondPosition_ = pendingBytes_ - piece.size() + content + 1;
            const std::string_view rest = piece.substr(content);
            beyondCharacter_ = std::string(rest.substr(0, terbilang::CharacterSize(rest)));
        }
    }

    void endLine()
    {
        ++lineNumber_;
        if (beyondPosition_ == 0) {
            terbilang::AmountParse parse = AppendRecord(out_.buffer(), kept_, settings_);
            parse.position = KeptToLinePosition(parse.position);
            finishLine(terbilang::DescribeAmountProblem(parse));
        } else {
            finishLine(TruncatedLineProblem());
        }
        kept_.clear();
        pendingBytes_ = 0;
        leadingBlanks_ = 0;
        droppedZeros_ = 0;
        beyondPosition_ = 0;
    }

    // A 1-based position in the kept text as a position in the line.
    std::size_t KeptToLinePosition(std::size_t position) const
    {
        if (position == 0) {
            return 0;
        }
        return leadingBlanks_ + position + (position > droppedAt_ ? droppedZeros_ : 0);
    }

    // The fault of a line whose content went on past the kept part: the first
    // fault in the kept part when there is one; after an amount and blanks,
    // the first byte past them; else the line is longer than any amount.
    std::string TruncatedLineProblem() const
    {
        terbilang::AmountParse parse = ParseUnder(kept_, settings_);
        if (!parse.ok() && parse.problem != terbilang::AmountProblem::EndsTooEarly) {
            parse.position = KeptToLinePosition(parse.position);
            return terbilang::DescribeAmountProblem(parse);
        }
        if (parse.ok() && !kept_.empty() && terbilang::IsBlank(kept_.back())) {
            parse.problem = terbilang::AmountProblem::Unexpected;
            // In characters: the kept part is the only one that may hold
            // more than one byte per character.
            parse.position = beyondPosition_ - (kept_.size() - terbilang::CharacterCount(kept_));
            parse.found = beyondCharacter_;
            parse.expected = terbilang::AmountExpectation::End;
            return terbilang::DescribeAmountProblem(parse);
        }
        return "terlalu panjang (lebih dari " + std::to_string(KeptBytes) + " karakter)";
    }

    void convertLine(std::string_view line)
    {
        ++lineNumber_;
        finishLine(terbilang::DescribeAmountProblem(AppendRecord(out_.buffer(), line, settings_)));
    }

    // Ends the output line; `reason` says why the line was bad, empty if not.
    void finishLine(const std::string &reason)
    {
        if (!reason.empty()) {
            out_.flush(); // keep stdout and stderr in order on a shared terminal
            PrintError("baris " + std::to_string(lineNumber_), reason);
            allGood_ = false;
        }
        out_.buffer().push_back('\n');
    }

    Writer &out_;
    const Settings &settings_;
    std::size_t markBytesSeen_ = 0;
    bool afterCarriageReturn_ = false;
    std::string kept_;
    std::size_t pendingBytes_ = 0;
    std::size_t leadingBlanks_ = 0;
    std::size_t droppedAt_ = 0;
    std::size_t droppedZeros_ = 0;
    std::size_t beyondPosition_ = 0; // 1-based byte in the line; 0: none yet
    std::string beyondCharacter_;
    unsigned long long lineNumber_ = 0;
    bool allGood_ = true;
};

// The words of an amount in reading order, as the recordings are named, or
// nothing and the reason in `problem` when `text` is not an amount.
std::vector<std::string> SpokenWords(std::string_view text, const Settings &settings,
                                     std::string &problem)
{
    const terbilang::AmountParse parse = ParseUnder(text, settings);
    if (!parse.ok()) {
        problem = terbilang::DescribeAmountProblem(parse);
        return {};
    }
    terbilang::SpellOptions options = settings.spell;
    options.letterCase = terbilang::LetterCase::Title;
    return terbilang::SpokenWords(*parse.amount, options);
}

// Why a word was not heard, for the message.
std::string_view UnheardReason(soundoutput::Outcome outcome)
{
    switch (outcome) {
    case soundoutput::Outcome::NoServer:
        return "tidak ada server suara";
    case soundoutput::Outcome::Lost:
        return "server suara macet atau hilang";
    default:
        return "rekaman kata tidak ada atau rusak";
    }
}

// --speak: reads each amount aloud, word after word; a bad amount is reported
// and skipped. The first word that is not heard ends the reading with a
// message. Returns the exit status.
int Speak(int argc, char **argv, int first, const Settings &settings)
{
    bool allGood = true;
    for (int i = first; i < argc; ++i) {
        std::string problem;
        const std::vector<std::string> words = SpokenWords(argv[i], settings, problem);
        if (!problem.empty()) {
            PrintError("argumen " + std::to_string(i - first + 1), problem);
            allGood = false;
            continue;
        }
        for (std::size_t w = 0; w < words.size(); ++w) {
            const soundoutput::Outcome outcome =
                wordsound::PlayRecording(words[w], soundoutput::StopCount());
            if (outcome != soundoutput::Outcome::Heard) {
                PrintError("suara", "kata " + std::to_string(w + 1) + " dari " +
                                        std::to_string(words.size()) + " (" + words[w] +
                                        ") dari argumen " + std::to_string(i - first + 1) +
                                        " tidak terdengar: " + std::string(UnheardReason(outcome)));
                return 1;
            }
        }
    }
    return allGood ? 0 : 1;
}

// --wav: writes the reading of `amount` to `file` as one WAV file, the
// recordings of its words back to back. Returns the exit status.
int WriteReading(const std::string &file, std::string_view amount, const Settings &settings)
{
    std::string problem;
    const std::vector<std::string> words = SpokenWords(amount, settings, problem);
    if (!problem.empty()) {
        PrintError("argumen 1", problem);
        return 1;
    }
    std::string samples;
    for (const std::string &word : words) {
        const std::optional<wavefile::Wave> wave =
            wavefile::ReadWave(wordsound::RecordingImage(word));
        if (!wave || wave->format != wavefile::RecordingFormat) {
            PrintError(word, "rekaman kata tidak ada atau rusak");
            return 1;
        }
        samples.append(wave->samples);
    }
    const std::string error = wavefile::WriteFileAtomically(
        file, wavefile::WriteWave(wavefile::RecordingFormat, samples));
    if (!error.empty()) {
        PrintError(file, error);
        return 1;
    }
    return 0;
}

// The spelling of each output mode's option, for messages.
constexpr std::string_view ModeOptions[] = {
    "",          // Output::Words: no option
    "--nominal", // Output::Nominal
    "--both",    // Output::Both
    "--speak",   // Output::Speak
    "--wav",     // Output::Wav
};

std::string_view ModeOption(Output output)
{
    return ModeOptions[static_cast<std::size_t>(output)];
}

// Letter cases by their name after --case.
constexpr std::pair<std::string_view, terbilang::LetterCase> LetterCaseNames[] = {
    {"title", terbilang::LetterCase::Title},       // Seribu Lima Ratus
    {"lower", terbilang::LetterCase::Lower},       // seribu lima ratus
    {"upper", terbilang::LetterCase::Upper},       // SERIBU LIMA RATUS
    {"sentence", terbilang::LetterCase::Sentence}, // Seribu lima ratus
};

// Reports a usage error with the usage text; returns the exit status 2.
int UsageError(std::string_view where, std::string_view reason)
{
    PrintError(where, reason);
    std::fwrite(Usage.data(), 1, Usage.size(), stderr);
    return 2;
}

// Reads the options in argv[1..]: fills `settings` and `first`, the index of
// the first AMOUNT. Returns -1 to go on, or the exit status to end with.
int ReadOptions(int argc, char **argv, Settings &settings, int &first)
{
    bool modeGiven = false;
    std::string_view caseGiven;
    for (first = 1; first < argc; ++first) {
        const std::string_view arg = argv[first];
        if (arg == "--") {
            ++first;
            break;
        }
        // Only "--name" and "-h" are options: "-5" and "-Rp 5" are amounts.
        if (arg.substr(0, 2) != "--" && arg != "-h") {
            break;
        }
        Output mode = Output::Words;
        if (arg == "--nominal") {
            mode = Output::Nominal;
        } else if (arg == "--both") {
            mode = Output::Both;
        } else if (arg == "--speak") {
            mode = Output::Speak;
        } else if (arg == "--wav") {
            if (first + 1 >= argc) {
                return UsageError("--wav", "nama berkas tidak ada");
            }
            mode = Output::Wav;
            if (!settings.wavFile.empty()) {
                return UsageError("--wav", "hanya satu berkas");
            }
            settings.wavFile = argv[++first];
        } else if (arg == "--rupiah") {
            settings.spell.rupiah = true;
        } else if (arg == "--standard") {
            settings.spell.standardSpelling = true;
        } else if (arg == "--case" || arg.substr(0, 7) == "--case=") {
            std::string_view name;
            if (arg == "--case") {
                if (first + 1 >= argc) {
                    return UsageError("--case", "nilai tidak ada (title, lower, upper, sentence)");
                }
                name = argv[++first];
            } else {
                name = arg.substr(7);
            }
            const auto known = std::find_if(std::begin(LetterCaseNames), std::end(LetterCaseNames),
                                            [&](const auto &entry) { return entry.first == name; });
            if (known == std::end(LetterCaseNames)) {
                return UsageError("--case", "nilai tidak dikenal '" + std::string(name) +
                                                "' (title, lower, upper, sentence)");
            }
            if (!caseGiven.empty() && caseGiven != name) {
                return UsageError("--case", "bertentangan: " + std::string(caseGiven) + " dan " +
                                                std::string(name));
            }
            caseGiven = name;
            settings.spell.letterCase = known->second;
        } else if (arg == "--help" || arg == "-h") {
            std::fwrite(Usage.data(), 1, Usage.size(), stdout);
            return 0;
        } else if (arg == "--version") {
            std::printf("%s (Sebutangka) %s\n", ProgramName.data(), SEBUTANGKA_VERSION);
            return 0;
        } else {
            return UsageError("pilihan tidak dikenal", arg);
        }
        if (mode == Output::Words) {
            continue;
        }
        if (modeGiven && settings.output != mode) {
            return UsageError("mode bertentangan", std::string(ModeOption(settings.output)) +
                                                       " dan " + std::string(ModeOption(mode)));
        }
        modeGiven = true;
        settings.output = mode;
    }
    // Letter case is for words on the screen; the nominal has no words.
    const bool writesWords = settings.output == Output::Words || settings.output == Output::Both;
    if (!caseGiven.empty() && !writesWords) {
        return UsageError("--case",
                          "tidak berlaku untuk " + std::string(ModeOption(settings.output)));
    }
    if (settings.spell.standardSpelling && settings.output == Output::Nominal) {
        return UsageError("--standard", "tidak berlaku untuk --nominal");
    }
    return -1;
}

} // namespace

int main(int argc, char **argv)
{
    Settings settings;
    int first = 1;
    if (const int status = ReadOptions(argc, argv, settings, first); status >= 0) {
        return status;
    }

    if (settings.output == Output::Speak || settings.output == Output::Wav) {
        const int wanted = argc - first;
        const bool speak = settings.output == Output::Speak;
        if (wanted == 0 || (!speak && wanted != 1)) {
            return UsageError(speak ? "--speak" : "--wav",
                              speak ? "AMOUNT tidak ada" : "butuh tepat satu AMOUNT");
        }
        if (speak) {
            return Speak(argc, argv, first, settings);
        }
        return WriteReading(settings.wavFile, argv[first], settings);
    }

    Writer out(STDOUT_FILENO);
    bool allGood = true;
    if (first == argc) {
        allGood = LineConverter(out, settings).run();
    } else {
        for (int i = first; i < argc; ++i) {
            const terbilang::AmountParse parse = AppendRecord(out.buffer(), argv[i], settings);
            if (!parse.ok()) {
                out.flush();
                PrintError("argumen " + std::to_string(i - first + 1),
                           terbilang::DescribeAmountProblem(parse));
                allGood = false;
            }
            out.buffer().push_back('\n');
            out.flushIfFull();
        }
        out.flush();
    }
    if (out.error() != 0) {
        PrintError("keluaran", std::strerror(out.error()));
        return 1;
    }
    return allGood ? 0 : 1;
}
