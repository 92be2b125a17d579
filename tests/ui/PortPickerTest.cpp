// The device picker of the program settings dialog, on systems whose ports
// have no COM names; the ports present, where they have.
#include <QTest>
#include <map>
#include <string>
#include <vector>

#include "files/PortBindingsFile.h"
#include "tests/ui/SecondaryWindowFixture.h"
#include "ui/LockableCombo.h"
#include "ui/PortTexts.h"

namespace tessaro::testing {
namespace {

#ifndef _WIN32

// The fixture builds the settings dialog itself, so each test sets `environment` and `present`
// before OpenDialog and the dialog sees exactly those. It exists only where ports have no COM
// names.
class PortPickerTest : public SecondaryWindowTest {
 protected:
  // Start runs first because the dialog takes the program and the main window. Both lambdas
  // capture this, so each time the dialog asks, it reads the current map and the current list.
  ProgramSettingsDialog& OpenDialog() {
    Start();
    // An unset name gives nullptr. A set name gives a pointer into the map's own string, which
    // stays valid while that entry is left alone.
    const EnvironmentLookup lookup = [this](const char* name) -> const char* {
      const auto found = environment.find(name);
      return found == environment.end() ? nullptr : found->second.c_str();
    };
    dialog = new ProgramSettingsDialog(
        ProgramSettingsDialog::Environment{Program(), *window, prompts, lookup, [this] { return present; }}, *window);
    return *dialog;
  }
  // This reads the widgets of the dialog made by OpenDialog, so OpenDialog must come first; before
  // that `dialog` is null.
  const ProgramSettingsDialog::Controls& D() const { return dialog->Widgets(); }
  // The picker's item texts, in order, so a test can compare the whole list at once.
  QStringList DeviceEntries() const {
    QStringList entries;
    for (int index = 0; index < D().deviceCombo->count(); ++index) entries << D().deviceCombo->itemText(index);
    return entries;
  }
  // The user's way: the keyboard on the focused picker.
  // A locked combo ignores the keys: the steps are bounded.
  static void Pick(LockableCombo* combo, int index) {
    // The focus sends the key clicks to this combo. For example, from index 0 to index 3 the loop
    // below presses Down three times and stops once currentIndex is 3.
    combo->setFocus();
    for (int step = 0; step < 40 && combo->currentIndex() != index; ++step) {
      QTest::keyClick(combo, combo->currentIndex() < index ? Qt::Key_Down : Qt::Key_Up);
    }
    ASSERT_EQ(combo->currentIndex(), index);
  }
  void PickDevice(int index) { Pick(D().deviceCombo, index); }
  void PickPort(int index) { Pick(D().portCombo, index); }
  std::string BindingsBytes() { return ReadBytes(PortBindingsPath(folder.Path())); }

  std::map<std::string, std::string> environment;
  std::vector<PresentPort> present = {
      {"/dev/ttyUSB0", "/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A10K3X2B-if00-port0", "FT232R USB UART", "FTDI",
       "A10K3X2B"},
      {"/dev/ttyACM0", "", "", "", ""}};
  // Set by OpenDialog.
  ProgramSettingsDialog* dialog = nullptr;
};

// Com1 is bound to a path that is not present. The list is: the standard device first, then the
// present ports, then the bound path marked absent and selected.
TEST_F(PortPickerTest, OffersThePortsPresentAndMarksAnAbsentBinding) {
  ASSERT_TRUE(WritePortBindings(folder.Path(), {{1, "/dev/serial/by-id/usb-Prolific_PL2303-if00-port0"}}));
  OpenDialog();
  ASSERT_NE(D().deviceCombo, nullptr);
  EXPECT_EQ(DeviceEntries(), (QStringList{QStringLiteral("standard: /dev/ttyS0"),
                                          QStringLiteral("usb-FTDI_FT232R_USB_UART_A10K3X2B-if00-port0  "
                                                         "(/dev/ttyUSB0, FT232R USB UART, FTDI, A10K3X2B)"),
                                          QStringLiteral("/dev/ttyACM0"),
                                          QStringLiteral("/dev/serial/by-id/usb-Prolific_PL2303-if00-port0  (absent)")}));
  EXPECT_EQ(D().deviceCombo->currentIndex(), 3);
  EXPECT_EQ(D().portCombo->itemText(0), QStringLiteral("Com1  (/dev/serial/by-id/usb-Prolific_PL2303-if00-port0)"));
  EXPECT_TRUE(D().deviceCombo->Locked()) << "write-protected until Edit";

  // Once Edit is clicked, the picker follows the chosen port. Com2 has no binding, so the standard
  // entry is picked, and the absent entry of Com1 leaves the list, leaving three entries.
  QTest::mouseClick(D().changeButton, Qt::LeftButton);
  EXPECT_FALSE(D().deviceCombo->Locked());
  PickPort(1);  // Com2 has no binding
  EXPECT_EQ(D().deviceCombo->currentIndex(), 0);
  EXPECT_EQ(D().deviceCombo->count(), 3);
}

// A pick shows in the port entry at once. Cancel restores the Com2 entry to its standard device
// and writes no bindings file.
TEST_F(PortPickerTest, APickIsSavedWithTheSettingsAndCancelForgetsIt) {
  OpenDialog();
  QTest::mouseClick(D().changeButton, Qt::LeftButton);
  PickPort(1);
  PickDevice(1);
  EXPECT_EQ(D().portCombo->itemText(1),
            QStringLiteral("Com2  (/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A10K3X2B-if00-port0)"));
  QTest::mouseClick(D().cancelButton, Qt::LeftButton);
  EXPECT_EQ(D().portCombo->itemText(1), QStringLiteral("Com2  (/dev/ttyS1)"));
  EXPECT_FALSE(std::filesystem::exists(PortBindingsPath(folder.Path())));

  QTest::mouseClick(D().changeButton, Qt::LeftButton);
  PickPort(1);
  PickDevice(1);
  // Save writes one CRLF line per binding: the port number, its Com name and "->" with the path.
  // PortIndex 1 is zero-based, so it stands for Com2.
  QTest::mouseClick(D().saveButton, Qt::LeftButton);
  EXPECT_EQ(BindingsBytes(), "  2            Com2 ->/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A10K3X2B-if00-port0\r\n");
  EXPECT_EQ(Program().Settings().PortIndex, 1);

  // Back to the standard device: the binding goes.
  QTest::mouseClick(D().changeButton, Qt::LeftButton);
  // Picking index 0, the standard device, and saving leaves the bindings file with no line.
  PickDevice(0);
  QTest::mouseClick(D().saveButton, Qt::LeftButton);
  EXPECT_EQ(BindingsBytes(), "");
}

// TESSARO_COM1 outranks the Com1 binding to /dev/ttyACM0. The picker then offers only the
// variable's entry and is disabled. The Com1 entry shows the variable's value, and moving to Com2,
// which has no variable, enables the picker again.
TEST_F(PortPickerTest, TheVariableWinsAndThePickerSaysSo) {
  ASSERT_TRUE(WritePortBindings(folder.Path(), {{1, "/dev/ttyACM0"}}));
  environment["TESSARO_COM1"] = "/dev/pts/9";
  OpenDialog();
  QTest::mouseClick(D().changeButton, Qt::LeftButton);
  EXPECT_EQ(DeviceEntries(), QStringList{QStringLiteral("TESSARO_COM1: /dev/pts/9")});
  EXPECT_FALSE(D().deviceCombo->isEnabled());
  EXPECT_EQ(D().portCombo->itemText(0), QStringLiteral("Com1  (/dev/pts/9)"));
  PickPort(1);
  EXPECT_TRUE(D().deviceCombo->isEnabled());
}

// The about box's label is "Program folder: " followed by the fixture's folder path.
TEST_F(PortPickerTest, TheAboutBoxNamesTheProgramFolder) {
  Start();
  AboutBox* about = OpenAbout();
  ASSERT_NE(about, nullptr);
  EXPECT_EQ(about->Widgets().programFolderLabel->text(),
            QStringLiteral("Program folder: ") + QStringFromPath(folder.Path()));
}

#endif

// This list is built on every platform: it feeds ComPortEntry below and the Windows dialog test.
// COM3 carries a description, maker and serial. COM7 carries only its name.
const std::vector<PresentPort> kComPortsPresent = {
    {"COM3", "", "USB Serial Port (COM3)", "FTDI", "A50285BI"},
    {"COM7", "", "", "", ""},  // in the serial map only: a virtual port
};

// A present port's description is used as it stands in every language, as the two Com3 rows show.
// A present port without a description gets a "present" mark in the program's language. A port not
// in the list is just "Com<n>", as for 1 and 30.
TEST(ComPortEntry, FriendlyNameOrPresentMarkInTheProgramsLanguage) {
  const struct {
    int port;
    int16_t language;
    const char* entry;
  } cases[] = {
      {3, English, "Com3  USB Serial Port (COM3)"},
      {3, German, "Com3  USB Serial Port (COM3)"},
      {7, English, "Com7  (present)"},
      {7, Dutch, "Com7  (aanwezig)"},
      {7, German, "Com7  (vorhanden)"},
      {7, French, "Com7  (présent)"},
      {1, English, "Com1"},
      {30, French, "Com30"},
  };
  for (const auto& c : cases) {
    // The streamed port and language name the row that failed.
    EXPECT_EQ(ComPortEntry(c.port, kComPortsPresent, c.language).toStdString(), QString::fromUtf8(c.entry).toStdString())
        << c.port << " " << c.language;
  }
}

#ifdef _WIN32

// This fixture passes no environment lookup ({}), so no variable is set. `present` is returned by
// value on each call, so a port added after opening is seen the next time the dialog reads the
// list.
class ComPortListTest : public SecondaryWindowTest {
 protected:
  ProgramSettingsDialog& OpenDialog() {
    Start();
    dialog = new ProgramSettingsDialog(
        ProgramSettingsDialog::Environment{Program(), *window, prompts, {}, [this] { return present; }}, *window);
    return *dialog;
  }
  // Port numbers are 1-based and combo indexes are 0-based, so Entry(3) reads item 2.
  QString Entry(int port) const { return dialog->Widgets().portCombo->itemText(port - 1); }

  std::vector<PresentPort> present = kComPortsPresent;
  ProgramSettingsDialog* dialog = nullptr;
};

TEST_F(ComPortListTest, ListsThePortsPresentAndOneAddedBeforeEditing) {
  OpenDialog();
  EXPECT_EQ(dialog->Widgets().deviceCombo, nullptr) << "ports are named by number here";
  EXPECT_EQ(Entry(3), QStringLiteral("Com3  USB Serial Port (COM3)"));
  EXPECT_EQ(Entry(7), QStringLiteral("Com7  (present)"));
  EXPECT_EQ(Entry(2), QStringLiteral("Com2"));

  // COM2 appears only after the dialog opened. Clicking Edit makes the dialog read the present
  // ports again, so the Com2 entry gains its description.
  present.push_back({"COM2", "", "Prolific USB-to-Serial Comm Port (COM2)", "Prolific", ""});
  QTest::mouseClick(dialog->Widgets().changeButton, Qt::LeftButton);
  EXPECT_EQ(Entry(2), QStringLiteral("Com2  Prolific USB-to-Serial Comm Port (COM2)"));
}

#endif

}  // namespace
}  // namespace tessaro::testing
