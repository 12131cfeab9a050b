/*
 * Checks the path from tuning text to a finished NrSet: the parser gives sections of keys and
 * numbers, and the loader puts these into words and derives two curves from them. Most cases view
 * the set as a flat array of 32-bit words, so they pin the layout as well as the values. A
 * generated file that numbers its own keys covers the layout, short texts cover the parser and the
 * curves, and the last cases pin the built-in sets.
 */
#include "develop_cpu/hq/lapnr/tuning_file.h"

#include <algorithm>
#include <bit>
#include <string>

#include <gtest/gtest.h>

#include "PavSdk.h"
#include "develop_cpu/hq/lapnr/nr_cases.h"
#include "develop_cpu/hq/lapnr/param_sets.h"
#include "develop_cpu/hq/lapnr/tuning_text.h"

namespace pav::test {
namespace {

using namespace std::string_literals;
using Words = std::vector<int32_t>;

// std::bit_cast compiles only while NrSet and NrWords have the same size, so a member added to one
// alone stops the build here.
Words WordsOf(const NrSet& set, size_t first, size_t count) {
    const auto words = std::bit_cast<NrWords>(set);
    return {words.begin() + first, words.begin() + first + count};
}

Words Entries(const int* curve, std::initializer_list<int> indices) {
    Words entries;
    for (const int index : indices) entries.push_back(curve[index]);
    return entries;
}

// The base comes from the prefix, as with %i: 010 is octal 8, and 09 stops before the 9 and leaves
// 0. Values beyond 32 bits keep their low bits, so 4294967301, which is 2^32 + 5, gives 5, but the
// 24-digit number gives 0. Since at() throws for a missing key, text without a number must still
// store the key, with 0.
TEST(TuningText, ReadsNumbersAsTheScanFormatDoes) {
    const std::pair<const char*, int32_t> cases[] = {{"12", 12},
                                                     {"+12", 12},
                                                     {"-7", -7},
                                                     {"0x10", 16},
                                                     {"-0X1f", -31},
                                                     {"010", 8},
                                                     {"09", 0},
                                                     {"\" 12\"", 12},
                                                     {"12.9 dB", 12},
                                                     {"abc", 0},
                                                     {"", 0},
                                                     {"+-3", 0},
                                                     {"0x-3", 0},
                                                     {"0xFFFFFFFF", -1},
                                                     {"-2147483648", INT32_MIN},
                                                     {"- 3", 0},
                                                     {"0b11", 0},
                                                     {"4294967301", 5},
                                                     {"999999999999999999999999", 0}};
    for (const auto& [text, value] : cases) {
        EXPECT_EQ(lapnr::ParseTuningText("[s]k="s + text + ";").at("s").at("k"), value) << text;
    }
}

TEST(TuningText, KeepsWhatItRecognises) {
    // 255 characters fill a name or value completely: what follows starts the next token, so "a=1"
    // is read as a key although no bracket closed the section name.
    const std::string longest(255, 'n');
    const std::pair<std::string, lapnr::TuningSections> cases[] = {
        {" [ s ]\r\n\ta = 1 ;\r\nb=2\r\n7=3 \t", {{"s", {{"a", 1}, {"b", 2}, {"7", 3}}}}},
        {"[s]a=1;a=2;[S]a=3;[s]A=4;", {{"s", {{"a", 2}, {"A", 4}}}, {"S", {{"a", 3}}}}},
        {"a=1;\nb = 2;\n[s]", {{"s", {}}}},
        {"[s]// a=1;\rb=2;/* c=3;\n*/d=4;/*/ e=5;", {{"s", {{"b", 2}, {"d", 4}}}}},
        {"[s]; a=1;/b=2;#c=3;d=4; e=5;_f=6", {{"s", {{"a", 1}, {"b", 2}, {"e", 5}}}}},
        {"[s t]\n[u\na b=1;c\n=2", {{"s", {}}, {"u", {{"b", 1}}}}},
        {"[s]a=\"1;b=2\"c=3;d=\"4\ne=5", {{"s", {{"a", 1}, {"c", 3}, {"d", 4}, {"e", 5}}}}},
        {"[s]a=1\0;b=2;"s, {{"s", {{"a", 1}}}}},
        {"[" + longest + "a=1;" + longest + "b=2;c=" + longest + "d=3",
         {{longest, {{"a", 1}, {"b", 2}, {"c", 0}, {"d", 3}}}}},
        {"[", {{"", {}}}},
    };
    for (const auto& [text, sections] : cases) EXPECT_EQ(lapnr::ParseTuningText(text), sections) << text;
}

// Gives every key the position of its word.
class NumberedFile {
public:
    void Section(const std::string& name) { text += "[" + name + "]\n"; }

    void Keys(const std::string& stem, std::initializer_list<const char*> ends) {
        for (const char* end : ends) text += stem + end + " = " + std::to_string(next++) + ";\n";
    }

    // Eleven words per group; a plane section holds two groups after its two own keys, 24 words in
    // all.
    void Coring(const std::string& stem) {
        Keys(stem,
             {"SWP1", "SWP2", "GRAD0", "GRAD1", "GRAD2", "SFT0", "SFT1", "SFT2", "OFF0", "OFF1", "OFF2"});
    }

    std::string text;
    int next = 0;
};

std::string EveryKeyAtItsPosition() {
    NumberedFile file;
    file.Section("Y2BC");
    file.Keys("Y2BC_", {"Y4Y8SEL", "Y4Y8ON", "Y32ON", "GRAD0", "GRAD01", "GRAD1", "GRAD12", "GRAD2", "GRAD3",
                        "BC0", "BC01", "BC1", "BC12", "BC2", "BC3", "MODE", "OFFSET", "MASTER"});
    // Words 18 to 273 are the 256 entries of the strength curve, which the loader computes, so no
    // key belongs to them. From 274 on come 5 levels x 4 planes x 24 words, which ends at 754.
    file.next = 274;
    for (const char* level : {"X01", "X02", "X04", "X08", "X16"}) {
        for (const char* plane : {"RED_", "GREEN1_", "GREEN2_", "BLUE_"}) {
            file.Section(plane + (level + "_PP"s));
            file.Keys("PP_", {"BC", "BC_SFT"});
            file.Coring("PP_POS_");
            file.Coring("PP_NEG_");
        }
    }
    for (const auto& [section, key] : {std::pair("NISEIRO", "_APLHA"), std::pair("C_MEDIAN", "_ENABLE")}) {
        file.Section(section);
        for (const char* level : {"X00", "X01", "X02", "X04", "X08", "X16", "X32"}) file.Keys(level, {key});
    }
    for (const char* level : {"X00", "X01", "X02", "X04", "X08", "X16"}) {
        file.Section("C_"s + level + "_PP");
        file.Coring("PP_");
    }
    file.Section("SIMPLE_MIX");
    file.Keys("SMN_", {"MAINGAIN"});
    file.Keys("SMN_Y2BC_", {"SETUP", "IN_SFT", "TH_SFT", "GRAD0", "GRAD1", "GRAD2", "GRAD3", "GRAD4",
                            "OFFSET0", "OFFSET1", "OFFSET2", "OFFSET3", "OFFSET4"});
    return file.text;
}

TEST(TuningFile, PutsEveryKeyIntoItsWord) {
    const Words words = WordsOf(lapnr::LoadTuningText(EveryKeyAtItsPosition()), 0, 848);
    // The step from 17 to 274 jumps over the computed curve. Word 836 is the index shift, stored
    // as one more than its key SMN_Y2BC_IN_SFT; word 848 is where the computed mix curve starts.
    for (int i = 0; i < 848; i = i == 17 ? 274 : i + 1) EXPECT_EQ(words[i], i == 836 ? i + 1 : i);
}

TEST(TuningFile, WithoutKeysIsAllZeroButForTheIndexShift) {
    Words expected(1872);
    // A missing key counts as 0, and the index shift is stored as its key plus one.
    expected[836] = 1;
    EXPECT_EQ(WordsOf(lapnr::LoadTuningText("// nothing\n[OTHER] Y2BC_BC0=5;"), 0, 1872), expected);
}

TEST(TuningFile, TakesTheKeysOfAnAbsentSectionFromTheOneReadBefore) {
    const NrSet set = lapnr::LoadTuningText("[BLUE_X02_PP] PP_BC=2; X04_APLHA=3;\n[RED_X08_PP] PP_BC=1;");
    // Sections are read plane by plane, though the words lie level by level, so i counts in
    // reading order. RED_X08 is number 3 and BLUE_X02 number 16: numbers 0 to 2 find nothing, 3 to
    // 15 repeat the 1, and 16 to 19 repeat the 2. The order of the sections in the text plays no
    // part.
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(set.planes[i % 5][i / 5].deadZone, (i >= 3 ? 1 : 0) + (i >= 16 ? 1 : 0)) << i;
    }
    // The absent NISEIRO section also falls back to the last one read, and so finds X04_APLHA
    // among the blue keys.
    EXPECT_EQ(set.alpha[3], 3);
}

TEST(TuningFile, BuildsTheStrengthCurveFromTheSegmentsThatAreOn) {
    const auto curveWith = [](const std::string& switches) {
        const NrSet set = lapnr::LoadTuningText(
            "[Y2BC] Y2BC_GRAD0=8; Y2BC_GRAD01=16; Y2BC_GRAD1=-17; Y2BC_GRAD12=32; Y2BC_GRAD2=48; "
            "Y2BC_GRAD3=16;"
            "Y2BC_BC0=1; Y2BC_BC01=20; Y2BC_BC1=30; Y2BC_BC12=40; Y2BC_BC2=50; Y2BC_BC3=60;" +
            switches);
        return Entries(set.y2bc.curve, {3, 4, 8, 15, 17, 32, 63, 65, 127, 128, 255});
    };
    // With the switches off, the first segment runs up to entry 15 and the second from 16 to 63.
    // Products are shifted down, which rounds towards minus infinity: entry 17 is 30 + (-17 >> 4)
    // = 28. Entry 127 would be 50 + 63 * 48 / 16 = 239 and is limited to 127, while negative
    // entries such as -20 stay.
    EXPECT_EQ(curveWith(""), Words({4, 5, 9, 16, 28, 13, -20, 53, 127, 60, 123}));
    // Y4Y8ON starts an extra segment at entry 4 with value 20, and Y32ON one at entry 32 with
    // value 40.
    EXPECT_EQ(curveWith("Y2BC_Y4Y8ON=1; Y2BC_Y32ON=1;"),
              Words({4, 20, 28, 42, 28, 40, 102, 53, 127, 60, 123}));
    // Y4Y8SEL moves the extra segment's start from entry 4 to entry 8. Mode 1 turns the curve
    // round as offset + 127 - value, so entry 3 becomes 1000 + 127 - 4 = 1123.
    EXPECT_EQ(curveWith("Y2BC_Y4Y8ON=1; Y2BC_Y4Y8SEL=1; Y2BC_MODE=1; Y2BC_OFFSET=1000;"),
              Words({1123, 1122, 1107, 1093, 1099, 1114, 1147, 1074, 1000, 1067, 1004}));
}

TEST(TuningFile, LimitsTheMixCurveBeforeItsGain) {
    const NrSet set = lapnr::LoadTuningText(
        "[SIMPLE_MIX] SMN_MAINGAIN=8; SMN_Y2BC_TH_SFT=42; SMN_Y2BC_GRAD0=-17; SMN_Y2BC_OFFSET0=10;"
        "SMN_Y2BC_GRAD1=64; SMN_Y2BC_OFFSET1=2000; SMN_Y2BC_GRAD2=32; SMN_Y2BC_GRAD3=64; "
        "SMN_Y2BC_GRAD4=192;");
    // The gain doubles here. Entry 63 falls below zero and is held at 0; entry 127 reaches 2000 +
    // 63 * 64 / 32 = 2126, is held at 2047 and then becomes 4094. A limit after the gain would
    // give other numbers.
    EXPECT_EQ(Entries(set.mix.curve, {1, 63, 65, 127, 255, 511, 1023}),
              Words({18, 0, 4004, 4094, 254, 1020, 3066}));
}

// UndefinedBehaviorSanitizer is the judge of the two curves.
TEST(TuningFile, TakesExtremeValuesForEveryKey) {
    for (const int32_t extreme : {INT32_MIN, INT32_MAX, -1}) {
        std::string text = EveryKeyAtItsPosition();
        for (size_t at = 0; (at = text.find('=', at)) != std::string::npos;) {
            // The extreme value goes directly after the equals sign, before the space and the old
            // number, where the scan stops. The increment also moves the search past this sign,
            // without which the loop would find it for ever.
            text.insert(++at, std::to_string(extreme));
        }
        // The sum is formed in 64 bits and then cut to 32, so INT32_MAX is expected to wrap to
        // INT32_MIN without signed overflow in the test itself.
        EXPECT_EQ(lapnr::LoadTuningText(text).mix.indexShift, static_cast<int32_t>(int64_t{extreme} + 1));
    }
}

TEST(BuiltInParamSets, ShareMostOfTheirWords) {
    const NrSet set = lapnr::BuiltInParamSet(kPavNrMode_Set0);
    EXPECT_EQ(WordsOf(set, 0, 18), Words({0, 0, 1, 16, 18, 29, 9, 7, 8, 8, 30, 40, 69, 87, 115, 0, 0, 45}));
    // Entry 32 is 69 because this set turns on Y32ON; going on from 40 with gradient 29 would give
    // 40 + (16 * 29 >> 4) = 69 as well, but from there the gradient is 9, so entry 33 stays at 69.
    EXPECT_EQ(Entries(set.y2bc.curve, {0, 1, 15, 16, 17, 18, 32, 33, 34}),
              Words({8, 10, 38, 40, 41, 43, 69, 69, 70}));
    EXPECT_EQ(WordsOf(set, 274 + 96, 13), Words({0, 0, 72, 144, 12, 20, 16, 4, 4, 4, 0, 54, 144}));
    EXPECT_EQ(WordsOf(set, 274 + 192, 13), Words({0, 0, 64, 128, 16, 16, 16, 4, 4, 4, 0, 64, 128}));
    // The two ranges overlap by one level of 96 words, so equality means that levels X04, X08 and
    // X16 are all alike.
    EXPECT_EQ(WordsOf(set, 274 + 192, 192), WordsOf(set, 274 + 288, 192));
    EXPECT_EQ(WordsOf(set, 754, 25), Words({32, 32, 32,  32, 16, 16, 16, 1, 1, 1, 1,  1,  1,
                                            1,  64, 128, 12, 20, 16, 4,  4, 4, 0, 48, 128}));
    EXPECT_EQ(WordsOf(set, 835, 16),
              Words({0, 4, 5, 85, 21, -41, 3, 12, 50, 390, 432, 268, 292, 1425, 1568, 1710}));
}

TEST(BuiltInParamSets, GrowStrongerWithTheMode) {
    const Words medium = {32, 64, 15, 17, 16, 4, 4, 4, 0, 30, 64};
    const Words weak = {1024, 2048, 16, 16, 16, 4, 4, 4, 0, 1024, 2048};
    const struct {
        uint32_t nrMode;
        int gradient0, gradient1, offset1, mediumLevels, mixGain;
    } cases[] = {{2, 12, 20, 384, 0, 3650},
                 {3, 10, 22, 320, 1, 2200},
                 {4, 8, 24, 256, 2, 2000},
                 {0, 12, 20, 384, 0, 3650},
                 {5, 12, 20, 384, 0, 3650}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nrMode);
        const NrSet set = lapnr::BuiltInParamSet(c.nrMode);
        for (int half = 0; half < 8; ++half) {
            // 276 skips the two keys before the first coring group of level X01; the eight halves
            // are the positive and negative groups of its four planes.
            EXPECT_EQ(WordsOf(set, 276 + 24 * (half / 2) + 11 * (half % 2), 11),
                      Words({512, 1024, c.gradient0, c.gradient1, 16, 4, 4, 4, 0, c.offset1, 1024}));
        }
        for (int level = 1; level <= 5; ++level) {
            // Level 0, the C_X00_PP group at word 768, is left out; the first mediumLevels levels
            // after it are medium and the rest weak.
            EXPECT_EQ(WordsOf(set, 768 + 11 * level, 11), level <= c.mediumLevels ? medium : weak);
        }
        EXPECT_EQ(set.mix.mainGain, c.mixGain);
    }
}

}  // namespace
}  // namespace pav::test
