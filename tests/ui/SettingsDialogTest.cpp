// The program settings dialog: its two states, what the fields show, and
// what Save applies.
#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <stdexcept>
#include <vector>

#include "presentation/SettingsLayout.h"
#include "tests/ui/SecondaryWindowFixture.h"
#include "ui/LockableCombo.h"

namespace tessaro::testing {
namespace {

// The text colour of the write-protected fields while viewing. Editing shows the application
// palette's Text colour instead.
const QColor LockedGrey(0xC0, 0xC0, 0xC0);

// The dialog is opened once through the menu on first use and kept for the rest of the test.
class SettingsDialogTest : public SecondaryWindowTest {
 protected:
  // The dialog opens lazily and is then cached. If it does not open, an exception is thrown,
  // because a reference cannot be null, and gtest reports it as a failure. After Close, a test
  // fetches a new dialog with OpenSetup, not with this method.
  ProgramSettingsDialog& Dialog() {
    if (dialog_ == nullptr) dialog_ = OpenSetup();
    if (dialog_ == nullptr) throw std::logic_error("the settings dialog did not open");
    return *dialog_;
  }
  // The first call in a test opens the dialog. Settings changed before that call are therefore the
  // ones the dialog reads at opening.
  const ProgramSettingsDialog::Controls& D() { return Dialog().Widgets(); }

  // Viewing: fields write-protected and grey, Edit and Close usable.
  void ExpectViewing() {
    EXPECT_TRUE(D().portCombo->Locked());
    EXPECT_TRUE(D().languageCombo->Locked());
    EXPECT_TRUE(D().folderBox->isReadOnly());
    // Each field's own palette is checked. The object name tells which field failed.
    for (QWidget* field : {static_cast<QWidget*>(D().portCombo), static_cast<QWidget*>(D().languageCombo),
                           static_cast<QWidget*>(D().folderBox)}) {
      EXPECT_EQ(field->palette().color(QPalette::Text), LockedGrey) << field->objectName().toStdString();
    }
    // The guide tick box is disabled rather than locked. Cancel and Save are off while viewing.
    EXPECT_FALSE(D().dontShowGuideBox->isEnabled());
    EXPECT_TRUE(D().changeButton->isEnabled());
    EXPECT_TRUE(D().closeButton->isEnabled());
    EXPECT_FALSE(D().cancelButton->isEnabled());
    EXPECT_FALSE(D().saveButton->isEnabled());
  }
  // This is the reverse of viewing. The fields are writable and use the normal text colour, and of
  // the four buttons only Cancel and Save are usable.
  void ExpectEditing() {
    EXPECT_FALSE(D().portCombo->Locked());
    EXPECT_FALSE(D().languageCombo->Locked());
    EXPECT_FALSE(D().folderBox->isReadOnly());
    // The reference colour is taken from the application palette, so the check holds whatever
    // style is running.
    const QColor windowText = QApplication::palette().color(QPalette::Text);
    for (QWidget* field : {static_cast<QWidget*>(D().portCombo), static_cast<QWidget*>(D().languageCombo),
                           static_cast<QWidget*>(D().folderBox)}) {
      EXPECT_EQ(field->palette().color(QPalette::Text), windowText) << field->objectName().toStdString();
    }
    EXPECT_TRUE(D().dontShowGuideBox->isEnabled());
    EXPECT_FALSE(D().changeButton->isEnabled());
    EXPECT_FALSE(D().closeButton->isEnabled());
    EXPECT_TRUE(D().cancelButton->isEnabled());
    EXPECT_TRUE(D().saveButton->isEnabled());
  }

  // The user's way of changing every field.
  void EditFields(int comIndex, int language, const QString& path, bool dontShowGuide) {
    // Callers click Edit first, as the user would.
    D().portCombo->setCurrentIndex(comIndex);
    D().languageCombo->setCurrentIndex(language);
    // Selecting the old text first makes the typing replace it instead of adding to it.
    D().folderBox->selectAll();
    TypeInto(D().folderBox, path);
    D().dontShowGuideBox->setChecked(dontShowGuide);
  }

  // Null until Dialog() first opens the dialog.
  ProgramSettingsDialog* dialog_ = nullptr;
};

// ---- what the fields show

struct FieldsCase {
  const char* name;
  // These four fields are the stored settings the row writes into the program.
  int16_t compoort;
  int16_t language;
  std::string setPath;
  int16_t caseSetting;
  // These three fields are what the dialog is expected to show for those settings.
  int comIndex;
  int languageIndex;
  bool ticked;
  // The row's name appears in the test's name and in failure messages.
  friend void PrintTo(const FieldsCase& row, std::ostream* out) { *out << row.name; }
};

class SettingsDialogFieldsTest : public SettingsDialogTest, public ::testing::WithParamInterface<FieldsCase> {};

// The settings are changed after Start but before the dialog opens, because the first D() call at
// 744 opens it. Opening the dialog must leave the program file untouched.
TEST_P(SettingsDialogFieldsTest, OpensViewingTheStoredSettings) {
  const FieldsCase& row = GetParam();
  Start();
  ProgramSettings& settings = Program().Settings();
  settings.PortIndex = row.compoort;
  settings.Language = row.language;
  settings.SetPath = row.setPath;
  settings.Case = row.caseSetting;
  const std::string fileBefore = ProgramFileBytes();

  EXPECT_EQ(D().portCombo->currentIndex(), row.comIndex);
  EXPECT_EQ(D().languageCombo->currentIndex(), row.languageIndex);
  EXPECT_EQ(D().folderBox->text(), ToQString(row.setPath));
  EXPECT_EQ(D().dontShowGuideBox->isChecked(), row.ticked);
  ExpectViewing();
  EXPECT_EQ(ProgramFileBytes(), fileBefore);
}

// PortIndex 2 shows Com3, since the index is zero-based. Values beyond the lists (port 45,
// language 7) fall back to index 0. A value of -1 shows no selection. The box is ticked exactly
// when Case is above zero: 2 ticks it, while 0 and -1 do not.
INSTANTIATE_TEST_SUITE_P(
    Settings, SettingsDialogFieldsTest,
    ::testing::Values(FieldsCase{"firstPortEnglish", 0, 0, "", 0, 0, 0, false},
                      FieldsCase{"com3GermanWithFolder", 2, 2, "D:\\S\xe4tze neu", 1, 2, 2, true},
                      FieldsCase{"lastPortFrench", 29, 3, "", 0, 29, 3, false},
                      FieldsCase{"portBeyondTheListShowsCom1", 45, 1, "", 0, 0, 1, false},
                      FieldsCase{"languageBeyondTheListShowsEnglish", 0, 7, "", 0, 0, 0, false},
                      FieldsCase{"noPortShowsNoSelection", -1, -1, "", 0, -1, -1, false},
                      FieldsCase{"anyPositiveCaseTicks", 0, 0, "", 2, 0, 0, true},
                      FieldsCase{"negativeCaseDoesNotTick", 0, 0, "", -1, 0, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Only TESSARO_COM2 is set. Where ports have no COM names, each entry names its device:
// /dev/ttyS<n-1> by default, so Com1 shows ttyS0 and Com30 shows ttyS29, and Com2 shows the
// variable's value.
TEST_F(SettingsDialogTest, PortListNamesTheDeviceOfEachNumber) {
  Start();
  const EnvironmentLookup lookup = [](const char* name) -> const char* {
    return std::string(name) == "TESSARO_COM2" ? "/dev/ttyUSB0" : nullptr;
  };
  // No port present: where ports have COM names, the entries are their names alone.
  const auto nonePresent = [] { return std::vector<PresentPort>{}; };
  // The dialog is built directly, not through the menu, so that the lookup and the port list can
  // be supplied.
  ProgramSettingsDialog dialog(ProgramSettingsDialog::Environment{Program(), *window, prompts, lookup, nonePresent},
                               *window);
  const LockableCombo& ports = *dialog.Widgets().portCombo;
  ASSERT_EQ(ports.count(), 30);
#ifdef _WIN32
  EXPECT_EQ(ports.itemText(0), QStringLiteral("Com1"));
  EXPECT_EQ(ports.itemText(29), QStringLiteral("Com30"));
#else
  EXPECT_EQ(ports.itemText(0), QStringLiteral("Com1  (/dev/ttyS0)"));
  EXPECT_EQ(ports.itemText(1), QStringLiteral("Com2  (/dev/ttyUSB0)"));
  EXPECT_EQ(ports.itemText(29), QStringLiteral("Com30  (/dev/ttyS29)"));
#endif
  const LockableCombo& languages = *dialog.Widgets().languageCombo;
  // The languages come in the order of the Language setting; for example, 2 is the German the Save
  // test below switches to.
  ASSERT_EQ(languages.count(), 4);
  EXPECT_EQ(languages.itemText(0), QStringLiteral("English"));
  EXPECT_EQ(languages.itemText(1), QStringLiteral("Nederlands"));
  EXPECT_EQ(languages.itemText(2), QStringLiteral("Deutsch"));
  EXPECT_EQ(languages.itemText(3), QString::fromUtf8("Fran\u00e7aise"));
}

// With language 1 in the program file, each caption must be the text table's entry for its slot.
// The literal at 805 pins one entry so the lookup is known to use language 1.
TEST_F(SettingsDialogTest, CaptionsComeFromTheTextTableInTheProgramsLanguage) {
  ProgramFile file;
  file.language = 1;
  Start("", file);
  EXPECT_EQ(Dialog().windowTitle(), QText(slot::Settings));
  EXPECT_EQ(D().cancelButton->text(), QText(slot::Cancel));
  EXPECT_EQ(D().changeButton->text(), QText(slot::Edit));
  EXPECT_EQ(D().closeButton->text(), QText(slot::Close));
  EXPECT_EQ(D().saveButton->text(), QText(slot::Save));
  EXPECT_EQ(D().portLabel->text(), QText(slot::ComPort) + QStringLiteral(": "));
  EXPECT_EQ(D().folderLabel->text(), QText(slot::SettingsFolder));
  EXPECT_EQ(D().languageLabel->text(), QText(slot::Language));
  EXPECT_EQ(D().guideLabel->text(), QText(slot::OpeningTheCover));
  EXPECT_EQ(D().dontShowGuideBox->text(), QText(slot::DontShowAgain));
  EXPECT_EQ(D().changeButton->text(), QStringLiteral("Wijzigen"));
  EXPECT_FALSE(Dialog().windowIcon().isNull());
}

// ---- the two states

TEST_F(SettingsDialogTest, LockedFieldsRefuseTheUserUntilEdit) {
  Start();
  // sendEvent hands the key straight to the widget, with no need for focus.
  const auto pressDown = [](QWidget* widget) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
  };
  pressDown(D().portCombo);
  pressDown(D().languageCombo);
  TypeInto(D().folderBox, QStringLiteral("abc"));
  // While locked, the key presses and the typing change nothing.
  EXPECT_EQ(D().portCombo->currentIndex(), 0);
  EXPECT_EQ(D().languageCombo->currentIndex(), 0);
  EXPECT_TRUE(D().folderBox->text().isEmpty());

  D().changeButton->click();
  ExpectEditing();
  // After Edit, one Down press moves each combo from 0 to 1, and the typed text stays.
  pressDown(D().portCombo);
  pressDown(D().languageCombo);
  TypeInto(D().folderBox, QStringLiteral("abc"));
  EXPECT_EQ(D().portCombo->currentIndex(), 1);
  EXPECT_EQ(D().languageCombo->currentIndex(), 1);
  EXPECT_EQ(D().folderBox->text(), QStringLiteral("abc"));
}

// Every field is edited, including the language, and then dropped. The settings, the file and the
// port stay as they were, and the Edit caption is still English.
TEST_F(SettingsDialogTest, CancelShowsTheStoredSettingsAgainAndWritesNothing) {
  Start();
  const std::string fileBefore = ProgramFileBytes();
  const int opensBefore = port.openCalls;
  D().changeButton->click();
  EditFields(4, 2, QStringLiteral("X:\\elsewhere"), true);
  D().cancelButton->click();

  ExpectViewing();
  EXPECT_EQ(D().portCombo->currentIndex(), 0);
  EXPECT_EQ(D().languageCombo->currentIndex(), 0);
  EXPECT_TRUE(D().folderBox->text().isEmpty());
  EXPECT_TRUE(D().dontShowGuideBox->isChecked());  // the fixture's Case 1
  EXPECT_EQ(Program().Settings().PortIndex, 0);
  EXPECT_EQ(Program().Settings().Language, 0);
  EXPECT_EQ(ProgramFileBytes(), fileBefore);
  EXPECT_EQ(port.openCalls, opensBefore);
  EXPECT_EQ(D().changeButton->text(), QStringLiteral("Edit"));
}

TEST_F(SettingsDialogTest, CloseWritesNothingAndTheNextOpeningIsANewDialog) {
  Start();
  const std::string fileBefore = ProgramFileBytes();
  Dialog();
  D().closeButton->click();
  // Settle runs the deferred delete, so the closed dialog is no longer a child of the main window.
  Settle();
  EXPECT_EQ(WindowCount<ProgramSettingsDialog>(), 0);
  EXPECT_EQ(ProgramFileBytes(), fileBefore);

  // Settings changed elsewhere show in the new dialog.
  Program().Settings().PortIndex = 6;
  ProgramSettingsDialog* second = OpenSetup();
  ASSERT_NE(second, nullptr);
  // The new dialog shows 6, so it reads the settings when it opens, not from the closed dialog.
  EXPECT_EQ(second->Widgets().portCombo->currentIndex(), 6);
}

TEST_F(SettingsDialogTest, TheMenuEntryBringsAnOpenDialogForwardInsteadOfASecondOne) {
  Start();
  Dialog();
  OpenSetup();
  // Triggering the menu entry again while the dialog is open leaves exactly one dialog among the
  // children.
  EXPECT_EQ(WindowCount<ProgramSettingsDialog>(), 1);
}

// ---- Save

TEST_F(SettingsDialogTest, SaveAppliesEverySettingAtOnce) {
  // The defaults file read at start-up sets item 0 to 2 and item 23 to 30.
  WriteDefaults({{0, "2"}, {23, "30"}});
  Start();
  W().valueBoxes.at(23)->setText(QStringLiteral("99"));  // an unsaved edit
  // Different defaults are written after start-up. If Save read the defaults file again, box 23
  // would show 45 and item 0 would be 3.
  WriteDefaults({{0, "3"}, {23, "45"}});
  // The English text of the first choice, kept for comparison after the rebuild in German.
  const QString englishChoice = W().settingCombos.at(0)->itemText(0);
  const int closesBefore = port.closeCalls;
  const int opensBefore = port.openCalls;

  D().changeButton->click();
  // The edit picks index 2 (Com3), language 2 (German), a folder with a non-ASCII byte, and a tick
  // in the guide box.
  EditFields(2, 2, ToQString("D:\\S\xe4tze neu"), true);
  D().saveButton->click();

  // The settings file holds the new values.
  EXPECT_EQ(ProgramFileLines(), (std::vector<std::string>{
                                    "0        Compoort ->2", "1      Logfile ->2", "2       SetPath ->D:\\S\xe4tze neu",
                                    "3       UnitType ->3", "4       Taal ->2", "5       Case ->1"}));
  // The defaults file is not read again: the unsaved edit and the values
  // on screen stay.
  EXPECT_EQ(W().valueBoxes.at(23)->text(), QStringLiteral("99"));
  // Item 0 still holds the 2 from the first defaults file.
  EXPECT_EQ(Value(0).NumberValue(), 2);
  // The port was closed and opened on the new number, reported in the
  // language just chosen.
  EXPECT_EQ(port.closeCalls, closesBefore + 1);
  EXPECT_EQ(port.openCalls, opensBefore + 1);
  EXPECT_TRUE(port.open);
  // The port number is the combo index plus one: 2 + 1 = 3.
  EXPECT_EQ(port.lastPortNumber, 3);
  // The last two log lines are the close and the reopen. Both are built from text-table slots,
  // which now hold the German words.
  const int count = Program().Log().MessageLineCount();
  ASSERT_GE(count, 2);
  const auto& lines = Program().Log().MessageLines();
  EXPECT_NE(lines[static_cast<std::size_t>(count - 2)].find(Text(slot::ComportClosed) + "."), std::string::npos);
  EXPECT_NE(lines[static_cast<std::size_t>(count - 1)].find("Com: 3 " + Text(slot::OpenedWith) + ": 9600,N,8,1"),
            std::string::npos);
  // The English wording of the close must not appear.
  EXPECT_EQ(lines[static_cast<std::size_t>(count - 2)].find("Comport closed by software."), std::string::npos);
  // Both windows speak German at once; the screen was rebuilt in German and
  // shows the values again.
  EXPECT_EQ(W().setupAction->text(), QStringLiteral("Einstellungen"));
  EXPECT_EQ(Dialog().windowTitle(), QStringLiteral("Einstellungen"));
  EXPECT_EQ(D().changeButton->text(), QString::fromUtf8("\u00c4ndern"));
  EXPECT_EQ(D().saveButton->text(), QStringLiteral("Speichern"));
  // The settings combo is refilled from the German choice list, and its selection stays at index
  // 2, the value of item 0.
  const std::vector<std::string> germanChoices = ChoiceList(0, Program().Texts());
  ASSERT_EQ(W().settingCombos.at(0)->count(), static_cast<int>(germanChoices.size()));
  EXPECT_EQ(W().settingCombos.at(0)->itemText(0), ToQString(germanChoices[0]));
  EXPECT_NE(W().settingCombos.at(0)->itemText(0), englishChoice);
  EXPECT_EQ(W().settingCombos.at(0)->currentIndex(), 2);
  // Back to viewing, still open.
  ExpectViewing();
  EXPECT_FALSE(Dialog().isHidden());
}

// The program file is written by hand, with Compoort 45, and the program is started with Create
// and StartUp.
TEST_F(SettingsDialogTest, APortBeyondTheListIsSavedAsTheFirstPort) {
  {
    std::ofstream out(folder.Path() / "TessaroIP.set", std::ios::binary);
    out << "0        Compoort ->45\r\n1      Logfile ->1\r\n5       Case ->1\r\n";
  }
  Create();
  window->StartUp({});
  // Port 45 is beyond the list, so the dialog shows Com1. Saving without changes stores 0 and
  // opens port 1.
  EXPECT_EQ(D().portCombo->currentIndex(), 0);
  D().changeButton->click();
  D().saveButton->click();
  ASSERT_FALSE(ProgramFileLines().empty());
  EXPECT_EQ(ProgramFileLines()[0], "0        Compoort ->0");
  EXPECT_EQ(port.lastPortNumber, 1);
}

// Each row gives the tick, the Case line expected in the saved file, and whether the guide should
// come up at the next start.
struct GuideChoiceCase {
  const char* name;
  bool ticked;
  const char* caseLine;
  bool guideAtNextStart;
  friend void PrintTo(const GuideChoiceCase& row, std::ostream* out) { *out << row.name; }
};

class SettingsDialogGuideTest : public SettingsDialogTest, public ::testing::WithParamInterface<GuideChoiceCase> {};

TEST_P(SettingsDialogGuideTest, TheTickDecidesTheGuideAtTheNextStart) {
  ProgramFile file;
  // The starting Case is the opposite of the tick, so the save always changes the Case line.
  file.caseShown = GetParam().ticked ? 0 : 1;
  Start("", file);
  Settle();
  // Where the start-up guide came up (caseShown 0), it is closed before the dialog is used.
  if (auto* guide = OpenWindow<CoverGuide>()) guide->close();
  D().changeButton->click();
  D().dontShowGuideBox->setChecked(GetParam().ticked);
  D().saveButton->click();
  // The program file has six lines, and the last one, at index 5, is Case.
  ASSERT_EQ(ProgramFileLines().size(), 6u);
  EXPECT_EQ(ProgramFileLines()[5], GetParam().caseLine);

  // A second run in the same folder reads the saved Case. The guide comes up only when that value
  // is 0.
  Restart();
  EXPECT_EQ(OpenWindow<CoverGuide>() != nullptr, GetParam().guideAtNextStart);
}

INSTANTIATE_TEST_SUITE_P(Choices, SettingsDialogGuideTest,
                         ::testing::Values(GuideChoiceCase{"ticked", true, "5       Case ->1", false},
                                           GuideChoiceCase{"cleared", false, "5       Case ->0", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- a port that was missing at start-up

// COM1 does not exist; every other port opens.
class PortWithoutCom1 final : public FakeBytePort {
 public:
  // An attempt on port 1 is counted and fails without opening anything. Every other port number
  // goes to the fake port.
  bool Open(int portNumber, const LineSettings& settings) override {
    if (portNumber == 1) {
      ++openCalls;
      return false;
    }
    return FakeBytePort::Open(portNumber, settings);
  }
};

// The window is built around portWithoutCom1 instead of the fixture's port. The stored port is
// Com1, so opening fails at start-up and the engine stays in Initial.
class MissingPortTest : public SettingsDialogTest {
 protected:
  void SetUp() override {
    WriteProgramFile({});
    window = std::make_unique<MainWindow>(
        MainWindow::Environment{folder.Path(), clock, portWithoutCom1, prompts});
    window->StartUp({});
  }
  // The window goes before the port it uses.
  void TearDown() override { window.reset(); }

  // Only the engine timer runs; the LED timer is not ticked.
  void Tick(int count) {
    for (int tick = 0; tick < count; ++tick) window->OnEngineTimer();
  }
  // The combo index is zero-based, so the port opened is the index plus one.
  void ChoosePortAndSave(int comIndex) {
    D().changeButton->click();
    D().portCombo->setCurrentIndex(comIndex);
    D().saveButton->click();
  }

  // This port is declared in the derived class, so it is destroyed before the window held by the
  // base class. That order is why TearDown resets the window first.
  PortWithoutCom1 portWithoutCom1;
};

TEST_F(MissingPortTest, AGoodPortChosenLaterStartsTheEngineAndReadAllIsServed) {
  ASSERT_EQ(Program().Engine().State(), engine_state::Initial);
  // As things stand the buttons do nothing, and say why.
  W().readAllButton->click();
  Tick(20);
  EXPECT_FALSE(Program().Engine().IsRaised(EngineRequest::ReadAll));
  EXPECT_TRUE(Progress().startsWith(QStringLiteral("Error opening Comport:  1")));
  EXPECT_TRUE(portWithoutCom1.written.empty());

  // Index 1 opens port 2 and moves the engine from Initial to Idle.
  ChoosePortAndSave(1);
  EXPECT_EQ(portWithoutCom1.lastPortNumber, 2);
  EXPECT_EQ(Program().Engine().State(), engine_state::Idle);

  // Now the engine takes the ReadAll request within 20 ticks. The request is no longer raised,
  // work is pending, and bytes have been written to the port.
  W().readAllButton->click();
  Tick(20);
  EXPECT_FALSE(Program().Engine().IsRaised(EngineRequest::ReadAll));
  EXPECT_GT(Program().Engine().PendingRequests(), 0);
  EXPECT_FALSE(portWithoutCom1.written.empty());
  EXPECT_TRUE(portWithoutCom1.open);
}

TEST_F(MissingPortTest, TheSameMissingPortLeavesTheEngineWaiting) {
  // Choosing Com1 again fails the same way: the engine stays Initial and the port stays closed.
  ChoosePortAndSave(0);
  EXPECT_EQ(Program().Engine().State(), engine_state::Initial);
  EXPECT_FALSE(portWithoutCom1.open);
  // Choosing a good port afterwards still starts it.
  ChoosePortAndSave(2);
  EXPECT_EQ(Program().Engine().State(), engine_state::Idle);
  EXPECT_EQ(portWithoutCom1.lastPortNumber, 3);
}

TEST_F(SettingsDialogTest, ARunningEngineIsNotRestartedBySave) {
  Start();
  ASSERT_EQ(Program().Engine().State(), engine_state::Idle);
  // The loop is bounded at 40 ticks. If ReadSoh is never reached, the ASSERT below fails instead
  // of the loop running forever.
  Program().Engine().ReadItem(23);
  for (int tick = 0; tick < 40 && Program().Engine().State() != engine_state::ReadSoh; ++tick) {
    window->OnEngineTimer();
  }
  ASSERT_EQ(Program().Engine().State(), engine_state::ReadSoh);
  // Saving with nothing changed in the middle of a transfer leaves the engine in ReadSoh, still
  // serving item 23.
  D().changeButton->click();
  D().saveButton->click();
  EXPECT_EQ(Program().Engine().State(), engine_state::ReadSoh);
  EXPECT_EQ(Program().Engine().ItemInService(), 23);
}

}  // namespace
}  // namespace tessaro::testing
