#include "ui/MainWindow.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QGridLayout>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <algorithm>
#include <cmath>
#include <system_error>
#include <vector>

#include "core/ItemValue.h"
#include "core/ItemTable.h"
#include "core/Items.h"
#include "core/SettingsFileImage.h"
#include "core/SettingsScreen.h"
#include "messages/TextFormat.h"
#include "presentation/SettingsLayout.h"
#include "ui/InputBox.h"
#include "ui/LedShape.h"
#include "ui/ListCombo.h"
#include "ui/MessageScrollback.h"
#include "ui/ProgramIcon.h"
#include "ui/QtText.h"

namespace tessaro {
namespace {

// LED colours, dark when idle and light while a byte has just moved.
const QColor TxDark(0xC0, 0x00, 0x00);
const QColor TxLight(0xFF, 0x80, 0x80);
const QColor RxDark(0x00, 0xC0, 0x00);
const QColor RxLight(0x80, 0xFF, 0x80);

constexpr const char* LineBreak = "\r\n";

// How long, in LED ticks, the frame says the port is back: long enough to be
// seen, short enough not to be mistaken for news a minute later.
constexpr int PortBackTicks = 16;
const QColor PortLostColour(0xC0, 0x00, 0x00);
const QColor PortBackColour(0x00, 0x6B, 0x1E);
constexpr int UnitTab = 3;

// Progress text arrives with CR LF line ends; the box breaks lines on LF.
QString ProgressLines(const std::string& text) {
  QString lines = ToQString(text);
  lines.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  lines.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return lines;
}

}  // namespace

MainWindow::MainWindow(const Environment& environment, QWidget* parent)
    : QMainWindow(parent),
      programFolder_(environment.home.programFolder),
      prompts_(environment.prompts),
      dialogs_(*this, [this] { return Title(); }) {
  setObjectName(QStringLiteral("mainWindow"));
  widgets_ = BuildMainWindowWidgets(*this, controls_);
  scrollback_ = std::make_unique<MessageScrollback>(widgets_.messageLines, *widgets_.messageScrollBar);
  setWindowIcon(ProgramIcon());

  session_ = std::make_unique<ServiceSession>(
      TessaroProgram::World{environment.home, dialogs_, controls_, this}, *this,
      [this](int ms, std::function<void()> call) {
        QTimer::singleShot(ms, Qt::PreciseTimer, &signalContext_, std::move(call));
      });
  program_ = &session_->Program();
  // A stored line is shown at once; nothing polls the ring.
  program_->Log().SetLineListener([this](const std::string& line) {
    scrollback_->Add(line);
    if (program_->Settings().Logfile > 0) UpdateMessageWindow();
  });
  session_->SetEvents(this);

  engineTimer_.setTimerType(Qt::PreciseTimer);
  engineTimer_.setInterval(SteadyTickMs);
  ledTimer_.setInterval(250);
  startupRefreshTimer_.setInterval(300);
  startupRefreshTimer_.setSingleShot(true);
  ConnectControls();
  FitToScreen();
}

void MainWindow::FitToScreen() {
  ReservePageWidths();
  QSize size = QSize(780, 700).expandedTo(minimumSizeHint());
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    // Room for the title bar and borders the window manager adds.
    const QSize room = screen->availableGeometry().size() - QSize(16, 48);
    size = size.boundedTo(room);
    resize(size);
    move(screen->availableGeometry().center() - rect().center());
    return;
  }
  resize(size);
}

// Each page scrolls down but never across: its area is as wide as the page
// with its scroll bar beside it. Layouts of widgets not yet shown, or on a tab
// not in front, do not hear of new texts and keep the sizes they first
// measured, so every widget and layout measures afresh here, and once more
// after the areas have their widths.
void MainWindow::ReservePageWidths() {
  const auto remeasure = [this] {
    for (QWidget* widget : findChildren<QWidget*>()) widget->updateGeometry();
    for (QLayout* layout : findChildren<QLayout*>()) layout->invalidate();
  };
  remeasure();
  for (QScrollArea* area : widgets_.pageScrolls) {
    const int scrollBar = area->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, area->verticalScrollBar()) +
                          area->style()->pixelMetric(QStyle::PM_ScrollView_ScrollBarSpacing, nullptr, area);
    area->setMinimumWidth(area->widget()->minimumSizeHint().width() + 2 * area->frameWidth() + scrollBar);
  }
  remeasure();
}

MainWindow::~MainWindow() { ShutDown(); }

void MainWindow::StartUp(const StartOptions& options) {
  session_->Start(options, this);
  // Start-up forgot what the unit held: every colour says so.
  program_->Screen().UpdateItemColours();
  FitToScreen();
}

void MainWindow::StartTimers() {
  if (shutDown_) return;
  timersStarted_ = true;
  engineTimer_.start();
  startupRefreshTimer_.start();
  if (LedsHaveWork()) WakeLedTimer();
}

void MainWindow::ConnectControls() {
  QObject* context = &signalContext_;
  connect(&engineTimer_, &QTimer::timeout, context, [this] { OnEngineTimer(); });
  connect(&ledTimer_, &QTimer::timeout, context, [this] { OnLedTimer(); });
  connect(&startupRefreshTimer_, &QTimer::timeout, context, [this] { OnStartupRefreshTimer(); });

  connect(widgets_.setupAction, &QAction::triggered, context, [this] { OnSetupChosen(); });
  connect(widgets_.quitAction, &QAction::triggered, context, [this] { OnQuitChosen(); });
  connect(widgets_.aboutAction, &QAction::triggered, context, [this] { OnAboutChosen(); });

  const auto onClick = [this, context](QPushButton* button, auto handler) {
    connect(button, &QPushButton::clicked, context, [this, handler] { (this->*handler)(); });
  };
  onClick(widgets_.saveDefaultsButton, &MainWindow::OnSaveDefaultsClicked);
  onClick(widgets_.readDefaultsButton, &MainWindow::OnReadDefaultsClicked);
  onClick(widgets_.saveToFileButton, &MainWindow::OnSaveToFileClicked);
  onClick(widgets_.readFromFileButton, &MainWindow::OnReadFromFileClicked);
  onClick(widgets_.readAllButton, &MainWindow::OnReadAllClicked);
  onClick(widgets_.writeAllButton, &MainWindow::OnWriteAllClicked);
  onClick(widgets_.cancelButton, &MainWindow::OnCancelClicked);
  onClick(widgets_.clearProgressButton, &MainWindow::OnClearProgressClicked);
  onClick(widgets_.readDiagnosticsButton, &MainWindow::OnReadDiagnosticsClicked);
  onClick(widgets_.resetUnitButton, &MainWindow::OnResetUnitClicked);
  onClick(widgets_.testCallButton, &MainWindow::OnTestCallClicked);

  // A tab change, by click or by keyboard, leaves no combo text highlighted.
  for (QTabWidget* tabs : {widgets_.mainTabs, widgets_.settingsTabs}) {
    connect(tabs, &QTabWidget::tabBarClicked, context, [this] { OnTabChanged(); });
    connect(tabs, &QTabWidget::currentChanged, context, [this] { OnTabChanged(); });
  }
  ConnectSettingsControls();
  ConnectShortcuts();
}

QKeySequence MainWindow::ReadAllKey() { return QKeySequence(Qt::CTRL | Qt::Key_R); }

QKeySequence MainWindow::WriteAllKey() { return QKeySequence(Qt::CTRL | Qt::Key_W); }

// From any tab: the Unit tab comes to the front, where the progress shows.
void MainWindow::ConnectShortcuts() {
  const auto bind = [this](const QKeySequence& key, QPushButton* button) {
    auto* shortcut = new QShortcut(key, this);
    connect(shortcut, &QShortcut::activated, &signalContext_, [this, button] {
      widgets_.mainTabs->setCurrentIndex(UnitTab);
      if (button->isEnabled() && button->isVisibleTo(this)) button->click();
    });
  };
  bind(ReadAllKey(), widgets_.readAllButton);
  bind(WriteAllKey(), widgets_.writeAllButton);
}

void MainWindow::ConnectSettingsControls() {
  QObject* context = &signalContext_;
  for (const auto& [item, button] : widgets_.readButtons) {
    connect(button, &QPushButton::clicked, context, [this, item = item] { OnReadItemClicked(item); });
  }
  for (const auto& [item, button] : widgets_.writeButtons) {
    connect(button, &QPushButton::clicked, context, [this, item = item] { OnWriteItemClicked(item); });
  }
  for (int16_t item : PortNumberGroup().Items()) {
    connect(widgets_.valueBoxes.at(item), &QLineEdit::textChanged, context, [this] { ShowPortNumber(); });
  }
  // A value's colour follows each change of what its control shows.
  for (const auto& [item, combo] : widgets_.settingCombos) {
    connect(combo, &QComboBox::currentIndexChanged, context,
            [this, item = item] { program_->Screen().UpdateItemColour(item); });
  }
  for (const auto& [item, box] : widgets_.valueBoxes) {
    connect(box, &QLineEdit::textChanged, context, [this, item = item] { program_->Screen().UpdateItemColour(item); });
  }
}

// ---- MainWindowView

void MainWindow::UpdateMessageWindow() { scrollback_->Show(program_->Log().MessageLines()); }

void MainWindow::HideSettingsTab(int index) { widgets_.settingsTabs->setTabVisible(index, false); }

void MainWindow::ShowMainTab(int index) { widgets_.mainTabs->setTabVisible(index, true); }

void MainWindow::SelectSettingsTab(int index) { widgets_.settingsTabs->setCurrentIndex(index); }

void MainWindow::SelectMainTab(int index) { widgets_.mainTabs->setCurrentIndex(index); }

void MainWindow::SetDebugFramesVisible(bool visible) {
  widgets_.generalDebugFrame->setVisible(visible);
  widgets_.pagingDebugFrame->setVisible(visible);
  widgets_.diagnosticsDebugFrame->setVisible(visible);
  widgets_.addressDebugFrame->setVisible(visible);
  widgets_.saveDefaultsButton->setEnabled(visible);
}

// ---- what the engine reports

void MainWindow::Progress(const std::string& text) {
  QPlainTextEdit& box = *widgets_.progressBox;
  box.moveCursor(QTextCursor::End);
  box.insertPlainText(ProgressLines(text));
  box.moveCursor(QTextCursor::End);
  box.ensureCursorVisible();
}

void MainWindow::ProgressBar(bool visible, int minimum, int maximum, int value) {
  QProgressBar& bar = *widgets_.progressBar;
  bar.setRange(minimum, std::max(minimum, maximum));
  bar.setValue(std::clamp(value, bar.minimum(), bar.maximum()));
  bar.setVisible(visible);
}

void MainWindow::StoreValueChanged(int16_t item) { program_->Screen().ItemToScreen(item); }

void MainWindow::GaveUp(const std::string& text, const std::string& title) { dialogs_.ShowCriticalError(text, title); }

TestCallCommand MainWindow::TestCallInputs() const {
  return {FromQString(widgets_.pagerAddressBox->text()), FromQString(widgets_.pagerMessageBox->text()),
          static_cast<int16_t>(widgets_.bleepCodeCombo->currentIndex())};
}

void MainWindow::SetCommunicationCaption(const std::string& caption) {
  portLine_ = caption;
  widgets_.portFrame->setTitle(CaptionText(caption));
}

// A language change rewrites the frame's caption; while the port is open it
// keeps saying which port, and how it is set.
std::string MainWindow::CommunicationCaption() const {
  if (!portLine_.empty() && program_->Link().PortIsOpen() > 0) return portLine_;
  return program_->Texts().Text(slot::ComPort) + ": ";
}

// ---- timers

void MainWindow::OnEngineTimer() { session_->Tick(); }

// Only while the engine has something to count down does the timer run
// every 25 ms; otherwise it looks in once a second.
void MainWindow::SetTickPace(TickPace pace) {
  if (pace == TickPace::Stopped) {
    engineTimer_.stop();
    return;
  }
  const int interval = pace == TickPace::Steady ? SteadyTickMs : WatchTickMs;
  if (engineTimer_.interval() != interval) engineTimer_.setInterval(interval);
  if (timersStarted_ && !shutDown_ && !engineTimer_.isActive()) engineTimer_.start();
}

void MainWindow::ClearProgress() { widgets_.progressBox->clear(); }

void MainWindow::OnLedTimer() {
  FadePortBack();

  Datacom& link = program_->Link();
  // Each burst lights the LED for one tick and darkens it on the next.
  const auto step = [](bool& activity, bool& lit, LedShape& led, const QColor& dark, const QColor& light) {
    if (!activity) return;
    if (lit) {
      lit = false;
      activity = false;
      led.SetFillColour(dark);
    } else {
      lit = true;
      led.SetFillColour(light);
    }
  };
  step(link.TxActivity, txLedLit_, *widgets_.txLed, TxDark, TxLight);
  step(link.RxActivity, rxLedLit_, *widgets_.rxLed, RxDark, RxLight);
  if (!LedsHaveWork()) ledTimer_.stop();
}

bool MainWindow::LedsHaveWork() {
  const Datacom& link = program_->Link();
  return link.TxActivity || link.RxActivity || txLedLit_ || rxLedLit_ || portBackTicks_ > 0;
}

void MainWindow::WakeLedTimer() {
  if (timersStarted_ && !shutDown_ && !ledTimer_.isActive()) ledTimer_.start();
}

void MainWindow::LineActive() { WakeLedTimer(); }

void MainWindow::ItemRead(int16_t item, const ItemValue& /*value*/) { program_->Screen().UpdateItemColour(item); }

void MainWindow::ItemWritten(int16_t item, const ItemValue& /*value*/) { program_->Screen().UpdateItemColour(item); }

void MainWindow::PortLost() {
  portBackTicks_ = 0;
  ShowPortStateText(PortState::Lost);
}

void MainWindow::PortBack() {
  portBackTicks_ = PortBackTicks;
  ShowPortStateText(PortState::Back);
  WakeLedTimer();
}

void MainWindow::FadePortBack() {
  if (portBackTicks_ > 0 && --portBackTicks_ == 0) ShowPortStateText(PortState::Steady);
}

// Also run on a language change, so the words follow the language.
void MainWindow::ShowPortStateText(PortState state) {
  portState_ = state;
  QLabel& label = *widgets_.portStateLabel;
  QPalette palette = label.palette();
  palette.setColor(QPalette::WindowText, state == PortState::Lost ? PortLostColour : PortBackColour);
  label.setPalette(palette);
  label.setText(PortStateText(state, program_->Settings().Language));
}

void MainWindow::OnStartupRefreshTimer() {
  startupRefreshTimer_.stop();
  AllItemsToScreen(program_->Screen());
}

// ---- menu entries

void MainWindow::OnSetupChosen() { OpenSetupWindow(); }

void MainWindow::OnAboutChosen() { OpenAboutWindow(); }

void MainWindow::OnQuitChosen() {
  if (!Confirm(program_->Texts().Text(slot::SureToLeave))) return;
  ShutDown();
  QCoreApplication::exit(0);
}

void MainWindow::closeEvent(QCloseEvent* event) {
  ShutDown();
  event->accept();
  // Secondary windows must not keep the program alive without its main window.
  QCoreApplication::exit(0);
}

void MainWindow::ShutDown() {
  if (shutDown_) return;
  shutDown_ = true;
  engineTimer_.stop();
  ledTimer_.stop();
  startupRefreshTimer_.stop();
  session_->ShutDown();
}

// ---- file tab

void MainWindow::OnSaveDefaultsClicked() {
  const LanguageTexts& texts = program_->Texts();
  if (!Confirm(texts.Text(slot::WriteDefaultsToFile) + LineBreak + texts.Text(slot::OldDefaultsOverwritten) + LineBreak + texts.Text(slot::AreYouSure) + "?")) return;
  TessaroProgram& program = *program_;
  ReportSaveFailure(program.Files().WriteDefaultSettings(TakeScreenForFile(program.Store(), program.Screen()), program.Settings().Language));
}

void MainWindow::OnReadDefaultsClicked() {
  const LanguageTexts& texts = program_->Texts();
  if (!Confirm(texts.Text(slot::ReadDefaultsFromFile) + LineBreak + texts.Text(slot::ChangesWillBeLost) + LineBreak + texts.Text(slot::AreYouSure) + "?")) return;
  ShowSettingsFile(program_->Files().ReadDefaultSettings(program_->Settings().Language, program_->Screen()));
}

void MainWindow::ShowSettingsFile(const UnitFileRead& read) {
  TessaroProgram& program = *program_;
  if (read.error) {
    dialogs_.ShowCriticalError(read.error->message, program.Texts().Text(slot::ProgramTitle));
    return;
  }
  ShowFileValues(read.values, program.Store(), program.Screen());
  // A loaded file forgets what the unit held.
  program.Screen().UpdateItemColours();
}

void MainWindow::ReportSaveFailure(const std::optional<FileSaveError>& failure) {
  if (failure) dialogs_.ShowCriticalError(failure->message, program_->Texts().Text(slot::ProgramTitle));
}

std::filesystem::path MainWindow::SettingsFileFolder() const {
  const std::string& setPath = program_->Settings().SetPath;
  if (!setPath.empty()) return PathFromQString(ToQString(setPath));
  return programFolder_ / "Instellingen";
}

void MainWindow::OnSaveToFileClicked() {
  const std::filesystem::path folder = PrepareSettingsFileFolder();
  // A name typed without an extension gets ".cfg", so the open dialog lists it.
  const FileDialogRequest request{QStringLiteral("NieuweInstellingen"), QStringFromPath(folder),
                                  QStringLiteral("cfg (*.cfg)"), QStringLiteral("cfg")};
  const std::optional<QString> name = prompts_.SaveFileName(request);
  if (!name || name->isEmpty()) {
    prompts_.Beep();
    return;
  }
  TessaroProgram& program = *program_;
  ReportSaveFailure(WriteUnitSettingsFile(PathFromQString(*name), TakeScreenForFile(program.Store(), program.Screen()),
                                          program.Settings().Language));
}

void MainWindow::OnReadFromFileClicked() {
  const std::filesystem::path folder = PrepareSettingsFileFolder();
  const QString pattern = QStringLiteral("*.cfg");
  const FileDialogRequest request{pattern, QStringFromPath(folder), QStringLiteral("cfg (*.cfg)"), QString()};
  const std::optional<QString> name = prompts_.OpenFileName(request);
  // The pattern itself names no file; loading it would empty every setting.
  if (!name || name->isEmpty() || *name == pattern ||
      PathFromQString(*name).filename() == PathFromQString(pattern)) {
    prompts_.Beep();
    return;
  }
  ShowSettingsFile(ReadUnitSettingsFile(PathFromQString(*name), program_->Settings().Language, program_->Screen()));
}

std::filesystem::path MainWindow::PrepareSettingsFileFolder() const {
  const std::filesystem::path folder = SettingsFileFolder();
  // The offered default folder is made on first use so that a save under the
  // offered name can succeed; a folder the user chose is left as it is.
  if (program_->Settings().SetPath.empty()) {
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
  }
  return folder;
}

// ---- unit tab

void MainWindow::OnReadAllClicked() { ShowRefusal(session_->ReadAll()); }

void MainWindow::OnWriteAllClicked() {
  const LanguageTexts& texts = program_->Texts();
  if (!Confirm(texts.Text(slot::WriteAllSettings) + "!" + LineBreak + texts.Text(slot::AreYouSure) + "?")) return;
  ShowRefusal(session_->WriteAll());
}

void MainWindow::OnCancelClicked() { session_->Cancel(); }

void MainWindow::OnClearProgressClicked() { widgets_.progressBox->clear(); }

// ---- settings tabs

void MainWindow::OnReadItemClicked(int16_t item) { ShowRefusal(session_->ReadItem(item)); }

void MainWindow::OnWriteItemClicked(int16_t item) { ShowRefusal(session_->WriteItem(item)); }

void MainWindow::OnReadDiagnosticsClicked() { ShowRefusal(session_->ReadDiagnostics()); }

void MainWindow::OnResetUnitClicked() {
  if (!Confirm(FromQString(ResetText(ResetWord::Question, program_->Settings().Language)))) return;
  ShowRefusal(session_->Reset());
}

void MainWindow::ShowPortNumber() {
  const WholeValueGroup& group = PortNumberGroup();
  std::vector<double> bytes;
  for (int16_t item : group.Items()) {
    bytes.push_back(NumberValueOfText(FromQString(widgets_.valueBoxes.at(item)->text())));
  }
  // Worked out wide: a high byte of 128 or more gives a port above 32767,
  // which is shown as the unsigned number it is.
  const double port = std::nearbyint(WholeNumberOf(bytes));
  const std::string number =
      std::fabs(port) <= 2147483647.0 ? IntText(static_cast<int>(port)) : TextOfNumber(port);
  // The tooltip is on the row's label.
  TextBoxControl* legend = controls_.Legend(RowOfItem(group.Items().front())->LegendItems().front());
  legend->SetToolTip(program_->Texts().Text(slot::PortNumber) + " is: " + number);
}

// ---- service tab

void MainWindow::OnTestCallClicked() { ShowRefusal(session_->TestCall(TestCallInputs())); }

void MainWindow::OnTabChanged() {
  if (program_) program_->Screen().ClearComboSelections();
}

// ---- helpers

void MainWindow::ShowRefusal(const IntentResult& result) {
  if (result.taken || result.refusal.empty()) return;
  dialogs_.ShowCriticalError(result.refusal, program_->Texts().Text(slot::ProgramTitle));
}

bool MainWindow::Confirm(const std::string& text) {
  return prompts_.Confirm(ToQString(program_->Texts().Text(slot::ProgramTitle)), ToQString(text));
}

QString MainWindow::Title() const { return windowTitle().trimmed(); }

}  // namespace tessaro
