/*
 * Shared fixture for the UI tests. MainWindowTest builds a MainWindow in a fresh folder on a fixed
 * clock, a fake byte port and scripted prompts, and the tests then call its start-up and timer
 * handlers themselves. Start writes the program settings file, creates the window and runs
 * StartUp, in that order, so the file exists before the window is built. Every helper reaches the
 * program, store, engine, texts or widgets through the window, so Create or Start must run first.
 * The PrintTo overloads let gtest print Qt values in failure messages.
 */
#pragma once

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <fstream>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "tests/support/FakeBytePort.h"
#include "tests/support/ItemValueAssertions.h"
#include "tests/support/FixedClock.h"
#include "tests/support/TestFolder.h"
#include "tests/ui/ScriptedPrompts.h"
#include "ui/InputBox.h"
#include "ui/LedShape.h"
#include "ui/ListCombo.h"
#include "ui/QtText.h"
#include "ui/MainWindow.h"

// These sit in Qt's namespace so gtest finds them by argument-dependent lookup for QString, QRect
// and QSize.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }
// A QRect prints as width x height + x + y, for example 200x100+10+20.
inline void PrintTo(const QRect& rect, std::ostream* out) {
  *out << rect.width() << 'x' << rect.height() << '+' << rect.x() << '+' << rect.y();
}
inline void PrintTo(const QSize& size, std::ostream* out) { *out << size.width() << 'x' << size.height(); }
QT_END_NAMESPACE

namespace tessaro::testing {

// What goes into the program settings file before start-up.
struct ProgramFile {
  int logfile = 1;
  int language = 0;
  int caseShown = 1;  // not 0: no cover-opening guide
  std::string setPath;
};

// A main window on a fake port in a fresh program folder, with scripted
// answers to its questions. Nothing runs by wall-clock time: the timer
// handlers are called by the tests.
class MainWindowTest : public ::testing::Test {
 protected:
  // Binary mode keeps each "\r\n" as written, with no text-mode newline translation. The port and
  // unit type lines are fixed; the other values come from the ProgramFile.
  void WriteProgramFile(const ProgramFile& file) {
    std::ofstream out(folder.Path() / "TessaroIP.set", std::ios::binary);
    out << "0        Compoort ->0\r\n"
        << "1      Logfile ->" << file.logfile << "\r\n"
        << "2       SetPath ->" << file.setPath << "\r\n"
        << "3       UnitType ->3\r\n"
        << "4       Taal ->" << file.language << "\r\n"
        << "5       Case ->" << file.caseShown << "\r\n";
  }

  // Creates the window without loading it: the design state.
  MainWindow& Create() {
    // Replaces any earlier window. The folder, clock, port and prompts it is given are members of
    // the fixture, so they outlive the window.
    window = std::make_unique<MainWindow>(
        MainWindow::Environment{folder.Path(), clock, port, prompts});
    return *window;
  }

  MainWindow& Start(const std::string& commandLine = "", const ProgramFile& file = {}) {
    WriteProgramFile(file);
    Create();
    window->StartUp(StartOptionsFromCommandLine(commandLine));
    return *window;
  }

  // Each accessor dereferences window and needs Create or Start to have run.
  TessaroProgram& Program() { return window->Program(); }
  const MainWindowWidgets& W() const { return window->Widgets(); }
  const std::string& Text(TextSlot slot) { return Program().Texts().Text(slot); }
  QString QText(TextSlot slot) { return ToQString(Text(slot)); }
  QString Title() { return QText(slot::ProgramTitle); }

  // The item number indexes the store directly, so it must be a valid index.
  ItemValue& Value(int item) { return Program().Store().ItemValues[static_cast<std::size_t>(item)]; }
  PendingRequest Pending(int item) { return Program().Engine().Pending(static_cast<int16_t>(item)); }
  QString Progress() const { return W().progressBox->toPlainText(); }

  // Only visible boxes that are children of the window count, so a box that was closed drops out.
  std::vector<QMessageBox*> OpenBoxes() const {
    std::vector<QMessageBox*> boxes;
    for (QMessageBox* box : window->findChildren<QMessageBox*>()) {
      if (box->isVisible()) boxes.push_back(box);
    }
    return boxes;
  }

  // Each character is sent as a press and then a release. The key code is the upper-case
  // character, the way letter keys map to Qt::Key values, while the event text keeps the real
  // character; for example, 'a' is sent as key 0x41 with text "a".
  static void TypeInto(QWidget* widget, const QString& text) {
    for (QChar character : text) {
      const int key = character.toUpper().unicode();
      QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(character));
      QApplication::sendEvent(widget, &press);
      QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(character));
      QApplication::sendEvent(widget, &release);
    }
  }

  // Sends only a press, with no release and no text.
  static void PressKey(QWidget* widget, Qt::Key key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
  }

  TestFolder folder;  // the program folder
  // This fixed time is the timestamp that message lines carry in the tests.
  FixedClock clock{{2024, 3, 14, 9, 26, 53}};
  FakeBytePort port;
  ScriptedPrompts prompts;
  // Declared last, so it is destroyed first, before the port, prompts and clock it was handed.
  std::unique_ptr<MainWindow> window;
};

}  // namespace tessaro::testing
