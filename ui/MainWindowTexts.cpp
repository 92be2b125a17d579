/*
 * Writes the main window's menu actions, frame titles, tab captions, button captions, labels and
 * tooltips from the program's current text table, reaching the widgets through widgets_ and the
 * settings rows' buttons through controls_. After the texts it re-shows the port state, refreshes
 * the item colours and reserves the page widths again.
 */
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

#include <QProgressBar>

#include "presentation/SettingsLayout.h"
#include "presentation/SettingsLegends.h"
#include "ui/MainWindow.h"
#include "ui/QtText.h"

namespace tessaro {

// Only texts change here, never visibility, enabled state or values, so that
// it can run again after a language change.
void MainWindow::ApplyTexts() {
  const LanguageTexts& texts = program_->Texts();
  // Every text below is looked up through this shorthand, which returns the current language's
  // entry for a slot.
  const auto T = [&texts](TextSlot slot) -> const std::string& { return texts.Text(slot); };
  const MainWindowWidgets& w = widgets_;

  w.setupAction->setText(CaptionText(T(slot::Settings)));
  w.quitAction->setText(CaptionText(T(slot::Quit)));
  w.aboutAction->setText(CaptionText(T(slot::About)));
  w.portFrame->setTitle(CaptionText(CommunicationCaption()));
  setWindowTitle(ToQString(" " + T(slot::ProgramTitle)));

  const TextSlot mainTabs[] = {slot::Status, slot::Settings, slot::File, slot::Unit, slot::Service};
  // The five slots follow the order of mainTabs' pages, so tab 0 is captioned Status and tab 4
  // Service.
  for (int tab = 0; tab < 5; ++tab) w.mainTabs->setTabText(tab, CaptionText(T(mainTabs[tab])));
  for (int tab = 0; tab < SettingsTabCount; ++tab) {
    // Each settings tab index 0..SettingsTabCount-1 is cast to its SettingsTab to get its caption.
    w.settingsTabs->setTabText(tab, CaptionText(SettingsTabCaption(static_cast<SettingsTab>(tab), texts)));
  }

  for (const ItemInfo& info : ItemTable()) {
    // Items whose button captions are not translated are skipped; for the rest, only the read or
    // write buttons the controls actually hold get captioned.
    if (!ButtonCaptionsTranslated(info.item)) continue;
    if (ButtonControl* read = controls_.ReadButton(info.item)) read->SetCaption(T(slot::Read));
    if (ButtonControl* write = controls_.WriteButton(info.item)) write->SetCaption(T(slot::Write));
  }
  w.readDiagnosticsButton->setText(CaptionText(T(slot::Read)));
  WriteSettingsLegends(controls_, texts);
  // Each debug heading reuses its item's row legend, with surrounding spaces trimmed.
  for (const auto& [item, heading] : w.debugHeadings) heading->setText(ToQString(LegendText(item, texts)).trimmed());

  w.saveDefaultsButton->setText(CaptionText(T(slot::SaveAsDefault)));
  w.readDefaultsButton->setText(CaptionText(T(slot::ReadDefaultFromFile)));
  w.saveToFileButton->setText(CaptionText(T(slot::SaveToFile)));
  w.readFromFileButton->setText(CaptionText(T(slot::ReadFromFile)));
  w.defaultsFrame->setTitle(CaptionText(T(slot::UnitSettings) + ": "));
  w.settingsFileFrame->setTitle(CaptionText(T(slot::AllSettings) + ": "));

  w.clearProgressButton->setText(CaptionText(T(slot::ClearMessageWindow)));
  w.cancelButton->setText(CaptionText(T(slot::CancelReadWrite)));
  w.readAllButton->setText(CaptionText(T(slot::ReadAllSettings)));
  w.writeAllButton->setText(CaptionText(T(slot::WriteAllSettings)));
  const auto keyTip = [](const std::string& caption, const QKeySequence& key) {
    // The tooltip is the caption followed by the shortcut in parentheses, written in the
    // platform's native key notation.
    return ToQString(caption) + QStringLiteral(" (") + key.toString(QKeySequence::NativeText) + QLatin1Char(')');
  };
  w.readAllButton->setToolTip(keyTip(T(slot::ReadAllSettings), ReadAllKey()));
  w.writeAllButton->setToolTip(keyTip(T(slot::WriteAllSettings), WriteAllKey()));
  // The bar counts items, not a share of anything.
  w.progressBar->setFormat(ToQString(T(slot::Item)) + QStringLiteral(" %v"));

  w.testCallFrame->setTitle(CaptionText(T(slot::CallPager) + ": "));
  w.pagerAddressLabel->setText(ToQString(T(slot::Address) + ":"));
  w.bleepCodeLabel->setText(ToQString(T(slot::Bleepcode) + ":"));
  w.pagerMessageLabel->setText(ToQString(T(slot::Message)));
  w.testCallButton->setText(CaptionText(T(slot::Sent)));
  // The reset caption is chosen by the language number in the settings, not through the text
  // table.
  w.resetUnitButton->setText(ResetText(ResetWord::Button, program_->Settings().Language));
  // The stored port state is shown again so that its line takes the new language.
  ShowPortStateText(portState_);
  // The range a wrong value is told in follows the language.
  program_->Screen().UpdateItemColours();
  // Runs after every caption on the pages has been set.
  ReservePageWidths();
}

}  // namespace tessaro
