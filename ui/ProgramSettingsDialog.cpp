/*
 * A dialog for viewing and changing the program settings: COM port, the device bound to that port
 * (off Windows), settings folder, language and the cover-guide check box. It opens locked in
 * viewing mode. Change refreshes the present ports and unlocks the fields, Cancel rereads bindings
 * and settings, and Save writes settings and bindings, reopens the port and rebuilds the screen in
 * the new language. The shared state is bindings_ (port number to device), the present_ snapshot
 * and the widgets in w_. The port list, device picker and tooltip are always rebuilt from these.
 */
#include "ui/ProgramSettingsDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStringList>
#include <QVBoxLayout>
#include <optional>

#include "core/SettingsScreen.h"
#include "files/PortBindingsFile.h"
#include "presentation/SettingsLayout.h"
#include "program/TessaroProgram.h"
#include "messages/TextFormat.h"
#include "ui/LockableCombo.h"
#include "ui/PortTexts.h"
#include "ui/ProgramIcon.h"
#include "ui/QtText.h"
#include "serial/SystemPort.h"

namespace tessaro {
namespace {

// The grey used for the text of locked fields; UnlockCombo restores the application palette's text
// colour.
const QColor LockedTextColour(0xC0, 0xC0, 0xC0);

// In the order of the text table's languages.
const char* const LanguageNames[] = {"English", "Nederlands", "Deutsch", "Française"};

// What the setting rows show goes into the store, so that rebuilding the
// lists in another language shows the same positions and texts again. The
// diagnostic boxes keep what the unit last told them: taken from the screen
// as a setting, they would be emptied.
void KeepScreenValues(TessaroProgram& program) {
  for (const SettingsRow& row : SettingsRows()) {
    for (int16_t item : row.Items()) {
      if (row.control == RowControl::TextBox) {
        program.Store().ItemValues[static_cast<std::size_t>(item)] = ItemValue(program.Screen().ShownText(item));
      } else {
        program.Screen().ScreenToItem(item);
      }
    }
  }
}

void SetTextColour(QWidget& widget, const QColor& colour) {
  QPalette palette = widget.palette();
  // Only the Text role changes, so the rest of the widget's palette is kept.
  palette.setColor(QPalette::Text, colour);
  widget.setPalette(palette);
}

QLabel* FieldLabel(const char* name, QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setObjectName(QString::fromLatin1(name));
  // Plain text, so a caption containing '<' is never read as rich text.
  label->setTextFormat(Qt::PlainText);
  return label;
}

// Device paths are decoded from the local file-name encoding; OnDeviceChosen encodes them back
// with encodeName.
QString LocalText(const std::string& text) { return QFile::decodeName(text.c_str()); }

// "usb-FTDI_...-if00-port0  (/dev/ttyUSB0, FT232R USB UART, FTDI, A1B2C3)":
// the stable name without its folder, which is the same for them all.
QString PresentPortEntry(const PresentPort& port) {
  QStringList details;
  // The device path goes into the details only when a stable name is shown in front; otherwise the
  // device is itself the name.
  if (!port.stableName.empty()) details << LocalText(port.device);
  for (const std::string* detail : {&port.description, &port.manufacturer, &port.serialNumber}) {
    if (!detail->empty()) details << QString::fromStdString(*detail);
  }
  const QString name = port.stableName.empty()
                           ? LocalText(port.device)
                           : LocalText(std::filesystem::path(port.stableName).filename().string());
  // With no details the entry is the bare name, for example just the device path of a port the
  // system tells nothing more about.
  return details.isEmpty() ? name : name + QStringLiteral("  (") + details.join(QStringLiteral(", ")) + QLatin1Char(')');
}

QPushButton* Button(const char* name, QWidget* parent) {
  auto* button = new QPushButton(parent);
  button->setObjectName(QString::fromLatin1(name));
  // Auto-default is off, so Enter triggers only the button chosen by SetDefaultButton.
  button->setAutoDefault(false);
  return button;
}

}  // namespace

ProgramSettingsDialog::ProgramSettingsDialog(const Environment& environment, QWidget& owner)
    : SecondaryWindow(owner, environment.prompts),
      program_(environment.program),
      mainWindow_(environment.mainWindow),
      lookup_(environment.lookup),
      presentPorts_(environment.presentPorts),
      boxes_(owner, {}) {
  // An empty lookup falls back to the process environment, and an empty port source to the
  // system's list of present ports.
  if (!lookup_) lookup_ = ProcessEnvironment();
  if (!presentPorts_) presentPorts_ = [] { return ListPresentPorts(); };
  setObjectName(QStringLiteral("programSettingsDialog"));
  setWindowIcon(ProgramIcon());
  // The controls must exist before StartUp fills them; centring comes last, once BuildControls has
  // set the size.
  BuildControls();
  StartUp();
  CentreOnScreen();
}

QString ProgramSettingsDialog::PortEntry(int portNumber, const EnvironmentLookup& lookup) {
  // Builds the entry with no port bindings.
  return PortEntry(portNumber, lookup, {});
}

QString ProgramSettingsDialog::PortEntry(int portNumber, const EnvironmentLookup& lookup,
                                         const PortBindings& bindings) {
  const QString name = QStringLiteral("Com") + ToQString(IntText(portNumber));
#ifdef _WIN32
  (void)lookup;
  (void)bindings;
  // On Windows the entry is the bare "Com3"; lookup and bindings play no part.
  return name;
#else
  // Elsewhere the port's resolved device follows in parentheses, as "Com1  (device)"; an empty
  // lookup falls back to the process environment.
  const PortDevice chosen = ResolvePortDevice(portNumber, lookup ? lookup : ProcessEnvironment(), bindings);
  return name + QStringLiteral("  (") + LocalText(chosen.device) + QLatin1Char(')');
#endif
}

std::filesystem::path ProgramSettingsDialog::ProgramFolder() const {
  return program_.Files().ProgramSettingsPath().parent_path();
}

void ProgramSettingsDialog::LoadBindings() {
  // A bad file has been reported at start-up; it binds nothing.
  bindings_ = ReadPortBindings(ProgramFolder()).bindings;
}

QString ProgramSettingsDialog::EntryOfPort(int portNumber) const {
#ifdef _WIN32
  // Windows entries use the present ports' names; other systems show the device each port resolves
  // to through the environment and bindings_.
  return ComPortEntry(portNumber, present_, program_.Settings().Language);
#else
  return PortEntry(portNumber, lookup_, bindings_);
#endif
}

void ProgramSettingsDialog::RefreshPortEntries() {
  // Port n sits at index n-1; entries not yet in the list are skipped rather than added.
  for (int port = 1; port <= ComPortEntries && port <= w_.portCombo->count(); ++port) {
    w_.portCombo->setItemText(port - 1, EntryOfPort(port));
  }
}

// No binding, the ports present, and a bound device that is not present.
void ProgramSettingsDialog::FillDeviceCombo() {
  // The device picker exists only off Windows.
  if (w_.deviceCombo == nullptr) return;
  // Clearing and refilling emit no index-change signals while this blocker lives.
  QSignalBlocker quiet(w_.deviceCombo);
  w_.deviceCombo->clear();
  const int port = w_.portCombo->currentIndex() + 1;
  // With no port selected, currentIndex is -1 and port is 0, so the picker stays empty.
  if (port < 1) return;
  // Resolving with no bindings leaves only the environment able to override the port.
  const PortDevice chosen = ResolvePortDevice(port, lookup_, {});
  if (chosen.source == PortSource::Environment) {
    // The variable wins; the picker shows why and cannot change it.
    w_.deviceCombo->addItem(ToQString(PortVariableName(port)) + QStringLiteral(": ") + LocalText(chosen.device));
    w_.deviceCombo->setEnabled(false);
    return;
  }
  w_.deviceCombo->setEnabled(true);
  const int16_t language = program_.Settings().Language;
  // Entry 0, the standard device, carries empty data; OnDeviceChosen reads empty data as "no
  // binding".
  w_.deviceCombo->addItem(PortTextIn(PortText::Standard, language) + QStringLiteral(": ") +
                              LocalText(StandardPortDevice(port)),
                          QString());
  for (const PresentPort& present : present_) {
    // Present ports follow entry 0 in present_'s order, each carrying its bind name as data; the
    // index worked out below relies on this order.
    w_.deviceCombo->addItem(PresentPortEntry(present), LocalText(present.BindName()));
  }
  const auto bound = bindings_.find(port);
  if (bound == bindings_.end()) {
    w_.deviceCombo->setCurrentIndex(0);
    ShowDeviceTip();
    return;
  }
  // The bound device is looked up among the present ports by its bound name.
  const PresentPort* present = FindPresentPort(present_, bound->second);
  if (present == nullptr) {
    // Not among the serial ports: a pulled adapter, or a device the system
    // does not list (a pseudo-terminal) that is there all the same.
    QString entry = LocalText(bound->second);
    // The absent mark is added only when the path does not exist, so a pseudo-terminal that exists
    // shows unmarked.
    if (!DeviceExists(bound->second)) entry += QStringLiteral("  (") + PortTextIn(PortText::Absent, language) + QLatin1Char(')');
    w_.deviceCombo->addItem(entry, LocalText(bound->second));
    // The appended entry is the last one, and it is selected.
    w_.deviceCombo->setCurrentIndex(w_.deviceCombo->count() - 1);
    ShowDeviceTip();
    return;
  }
  // A binding to the plain device name shows on its port's entry.
  const int index = static_cast<int>(present - present_.data()) + 1;
  // When the binding stores a name other than the port's bind name, the entry's data takes the
  // stored name, so the tooltip and any later choice keep it.
  if (present->BindName() != bound->second) w_.deviceCombo->setItemData(index, LocalText(bound->second));
  w_.deviceCombo->setCurrentIndex(index);
  ShowDeviceTip();
}

void ProgramSettingsDialog::ShowDeviceTip() {
  // The tooltip is the current entry's data, so the standard entry has an empty tooltip.
  w_.deviceCombo->setToolTip(w_.deviceCombo->currentData().toString());
}

void ProgramSettingsDialog::OnDeviceChosen(int index) {
  const int port = w_.portCombo->currentIndex() + 1;
  if (port < 1 || index < 0) return;
  // Converts back to the local encoding. An empty result removes the port's binding; otherwise it
  // replaces any earlier binding.
  const std::string device = QFile::encodeName(w_.deviceCombo->itemData(index).toString()).toStdString();
  if (device.empty()) {
    bindings_.erase(port);
  } else {
    bindings_[port] = device;
  }
  ShowDeviceTip();
  // The port list is rewritten at once, because off Windows its entries read bindings_.
  RefreshPortEntries();
}

void ProgramSettingsDialog::BuildControls() {
  auto* layout = new QVBoxLayout(this);
  auto* fields = new QGridLayout;
  layout->addLayout(fields);

  w_.portLabel = FieldLabel("portLabel", this);
  w_.portCombo = new LockableCombo(this);
  w_.portCombo->setObjectName(QStringLiteral("portCombo"));
  // Room for the device name after the port.
  w_.portCombo->setMinimumContentsLength(44);
#ifndef _WIN32
  w_.deviceLabel = FieldLabel("deviceLabel", this);
  w_.deviceCombo = new LockableCombo(this);
  w_.deviceCombo->setObjectName(QStringLiteral("deviceCombo"));
  w_.deviceCombo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  w_.deviceCombo->setMinimumContentsLength(44);
#endif
  w_.folderLabel = FieldLabel("folderLabel", this);
  w_.folderBox = new QLineEdit(this);
  w_.folderBox->setObjectName(QStringLiteral("folderBox"));
  // The folder box is at least 28 widths of 'M' in its font.
  w_.folderBox->setMinimumWidth(w_.folderBox->fontMetrics().horizontalAdvance(QLatin1Char('M')) * 28);
  w_.languageLabel = FieldLabel("languageLabel", this);
  w_.languageCombo = new LockableCombo(this);
  w_.languageCombo->setObjectName(QStringLiteral("languageCombo"));
  w_.guideLabel = FieldLabel("guideLabel", this);
  w_.dontShowGuideBox = new QCheckBox(this);
  w_.dontShowGuideBox->setObjectName(QStringLiteral("dontShowGuideBox"));

  fields->addWidget(w_.portLabel, 0, 0);
  fields->addWidget(w_.portCombo, 0, 1, Qt::AlignLeft);
  // Rows below the port row move down one place when the device row exists.
  int row = 1;
  if (w_.deviceCombo != nullptr) {
    fields->addWidget(w_.deviceLabel, row, 0);
    fields->addWidget(w_.deviceCombo, row++, 1);
  }
  fields->addWidget(w_.folderLabel, row, 0);
  fields->addWidget(w_.folderBox, row++, 1);
  fields->addWidget(w_.languageLabel, row, 0);
  fields->addWidget(w_.languageCombo, row++, 1, Qt::AlignLeft);
  fields->addWidget(w_.guideLabel, row, 0);
  fields->addWidget(w_.dontShowGuideBox, row, 1);
  fields->setColumnStretch(1, 1);
  fields->setHorizontalSpacing(16);
  layout->addStretch(1);

  w_.cancelButton = Button("cancelButton", this);
  w_.changeButton = Button("changeButton", this);
  w_.saveButton = Button("saveButton", this);
  w_.closeButton = Button("closeButton", this);
  auto* buttons = new QGridLayout;
  buttons->addWidget(w_.cancelButton, 0, 0);
  buttons->addWidget(w_.changeButton, 0, 1);
  buttons->addWidget(w_.saveButton, 1, 0);
  buttons->addWidget(w_.closeButton, 1, 1);
  for (QPushButton* button : {w_.cancelButton, w_.changeButton, w_.saveButton, w_.closeButton}) {
    button->setMinimumWidth(110);
  }
  // The dialog starts in viewing mode, where only Change and Close work.
  w_.cancelButton->setEnabled(false);
  w_.saveButton->setEnabled(false);
  auto* bottom = new QHBoxLayout;
  bottom->addStretch(1);
  bottom->addLayout(buttons);
  layout->addLayout(bottom);

  if (w_.deviceCombo != nullptr) {
    QWidget::setTabOrder(w_.portCombo, w_.deviceCombo);
    QWidget::setTabOrder(w_.deviceCombo, w_.folderBox);
    // A new port refills the device picker. The picker is connected through activated, which fires
    // only on a user's choice, so refills never change bindings_.
    connect(w_.portCombo, &QComboBox::currentIndexChanged, this, [this] { FillDeviceCombo(); });
    connect(w_.deviceCombo, &QComboBox::activated, this, [this](int index) { OnDeviceChosen(index); });
  } else {
    QWidget::setTabOrder(w_.portCombo, w_.folderBox);
  }
  QWidget::setTabOrder(w_.folderBox, w_.languageCombo);
  QWidget::setTabOrder(w_.languageCombo, w_.dontShowGuideBox);
  QWidget::setTabOrder(w_.dontShowGuideBox, w_.changeButton);
  QWidget::setTabOrder(w_.changeButton, w_.closeButton);
  QWidget::setTabOrder(w_.closeButton, w_.cancelButton);
  QWidget::setTabOrder(w_.cancelButton, w_.saveButton);

  connect(w_.changeButton, &QPushButton::clicked, this, [this] { OnChangeClicked(); });
  connect(w_.cancelButton, &QPushButton::clicked, this, [this] { OnCancelClicked(); });
  connect(w_.saveButton, &QPushButton::clicked, this, [this] { OnSaveClicked(); });
  connect(w_.closeButton, &QPushButton::clicked, this, [this] { OnCloseClicked(); });
  // The dialog is wider when the device row exists.
  resize(w_.deviceCombo != nullptr ? 640 : 533, 233);
}

// Only texts change here, so that it can run again after a language change.
void ProgramSettingsDialog::ApplyTexts() {
  const LanguageTexts& texts = program_.Texts();
  w_.cancelButton->setText(CaptionText(texts.Text(slot::Cancel)));
  w_.changeButton->setText(CaptionText(texts.Text(slot::Edit)));
  w_.closeButton->setText(CaptionText(texts.Text(slot::Close)));
  w_.saveButton->setText(CaptionText(texts.Text(slot::Save)));
  setWindowTitle(ToQString(texts.Text(slot::Settings)));
  w_.portLabel->setText(ToQString(texts.Text(slot::ComPort) + ": "));
  // The device label comes from the port texts by language number, not from the text table.
  if (w_.deviceLabel != nullptr) w_.deviceLabel->setText(PortTextIn(PortText::Device, program_.Settings().Language) + QStringLiteral(": "));
  w_.folderLabel->setText(ToQString(texts.Text(slot::SettingsFolder)));
  w_.languageLabel->setText(ToQString(texts.Text(slot::Language)));
  w_.guideLabel->setText(ToQString(texts.Text(slot::OpeningTheCover)));
  w_.dontShowGuideBox->setText(CaptionText(texts.Text(slot::DontShowAgain)));
}

void ProgramSettingsDialog::LockCombo() {
  if (w_.deviceCombo != nullptr) {
    w_.deviceCombo->SetLocked(true);
    // The device combo is greyed apart from the others because it may not exist.
    SetTextColour(*w_.deviceCombo, LockedTextColour);
  }
  w_.portCombo->SetLocked(true);
  w_.languageCombo->SetLocked(true);
  w_.folderBox->setReadOnly(true);
  for (QWidget* field : {static_cast<QWidget*>(w_.portCombo), static_cast<QWidget*>(w_.languageCombo),
                         static_cast<QWidget*>(w_.folderBox)}) {
    SetTextColour(*field, LockedTextColour);
  }
  w_.dontShowGuideBox->setEnabled(false);
}

void ProgramSettingsDialog::UnlockCombo() {
  if (w_.deviceCombo != nullptr) {
    w_.deviceCombo->SetLocked(false);
    SetTextColour(*w_.deviceCombo, QApplication::palette().color(QPalette::Text));
  }
  w_.portCombo->SetLocked(false);
  w_.languageCombo->SetLocked(false);
  w_.folderBox->setReadOnly(false);
  const QColor windowText = QApplication::palette().color(QPalette::Text);
  for (QWidget* field : {static_cast<QWidget*>(w_.portCombo), static_cast<QWidget*>(w_.languageCombo),
                         static_cast<QWidget*>(w_.folderBox)}) {
    SetTextColour(*field, windowText);
  }
  w_.dontShowGuideBox->setEnabled(true);
}

void ProgramSettingsDialog::UpdateCombo() {
  const ProgramSettings& settings = program_.Settings();
  // Out of the list's range: above it shows the first entry, below it none.
  const auto listIndex = [](int16_t value, int last) { return value > last ? 0 : (value < 0 ? -1 : value); };
  w_.portCombo->setCurrentIndex(listIndex(settings.PortIndex, ComPortEntries - 1));
  w_.languageCombo->setCurrentIndex(listIndex(settings.Language, 3));
  w_.folderBox->setText(ToQString(settings.SetPath));
  // Any Case above 0 checks the box; ChoicesToSettings writes it back as 1 or 0.
  w_.dontShowGuideBox->setChecked(settings.Case > 0);
}

void ProgramSettingsDialog::ChoicesToSettings() {
  ProgramSettings& settings = program_.Settings();
  // With nothing selected, currentIndex is -1 and -1 is stored.
  settings.PortIndex = static_cast<int16_t>(w_.portCombo->currentIndex());
  settings.Language = static_cast<int16_t>(w_.languageCombo->currentIndex());
  settings.SetPath = FromQString(w_.folderBox->text());
  settings.Case = w_.dontShowGuideBox->isChecked() ? 1 : 0;
}

void ProgramSettingsDialog::StartUp() {
  ApplyTexts();
  w_.portCombo->clear();
  // Locked before filling, so the dialog opens in viewing mode.
  LockCombo();
  LoadBindings();
  // The present-port snapshot is taken before the entries are built, because Windows entries read
  // it.
  present_ = presentPorts_();
  for (int port = 1; port <= ComPortEntries; ++port) w_.portCombo->addItem(EntryOfPort(port));
  w_.languageCombo->clear();
  for (const char* language : LanguageNames) w_.languageCombo->addItem(QString::fromUtf8(language));
  // A changed port index fires currentIndexChanged and refills the device picker; the explicit
  // call below covers an index that stayed the same.
  UpdateCombo();
  FillDeviceCombo();
  // In viewing mode Close answers both Enter and Escape.
  SetDefaultButton(w_.closeButton);
  SetEscapeButton(w_.closeButton);
}

void ProgramSettingsDialog::EnterViewing() {
  w_.cancelButton->setEnabled(false);
  w_.saveButton->setEnabled(false);
  w_.closeButton->setEnabled(true);
  w_.changeButton->setEnabled(true);
  LockCombo();
  SetDefaultButton(w_.closeButton);
  SetEscapeButton(w_.closeButton);
}

void ProgramSettingsDialog::OnChangeClicked() {
  // An adapter plugged in since the dialog opened is offered too.
  present_ = presentPorts_();
  // The device picker and port entries are rebuilt from the new snapshot.
  FillDeviceCombo();
  RefreshPortEntries();
  w_.cancelButton->setEnabled(true);
  w_.saveButton->setEnabled(true);
  w_.closeButton->setEnabled(false);
  w_.changeButton->setEnabled(false);
  UnlockCombo();
  SetDefaultButton(w_.saveButton);
  SetEscapeButton(w_.cancelButton);
  w_.portCombo->setFocus();
}

void ProgramSettingsDialog::OnCancelClicked() {
  EnterViewing();
  // Unsaved device choices are dropped by rereading the file, then the entries and fields are
  // restored from it and from the settings.
  LoadBindings();
  RefreshPortEntries();
  UpdateCombo();
  // Runs after UpdateCombo, so the picker shows the reloaded binding of the restored port.
  FillDeviceCombo();
  w_.changeButton->setFocus();
}

void ProgramSettingsDialog::OnSaveClicked() {
  // Locks the fields before the settings are applied.
  EnterViewing();
  ApplySettings();
  w_.changeButton->setFocus();
}

void ProgramSettingsDialog::OnCloseClicked() { close(); }

// The order matters: the new language must be in the table before the port
// lines are written and any window takes its texts, and the screen is
// rebuilt last in that language. The screen is rebuilt from the store, not
// from default.set: the unit's values and any edit not yet written stay on
// screen.
void ProgramSettingsDialog::ApplySettings() {
  TessaroProgram& program = program_;
  ChoicesToSettings();
  // A failed write is reported only after the table holds the new language, so the box title is in
  // that language.
  const std::optional<FileSaveError> notSaved = program.Files().WriteProgramSettings(program.Settings());
  program.Texts().FillTextTable(program.Settings().Language);
  if (notSaved) boxes_.ShowCriticalError(notSaved->message, program.Texts().Text(slot::ProgramTitle));
  // Before the port opens again, so that it opens the device just chosen.
  if (w_.deviceCombo != nullptr && ReadPortBindings(ProgramFolder()).bindings != bindings_ &&
      !WritePortBindings(ProgramFolder(), bindings_)) {
    program.Log().LogMessage(program.Texts().Text(slot::Error) + ": the port bindings could not be saved to " +
                           PortBindingsPath(ProgramFolder()).string());
  }
  // The screen's values go into the store before the port closes and the screen is rebuilt from
  // the store.
  KeepScreenValues(program);
  // The port is closed before the engine starts again, so the reopened port uses the new choices.
  program.Link().CloseComPort();
  program.OpenPortAndStartEngine();
  mainWindow_.ApplyTexts();
  ApplyTexts();
  // Refilled so that the standard and absent marks are in the new language.
  FillDeviceCombo();
  program.Screen().InitSettingsScreen();
  // Values are written back from the store into the freshly built screen.
  AllItemsToScreen(program.Screen());
}

}  // namespace tessaro
