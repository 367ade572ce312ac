/*
 * These tests check the ini-style settings reader and writer against a real file in a fresh
 * ScratchFolder. That folder is made the working directory, so every relative name, such as File,
 * lands inside it and is removed with it. The read tests turn on the platform's debug-log
 * recording and compare every recorded line. A miss logs exactly one line per read call and a hit
 * logs none. The write tests compare the whole file byte for byte and also check which keys were
 * reported as appended. Each test that switches recording on switches it off again at its end.
 */
#include "app/settings_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "app/scratch_folder.h"
#include "platform/platform.h"

namespace {

using namespace std::string_literals;

const std::string File = "Pimsy&Narla.ini";
// The logged line is this exact text with the key appended, so any change to the wording in the
// reader breaks the comparison.
const std::string IntMissLine =
    "Returning NULL value from 'ReadSettingInt'-function, while searching for: ";
const std::string StringMissLine =
    "Returning zero value from 'ReadSettingInt'-function, while searching for: ";

// The instantiation below uses name as the test-name suffix, so it must stay a valid gtest name
// made of letters, digits and underscores.
struct ReadCase {
    std::string name;
    std::string contents;
    std::string key;
    bool found;
    std::string text;  // what ReadSettingString gives
    int number;        // what ReadSettingInt gives
};

class SettingsRead : public ::testing::TestWithParam<ReadCase> {};

TEST_P(SettingsRead, FindsTheFirstEntryAndConvertsIt) {
    const ReadCase& c = GetParam();
    // The folder must exist before WriteBytes, because File is relative to the working directory
    // that the folder sets.
    ScratchFolder folder;
    WriteBytes(File, c.contents);
    plat::RecordDebugLog(true);
    EXPECT_EQ(ReadSettingString(File, c.key), c.text);
    EXPECT_EQ(ReadSettingInt(File, c.key), c.number);
    std::vector<std::string> expectedLog;
    // The expected order follows the call order above: the string read logs first, then the
    // integer read.
    if (!c.found) expectedLog = {StringMissLine + c.key, IntMissLine + c.key};
    EXPECT_EQ(plat::RecordedDebugLog(), expectedLog);
    plat::RecordDebugLog(false);
}

// Worked cases: "800px" converts to 800 because conversion stops at the first non-digit, and
// "B=1\r2\r\n" reads as "12" because each CR is dropped wherever it appears. The s suffix keeps
// the embedded zero byte inside the std::string. "Name=Bob Name=Ann" gives "Bob Ann" because every
// "Name=" in the line is removed. "%1012" stops at the 2, so binary 101 gives 5. 4294967297 is
// 2^32 + 1, which wraps to 1.
INSTANTIATE_TEST_SUITE_P(
    Lines, SettingsRead,
    ::testing::Values(
        ReadCase{"Plain", "Music=1\r\n", "Music", true, "1", 1},
        ReadCase{"BlanksAroundEqualsAreNoEntry", "Music = 1\r\n", "Music", false, "", 0},
        ReadCase{"DigitsUpToTheFirstOther", "Graphics Width=800px\r\n", "Graphics Width", true,
                 "800px", 800},
        ReadCase{"EmptyValue", "Graphics Width=\r\n", "Graphics Width", true, "", 0},
        ReadCase{"NegativeWithoutLineEnd", "Fullscreen=-1", "Fullscreen", true, "-1", -1},
        ReadCase{"KeyIsCaseSensitive", "music=1\r\n", "Music", false, "", 0},
        ReadCase{"ShorterLineNeverMatches", "Graphics\r\n", "Graphics Width", false, "", 0},
        ReadCase{"FirstEntryWins", "Music=0\r\nMusic=1\r\n", "Music", true, "0", 0},
        ReadCase{"KeyThatPrefixesAnother", "LevHiscore10=500\r\nLevHiscore1=70\r\n", "LevHiscore1",
                 true, "70", 70},
        ReadCase{"LfOnlyLineEnds", "A=1\nB=2\n", "B", true, "2", 2},
        ReadCase{"CrDroppedWherever", "B=1\r2\r\n", "B", true, "12", 12},
        ReadCase{"ZeroByteEndsALine", "Name=Ann\0B=5\r\n"s, "B", true, "5", 5},
        ReadCase{"ZeroByteEndsTheValue", "Name=Ann\0Lee\r\n"s, "Name", true, "Ann", 0},
        ReadCase{"EveryRepeatOfThePrefixGoes", "Name=Bob Name=Ann", "Name", true, "Bob Ann", 0},
        ReadCase{"LeadingBlanksAndPlus", "N=  +42", "N", true, "  +42", 42},
        ReadCase{"Hexadecimal", "N=$1F", "N", true, "$1F", 31},
        ReadCase{"NegativeHexadecimal", "N=-$10", "N", true, "-$10", -16},
        ReadCase{"Binary", "N=%1012", "N", true, "%1012", 5},
        ReadCase{"NoDigits", "N=abc", "N", true, "abc", 0},
        ReadCase{"TooManyDigitsWrapLike32Bits", "N=4294967297", "N", true, "4294967297", 1}),
    [](const auto& info) { return info.param.name; });

// Each failed read logs the open failure first and then its own miss line, so two reads give four
// lines. Reading never creates the file.
TEST(SettingsRead, MissingFileReadsAsNothingAndSaysSo) {
    ScratchFolder folder;
    plat::RecordDebugLog(true);
    EXPECT_EQ(ReadSettingInt("none.ini", "Music"), 0);
    EXPECT_EQ(ReadSettingString("none.ini", "Name"), "");
    const std::vector<std::string> expected{
        "Failed to open requested ini-file from: none.ini", IntMissLine + "Music",
        "Failed to open requested ini-file from: none.ini", StringMissLine + "Name"};
    EXPECT_EQ(plat::RecordedDebugLog(), expected);
    plat::RecordDebugLog(false);
    EXPECT_FALSE(std::filesystem::exists("none.ini"));
}

struct WriteCase {
    std::string name;
    std::string before;
    SettingEntries entries;
    std::string after;
    // An entry whose key is already a line is replaced and not reported. Only appended keys log a
    // line, in entry order.
    std::vector<std::string> added;  // keys reported as appended
};

class SettingsWrite : public ::testing::TestWithParam<WriteCase> {};

TEST_P(SettingsWrite, RewritesTheWholeFileWithCrLf) {
    const WriteCase& c = GetParam();
    ScratchFolder folder;
    WriteBytes(File, c.before);
    plat::RecordDebugLog(true);
    EXPECT_TRUE(WriteSettings(File, c.entries));
    EXPECT_EQ(ReadBytes(File), c.after);
    std::vector<std::string> expectedLog;
    for (const auto& key : c.added) {
        expectedLog.push_back("Requested data wasnt founded, so its added: " + key);
    }
    EXPECT_EQ(plat::RecordedDebugLog(), expectedLog);
    plat::RecordDebugLog(false);
}

// A line matches only when it starts with the key directly followed by '='. So "Music = 1" is
// carried along unchanged and Music is appended. "LevHiscore10=" does not match the key
// LevHiscore1.
INSTANTIATE_TEST_SUITE_P(
    Lines, SettingsWrite,
    ::testing::Values(
        WriteCase{"AppendsAMissingKeyAtTheEnd", "A=1\r\n", {{"B", "2"}}, "A=1\r\nB=2\r\n", {"B"}},
        WriteCase{
            "ReplacesInPlace", "A=1\r\nB=2\r\nC=3\r\n", {{"B", "9"}}, "A=1\r\nB=9\r\nC=3\r\n", {}},
        WriteCase{"RewritesEveryDuplicate",
                  "K=1\r\nx\r\nK=2\r\n",
                  {{"K", "5"}},
                  "K=5\r\nx\r\nK=5\r\n",
                  {}},
        WriteCase{"EmptyFileGetsOneLine", "", {{"K", "v"}}, "K=v\r\n", {"K"}},
        WriteCase{"LfOnlyBecomesCrLf", "A=1\nB=2\n", {{"A", "3"}}, "A=3\r\nB=2\r\n", {}},
        WriteCase{"KeyThatPrefixesAnotherIsAppended",
                  "LevHiscore10=5\r\n",
                  {{"LevHiscore1", "7"}},
                  "LevHiscore10=5\r\nLevHiscore1=7\r\n",
                  {"LevHiscore1"}},
        WriteCase{"OtherLinesCarriedAlong",
                  "; comment\r\n\r\nMusic = 1\r\n",
                  {{"Music", "0"}},
                  "; comment\r\n\r\nMusic = 1\r\nMusic=0\r\n",
                  {"Music"}},
        WriteCase{"SeveralKeysInOneWrite",
                  "OnUse=1\r\nName=ANN\r\nOnLevel=3\r\nLevelHash=x\r\n",
                  {{"OnLevel", "4"}, {"LevelHash", "y"}, {"LevHiscore3", "90"}},
                  "OnUse=1\r\nName=ANN\r\nOnLevel=4\r\nLevelHash=y\r\nLevHiscore3=90\r\n",
                  {"LevHiscore3"}}),
    [](const auto& info) { return info.param.name; });

// The B line appended by the first write is found and replaced in place by the third write, so it
// is never appended a second time.
TEST(SettingsWrite, ReplacingTwiceKeepsTheAppendedLineInPlace) {
    ScratchFolder folder;
    WriteBytes(File, "A=1\r\n");
    WriteSetting(File, "B", "2");
    WriteSetting(File, "A", "0");
    WriteSetting(File, "B", "3");
    EXPECT_EQ(ReadBytes(File), "A=0\r\nB=3\r\n");
}

// 400 lines check that the writer keeps every line of a long file, and the last entry stays
// readable afterwards.
TEST(SettingsWrite, KeepsEveryLineOfALongFile) {
    ScratchFolder folder;
    std::string contents;
    for (int i = 0; i < 400; ++i) contents += "LevHiscore" + std::to_string(i) + "=1\r\n";
    WriteBytes(File, contents);
    EXPECT_TRUE(WriteSetting(File, "OnLevel", "7"));
    EXPECT_EQ(ReadBytes(File), contents + "OnLevel=7\r\n");
    EXPECT_EQ(ReadSettingInt(File, "LevHiscore399"), 1);
}

TEST(SettingsWrite, MissingFileIsCreatedWithTheOneEntry) {
    ScratchFolder folder;
    EXPECT_TRUE(WriteSetting("Slot0.dat", "OnUse", "0"));
    EXPECT_EQ(ReadBytes("Slot0.dat"), "OnUse=0\r\n");
}

// The writer goes through File + ".tmp". A directory at that path makes the write fail, and the
// old file must stay byte for byte the same.
TEST(SettingsWrite, OldFileSurvivesAFailedWrite) {
    ScratchFolder folder;
    const std::string old = "Music=1\r\nSounds=1\r\n";
    WriteBytes(File, old);
    // Something in the way of the temporary file beside the settings file.
    std::filesystem::create_directory(File + ".tmp");
    plat::RecordDebugLog(true);
    EXPECT_FALSE(WriteSetting(File, "Music", "0"));
    EXPECT_EQ(plat::RecordedDebugLog().back(), "Failed to write ini-file: " + File);
    plat::RecordDebugLog(false);
    EXPECT_EQ(ReadBytes(File), old);
    // The obstacle is removed here, so the second half fails only because of the folder's
    // permissions.
    std::filesystem::remove(File + ".tmp");

    // A folder that cannot be written to (root may write anywhere, so only then).
    if (geteuid() != 0) {
        // ScratchFolder's destructor adds owner permissions back before removing the folder, so
        // the folder can still be deleted after it is made read-only here.
        std::filesystem::permissions(
            folder.Path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
        EXPECT_FALSE(WriteSetting(File, "Music", "0"));
        EXPECT_EQ(ReadBytes(File), old);
    }
}

}  // namespace
