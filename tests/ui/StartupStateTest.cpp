// The window as start-up leaves it, and the controls it makes.
#include <QAction>
#include <QGroupBox>
#include <QPushButton>
#include <QTabWidget>
#include <string>

#include "core/ItemTable.h"
#include "tests/ui/UiFixture.h"

namespace tessaro::testing {
namespace {

// One command-line row: the switches passed to Start and the debug level they must produce.
struct CommandLineCase {
  const char* name;
  std::string commandLine;
  int16_t debugLevel;
  friend void PrintTo(const CommandLineCase& row, std::ostream* out) { *out << row.name; }
};

class StartupCommandLineTest : public MainWindowTest, public ::testing::WithParamInterface<CommandLineCase> {};

TEST_P(StartupCommandLineTest, OpensOnStatusTabWithTheWorkingLayout) {
  Start(GetParam().commandLine);
  // Only level 2 counts as debug here; the /LOG row, at level 1, must show the same layout as no
  // switch at all.
  const bool debug = GetParam().debugLevel == 2;

  EXPECT_EQ(Program().Store().DebugLevel, GetParam().debugLevel);
  // ASSERT because the loop that follows checks five tabs by index.
  ASSERT_EQ(W().mainTabs->count(), 5);
  for (int tab = 0; tab < 5; ++tab) EXPECT_TRUE(W().mainTabs->isTabVisible(tab)) << "main tab " << tab;
  EXPECT_EQ(W().mainTabs->currentIndex(), 0);
  ASSERT_EQ(W().settingsTabs->count(), 9);
  // Only the first three settings tabs are visible at start-up, whatever the switches.
  for (int tab = 0; tab < 9; ++tab) EXPECT_EQ(W().settingsTabs->isTabVisible(tab), tab <= 2) << "settings tab " << tab;
  EXPECT_EQ(W().settingsTabs->currentIndex(), 0);

  for (QGroupBox* frame : {W().generalDebugFrame, W().pagingDebugFrame,
                           W().diagnosticsDebugFrame, W().addressDebugFrame}) {
    EXPECT_EQ(frame->isHidden(), !debug) << frame->objectName().toStdString();
  }
  // Saving defaults is enabled only at debug level 2, in step with the debug frames.
  EXPECT_EQ(W().saveDefaultsButton->isEnabled(), debug);
  // Item 0's buttons sit on the tab itself, outside any debug frame.
  EXPECT_FALSE(W().readButtons.at(0)->isHidden());
  EXPECT_FALSE(W().writeButtons.at(0)->isHidden());
  // The parent check shows the read button sits directly on the first settings page.
  EXPECT_EQ(W().readButtons.at(0)->parentWidget(), W().settingsTabs->widget(0));
}

// The lower-case row shows the switch is matched by case: "/debug" gives level 0. When /LOG and
// /DEBUG are both given, the level is 2.
INSTANTIATE_TEST_SUITE_P(Switches, StartupCommandLineTest,
                         ::testing::Values(CommandLineCase{"none", "", 0}, CommandLineCase{"log", "/LOG", 1},
                                           CommandLineCase{"debug", "/DEBUG", 2},
                                           CommandLineCase{"lowerCaseDebug", "/debug", 0},
                                           CommandLineCase{"both", "/LOG /DEBUG", 2}),
                         [](const auto& info) { return std::string(info.param.name); });

// One logfile row: the program file's logfile value and whether the first message line must hold
// the start-up report.
struct MessageLineCase {
  const char* name;
  int logfile;
  bool openReportShown;
  friend void PrintTo(const MessageLineCase& row, std::ostream* out) { *out << row.name; }
};

class StartupMessageLinesTest : public MainWindowTest, public ::testing::WithParamInterface<MessageLineCase> {};

// Each line shows as it is stored, without waiting for any timer.
TEST_P(StartupMessageLinesTest, LinesShowAsTheyAreStored) {
  ProgramFile file;
  file.logfile = GetParam().logfile;
  Start("", file);
  // The lines come from the program's log store; each line on the screen must equal the stored
  // line with the same index as soon as Start returns.
  const auto& lines = Program().Log().MessageLines();
  // The index runs over the window's lines, so the store must hold at least as many lines as the
  // window shows.
  for (std::size_t index = 0; index < W().messageLines.size(); ++index) {
    EXPECT_EQ(W().messageLines[index]->text(), ToQString(lines[index])) << "line " << index;
  }
  if (GetParam().openReportShown) {
    // With logging on, the first line starts with the report text and the second line stays empty.
    EXPECT_TRUE(W().messageLines[0]->text().startsWith(QStringLiteral("09:26:53 Com: 1 "))) << W().messageLines[0]->text().toStdString();
    EXPECT_TRUE(W().messageLines[1]->text().isEmpty());
  } else {
    EXPECT_TRUE(W().messageLines[0]->text().isEmpty());
  }
}

INSTANTIATE_TEST_SUITE_P(LogfileSetting, StartupMessageLinesTest,
                         ::testing::Values(MessageLineCase{"logging", 1, true}, MessageLineCase{"notLogging", 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The window makes the controls the item table gives each item, and no
// others; a row's label serves every item that carries the row's legend.
TEST_F(MainWindowTest, SettingControlsAreThoseOfTheItemTable) {
  WriteProgramFile({});
  // Only Create is called, not the Start the other tests use, so the controls are checked as the
  // window builds them.
  Create();
  SettingsControls& controls = window->Controls();
  // The range runs from -1 to ItemCount inclusive, so it also covers numbers FindItem may not
  // know; those must get no controls at all.
  for (int item = -1; item <= ItemCount; ++item) {
    SCOPED_TRACE("item " + std::to_string(item));
    const ItemInfo* info = FindItem(item);
    const bool combo = info != nullptr && info->control == ItemControl::Combo;
    const bool legend = info != nullptr && info->carriesLegend;
    const auto key = static_cast<int16_t>(item);
    // Each control is checked twice: through the SettingsControls accessor and by its key in the
    // window's own map.
    EXPECT_EQ(controls.Combo(item) != nullptr, combo);
    EXPECT_EQ(W().settingCombos.count(key), combo ? 1u : 0u);
    EXPECT_EQ(controls.Box(item) != nullptr, info != nullptr && !combo);
    EXPECT_EQ(W().valueBoxes.count(key), info != nullptr && !combo ? 1u : 0u);
    EXPECT_EQ(controls.Legend(item) != nullptr, legend);
    EXPECT_EQ(W().legends.count(key), legend ? 1u : 0u);
    EXPECT_EQ(controls.ReadButton(item) != nullptr, HasReadButton(item));
    EXPECT_EQ(W().readButtons.count(key), HasReadButton(item) ? 1u : 0u);
    EXPECT_EQ(controls.WriteButton(item) != nullptr, HasWriteButton(item));
    EXPECT_EQ(W().writeButtons.count(key), HasWriteButton(item) ? 1u : 0u);
  }
  // Items 35 and 36 share one legend label, so both keys must hold the same pointer.
  EXPECT_EQ(W().legends.at(35), W().legends.at(36));
}

TEST_F(MainWindowTest, DesignStateOfTheOtherControls) {
  WriteProgramFile({});
  Create();
  EXPECT_TRUE(W().progressBar->isHidden());
  EXPECT_FALSE(window->Controls().BleepCodeCombo()->Visible());
  EXPECT_TRUE(W().progressBox->isReadOnly());
  EXPECT_EQ(W().progressBox->palette().color(QPalette::Text), QColor(0x00, 0x00, 0xFF));
  EXPECT_EQ(W().txLabel->text(), QStringLiteral("TxD"));
  EXPECT_EQ(W().rxLabel->text(), QStringLiteral("RxD"));
  EXPECT_EQ(W().txLed->FillColour(), QColor(0xC0, 0x00, 0x00));
  EXPECT_EQ(W().rxLed->FillColour(), QColor(0x00, 0xC0, 0x00));
  // Every diagnostic item shows its value in a read-only box.
  for (int16_t item : DiagnosticItems()) EXPECT_TRUE(W().valueBoxes.at(item)->isReadOnly()) << item;
  for (QLineEdit* line : W().messageLines) {
    EXPECT_TRUE(line->isReadOnly());
    EXPECT_FALSE(line->hasFrame());
  }
  EXPECT_FALSE(window->windowIcon().isNull());
}

TEST_F(MainWindowTest, StartUpFillsEverySettingComboAndTheBleepCodes) {
  Start();
  for (const auto& [index, combo] : W().settingCombos) {
    EXPECT_GT(combo->count(), 0) << index;
    EXPECT_FALSE(combo->isHidden()) << index;
  }
  // The bleep code combo is filled with 16 entries and starts on index 1.
  EXPECT_EQ(W().bleepCodeCombo->count(), 16);
  EXPECT_EQ(W().bleepCodeCombo->currentIndex(), 1);
  EXPECT_FALSE(W().bleepCodeCombo->isHidden());
}

// Rebuilding the settings screen twice must leave every combo with no selection and the same entry
// counts, so a second build does not add entries again.
TEST_F(MainWindowTest, RebuiltListsHaveNoSelectionAndNoDoubles) {
  Start();
  for (int round = 0; round < 2; ++round) {
    Program().Screen().InitSettingsScreen();
    for (const auto& [index, combo] : W().settingCombos) {
      EXPECT_EQ(combo->currentIndex(), -1) << index;
      EXPECT_TRUE(combo->currentText().isEmpty()) << index;
    }
    // Counts for items 41 and 20 are checked in both rounds; the same number in each round shows
    // that nothing was appended.
    EXPECT_EQ(W().settingCombos.at(41)->count(), 25);
    EXPECT_EQ(W().settingCombos.at(20)->count(), 71);
    EXPECT_EQ(W().bleepCodeCombo->count(), 16);
  }
}

}  // namespace
}  // namespace tessaro::testing
