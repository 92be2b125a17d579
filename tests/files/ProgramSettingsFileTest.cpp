/*
 * Tests the program settings file TessaroIP.set, which SettingsFiles writes as six numbered lines
 * of the form "N key ->value" ending in CR LF, and reads back by line number alone. The fixture
 * keeps one ProgramSettings: Write saves it and Read replaces it with what ReadProgramSettings
 * returns, given the current settings. Each read starts from Earlier's nines, so a field left
 * untouched by the file shows up plainly. The cases cover the exact bytes, round trips, a missing
 * file, lenient parsing of odd lines, numbers beyond 16 bits, line breaks inside SetPath and a
 * failed save.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FilesTestSupport.h"
#include "core/ProgramSettings.h"
#include "files/SettingsFiles.h"

namespace tessaro {
namespace {

namespace fs = std::filesystem;
using testing::FolderNames;
using testing::ReadBytes;
using testing::TestFolder;
using testing::WriteBytes;

ProgramSettings Settings(int16_t compoort, int16_t logfile, std::string setPath, int16_t unitType,
                         int16_t language, int16_t caseValue) {
  ProgramSettings settings;
  settings.PortIndex = compoort;
  settings.Logfile = logfile;
  settings.SetPath = std::move(setPath);
  settings.UnitType = unitType;
  settings.Language = language;
  settings.Case = caseValue;
  return settings;
}

// Compares all six fields; context names the table row in any failure message.
void ExpectSettings(const ProgramSettings& actual, const ProgramSettings& expected,
                    const std::string& context) {
  EXPECT_EQ(actual.PortIndex, expected.PortIndex) << context;
  EXPECT_EQ(actual.Logfile, expected.Logfile) << context;
  EXPECT_EQ(actual.SetPath, expected.SetPath) << context;
  EXPECT_EQ(actual.UnitType, expected.UnitType) << context;
  EXPECT_EQ(actual.Language, expected.Language) << context;
  EXPECT_EQ(actual.Case, expected.Case) << context;
}

class ProgramSettingsFile : public ::testing::Test {
 protected:
  // Settings from before the read, so that a read visibly replaces them.
  static ProgramSettings Earlier() { return Settings(9, 9, "earlier", 9, 9, 9); }

  // The file name is fixed; only the folder given to SettingsFiles varies.
  fs::path FilePath() const { return folder.Path() / "TessaroIP.set"; }

  // Saves `settings`; reads replace them, as the program's own copy is.
  void Write() { ASSERT_FALSE(files.WriteProgramSettings(settings)); }
  // ReadProgramSettings gets the current settings; they show through only where a number does not
  // fit in 16 bits.
  void Read() { settings = files.ReadProgramSettings(settings); }

  // Declared before files, so the folder exists when files is built from its path.
  TestFolder folder;
  ProgramSettings settings = Earlier();
  SettingsFiles files{folder.Path()};
};

TEST_F(ProgramSettingsFile, WritesSixExactLines) {
  // COM3, logging on, German, guide switched off.
  settings = Settings(2, 2, "C:\\Tessaro\\Mijn instellingen", 3, 2, 1);
  Write();
  EXPECT_EQ(files.ProgramSettingsPath(), FilePath());
  // Each line is the index, a run of blanks, the key, " ->", the value and CR LF; the blank counts
  // differ per line and are part of the format.
  EXPECT_EQ(ReadBytes(FilePath()),
            "0        Compoort ->2\r\n"
            "1      Logfile ->2\r\n"
            "2       SetPath ->C:\\Tessaro\\Mijn instellingen\r\n"
            "3       UnitType ->3\r\n"
            "4       Taal ->2\r\n"
            "5       Case ->1\r\n");
}

TEST_F(ProgramSettingsFile, RoundTrip) {
  const std::vector<std::pair<const char*, ProgramSettings>> rows = {
      {"blanks in SetPath", Settings(0, 2, "D:\\Gegevens\\Tessaro instellingen", 3, 1, 0)},
      {"Windows-1252 bytes in SetPath", Settings(4, 2, "D:\\Caf\xe9 \x80\\\xc4rger\xdf", 3, 3, 1)},
      {"arrow, comma and outer blanks", Settings(1, 0, "  E:\\a->b, c  ", 3, 0, 0)},
      {"empty SetPath", Settings(29, 2, "", 3, 2, 0)},
      {"negative and extreme numbers", Settings(-1, -32768, "x", 32767, -5, -1)},
  };
  for (const auto& [name, written] : rows) {
    settings = written;
    Write();
    // Reset before each read, so every checked value must come from the file.
    settings = Earlier();
    Read();
    // The path bytes pass through unchanged, Windows-1252 bytes included; the later "->" inside
    // the path is not taken as the separator, and the 16-bit limits survive the trip.
    ExpectSettings(settings, written, name);
  }
}

TEST_F(ProgramSettingsFile, MissingFileGivesZerosAndEmptyPath) {
  Read();
  // A missing file gives zeros and an empty path, not the nines of the earlier settings, and no
  // file is created.
  ExpectSettings(settings, Settings(0, 0, "", 0, 0, 0), "missing file");
  EXPECT_TRUE(FolderNames(folder.Path()).empty()) << "reading creates nothing";
}

TEST_F(ProgramSettingsFile, ReadsByLineNumberAlone) {
  struct Row {
    const char* name;
    std::string bytes;
    ProgramSettings expected;
  };
  // Key text is ignored; lines may come in any order and end with LF or CR alone. Halves round to
  // the even neighbour (2.5 to 2, 3.5 to 4, -0.5 to 0), a line without an arrow leaves its field
  // at zero, leading digits count ("2abc" gives 2, "abc" gives 0), a line numbered -1 ends the
  // read, and a later line for the same number wins.
  const std::vector<Row> rows = {
      {"Taal 7 is kept as read", "4       Taal ->7\r\n", Settings(0, 0, "", 0, 7, 0)},
      {"other order and other keys", "5 Foo ->1\r\n2 Pad ->D:\\x y\r\n0 Poort ->4\r\n",
       Settings(4, 0, "D:\\x y", 0, 0, 1)},
      {"empty SetPath", "2       SetPath ->\r\n3       UnitType ->3\r\n",
       Settings(0, 0, "", 3, 0, 0)},
      {"LF only", "0 ->1\n2 ->p\n4 ->2\n", Settings(1, 0, "p", 0, 2, 0)},
      {"CR only", "0 ->1\r2 ->p\r4 ->2\r", Settings(1, 0, "p", 0, 2, 0)},
      {"line without arrow repeats nothing", "0        Compoort ->3\r\n1      Logfile 2\r\n",
       Settings(3, 0, "", 0, 0, 0)},
      {"halves go to the even neighbour", "0 ->2.5\r\n1 ->3.5\r\n5 ->-0.5\r\n",
       Settings(2, 4, "", 0, 0, 0)},
      {"blanks and letters", "3 -> 5\r\n4 ->2abc\r\n5 ->abc\r\n", Settings(0, 0, "", 5, 2, 0)},
      {"lines after -1 are not read", "0 ->1\r\n-1 ->x\r\n4 ->2\r\n", Settings(1, 0, "", 0, 0, 0)},
      {"later line wins", "4 ->1\r\n4 ->3\r\n", Settings(0, 0, "", 0, 3, 0)},
  };
  for (const Row& row : rows) {
    // Every row overwrites the same file, so no row sees another's lines.
    WriteBytes(FilePath(), row.bytes);
    settings = Earlier();
    Read();
    ExpectSettings(settings, row.expected, row.name);
  }
}

// A number beyond 16 bits cannot be taken: that one setting keeps its value
// from before the read, the other lines still count.
TEST_F(ProgramSettingsFile, NumberBeyond16BitsLeavesThatSettingAlone) {
  struct Row {
    int line;
    const char* bad;
    // Pointer to the one field that must keep its earlier value of 9.
    int16_t ProgramSettings::*setting;
  };
  const std::vector<Row> rows = {
      {0, "40000", &ProgramSettings::PortIndex}, {1, "-32769", &ProgramSettings::Logfile},
      {3, "99999999", &ProgramSettings::UnitType}, {4, "32767.5", &ProgramSettings::Language},
      {5, "40000", &ProgramSettings::Case},
  };
  for (const Row& row : rows) {
    // Index 2 is SetPath, a text, and is never replaced by a bad number.
    std::vector<std::string> values = {"1", "2", "pad", "3", "4", "5"};
    values[row.line] = row.bad;
    std::string bytes;
    for (int line = 0; line < 6; ++line) bytes += std::to_string(line) + " ->" + values[line] + "\r\n";
    WriteBytes(FilePath(), bytes);

    settings = Earlier();
    Read();

    ProgramSettings expected = Settings(1, 2, "pad", 3, 4, 5);
    // "32767.5" fails as well: rounding to the even neighbour gives 32768, one past the 16-bit
    // limit.
    expected.*row.setting = 9;
    ExpectSettings(settings, expected, "line " + std::to_string(row.line) + " holds " + row.bad);
  }
}

// A line break inside SetPath must not split its record, or the rest of the
// path could be read as another setting.
TEST_F(ProgramSettingsFile, LineBreaksInSetPathBecomeBlanks) {
  settings = Settings(0, 2, "C:\\a\r\nb\n4       Taal ->3\rc", 3, 1, 0);
  Write();
  EXPECT_EQ(ReadBytes(FilePath()),
            "0        Compoort ->0\r\n"
            "1      Logfile ->2\r\n"
            "2       SetPath ->C:\\a b 4       Taal ->3 c\r\n"
            "3       UnitType ->3\r\n"
            "4       Taal ->1\r\n"
            "5       Case ->0\r\n");

  settings = Earlier();
  Read();
  ExpectSettings(settings, Settings(0, 2, "C:\\a b 4       Taal ->3 c", 3, 1, 0), "read back");
}

// The error is in the language just saved; the settings in memory stay as
// they are, for the rest of the run.
TEST_F(ProgramSettingsFile, FailedSaveSaysSoAndKeepsSettings) {
  const fs::path missing = folder.Path() / "gone";
  const SettingsFiles elsewhere{missing};
  settings = Settings(2, 2, "p", 3, 1, 1);
  // The result is empty on success and carries an error with a message on failure.
  const auto failed = elsewhere.WriteProgramSettings(settings);
  ASSERT_TRUE(failed);
  EXPECT_EQ(failed->message, "Kan de instellingen-file " + (missing / "TessaroIP.set").string() + " niet opslaan.");
  // The failed save does not create the missing folder.
  EXPECT_FALSE(fs::exists(missing));
  ExpectSettings(settings, Settings(2, 2, "p", 3, 1, 1), "settings in memory");
}

}  // namespace
}  // namespace tessaro
