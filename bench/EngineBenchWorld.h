#pragma once

// The engine wired for measuring: a front end that only takes what it is
// given, message lines switched off so no file is touched.

#include <cstdint>
#include <filesystem>
#include <string>

#include "core/ProgramSettings.h"
#include "core/SettingsStore.h"
#include "lang/LanguageTexts.h"
#include "messages/MessageLog.h"
#include "protocol/ProtocolEngine.h"
#include "serial/BytePort.h"
#include "serial/Datacom.h"
#include "tests/support/FixedClock.h"

namespace tessaro::bench {

// Every item has a row, so reports are composed as in the window; the
// progress box keeps only its last piece, so long runs do not grow it.
class BenchFront final : public ItemWording, public EngineEvents {
 public:
  bool HasVisibleRow(int16_t) const override { return true; }
  std::string Legend(int16_t) const override { return "Legend:"; }
  std::string ValueText(int16_t, const ItemValue&) const override { return "value"; }
  void Progress(const std::string& text) override { lastProgress = text; }
  void GaveUp(const std::string&, const std::string&) override { ++boxes; }

  std::string lastProgress;
  int boxes = 0;
};

// The engine over the given port, started as start-up does (port open,
// Start(), start-up delay over).
struct EngineBenchWorld {
  explicit EngineBenchWorld(BytePort& port, int16_t portIndex = 0,
                            std::filesystem::path folder = std::filesystem::temp_directory_path())
      : log(std::move(folder), clock, settings),
        datacom(port, log, texts),
        engine(store, settings, datacom, log, texts, front) {
    engine.SetEvents(&front);
    settings.PortIndex = portIndex;
    int16_t language = English;
    texts.FillTextTable(language);
    ClearItemValues(store);
    ClearUnitValues(store);
  }

  ~EngineBenchWorld() { engine.SetEvents(nullptr); }

  // False when the port did not open.
  bool Start() {
    if (datacom.OpenComPort(settings.PortIndex, 4, 0, 1, 0, 0) < 0) return false;
    engine.Start();
    for (int tick = 0; tick < StepDelayTicks; ++tick) engine.Tick();
    return engine.State() == engine_state::Idle;
  }

  bool NothingPending() const { return engine.PendingRequests() == 0; }

  testing::FixedClock clock{{2024, 5, 17, 10, 11, 12}};
  ProgramSettings settings;  // Logfile 0: message lines are dropped
  LanguageTexts texts;
  SettingsStore store;
  MessageLog log;
  Datacom datacom;
  BenchFront front;
  ProtocolEngine engine;
};

}  // namespace tessaro::bench
