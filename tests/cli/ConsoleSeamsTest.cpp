#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CliTestSupport.h"
#include "cli/ConsoleSeams.h"

namespace tessaro::cli {
namespace {

using testing::RecordingConsole;
using Lines = std::vector<std::string>;

struct ProgressRow {
  const char* name;
  std::vector<std::string> appends;  // the engine's pieces, in order
  Lines lines;                       // what standard error gets, flushed at the end
};

// Lets gtest name a failing row by its name instead of dumping its bytes.
void PrintTo(const ProgressRow& row, std::ostream* out) { *out << row.name; }

class ProgressBoxLines : public ::testing::TestWithParam<ProgressRow> {};

TEST_P(ProgressBoxLines, BecomeWholeLinesOnStandardError) {
  RecordingConsole console;
  ConsoleProgress progress(console);
  for (const std::string& piece : GetParam().appends) progress.Add(piece);
  // Flush is needed for a line with no line end, which would otherwise stay held back.
  progress.Flush();
  EXPECT_EQ(console.err, GetParam().lines);
}

// Rows cover a line split over pieces, a CR/LF split across pieces, blank and space-only lines
// that are dropped, an unended last line, and a Latin-1 0xE4 converted to UTF-8 C3 A4.
INSTANTIATE_TEST_SUITE_P(
    Rows, ProgressBoxLines,
    ::testing::Values(
        ProgressRow{"ReadLineInTwoPieces", {"Reading of Item: 21  ", "ESPA mode: Espa 4.4.4. OUT OK\r\n"},
                    {"Reading of Item: 21  ESPA mode: Espa 4.4.4. OUT OK"}},
        ProgressRow{"LineEndSplitAcrossPieces", {"a\r", "\nb\r\n"}, {"a", "b"}},
        ProgressRow{"BlankLinesOnlySpaceTheBox", {"\r\nCancelled!\r\n", "\r\n", "  \r\n"}, {"Cancelled!"}},
        ProgressRow{"UnendedLineComesOutAtTheEnd", {"Writing of Subnet: 255.0.0.0"},
                    {"Writing of Subnet: 255.0.0.0"}},
        ProgressRow{"TextConvertedForTheTerminal", {"Lesen von Item: 13  ESPA Parit\xE4t: Keine OK\r\n"},
                    {"Lesen von Item: 13  ESPA Parit\xC3\xA4t: Keine OK"}}),
    [](const ::testing::TestParamInfo<ProgressRow>& info) { return info.param.name; });

TEST(ConsoleDialogs, PrintEachBoxOnOneLineAndKeepIt) {
  RecordingConsole console;
  ConsoleDialogs dialogs(console);
  dialogs.ShowCriticalError("ERROR writing settings to unit.\r\nWriting of settings aborted.!", "Tessaro-IP");
  ASSERT_EQ(dialogs.Shown().size(), 1u);
  // The CR/LF inside the box text becomes a single space, and the title is not printed.
  EXPECT_EQ(dialogs.Shown()[0], "ERROR writing settings to unit. Writing of settings aborted.!");
  EXPECT_EQ(console.err, Lines{"tessaro-cli: ERROR writing settings to unit. Writing of settings aborted.!"});
  dialogs.Forget();
  EXPECT_TRUE(dialogs.Shown().empty());
}

}  // namespace
}  // namespace tessaro::cli
