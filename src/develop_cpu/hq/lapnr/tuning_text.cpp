/*
 * Parses the text of a tuning file into sections of integer keys, forgiving whatever it does not
 * understand. A scanner holds the rest of the text and only moves forwards; the main loop looks at
 * the next character and hands over to the parser for a comment, a section or a key. Names are
 * copied and values converted, so the result does not refer to the text.
 */
#include "develop_cpu/hq/lapnr/tuning_text.h"

#include <algorithm>
#include <charconv>

namespace pav::lapnr {
namespace {

// A longer name or value is cut, and parsing goes on at the cut.
constexpr size_t kLongestText = 255;

bool IsVisible(char c) {
    // Without the cast, bytes from 0x80 up would be negative where `char` is signed, and would
    // count as blanks.
    return static_cast<unsigned char>(c) > ' ';
}

bool IsLetterOrDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

class Scanner {
public:
    explicit Scanner(std::string_view text) : rest_(text) {}

    std::string_view Rest() const { return rest_; }

    bool Accept(std::string_view token) {
        if (!rest_.starts_with(token)) return false;
        rest_.remove_prefix(token.size());
        return true;
    }

    template <class Predicate>
    std::string_view TakeWhile(Predicate belongs, size_t most = std::string_view::npos) {
        const std::string_view window = rest_.substr(0, most);
        const std::string_view taken(window.begin(), std::ranges::find_if_not(window, belongs));
        rest_.remove_prefix(taken.size());
        return taken;
    }

    void SkipBlanks() {
        // The line feed stays, because it ends a value and separates a name from an "=" on the
        // next line.
        TakeWhile([](char c) { return !IsVisible(c) && c != '\n'; });
    }

    void SkipPast(std::string_view token) {
        // When the token is missing, the rest of the text is dropped, as after a comment that is
        // never closed.
        rest_.remove_prefix(std::min(rest_.find(token), rest_.size()));
        Accept(token);
    }

private:
    std::string_view rest_;
};

// Reads a number as the scan format "%i" does, and keeps its low 32 bits.
int32_t ScanInteger(std::string_view text) {
    Scanner scanner(text);
    scanner.TakeWhile([](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); });
    const bool negative = !scanner.Accept("+") && scanner.Accept("-");
    // "10" is 10, "010" is 8 and "0x10" is 16.
    int base = scanner.Rest().starts_with('0') ? 8 : 10;
    if (scanner.Accept("0x") || scanner.Accept("0X")) base = 16;

    const std::string_view digits = scanner.Rest();
    uint64_t magnitude = 0;
    // Stops at the first character that is not a digit, so "5 // note" is 5. Without digits, or
    // beyond 64 bits, the magnitude stays 0.
    std::from_chars(digits.data(), digits.data() + digits.size(), magnitude, base);
    return static_cast<int32_t>(negative ? 0 - magnitude : magnitude);
}

TuningSection& ParseTuningSection(Scanner& scanner, TuningSections& sections) {
    scanner.SkipBlanks();
    const std::string_view name =
        scanner.TakeWhile([](char c) { return IsVisible(c) && c != ']'; }, kLongestText);
    scanner.SkipBlanks();
    scanner.Accept("]");
    // A section that appears twice is one section, and its later keys replace equal earlier ones.
    // The caller keeps the reference while more sections are added, so the container must not move
    // its elements.
    return sections[std::string(name)];
}

void ParseTuningKey(Scanner& scanner, TuningSection* section) {
    const std::string_view name =
        scanner.TakeWhile([](char c) { return IsVisible(c) && c != '='; }, kLongestText);
    // Keys before the first section are dropped, but the name has been consumed, so that parsing
    // moves on.
    if (section == nullptr) return;
    scanner.SkipBlanks();
    if (!scanner.Accept("=")) return;

    scanner.SkipBlanks();
    // A quoted value may contain semicolons, but neither kind goes beyond its line.
    const std::string_view end = scanner.Accept("\"") ? "\"" : ";";
    const std::string_view value =
        scanner.TakeWhile([&](char c) { return c != '\n' && c != end.front(); }, kLongestText);
    scanner.Accept(end);
    (*section)[std::string(name)] = ScanInteger(value);
}

// A line feed, a semicolon or a lone slash is stepped over; anything else goes with the rest of its word.
void SkipSeparatorOrWord(Scanner& scanner) {
    if (scanner.Accept("\n") || scanner.Accept(";") || scanner.Accept("/")) return;
    // So "#KEY=1" is dropped whole, while "/KEY=1" still sets KEY.
    scanner.TakeWhile(IsVisible);
}

}  // namespace

TuningSections ParseTuningText(std::string_view text) {
    TuningSections sections;
    TuningSection* current = nullptr;
    Scanner scanner(text.substr(0, text.find('\0')));
    // Every branch consumes at least one character, which is what ends the loop.
    for (scanner.SkipBlanks(); !scanner.Rest().empty(); scanner.SkipBlanks()) {
        if (scanner.Accept("//")) {
            scanner.TakeWhile([](char c) { return c != '\n' && c != '\r'; });
        } else if (scanner.Accept("/*")) {
            scanner.SkipPast("*/");
        } else if (scanner.Accept("[")) {
            current = &ParseTuningSection(scanner, sections);
        } else if (IsLetterOrDigit(scanner.Rest().front())) {
            ParseTuningKey(scanner, current);
        } else {
            SkipSeparatorOrWord(scanner);
        }
    }
    return sections;
}

}  // namespace pav::lapnr
