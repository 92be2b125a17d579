#pragma once

#include <QKeySequence>
#include <QMainWindow>
#include <QTimer>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>
#include <string>

#include "core/StartOptions.h"
#include "program/ServiceSession.h"
#include "ui/MainWindowWidgets.h"
#include "ui/ProgramWords.h"
#include "presentation/ItemControls.h"
#include "ui/QtControls.h"
#include "ui/QtDialogs.h"
#include "ui/UserPrompts.h"

namespace tessaro {

class MessageScrollback;

// The program's main window. It owns the program (TessaroProgram) and shows
// it: the settings rows, the message lines, the progress box and bar, the
// test-call inputs and the activity LEDs. Its timers run only while there is
// something to do.
class MainWindow : public QMainWindow,
                       public MainWindowView,
                       public EngineEvents,
                       public SessionFront,
                       public CommunicationFrame {
  Q_OBJECT

 public:
  struct Environment {
    ProgramHome home;
    UserPrompts& prompts;
  };

  explicit MainWindow(const Environment& environment, QWidget* parent = nullptr);
  ~MainWindow() override;

  // The load event: the whole start-up sequence. The timers are started
  // separately, once start-up has returned.
  void StartUp(const StartOptions& options);
  void StartTimers();

  TessaroProgram& Program() { return *program_; }
  ServiceSession& Session() { return *session_; }
  const MainWindowWidgets& Widgets() const { return widgets_; }
  SettingsControls& Controls() { return controls_; }

  // MainWindowView.
  void UpdateMessageWindow() override;
  void ApplyTexts() override;
  void HideSettingsTab(int index) override;
  void ShowMainTab(int index) override;
  void SelectSettingsTab(int index) override;
  void SelectMainTab(int index) override;
  void SetDebugFramesVisible(bool visible) override;
  void ShowCoverGuide() override;

  // EngineEvents the window shows.
  void Progress(const std::string& text) override;
  void ProgressBar(bool visible, int minimum, int maximum, int value) override;
  void StoreValueChanged(int16_t item) override;
  void GaveUp(const std::string& text, const std::string& title) override;

  // The test call the Service tab's inputs ask for.
  TestCallCommand TestCallInputs() const;

  // SessionFront: the engine timer at the pace the engine needs.
  void SetTickPace(TickPace pace) override;
  void ClearProgress() override;

  // CommunicationFrame.
  void SetCommunicationCaption(const std::string& caption) override;

  void LineActive() override;

  // Timer handlers, public so that they can be stepped by count.
  void OnEngineTimer();
  void OnLedTimer();
  void OnStartupRefreshTimer();

  QTimer& EngineTimer() { return engineTimer_; }
  QTimer& LedTimer() { return ledTimer_; }
  QTimer& StartupRefreshTimer() { return startupRefreshTimer_; }

  // Where the unit settings file dialogs open.
  std::filesystem::path SettingsFileFolder() const;

  // Keys of the two bulk buttons on the Unit tab.
  static QKeySequence ReadAllKey();
  static QKeySequence WriteAllKey();

 protected:
  // The terminate event.
  void closeEvent(QCloseEvent* event) override;

 private:
  void ConnectControls();
  void ConnectSettingsControls();
  void ConnectShortcuts();
  // The window's size: the design size, widened to what the pages need at
  // every debug level, within the screen (the pages scroll if they must).
  void FitToScreen();
  void ReservePageWidths();
  // The frame's word on the port: lost and reconnecting, or back again,
  // as the engine reports it; "back" fades after a while.
  void PortLost() override;
  void PortBack() override;
  // A value the unit gave or took changes its control's colour.
  void ItemRead(int16_t item, const ItemValue& value) override;
  void ItemWritten(int16_t item, const ItemValue& value) override;
  void FadePortBack();
  // Starts the LED timer once the timers run, unless it runs already.
  void WakeLedTimer();
  bool LedsHaveWork();
  void ShowPortStateText(PortState state);
  // The frame's caption: the open port's line, else the bare "ComPort: ".
  std::string CommunicationCaption() const;

  // Menu entries.
  void OnSetupChosen();
  void OnQuitChosen();
  void OnAboutChosen();

  // File tab.
  void OnSaveDefaultsClicked();
  void OnReadDefaultsClicked();
  void OnSaveToFileClicked();
  void OnReadFromFileClicked();

  // Unit tab.
  void OnReadAllClicked();
  void OnWriteAllClicked();
  void OnCancelClicked();
  void OnClearProgressClicked();

  // Settings tabs.
  void OnReadItemClicked(int16_t item);
  void OnWriteItemClicked(int16_t item);
  void OnReadDiagnosticsClicked();
  void OnResetUnitClicked();
  void ShowPortNumber();

  // Service tab.
  void OnTestCallClicked();

  void OnTabChanged();

  // Secondary windows, each shown without being modal.
  void OpenSetupWindow();
  void OpenAboutWindow();

  std::filesystem::path PrepareSettingsFileFolder() const;
  // A unit settings file that was read: its values shown, or why not in a
  // box, and then nothing changes.
  void ShowSettingsFile(const UnitFileRead& read);
  // A save that failed, in a box.
  void ReportSaveFailure(const std::optional<FileSaveError>& failure);

  bool Confirm(const std::string& text);
  // An intent the session did not take says why in a box.
  void ShowRefusal(const IntentResult& result);
  QString Title() const;
  // Closes the port once, however the program ends.
  void ShutDown();

  std::filesystem::path programFolder_;
  UserPrompts& prompts_;
  ItemControls controls_;
  MainWindowWidgets widgets_;
  // Hears every line the program's log stores, so it goes before the program.
  std::unique_ptr<MessageScrollback> scrollback_;
  QtDialogs dialogs_;
  std::unique_ptr<ServiceSession> session_;
  TessaroProgram* program_ = nullptr;  // the session's

  PortState portState_ = PortState::Steady;
  std::string portLine_;  // as the port last opened
  int portBackTicks_ = 0;
  bool txLedLit_ = false;
  bool rxLedLit_ = false;
  bool shutDown_ = false;
  bool timersStarted_ = false;

  QTimer engineTimer_;
  // Runs only while a LED is lit or the port's "back" is shown.
  QTimer ledTimer_;
  QTimer startupRefreshTimer_;
  // Context of every signal connection. Declared last so that it goes first:
  // no handler can run once the window has started to come down.
  QObject signalContext_;
};

}  // namespace tessaro
