#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "core/Clock.h"
#include "core/Dialogs.h"
#include "core/StartOptions.h"
#include "core/ProgramSettings.h"
#include "core/SettingsStore.h"
#include "files/SettingsFiles.h"
#include "files/UnitBackupFolder.h"
#include "lang/LanguageTexts.h"
#include "messages/MessageLog.h"
#include "presentation/Controls.h"
#include "presentation/SettingsTransfer.h"
#include "presentation/SettingsWording.h"
#include "protocol/ProtocolEngine.h"
#include "serial/Datacom.h"

namespace tessaro {

// Where a run of the program lives, as every front end hands it in.
struct ProgramHome {
  std::filesystem::path programFolder;
  const Clock& clock;
  BytePort& port;
};

// What start-up needs of the main window.
class MainWindowView {
 public:
  virtual ~MainWindowView() = default;
  virtual void UpdateMessageWindow() = 0;
  virtual void ApplyTexts() = 0;
  virtual void HideSettingsTab(int index) = 0;  // settingsTabs
  virtual void ShowMainTab(int index) = 0;      // mainTabs
  virtual void SelectSettingsTab(int index) = 0;
  virtual void SelectMainTab(int index) = 0;
  // The four debug frames, and "Save as default" enabled with them.
  virtual void SetDebugFramesVisible(bool visible) = 0;
  // The cover-opening guide, shown without being modal.
  virtual void ShowCoverGuide() = 0;
};

// Everything the program is made of, wired together once. The window (or a
// console front end) owns one and hands in the world it lives in.
class TessaroProgram {
 public:
  struct World {
    ProgramHome home;
    Dialogs& dialogs;
    SettingsControls& controls;
    CommunicationFrame* communicationFrame = nullptr;
  };

  explicit TessaroProgram(const World& world);
  TessaroProgram(const TessaroProgram&) = delete;
  TessaroProgram& operator=(const TessaroProgram&) = delete;

  // Brings every part into its initial state in the fixed order, opens the
  // port and starts the engine. The options' port and language hold for
  // this run only: nothing of them reaches the settings file. Without a
  // window only the settings legends are written.
  void StartProgram(const StartOptions& options, MainWindowView* window);
  void ArrangeTabs(MainWindowView& window);
  // The port opened by the engine's standard line settings (9600,N,8,1).
  // What the unit gave so far is forgotten: another may be on the port now.
  int16_t OpenConfiguredPort();
  // Opens the configured port and, on success, starts an engine that has not
  // started yet: a port that failed at start-up and is chosen again later
  // must not leave every request unserved until the next run.
  int16_t OpenPortAndStartEngine();
  // A bad port bindings file is a message line; the ports then open their
  // standard devices (the port naming reads the file itself).
  void ReportPortBindingsProblem();

  SettingsStore& Store() { return store_; }
  const SettingsStore& Store() const { return store_; }
  ProgramSettings& Settings() { return settings_; }
  const ProgramSettings& Settings() const { return settings_; }
  const LanguageTexts& Texts() const { return texts_; }
  LanguageTexts& Texts() { return texts_; }
  MessageLog& Log() { return log_; }
  Datacom& Link() { return link_; }
  const Datacom& Link() const { return link_; }
  SettingsTransfer& Screen() { return screen_; }
  const ItemWording& Wording() const { return wording_; }
  SettingsFiles& Files() { return files_; }
  const SettingsFiles& Files() const { return files_; }
  ProtocolEngine& Engine() { return engine_; }
  const ProtocolEngine& Engine() const { return engine_; }

 private:
  SettingsStore store_;
  ProgramSettings settings_;
  LanguageTexts texts_;
  MessageLog log_;
  Datacom link_;
  SettingsTransfer screen_;
  SettingsWording wording_;
  SettingsFiles files_;
  UnitBackupFolder backups_;
  ProtocolEngine engine_;

  SettingsControls& controls_;
  Dialogs& dialogs_;
};

}  // namespace tessaro
