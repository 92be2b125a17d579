// ApplyTexts: every caption in the chosen language, nothing else touched.
#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QTabWidget>
#include <map>

#include "tests/ui/UiFixture.h"

namespace tessaro::testing {
namespace {

// Every text the user can read on the window, keyed by where it is.
std::map<QString, QString> VisibleTexts(MainWindow& window) {
  // Each widget's key is its objectName, '#', and a running count in findChildren order, because
  // names may be empty or repeated. Comparing two snapshots key by key assumes the same children
  // come back in the same order.
  std::map<QString, QString> texts;
  texts[QStringLiteral("title")] = window.windowTitle();
  // Menu actions are keyed by objectName alone, with no running count.
  for (QAction* action : window.menuBar()->actions()) texts[QStringLiteral("menu:") + action->objectName()] = action->text();
  int widgetNumber = 0;
  for (QWidget* widget : window.findChildren<QWidget*>()) {
    const QString key = widget->objectName() + QLatin1Char('#') + QString::number(widgetNumber++);
    // One widget can match several casts, and each match adds its own suffix, so its entries do
    // not collide.
    if (auto* tabs = qobject_cast<QTabWidget*>(widget)) {
      for (int tab = 0; tab < tabs->count(); ++tab) texts[key + QStringLiteral(":tab") + QString::number(tab)] = tabs->tabText(tab);
    }
    if (auto* frame = qobject_cast<QGroupBox*>(widget)) texts[key + QStringLiteral(":title")] = frame->title();
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) texts[key + QStringLiteral(":caption")] = button->text();
    if (auto* label = qobject_cast<QLabel*>(widget)) texts[key + QStringLiteral(":text")] = label->text();
    // A tooltip is recorded only when it is non-empty, so a tooltip that appears or disappears
    // changes the map's size as well as its contents.
    if (!widget->toolTip().isEmpty()) texts[key + QStringLiteral(":tooltip")] = widget->toolTip();
  }
  return texts;
}

// What ApplyTexts must never change: visibility, enabled state and values.
std::map<QString, QString> ControlState(MainWindow& window) {
  // Uses the same keys as VisibleTexts, so both maps name a widget the same way.
  std::map<QString, QString> state;
  int widgetNumber = 0;
  for (QWidget* widget : window.findChildren<QWidget*>()) {
    const QString key = widget->objectName() + QLatin1Char('#') + QString::number(widgetNumber++);
    // isHidden reads the widget's own hidden flag, so the result does not depend on whether the
    // window itself is shown.
    state[key] = QStringLiteral("%1 %2").arg(widget->isHidden()).arg(widget->isEnabled());
    if (auto* line = qobject_cast<QLineEdit*>(widget)) state[key] += QStringLiteral(" text=") + line->text();
    if (auto* combo = qobject_cast<QComboBox*>(widget)) state[key] += QStringLiteral(" index=") + QString::number(combo->currentIndex());
    if (auto* tabs = qobject_cast<QTabWidget*>(widget)) {
      state[key] += QStringLiteral(" current=") + QString::number(tabs->currentIndex());
      // One v or h per tab, so hiding or showing any tab changes the string even when the current
      // index stays the same.
      for (int tab = 0; tab < tabs->count(); ++tab) state[key] += tabs->isTabVisible(tab) ? QStringLiteral(" v") : QStringLiteral(" h");
    }
  }
  return state;
}

class ApplyTextsTest : public MainWindowTest {
 protected:
  // The table is filled before ApplyTexts, so the captions it sets come from the chosen language.
  void UseLanguage(int16_t language) {
    Program().Texts().FillTextTable(language);
    window->ApplyTexts();
  }

  // Texts of the window design that no language changes.
  void ExpectDesignTexts() {
    // These captions are compared literally against the design strings. A language change that
    // reaches any of them fails here.
    EXPECT_EQ(W().diagnosticsFrame->title(), QStringLiteral("Diagnostische TCP/IP informatie: "));
    // Legends 41 and 153 differ only in the trailing ": ", so each one is checked on its own.
    EXPECT_EQ(W().legends.at(41)->text(), QStringLiteral("Subnet: "));
    EXPECT_EQ(W().legends.at(153)->text(), QStringLiteral("Subnet"));
    EXPECT_EQ(W().legends.at(154)->text(), QStringLiteral("NameServer:"));
    EXPECT_EQ(W().legends.at(31)->toolTip(), QStringLiteral("Vul 0.0.0.0 in voor DHCP"));
    EXPECT_EQ(W().txLabel->text(), QStringLiteral("TxD"));
    EXPECT_EQ(W().rxLabel->text(), QStringLiteral("RxD"));
    // The read and write buttons of these items keep their design captions. The list checked in
    // EnglishCaptionsAsTabulated gets the language's captions instead.
    for (int index : {20, 21, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41}) {
      EXPECT_EQ(W().readButtons.at(index)->text(), QStringLiteral("Lezen")) << index;
      EXPECT_EQ(W().writeButtons.at(index)->text(), QStringLiteral("Schrijven")) << index;
    }
  }
};

TEST_F(ApplyTextsTest, EnglishCaptionsAsTabulated) {
  Start("/DEBUG");
  // The title is a single space followed by the ProgramTitle text.
  EXPECT_EQ(window->windowTitle(), QStringLiteral(" ") + QText(slot::ProgramTitle));
  EXPECT_EQ(W().setupAction->text(), QStringLiteral("Settings"));
  EXPECT_EQ(W().quitAction->text(), QStringLiteral("Quit"));
  EXPECT_EQ(W().aboutAction->text(), QStringLiteral("About"));
  const char* mainTabs[] = {"Status", "Settings", "File", "Unit", "Service"};
  for (int tab = 0; tab < 5; ++tab) EXPECT_EQ(W().mainTabs->tabText(tab), QString::fromLatin1(mainTabs[tab]));
  const char* settingsTabs[] = {"General settings", "TCP/IP settings", "ESPA 4.4.4. settings"};
  for (int tab = 0; tab < 3; ++tab) EXPECT_EQ(W().settingsTabs->tabText(tab), QString::fromLatin1(settingsTabs[tab]));

  // The pairs are not in index order. Each one is checked on its own, and the index is streamed so
  // a failure names the legend.
  const std::pair<int, const char*> charLegends[] = {
      {0, "Diagnostic Serial Info:"}, {22, "Converter mode:"}, {23, "Enhanced Mode Timeout:"},
      {31, "IP Address [Static]: "}, {35, "PortNumber [H:L] "}, {37, "Gateway Address: "},
      {21, "ESPA mode:"}, {20, "Time-out between ESPA Poll in:"}, {10, "ESPA serial speed:"},
      {11, "ESPA nr of bits:"}, {12, "ESPA nr of stopbits:"}, {13, "ESPA parity:"}, {14, "ESPA handshake:"},
      {17, "ESPA request status:"}, {5, "Address Length: "}, {7, "Message Length: "},
      {15, "ESPA brand simulation: "}, {19, "ESPA simulation Bosch Info before Alpha: "},
      {18, "ESPA simulation Bosch fixed info: "}};
  for (const auto& [index, text] : charLegends) {
    EXPECT_EQ(W().legends.at(index)->text(), QString::fromLatin1(text)) << index;
  }
  // Legend 36 is checked through the window's Controls, which return std::string, and it carries
  // the same caption as legend 35.
  EXPECT_EQ(window->Controls().Legend(36)->Text(), "PortNumber [H:L] ");
  EXPECT_EQ(W().legends.at(150)->text(), QStringLiteral("MAC Address"));
  EXPECT_EQ(W().legends.at(151)->text(), QStringLiteral("IP Address [Static]: "));
  EXPECT_EQ(W().legends.at(152)->text(), QStringLiteral("Gateway Address: "));

  for (int index : {0, 22, 5, 7, 10, 11, 12, 13, 14, 15, 17, 18, 19}) {
    EXPECT_EQ(W().readButtons.at(index)->text(), QStringLiteral("Read")) << index;
    EXPECT_EQ(W().writeButtons.at(index)->text(), QStringLiteral("Write")) << index;
  }
  // Every diagnostic item's read button also carries the English caption.
  for (int16_t item : DiagnosticItems()) EXPECT_EQ(W().readButtons.at(item)->text(), QStringLiteral("Read"));
  EXPECT_EQ(W().readDiagnosticsButton->text(), QStringLiteral("Read"));

  EXPECT_EQ(W().saveDefaultsButton->text(), QStringLiteral("Save as default"));
  EXPECT_EQ(W().readDefaultsButton->text(), QStringLiteral("Read default from file"));
  EXPECT_EQ(W().saveToFileButton->text(), QStringLiteral("Save to file"));
  EXPECT_EQ(W().readFromFileButton->text(), QStringLiteral("Read from file"));
  EXPECT_EQ(W().defaultsFrame->title(), QStringLiteral("Unit settings: "));
  EXPECT_EQ(W().settingsFileFrame->title(), QStringLiteral("All settings: "));
  EXPECT_EQ(W().clearProgressButton->text(), QStringLiteral("Clear messagewindow"));
  EXPECT_EQ(W().cancelButton->text(), QStringLiteral("Cancel"));
  EXPECT_EQ(W().readAllButton->text(), QStringLiteral("Read all settings from Unit"));
  EXPECT_EQ(W().writeAllButton->text(), QStringLiteral("Write all settings to Unit"));
  EXPECT_EQ(W().testCallFrame->title(), QStringLiteral("Call Pager: "));
  EXPECT_EQ(W().pagerAddressLabel->text(), QStringLiteral("Address:"));
  EXPECT_EQ(W().bleepCodeLabel->text(), QStringLiteral("Bleepcode:"));
  EXPECT_EQ(W().pagerMessageLabel->text(), QStringLiteral("Message"));
  EXPECT_EQ(W().testCallButton->text(), QStringLiteral("Sent"));
  ExpectDesignTexts();
}

TEST_F(ApplyTextsTest, GermanThenEnglishLeavesNoGermanText) {
  Start("/DEBUG");
  // The port description in the frame caption gives way to the plain caption.
  UseLanguage(English);
  // This English snapshot, taken after an explicit English pass, is the baseline for both later
  // comparisons.
  const auto english = VisibleTexts(*window);
  const auto state = ControlState(*window);

  UseLanguage(German);
  const auto german = VisibleTexts(*window);
  EXPECT_EQ(window->windowTitle(), QStringLiteral(" Tessaro IP von www.tornak.example"));
  EXPECT_EQ(W().settingsTabs->tabText(0), QStringLiteral("Algemeine Einstellungen"));
  EXPECT_EQ(W().legends.at(0)->text(), QStringLiteral("Diagnose über serielle Schnittstelle:"));
  // The maps are compared as a whole, so at least one visible text must have changed.
  EXPECT_NE(german, english);
  ExpectDesignTexts();
  // Equal to the baseline means the German pass changed no visibility, enabled flag, text value,
  // combo index or tab state.
  EXPECT_EQ(ControlState(*window), state);

  UseLanguage(English);
  const auto again = VisibleTexts(*window);
  // at() throws if an English key has gone, and gtest reports that as a failure. The size check
  // then catches keys that the German pass added and the English pass left behind.
  for (const auto& [where, text] : english) EXPECT_EQ(again.at(where), text) << where.toStdString();
  EXPECT_EQ(again.size(), english.size());
  ExpectDesignTexts();
  EXPECT_EQ(ControlState(*window), state);
}

TEST_F(ApplyTextsTest, FrenchTextsSurviveTheCodePageCrossing) {
  // Started without "/DEBUG", unlike the tests above.
  Start();
  UseLanguage(French);
  // "Paramètres généraux" is Windows-1252 in the table and must reach the tab intact.
  EXPECT_EQ(W().settingsTabs->tabText(0), QStringLiteral("Paramètres généraux"));
  // A second accented caption, on a button rather than a tab.
  EXPECT_EQ(W().testCallButton->text(), QStringLiteral("Envoyé"));
}

}  // namespace
}  // namespace tessaro::testing
