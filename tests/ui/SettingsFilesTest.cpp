// Saving and loading unit settings files through the file dialogs.
#include <QPushButton>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/ui/UiFixture.h"
#include "ui/ListCombo.h"

namespace tessaro::testing {
namespace {

class SettingsFilesTest : public MainWindowTest {
 protected:
  std::filesystem::path DefaultFolder() const { return folder.Path() / "Instellingen"; }
};

// Accepting the name the save dialog offers must write that name plus ".cfg" into the default
// folder, with no beep.
TEST_F(SettingsFilesTest, SaveUnderTheOfferedNameWritesItInTheInitialFolder) {
  Start();
  // AcceptOffered answers the save prompt with what the request itself offered, so the file name
  // expected below is the initial name with ".cfg" added.
  prompts.saveAnswer = ScriptedPrompts::AcceptOffered;
  W().saveToFileButton->click();

  // This is an ASSERT rather than an EXPECT because the next line reads the first request by
  // index.
  ASSERT_EQ(prompts.saveRequests.size(), 1u);
  const FileDialogRequest& request = prompts.saveRequests[0];
  EXPECT_EQ(request.initialName, QStringLiteral("NieuweInstellingen"));
  EXPECT_EQ(PathFromQString(request.initialFolder), DefaultFolder());
  EXPECT_EQ(request.filter, QStringLiteral("cfg (*.cfg)"));
  // The file must exist, so this save also needs the default folder to be there.
  EXPECT_TRUE(std::filesystem::is_regular_file(DefaultFolder() / "NieuweInstellingen.cfg"));
  EXPECT_EQ(prompts.beeps, 0);
}

// A folder set in the program file replaces the default folder as the starting point of both
// dialogs.
TEST_F(SettingsFilesTest, TheSettingsFolderOfTheProgramSettingsIsWhereTheDialogsOpen) {
  const std::filesystem::path chosen = folder.Path() / "Sets";
  std::filesystem::create_directory(chosen);
  ProgramFile file;
  file.setPath = chosen.string();
  Start("", file);
  W().saveToFileButton->click();
  W().readFromFileButton->click();
  ASSERT_EQ(prompts.saveRequests.size(), 1u);
  ASSERT_EQ(prompts.openRequests.size(), 1u);
  EXPECT_EQ(PathFromQString(prompts.saveRequests[0].initialFolder), chosen);
  EXPECT_EQ(PathFromQString(prompts.openRequests[0].initialFolder), chosen);
  // The open dialog offers the filter pattern as its name, where the save dialog offers a file
  // name.
  EXPECT_EQ(prompts.openRequests[0].initialName, QStringLiteral("*.cfg"));
  EXPECT_EQ(prompts.openRequests[0].filter, QStringLiteral("cfg (*.cfg)"));
  // A folder of the user's choosing is not made on their behalf.
  EXPECT_FALSE(std::filesystem::exists(DefaultFolder()));
}

// One row of the beep table: which button is clicked and what both dialogs answer. nullopt stands
// for a cancelled dialog and an empty QString for an empty name.
struct BeepCase {
  const char* name;
  bool save;
  std::optional<QString> answer;
  // Lets gtest print a failing row by its name rather than by its bytes.
  friend void PrintTo(const BeepCase& row, std::ostream* out) { *out << row.name; }
};

class DialogBeepTest : public SettingsFilesTest, public ::testing::WithParamInterface<BeepCase> {};

// For each row, the dialog answer must cause exactly one beep and nothing else: the item values
// stay the same, no file is written and no message box opens.
TEST_P(DialogBeepTest, OnlyBeeps) {
  Start();
  const auto valuesBefore = Program().Store().ItemValues;
  const auto answer = GetParam().answer;
  // Both answers are set, so the same answer serves whichever button the row clicks.
  prompts.saveAnswer = [answer](const FileDialogRequest&) { return answer; };
  prompts.openAnswer = [answer](const FileDialogRequest&) { return answer; };
  (GetParam().save ? W().saveToFileButton : W().readFromFileButton)->click();

  EXPECT_EQ(prompts.beeps, 1);
  EXPECT_EQ(Program().Store().ItemValues, valuesBefore);
  // std::filesystem::is_empty throws if the path does not exist, so this also requires the default
  // folder to be there after the click.
  EXPECT_TRUE(std::filesystem::is_empty(DefaultFolder()));
  EXPECT_TRUE(OpenBoxes().empty());
}

// The last lambda names each instance after its row, so the row names must be unique and usable as
// gtest names.
INSTANTIATE_TEST_SUITE_P(
    Answers, DialogBeepTest,
    ::testing::Values(BeepCase{"saveEmptyName", true, QString()}, BeepCase{"saveCancelled", true, std::nullopt},
                      BeepCase{"openPattern", false, QStringLiteral("*.cfg")},
                      BeepCase{"openCancelled", false, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// A wildcard pattern with the full folder path in front is refused like the bare pattern: one
// beep, and item 23 keeps the value set before the click.
TEST_F(SettingsFilesTest, OpenPatternInAFolderLoadsNothingEither) {
  Start();
  Value(23) = ItemValue(12);
  prompts.openAnswer = [](const FileDialogRequest& request) {
    return request.initialFolder + QStringLiteral("/*.cfg");
  };
  W().readFromFileButton->click();
  EXPECT_EQ(prompts.beeps, 1);
  EXPECT_EQ(Value(23), ItemValue(12));
}

// Round trip: the values set on the screen are saved to site.cfg, overwritten, and then read back
// from that file.
TEST_F(SettingsFilesTest, ASavedFileLoadsBackIntoTheScreen) {
  Start();
  W().settingCombos.at(10)->setCurrentIndex(3);
  W().valueBoxes.at(31)->setText(QStringLiteral("192"));
  prompts.saveAnswer = [](const FileDialogRequest& request) {
    return request.initialFolder + QStringLiteral("/site.cfg");
  };
  W().saveToFileButton->click();

  // Both controls and the unit's value for item 31 are changed, so the load can be seen to put
  // each of them back.
  W().settingCombos.at(10)->setCurrentIndex(0);
  W().valueBoxes.at(31)->setText(QStringLiteral("10"));
  Program().Store().UnitValues[31] = ItemValue(10);
  prompts.openAnswer = [](const FileDialogRequest& request) {
    return request.initialFolder + QStringLiteral("/site.cfg");
  };
  W().readFromFileButton->click();

  EXPECT_EQ(prompts.beeps, 0);
  EXPECT_EQ(W().settingCombos.at(10)->currentIndex(), 3);
  EXPECT_EQ(W().valueBoxes.at(31)->text(), QStringLiteral("192"));
  // After the load, the unit value of item 31 must be ItemValue(-1); the 10 written above must not
  // survive it.
  EXPECT_EQ(Program().Store().UnitValues[31], ItemValue(-1));
}

// One file the loader must refuse: its name in the default folder, its raw bytes, and the text the
// error box shows after the file's path.
struct RefusedFile {
  const char* name;
  std::string bytes;
  QString says;  // after the file's path
};

// Read from file with something that is not a unit settings file: one
// error box naming the file and what is wrong, and the screen and the store
// keep what they held.
TEST_F(SettingsFilesTest, WhatIsNotASettingsFileIsRefusedWithABox) {
  // A real file is saved first, so that a cut-short copy of it can be built below.
  Start();
  W().settingCombos.at(10)->setCurrentIndex(3);
  W().valueBoxes.at(31)->setText(QStringLiteral("192"));
  prompts.saveAnswer = [](const FileDialogRequest& request) { return request.initialFolder + QStringLiteral("/site.cfg"); };
  W().saveToFileButton->click();
  std::ifstream in(DefaultFolder() / "site.cfg", std::ios::binary);
  const std::string saved((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::string binary;
  // Fills 2048 bytes by a fixed rule, so the binary row has the same content on every run.
  for (int byte = 0; byte < 2048; ++byte) binary.push_back(static_cast<char>(byte * 7));

  // The cut row keeps the saved file up to and including the CRLF in front of the line that starts
  // with "22    ->". The +2 keeps those two bytes, so every line from that one on is missing.
  const std::vector<RefusedFile> rows = {
      {"garbage.cfg", "hello\nworld\n", QStringLiteral(" is not a unit settings file: line 1 is not a setting.")},
      {"empty.cfg", "", QStringLiteral(" is not a unit settings file: it holds no settings.")},
      {"binary.cfg", binary, QStringLiteral(" is not a unit settings file: line 1 is not a setting.")},
      {"cut.cfg", saved.substr(0, saved.find("\r\n22    ->") + 2),
       QStringLiteral(" is incomplete: these items have no line: 22-23, 31-41.")},
  };
  for (const RefusedFile& row : rows) {
    const std::filesystem::path file = DefaultFolder() / row.name;
    // The temporary ofstream closes at the end of the statement, so the file is complete before
    // the click reads it.
    std::ofstream(file, std::ios::binary) << row.bytes;
    // A full copy of the store, so that all three value sets can be compared after the refusal.
    const auto storeBefore = Program().Store();
    // The file is captured by reference; it lives until the end of the iteration, past the click
    // that uses it.
    prompts.openAnswer = [&file](const FileDialogRequest&) { return QStringFromPath(file); };
    W().readFromFileButton->click();

    const auto boxes = OpenBoxes();
    ASSERT_EQ(boxes.size(), 1u) << row.name;
    EXPECT_EQ(boxes[0]->text(), QStringFromPath(file) + row.says);
    EXPECT_EQ(boxes[0]->icon(), QMessageBox::Critical);
    EXPECT_EQ(boxes[0]->windowTitle(), Title());
    // Closing the box keeps the count at one for the next row.
    boxes[0]->close();
    EXPECT_EQ(W().settingCombos.at(10)->currentIndex(), 3) << row.name;
    EXPECT_EQ(W().valueBoxes.at(31)->text(), QStringLiteral("192")) << row.name;
    EXPECT_EQ(Program().Store().ItemValues, storeBefore.ItemValues) << row.name;
    EXPECT_EQ(Program().Store().UnitValues, storeBefore.UnitValues) << row.name;
    EXPECT_EQ(Program().Store().FileValues, storeBefore.FileValues) << row.name;
  }
}

// The box speaks the program's language; so does a refused default.set.
TEST_F(SettingsFilesTest, ARefusedDefaultsFileIsSaidInTheProgramsLanguage) {
  ProgramFile file;
  // Language index 2 is the one whose error text is expected below.
  file.language = 2;
  // The default.set is written before Start, so its refusal box is already open when Start
  // returns.
  std::ofstream(folder.Path() / "default.set", std::ios::binary) << "hallo\r\n";
  Start("", file);
  const auto boxes = OpenBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0]->text(), QStringFromPath(folder.Path() / "default.set") +
                                  QStringLiteral(" ist keine Einstellungsdatei einer Unit: Zeile 1 ist keine Einstellung."));
  boxes[0]->close();
  EXPECT_EQ(Value(21), ItemValue(0)) << "started as without a default.set";

  W().valueBoxes.at(23)->setText(QStringLiteral("77"));
  // Reading the defaults again must refuse the same file with one box and leave the value 77 on
  // the screen.
  W().readDefaultsButton->click();
  ASSERT_EQ(OpenBoxes().size(), 1u);
  EXPECT_EQ(W().valueBoxes.at(23)->text(), QStringLiteral("77"));
}

}  // namespace
}  // namespace tessaro::testing
