/*
 * Builds every part of the program once and starts it up in a fixed order. The constructor hands
 * the shared store, settings, texts, log and port link to the parts that need them, and gives the
 * engine the backup folder. StartProgram clears the message lines and item values, then loads the
 * settings and lays this run's overrides over them. It then loads the texts, the settings screen
 * and the default settings, and opens the port and starts the engine. Only after that does it
 * clear what the unit reported, arrange the window and switch on full logging. The window steps
 * are skipped when no window is given.
 */
#include "program/TessaroProgram.h"

#include "core/SettingsFileImage.h"
#include "files/PortBindingsFile.h"
#include "presentation/SettingsLegends.h"

namespace tessaro {

TessaroProgram::TessaroProgram(const World& world)
    : log_(world.home.programFolder, world.home.clock, settings_),
      link_(world.home.port, log_, texts_, world.communicationFrame),
      screen_(store_, texts_, world.controls, world.dialogs),
      wording_(texts_),
      files_(world.home.programFolder),
      backups_(world.home.programFolder, world.home.clock),
      engine_(store_, settings_, link_, log_, texts_, wording_),
      controls_(world.controls),
      dialogs_(world.dialogs) {
  // The engine keeps only a pointer to the backup folder, so backups_ must live as long as
  // engine_, which the member order ensures.
  engine_.SetBackup(&backups_);
}

int16_t TessaroProgram::OpenConfiguredPort() {
  // The store's unit values are cleared before the open, even when the open then fails.
  ClearUnitSinceOpen(store_);
  return link_.OpenUnitPort(settings_.PortIndex);
}

int16_t TessaroProgram::OpenPortAndStartEngine() {
  const int16_t result = OpenConfiguredPort();
  // A negative result means the port did not open; the started check keeps a reopen from starting
  // the engine a second time.
  if (result >= 0 && !engine_.Started()) engine_.Start();
  return result;
}

void TessaroProgram::StartProgram(const StartOptions& options, MainWindowView* window) {
  store_.DebugLevel = options.debugLevel;

  log_.ClearMessageLines();
  ClearItemValues(store_);
  if (window) window->UpdateMessageWindow();

  // The settings held so far are handed in and the file's result replaces them, so the overrides
  // below must come after this read.
  settings_ = files_.ReadProgramSettings(settings_);
  settings_.UnitType = TessaroUnitType;
  if (options.portIndex) settings_.PortIndex = *options.portIndex;
  if (options.language) settings_.Language = *options.language;
  // The text table is filled only after the language override, so a language given on the command
  // line takes effect for this run.
  texts_.FillTextTable(settings_.Language);
  screen_.InitSettingsScreen();
  // A refused default.set is reported; the run then starts as without one,
  // not with the -1 of the cleared store that a save would write out.
  UnitFileRead defaults = files_.ReadDefaultSettings(settings_.Language, screen_);
  if (defaults.error) {
    dialogs_.ShowCriticalError(defaults.error->message, texts_.Text(slot::ProgramTitle));
    defaults.values = EmptyUnitFileValues();
  }
  ShowFileValues(defaults.values, store_, screen_);
  if (window) {
    window->ApplyTexts();
  } else {
    WriteSettingsLegends(controls_, texts_);
  }

  // The result is ignored here: a failed open leaves the engine unstarted, and a later call to
  // OpenPortAndStartEngine can still start it.
  OpenPortAndStartEngine();

  ClearUnitValues(store_);
  if (window) ArrangeTabs(*window);
  // From here on every message line is stored and logged.
  settings_.Logfile = 2;
  ReportPortBindingsProblem();
  if (window && settings_.Case == 0) window->ShowCoverGuide();
}

void TessaroProgram::ReportPortBindingsProblem() {
  // The port bindings file is looked for in the folder that holds the program settings file.
  const PortBindingsRead read = ReadPortBindings(files_.ProgramSettingsPath().parent_path());
  if (read.problem.empty()) return;
  log_.LogMessage(texts_.Text(slot::Error) + ": " + read.problem + "; the ports open their standard devices");
}

void TessaroProgram::ArrangeTabs(MainWindowView& window) {
  for (int tab = 3; tab <= 8; ++tab) window.HideSettingsTab(tab);
  window.SetDebugFramesVisible(store_.DebugLevel == 2);
  window.ShowMainTab(4);
  window.SelectSettingsTab(0);
  window.SelectMainTab(0);
}

}  // namespace tessaro
