/*
 * Builds one started TessaroProgram in a temporary folder, with a fixed clock, a fake port,
 * dialogs and controls, and a window that ignores every call. An optional default settings file is
 * written before start-up, so the program reads it.
 */
#pragma once

#include <cstdint>
#include <fstream>
#include <string>

#include "files/SettingsFiles.h"
#include "program/TessaroProgram.h"
#include "tests/support/FakeBytePort.h"
#include "tests/support/FakeSettingsControls.h"
#include "tests/support/FixedClock.h"
#include "tests/support/RecordingDialogs.h"
#include "tests/support/TempFolder.h"

namespace tessaro::testing {

class NoWindow final : public MainWindowView {
 public:
  void UpdateMessageWindow() override {}
  void ApplyTexts() override {}
  void HideSettingsTab(int) override {}
  void ShowMainTab(int) override {}
  void SelectSettingsTab(int) override {}
  void SelectMainTab(int) override {}
  void SetDebugFramesVisible(bool) override {}
  void ShowCoverGuide() override {}
};

// One program started in its own folder, with or without a default.set.
struct StartedProgram {
  explicit StartedProgram(const std::string* defaults) {
    // Written in binary mode, so the text's line ends reach the file unchanged.
    if (defaults != nullptr) std::ofstream(folder.Path() / DefaultSettingsFileName, std::ios::binary) << *defaults;
    program.StartProgram({}, &window);
  }

  TempFolder folder;
  FixedClock clock{{2024, 3, 5, 14, 3, 7}};
  FakeBytePort port;
  RecordingDialogs dialogs;
  FakeSettingsControls controls;
  NoWindow window;
  // Declared last, after everything it takes by reference.
  TessaroProgram program{TessaroProgram::World{folder.Path(), clock, port, dialogs, controls, nullptr}};
};

}  // namespace tessaro::testing
