// The program's protocol engine against the simulated unit: the exchanges a
// user starts from the window, end to end over a pseudo-terminal.

#include <algorithm>

#include "tests/e2e/ProtocolE2eFixture.h"

namespace tessaro::testing {
namespace {

// Completion lines the engine writes once, at the end of a whole read or a whole write; the tests
// match them character for character.
const std::string kReadAllDone = "Reading of all settings successfull.";
const std::string kWriteAllDone = "Writing of all settings successfull.";

// Builds the progress line expected for one item read, with two blanks between the number and the
// row text; item 23 with row text R gives "Reading of Item: 23  R OK".
std::string ReadLine(int16_t item, const std::string& row) {
  return "Reading of Item: " + std::to_string(item) + "  " + row + " OK";
}

TEST_F(ProtocolE2eTest, ReadAllBringsEveryReadableItemFromTheUnit) {
  // ASSERT_NO_FATAL_FAILURE ends the test here when an assertion inside the fixture's start helper
  // failed, since a fatal failure there only returns from that helper.
  ASSERT_NO_FATAL_FAILURE(StartUnitAndProgram({"--no-pace", "--hex"}));

  Engine().ReadAll();
  // On a timeout the fixture's transcript is printed, so the failure shows where the exchange
  // stopped.
  ASSERT_TRUE(RunUntilSettled(4000)) << Transcript();

  const auto profile = UnitProfile();
  ASSERT_EQ(profile.size(), 32u);
  // One progress line per profile item, compared by index below, so the engine must read the items
  // in profile order.
  const auto progress = SplitCrLf(screen.progress);
  ASSERT_EQ(progress.size(), profile.size()) << screen.progress;
  for (std::size_t i = 0; i < profile.size(); ++i) {
    const UnitSetting& setting = profile[i];
    // The store arrays are indexed by item number, not by the position of the setting in the
    // profile.
    const auto index = static_cast<std::size_t>(setting.item);
    SCOPED_TRACE("item " + std::to_string(setting.item));
    EXPECT_EQ(Store().UnitValues[index].TextValue(), setting.decoded);
    EXPECT_EQ(Store().ItemValues[index].TextValue(), setting.decoded);
    EXPECT_EQ(progress[i], ReadLine(setting.item, Row(setting.item)));
    // A count of exactly one also catches a repeated or retried request for the same item.
    EXPECT_EQ(sim.Count(ReadRequestLine(setting.item)), 1u) << "each item is asked for once";
  }
  // The screen follows: a text box, a combo position, a diagnostics row.
  EXPECT_EQ(controls.BoxAt(23).text, "120");
  EXPECT_EQ(controls.ComboAt(18).selected, 11);
  EXPECT_EQ(controls.BoxAt(154).text, "10.20.30.2");

  // The log opens with the closed and opened port lines and ends with the single completion line.
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[0], kComClosedLine);
  EXPECT_EQ(lines[1], kComOpenedLine);
  EXPECT_EQ(lines.back(), kReadAllDone);
  EXPECT_EQ(CountLines(kReadAllDone), 1u);
  std::size_t readReports = 0;
  // rfind with position 0 looks for a match only at the start, so this counts lines that begin
  // with the report prefix.
  for (const auto& line : lines) readReports += line.rfind("Read from unit:  [Item: ", 0) == 0 ? 1 : 0;
  EXPECT_EQ(readReports, profile.size());
  // After a clean run the failure counter is zero, the progress bar is hidden and no critical
  // dialog came up.
  EXPECT_EQ(Engine().FailuresInARow(), 0);
  EXPECT_FALSE(screen.barVisible);
  EXPECT_TRUE(dialogs.criticalErrors.empty());
  EXPECT_EQ(sim.Count("RX 01 01 80 7F"), 1u) << "one attention frame after the quiet start";
}

// A value put on the settings screen, and what the unit then holds (as its
// SET line shows it).
struct ScreenValue {
  int16_t item;
  int value;
  // Text of the unit's SET line; it equals the decimal value for every row but item 18, where 16
  // goes out as 70.
  const char* unitHolds;
};

// The 27 writable items in the order the engine writes them; SET lines and progress lines are
// compared to this list by index.
std::vector<ScreenValue> WriteAllValues() {
  return {
      {0, 1, "1"},     {5, 7, "7"},     {7, 20, "20"},   {10, 1, "1"},    {11, 1, "1"},    {12, 0, "0"},
      {13, 1, "1"},    {14, 2, "2"},    {15, 1, "1"},    {17, 0, "0"},
      {18, 16, "70"},  // fixed info digit F, kept as its character
      {19, 3, "3"},    {20, 15, "15"},  {21, 3, "3"},    {22, 0, "0"},    {23, 90, "90"},  {31, 172, "172"},
      {32, 16, "16"},  {33, 5, "5"},    {34, 9, "9"},    {35, 16, "16"},  {36, 39, "39"},  {37, 172, "172"},
      {38, 16, "16"},  {39, 5, "5"},    {40, 1, "1"},    {41, 8, "8"},
  };
}

TEST_F(ProtocolE2eTest, WriteAllSendsEveryWritableItemAndReadsBackTheSame) {
  ASSERT_NO_FATAL_FAILURE(StartUnitAndProgram({"--no-pace"}));
  const auto values = WriteAllValues();
  ASSERT_EQ(values.size(), 27u);
  for (const auto& v : values) ShowOnScreen(v.item, v.value);
  // gtest evaluates the streamed message only when the assertion fails, so front() is taken only
  // when the list is not empty.
  ASSERT_TRUE(dialogs.criticalErrors.empty()) << dialogs.criticalErrors.front().text;

  // WriteAll sends from ItemValues, so the screen must first be copied into it.
  ScreenToAllItems(program->Screen());
  Engine().WriteAll({Store().ItemValues, false});
  ASSERT_TRUE(RunUntilSettled(4000)) << Transcript();

  std::vector<std::string> setLines;
  // Keeps only the SET lines, in the order the unit accepted the writes.
  for (const auto& line : sim.Lines()) {
    if (line.rfind("SET ", 0) == 0) setLines.push_back(line);
  }
  ASSERT_EQ(setLines.size(), values.size()) << sim.Transcript();
  const auto progress = SplitCrLf(screen.progress);
  ASSERT_EQ(progress.size(), values.size()) << screen.progress;
  for (std::size_t i = 0; i < values.size(); ++i) {
    const ScreenValue& v = values[i];
    SCOPED_TRACE("item " + std::to_string(v.item));
    EXPECT_EQ(setLines[i], "SET " + std::to_string(v.item) + " " + v.unitHolds);
    EXPECT_EQ(progress[i], "Writing of " + Row(v.item) + " -> Saved.");
    // A saved write updates UnitValues at once, without a read back from the unit.
    EXPECT_EQ(Store().UnitValues[static_cast<std::size_t>(v.item)].NumberValue(), v.value);
  }
  EXPECT_EQ(sim.Count("REFUSED"), 0u) << sim.Transcript();
  EXPECT_EQ(lines.back(), kWriteAllDone);
  EXPECT_EQ(CountLines(kWriteAllDone), 1u);

  // What the unit now holds comes back as what was on the screen.
  lines.clear();
  screen.progress.clear();
  // The log and progress were cleared just before, so the checks below see this second read alone.
  Engine().ReadAll();
  ASSERT_TRUE(RunUntilSettled(4000)) << Transcript();
  for (const auto& v : values) {
    SCOPED_TRACE("item " + std::to_string(v.item));
    // The read back is compared with the screen value in decimal; item 18 comes back as "16",
    // although its SET line showed 70.
    EXPECT_EQ(Store().UnitValues[static_cast<std::size_t>(v.item)].TextValue(), std::to_string(v.value));
  }
  EXPECT_EQ(lines.back(), kReadAllDone);
}

TEST_F(ProtocolE2eTest, SingleReadAndWriteOfOneSetting) {
  ASSERT_NO_FATAL_FAILURE(StartUnitAndProgram({"--no-pace", "--hex"}));

  Engine().ReadItem(23);
  // One item needs far fewer steps than a whole read, hence the lower limit.
  ASSERT_TRUE(RunUntilSettled(500)) << Transcript();
  EXPECT_EQ(Store().UnitValues[23].TextValue(), "120");
  EXPECT_EQ(controls.BoxAt(23).text, "120");
  EXPECT_EQ(screen.progress, ReadLine(23, Row(23)) + "\r\n");
  // Numeric values are reported with the tag Value, after two blanks following the colon.
  EXPECT_TRUE(HasLine("Read from unit:  [Item: 23 Value: 120] " + Row(23) + " OK")) << Transcript();
  // The quiet line is woken first, then the request follows.
  const auto& unit = sim.Lines();
  // The attention frame must come directly before the request for item 23, not merely somewhere in
  // the transcript.
  const auto attention = std::find(unit.begin(), unit.end(), "RX 01 01 80 7F");
  ASSERT_NE(attention, unit.end()) << sim.Transcript();
  // Guards the dereference below when the attention frame is the last line.
  ASSERT_NE(attention + 1, unit.end());
  EXPECT_EQ(*(attention + 1), ReadRequestLine(23));

  screen.progress.clear();
  // The write path runs from the box text through ScreenToItem into ItemValues[23], which
  // WriteItem then sends.
  controls.BoxAt(23).text = "150";
  program->Screen().ScreenToItem(23);
  Engine().WriteItem(23, Store().ItemValues[23]);
  ASSERT_TRUE(RunUntilSettled(500)) << Transcript();
  EXPECT_EQ(sim.Count("SET 23 150"), 1u) << sim.Transcript();
  // Checksummed appends the frame's checksum before HexBytes renders it, so this checks that the
  // exact frame reached the unit once.
  EXPECT_EQ(sim.Count("RX " + HexBytes(Checksummed({0x01, 0x0D, 0x01, 0x00, 0x02, 0x57, 0x1F, 0x17, 0x1E, 0x77,
                                                    0x1F, 0x96, 0x1E}))),
            1u)
      << sim.Transcript();
  EXPECT_EQ(screen.progress, "Writing of " + Row(23) + " -> Saved.\r\n");
  EXPECT_EQ(Store().UnitValues[23].NumberValue(), 150);

  // A fresh read confirms that the unit itself now holds 150.
  Engine().ReadItem(23);
  ASSERT_TRUE(RunUntilSettled(500)) << Transcript();
  EXPECT_EQ(Store().UnitValues[23].TextValue(), "150");
}

TEST_F(ProtocolE2eTest, DiagnosticsReadTheFiveNetworkTexts) {
  ASSERT_NO_FATAL_FAILURE(StartUnitAndProgram({"--no-pace"}));

  // All five reads are queued before the engine runs; it works through them in turn.
  for (int16_t item = 150; item <= 154; ++item) Engine().ReadItem(item);
  ASSERT_TRUE(RunUntilSettled(1000)) << Transcript();

  const auto progress = SplitCrLf(screen.progress);
  ASSERT_EQ(progress.size(), 5u) << screen.progress;
  std::size_t row = 0;
  // Walks the profile and skips items below 150; the profile must list 150 to 154 in the same
  // ascending order the reads were made.
  for (const auto& setting : UnitProfile()) {
    if (setting.item < 150) continue;
    SCOPED_TRACE("item " + std::to_string(setting.item));
    EXPECT_EQ(Store().UnitValues[static_cast<std::size_t>(setting.item)].TextValue(), setting.decoded);
    EXPECT_EQ(controls.BoxAt(setting.item).text, setting.decoded);
    EXPECT_EQ(progress[row++], ReadLine(setting.item, Row(setting.item)));
  }
  // Texts are reported with their own tag.
  EXPECT_TRUE(HasLine("Read from unit:  [Item: 154 Waarde: 10.20.30.2] " + Row(154) + " OK")) << Transcript();
}

TEST_F(ProtocolE2eTest, TestCallReachesTheUnitWithItsSequenceNumber) {
  ASSERT_NO_FATAL_FAILURE(StartUnitAndProgram({"--no-pace"}));
  const std::string succeeded = "STATUS: Call Pager via Tessaro-IP succeeded.";

  Engine().TestCall({"1234", "abc", 5});
  ASSERT_TRUE(RunUntilSettled(1000)) << Transcript();
  // WaitForLine waits up to two seconds for a line starting with the prefix and gives an empty
  // result if none came.
  const auto first = sim.WaitForLine("CALL ", 2s);
  ASSERT_TRUE(first) << sim.Transcript();
  EXPECT_EQ(*first, "CALL sequence=0 address=1234 bleep=5 message=abc");
  // Exactly three log lines: the two port lines and one success line, nothing else.
  EXPECT_EQ(lines, (std::vector<std::string>{kComClosedLine, kComOpenedLine, succeeded}));

  // Address cut to ten characters, no message record, no beep code chosen.
  Engine().TestCall({"98765432101", "", -1});
  ASSERT_TRUE(RunUntilSettled(1000)) << Transcript();
  const auto second = sim.WaitForLine("CALL sequence=1", 2s);
  ASSERT_TRUE(second) << sim.Transcript();
  // The -1 beep code goes out as FFFF, its 16-bit pattern; with an empty message, no message field
  // appears in the line.
  EXPECT_EQ(*second, "CALL sequence=1 address=9876543210 bleep=FFFF");

  EXPECT_EQ(CountLines(succeeded), 2u);
  EXPECT_EQ(sim.Count("WARN"), 0u) << "the call carries the sequence of its status reply\n" << sim.Transcript();
  // A test call writes no progress lines.
  EXPECT_TRUE(screen.progress.empty()) << screen.progress;
  EXPECT_EQ(Engine().FailuresInARow(), 0);
}

TEST_F(ProtocolE2eTest, ResetIsAcknowledgedAndTheBootTextShowsAsMessageLines) {
  ASSERT_NO_FATAL_FAILURE(StartUnitAndProgram({"--no-pace"}));

  Engine().Reset();
  ASSERT_TRUE(RunUntilSettled(1000)) << Transcript();
  // The boot text keeps arriving after the engine has settled, so this waits for its last line.
  ASSERT_TRUE(Run([&] { return HasLine("ESPA link up"); }, 2000)) << Transcript();

  EXPECT_EQ(sim.Count("RESET"), 1u) << sim.Transcript();
  // The unit's boot lines land in the log as plain lines, in order, after the engine's STATUS
  // line.
  EXPECT_EQ(lines, (std::vector<std::string>{kComClosedLine, kComOpenedLine, "STATUS: RESET command sent to unit.",
                                             "Tessaro-IP converter starting", "MAC 02:00:5E:10:20:30",
                                             "IP 10.20.30.40 mask 255.255.0.0 gateway 10.20.30.1",
                                             "ESPA link up"}));
  EXPECT_TRUE(screen.progress.empty()) << screen.progress;
  EXPECT_EQ(Engine().FailuresInARow(), 0);
}

// At the real line speed and the window's tick, replies take several ticks
// to come in, in pieces.
TEST_F(ProtocolE2eTest, PacedLineAtTheProgramsTickRate) {
  // Set before the start, and without --no-pace, so the simulated line runs at real speed and
  // replies arrive over several ticks.
  UseProgramTickPeriod();
  ASSERT_NO_FATAL_FAILURE(StartUnitAndProgram({}));

  Engine().ReadItem(150);
  Engine().ReadItem(23);
  ASSERT_TRUE(RunUntilSettled(200)) << Transcript();
  EXPECT_EQ(Store().UnitValues[150].TextValue(), "02:00:5E:10:20:30");
  EXPECT_EQ(Store().UnitValues[23].TextValue(), "120");
  // Snapshot of the read lines, so the write can be shown to append exactly one line.
  const std::string readLines = screen.progress;

  controls.BoxAt(23).text = "45";
  program->Screen().ScreenToItem(23);
  Engine().WriteItem(23, Store().ItemValues[23]);
  ASSERT_TRUE(RunUntilSettled(200)) << Transcript();
  EXPECT_TRUE(sim.WaitForLine("SET 23 45", 2s)) << sim.Transcript();

  // The expected order puts item 23's line before item 150's, although ReadItem(150) was called
  // first; item 23's row here is its legend followed by its value.
  EXPECT_EQ(SplitCrLf(readLines), (std::vector<std::string>{ReadLine(23, program->Wording().Legend(23) + " 120"),
                                                             ReadLine(150, Row(150))}));
  EXPECT_EQ(screen.progress, readLines + "Writing of " + Row(23) + " -> Saved.\r\n");
  EXPECT_EQ(Engine().FailuresInARow(), 0);
}

}  // namespace
}  // namespace tessaro::testing
