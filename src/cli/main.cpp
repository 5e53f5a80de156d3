// terbilang: the number conversion on the command line.
//
//   terbilang 1234567            -> Satu Juta Dua Ratus Tiga Puluh Empat Ribu ...
//   terbilang --nominal 1234567  -> 1.234.567
//   terbilang --both < numbers   -> one "nominal<TAB>words" record per line
//   terbilang --speak 115        -> says "Seratus Lima Belas" on the sound output
//   terbilang --wav a.wav 115    -> writes the same reading as one WAV file
//
// Without NUMBER arguments it streams standard input: one number per line in,
// exactly one line out, so the two stay aligned even where a line is bad.
#include "sebutangka_version.h"
#include "soundoutput.h"
#include "terbilang.h"
#include "wavefile.h"
#include "wordsound.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace {

constexpr std::string_view ProgramName = "terbilang";

enum class Output { Words, Nominal, Both, Speak, Wav };

constexpr std::string_view Usage =
    "Pemakaian: terbilang [--nominal | --both] [NUMBER...]\n"
    "           terbilang --speak NUMBER...\n"
    "           terbilang --wav FILE NUMBER\n"
    "\n"
    "Menulis bilangan bulat (1 sampai 36 angka) dengan kata-kata bahasa Indonesia.\n"
    "Tanpa NUMBER, membaca satu bilangan per baris dari masukan standar dan\n"
    "menulis tepat satu baris keluaran untuk setiap baris masukan.\n"
    "\n"
    "  --nominal   tulis nominalnya (1.234.567), bukan terbilangnya\n"
    "  --both      tulis nominal, tab, lalu terbilang (untuk lembar kerja)\n"
    "  --speak     bacakan setiap NUMBER lewat keluaran suara, kata demi kata;\n"
    "              selesai setelah kata terakhir terdengar\n"
    "  --wav FILE  tulis bacaan NUMBER sebagai satu berkas WAV (utuh atau tidak\n"
    "              sama sekali)\n"
    "  --help      tampilkan bantuan ini\n"
    "  --version   tampilkan versi\n"
    "\n"
    "Contoh:\n"
    "  $ terbilang 1234567\n"
    "  Satu Juta Dua Ratus Tiga Puluh Empat Ribu Lima Ratus Enam Puluh Tujuh\n"
    "  $ printf '1000\\n12x\\n' | terbilang --both\n"
    "  1.000\tSeribu\n"
    "  (baris kosong; pesan galat untuk baris 2 di stderr)\n"
    "\n"
    "Status keluar: 0 semua berhasil, 1 ada masukan yang salah, 2 pemakaian salah.\n";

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

// Appends the output record of one number to `out`, or nothing when `text` is
// not a digit text; returns the outcome of the check.
terbilang::DigitTextCheck AppendRecord(std::string &out, std::string_view text, Output output)
{
    const terbilang::DigitTextCheck check = terbilang::CheckDigitText(text);
    if (!check.ok()) {
        return check;
    }
    if (output != Output::Words) {
        terbilang::AppendNominal(out, text);
        if (output == Output::Nominal) {
            return check;
        }
        out.push_back('\t');
    }
    terbilang::AppendWords(out, text);
    if (!out.empty() && out.back() == ' ') {
        out.pop_back(); // a words text ends in one space; a record does not
    }
    return check;
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r';
}

// Converts stdin line by line into `out`. Returns false when a line was bad.
class LineConverter
{
public:
    LineConverter(Writer &out, Output output) : out_(out), output_(output) {}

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
        if (pendingBytes_ > 0) {
            endLine(); // a last line without its newline is still a line
        }
        out_.flush();
        return allGood_;
    }

private:
    // Longest part of a line that is kept; beyond it only whether a
    // non-blank byte follows matters, so memory stays constant.
    static constexpr std::size_t KeptBytes = 4096;

    void feed(std::string_view data)
    {
        while (!data.empty()) {
            const auto newline = data.find('\n');
            const std::string_view piece = data.substr(0, newline);
            if (pendingBytes_ == 0 && newline != std::string_view::npos &&
                piece.size() <= KeptBytes) {
                convertLine(piece, false); // the whole line is in the chunk
            } else {
                keep(piece);
                if (newline != std::string_view::npos) {
                    endLine();
                }
            }
            if (newline == std::string_view::npos) {
                return;
            }
            data.remove_prefix(newline + 1);
            out_.flushIfFull();
        }
    }

    void keep(std::string_view piece)
    {
        pendingBytes_ += piece.size();
        const std::size_t room = KeptBytes - std::min(KeptBytes, kept_.size());
        kept_.append(piece.substr(0, room));
        for (const char c : piece.substr(std::min(room, piece.size()))) {
            contentBeyondKept_ = contentBeyondKept_ || !IsBlank(c);
        }
    }

    void endLine()
    {
        convertLine(kept_, contentBeyondKept_);
        kept_.clear();
        pendingBytes_ = 0;
        contentBeyondKept_ = false;
    }

    // `truncated`: the line went on past `line` with more than blanks.
    void convertLine(std::string_view line, bool truncated)
    {
        ++lineNumber_;
        std::size_t first = 0;
        while (first < line.size() && IsBlank(line[first])) {
            ++first;
        }
        std::size_t last = line.size();
        while (!truncated && last > first && IsBlank(line[last - 1])) {
            --last;
        }
        const std::string_view text = line.substr(first, last - first);
        std::string &out = out_.buffer();
        terbilang::DigitTextCheck check;
        if (truncated) {
            check = terbilang::CheckDigitText(text);
            if (check.ok() || check.problem == terbilang::DigitTextProblem::Empty) {
                check = {terbilang::DigitTextProblem::TooManyDigits, 0, '\0'};
            }
        } else {
            check = AppendRecord(out, text, output_);
        }
        if (!check.ok()) {
            check.position += check.position != 0 ? first : 0; // count from the line's start
            out_.flush(); // keep stdout and stderr in order on a shared terminal
            PrintError("baris " + std::to_string(lineNumber_), terbilang::DescribeProblem(check));
            allGood_ = false;
        }
        out.push_back('\n');
    }

    Writer &out_;
    Output output_;
    std::string kept_;
    std::size_t pendingBytes_ = 0;
    bool contentBeyondKept_ = false;
    unsigned long long lineNumber_ = 0;
    bool allGood_ = true;
};

// The words of a digit text that passed CheckDigitText(), in reading order.
std::vector<std::string> WordsOf(std::string_view digits)
{
    std::string text;
    terbilang::AppendWords(text, digits);
    std::vector<std::string> words;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find(' ', start);
        end = end == std::string::npos ? text.size() : end;
        if (end > start) {
            words.push_back(text.substr(start, end - start));
        }
        start = end + 1;
    }
    return words;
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

// --speak: reads each number aloud, word after word; a bad number is reported
// and skipped. The first word that is not heard ends the reading with a
// message. Returns the exit status.
int Speak(int argc, char **argv, int first)
{
    bool allGood = true;
    for (int i = first; i < argc; ++i) {
        const terbilang::DigitTextCheck check = terbilang::CheckDigitText(argv[i]);
        if (!check.ok()) {
            PrintError("argumen " + std::to_string(i - first + 1),
                       terbilang::DescribeProblem(check));
            allGood = false;
            continue;
        }
        const std::vector<std::string> words = WordsOf(argv[i]);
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

// --wav: writes the reading of `number` to `file` as one WAV file, the
// recordings of its words back to back. Returns the exit status.
int WriteReading(const std::string &file, std::string_view number)
{
    const terbilang::DigitTextCheck check = terbilang::CheckDigitText(number);
    if (!check.ok()) {
        PrintError("argumen 1", terbilang::DescribeProblem(check));
        return 1;
    }
    std::string samples;
    for (const std::string &word : WordsOf(number)) {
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

} // namespace

int main(int argc, char **argv)
{
    Output output = Output::Words;
    std::string wavFile;
    int first = 1;
    for (; first < argc; ++first) {
        const std::string_view arg = argv[first];
        if (arg == "--") {
            ++first;
            break;
        }
        // "-5" is a (bad) number, not an option.
        if (arg.size() < 2 || arg[0] != '-' || (arg[1] >= '0' && arg[1] <= '9')) {
            break;
        }
        if (arg == "--nominal") {
            output = Output::Nominal;
        } else if (arg == "--both") {
            output = Output::Both;
        } else if (arg == "--speak") {
            output = Output::Speak;
        } else if (arg == "--wav") {
            if (first + 1 >= argc) {
                PrintError("--wav", "nama berkas tidak ada");
                std::fwrite(Usage.data(), 1, Usage.size(), stderr);
                return 2;
            }
            output = Output::Wav;
            wavFile = argv[++first];
        } else if (arg == "--help" || arg == "-h") {
            std::fwrite(Usage.data(), 1, Usage.size(), stdout);
            return 0;
        } else if (arg == "--version") {
            std::printf("%s (Sebutangka) %s\n", ProgramName.data(), SEBUTANGKA_VERSION);
            return 0;
        } else {
            PrintError("pilihan tidak dikenal", arg);
            std::fwrite(Usage.data(), 1, Usage.size(), stderr);
            return 2;
        }
    }

    if (output == Output::Speak || output == Output::Wav) {
        const int wanted = argc - first;
        if (wanted == 0 || (output == Output::Wav && wanted != 1)) {
            PrintError(output == Output::Speak ? "--speak" : "--wav",
                       output == Output::Speak ? "NUMBER tidak ada" : "butuh tepat satu NUMBER");
            std::fwrite(Usage.data(), 1, Usage.size(), stderr);
            return 2;
        }
        if (output == Output::Speak) {
            return Speak(argc, argv, first);
        }
        return WriteReading(wavFile, argv[first]);
    }

    Writer out(STDOUT_FILENO);
    bool allGood = true;
    if (first == argc) {
        allGood = LineConverter(out, output).run();
    } else {
        for (int i = first; i < argc; ++i) {
            const terbilang::DigitTextCheck check = AppendRecord(out.buffer(), argv[i], output);
            if (!check.ok()) {
                out.flush();
                PrintError("argumen " + std::to_string(i - first + 1),
                           terbilang::DescribeProblem(check));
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
