/*
 * Turns the text of a tuning file into a parameter set. The text is parsed once into sections; the
 * set is then read section by section through a reader that remembers the section last found.
 * Because of that memory, the order of the reads is part of the result. The curves are not in the
 * file but are computed from the words, once those have been read.
 */
#include "develop_cpu/hq/lapnr/tuning_file.h"

#include <array>
#include <iterator>
#include <new>
#include <span>
#include <string>

#include "develop_cpu/hq/lapnr/host_formulas.h"
#include "develop_cpu/hq/lapnr/param_curves.h"
#include "develop_cpu/hq/lapnr/tuning_text.h"
#include "platform/regular_file.h"

namespace pav::lapnr {
namespace {

// Indexed by level, and the number in the name is not the level: level 3 is "X04", and level 5 is
// "X16".
constexpr std::array<const char*, kNrLevels> kLevelNames = {"X00", "X01", "X02", "X04", "X08", "X16", "X32"};
// In the order of the colour enumeration, which indexes it.
constexpr std::array<const char*, kNrColors> kColorNames = {"RED", "GREEN1", "GREEN2", "BLUE"};
// Indexed by segment, so "Y2BC_GRAD12" is the gradient of segment 3.
constexpr std::array<const char*, 6> kY2bcSegmentNames = {"0", "01", "1", "12", "2", "3"};

// `current_` points into the reader's own `sections_`, so a copy of a reader would still look into
// the sections of the first. The functions below therefore take it by reference.
class TuningReader {
public:
    explicit TuningReader(std::string_view text) : sections_(ParseTuningText(text)) {}

    // An absent section leaves the current one in force.
    void SelectTuningSection(std::string_view name) {
        if (const auto found = sections_.find(name); found != sections_.end()) current_ = &found->second;
    }

    int Value(std::string_view key) const {
        // No section has been found yet, so every key reads as 0.
        if (current_ == nullptr) return 0;
        const auto found = current_->find(key);
        // A key that is missing from a section that exists is 0; it is not looked up in the
        // section before.
        return found != current_->end() ? found->second : 0;
    }

    // Reads the keys made of `stem` and the numbers from `first` on.
    void ReadNumbered(const std::string& stem, std::span<int> words, int first = 0) const {
        for (int& word : words) word = Value(stem + std::to_string(first++));
    }

private:
    TuningSections sections_;
    const TuningSection* current_ = nullptr;
};

NrCoring ReadCoring(const TuningReader& reader, const std::string& prefix) {
    NrCoring coring{};
    // The knees are numbered from 1 and the other words from 0, so `knee[0]` comes from "SWP1" but
    // `gradient[0]` from "GRAD0".
    reader.ReadNumbered(prefix + "SWP", coring.knee, 1);
    reader.ReadNumbered(prefix + "GRAD", coring.gradient);
    reader.ReadNumbered(prefix + "SFT", coring.shift);
    reader.ReadNumbered(prefix + "OFF", coring.offset);
    return coring;
}

void ReadY2bcSection(TuningReader& reader, NrY2bc& y2bc) {
    reader.SelectTuningSection("Y2BC");
    y2bc.lateFirstKnee = reader.Value("Y2BC_Y4Y8SEL");
    y2bc.secondSegmentOn = reader.Value("Y2BC_Y4Y8ON");
    y2bc.fourthSegmentOn = reader.Value("Y2BC_Y32ON");
    for (size_t segment = 0; segment < kY2bcSegmentNames.size(); ++segment) {
        const std::string name = kY2bcSegmentNames[segment];
        y2bc.gradient[segment] = reader.Value("Y2BC_GRAD" + name);
        y2bc.base[segment] = reader.Value("Y2BC_BC" + name);
    }
    y2bc.inverted = reader.Value("Y2BC_MODE");
    y2bc.offset = reader.Value("Y2BC_OFFSET");
    y2bc.master = reader.Value("Y2BC_MASTER");
}

NrPlaneRecord ReadPlanePyramidSection(TuningReader& reader, int color, int level) {
    reader.SelectTuningSection(std::string(kColorNames[color]) + "_" + kLevelNames[level] + "_PP");
    return {reader.Value("PP_BC"), reader.Value("PP_BC_SFT"), ReadCoring(reader, "PP_POS_"),
            ReadCoring(reader, "PP_NEG_")};
}

int ReadNoiseAlpha(TuningReader& reader, int level) {
    reader.SelectTuningSection("NISEIRO");
    return reader.Value(std::string(kLevelNames[level]) + "_APLHA");  // the spelling of existing files
}

int ReadMedianEnable(TuningReader& reader, int level) {
    reader.SelectTuningSection("C_MEDIAN");
    return reader.Value(std::string(kLevelNames[level]) + "_ENABLE");
}

NrCoring ReadChromaPyramidSection(TuningReader& reader, int level) {
    reader.SelectTuningSection(std::string("C_") + kLevelNames[level] + "_PP");
    return ReadCoring(reader, "PP_");
}

void ReadSimpleMixSection(TuningReader& reader, NrSimpleMix& mix) {
    reader.SelectTuningSection("SIMPLE_MIX");
    mix.mainGain = reader.Value("SMN_MAINGAIN");
    mix.setup = reader.Value("SMN_Y2BC_SETUP");
    // The file holds one less than the record: a 3 there gives the 4 of the built-in sets.
    mix.indexShift = WrappedSum(reader.Value("SMN_Y2BC_IN_SFT"), 1);
    mix.gainShift = reader.Value("SMN_Y2BC_TH_SFT");
    reader.ReadNumbered("SMN_Y2BC_GRAD", mix.gradient);
    reader.ReadNumbered("SMN_Y2BC_OFFSET", mix.offset);
}

// Only a regular file is read, so a pipe of that name is never waited for, not even one that takes the file's
// place between a look at the name and the opening. A file that changes meanwhile is read again next time.
std::optional<std::string> ReadTuningBytes(const std::filesystem::path& path) {
    RegularFile file(path);
    if (!file.Exists()) return std::nullopt;
    std::string text{std::istreambuf_iterator<char>(&file), {}};
    // Asked only after reading, since a change during the read could leave a mixture of old and
    // new bytes. The caller then does without the file for this frame.
    if (!file.Unchanged()) return std::nullopt;
    return text;
}

}  // namespace

// The order matters, since it decides which section stands in for an absent one.
LAPNR_PARAM_SET_T LoadTuningText(std::string_view text) {
    TuningReader reader(text);
    LAPNR_PARAM_SET_T set{};
    ReadY2bcSection(reader, set.y2bc);
    BuildY2bcCurve(set.y2bc);
    // Colour outside and level inside, so an absent section repeats the next finer level of its
    // own colour. Only at level 1 does it reach back to another colour: without "GREEN1_X01_PP",
    // the words come from "RED_X16_PP", if that exists.
    for (int color = 0; color < kNrColors; ++color) {
        for (int level = 1; level < kNrLevels - 1; ++level) {
            set.planes[level - 1][color] = ReadPlanePyramidSection(reader, color, level);
        }
    }
    for (int level = 0; level < kNrLevels; ++level) set.alpha[level] = ReadNoiseAlpha(reader, level);
    // A loop of its own: if it were joined with the one above, an absent "NISEIRO" would be
    // replaced by "C_MEDIAN" from level 1 on.
    for (int level = 0; level < kNrLevels; ++level) set.medianEnable[level] = ReadMedianEnable(reader, level);
    for (int level = 0; level < kNrLevels - 1; ++level) {
        set.chroma[level] = ReadChromaPyramidSection(reader, level);
    }
    ReadSimpleMixSection(reader, set.mix);
    // Needs the words that the line above has read.
    BuildSimpleMixCurve(set.mix);
    return set;
}

std::optional<LAPNR_PARAM_SET_T> LoadTuningFile(const std::filesystem::path& path) {
    try {
        if (const std::optional<std::string> text = ReadTuningBytes(path)) return LoadTuningText(*text);
        return std::nullopt;
    } catch (const std::bad_alloc&) {
        // Running out of memory, in reading or in parsing, counts as having no file, so the frame
        // can go on with a built-in set. Other exceptions pass through.
        return std::nullopt;
    }
}

}  // namespace pav::lapnr
