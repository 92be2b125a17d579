#pragma once

#include <cstdint>
#include <string>

#include "core/StartOptions.h"
#include "program/TessaroProgram.h"
#include "protocol/EngineCommands.h"
#include "protocol/EngineDriver.h"
#include "protocol/EngineEvents.h"

namespace tessaro {

// How often the engine wants its tick. Steady: every SteadyTickMs, while
// anything is pending or counting down. Watch: once a second, so a port
// that vanished while all was quiet is still noticed. Stopped: never.
enum class TickPace { Stopped, Watch, Steady };
inline constexpr int SteadyTickMs = 25;
inline constexpr int WatchTickMs = 1000;

// What a session needs of its front end besides the engine's events.
class SessionFront {
 public:
  virtual ~SessionFront() = default;
  // Runs the tick timer at this pace, calling ServiceSession::Tick().
  virtual void SetTickPace(TickPace pace) = 0;
  // A read-all or write-all begins on an empty progress box.
  virtual void ClearProgress() {}
};

// Whether the session took a user's intent. When it did not, `refusal` says
// why as the error box shows it (Windows-1252); empty when the reason is
// already in the progress box.
struct IntentResult {
  bool taken = true;
  std::string refusal;
};

// One run of the program with a unit: the program's parts, the engine's
// driver, the port's arrival hook and the tick pace, and the user's intents
// as every front end offers them (the window's buttons, the console
// commands, the soak run's presses). A front end asks before an intent that
// needs the user's yes, and shows what the engine reports.
class ServiceSession {
 public:
  ServiceSession(const TessaroProgram::World& world, SessionFront& front, EngineDriver::Later later);
  ~ServiceSession();
  ServiceSession(const ServiceSession&) = delete;
  ServiceSession& operator=(const ServiceSession&) = delete;

  // The observer of the engine's events; nullptr for none.
  void SetEvents(EngineEvents* events);

  // Start-up in its fixed order; the engine starts when the port opened.
  // Without a window only the settings legends are written.
  void Start(const StartOptions& options, MainWindowView* window = nullptr);
  // The timer's tick.
  void Tick();
  // Stops the ticks, unhooks the port and closes it. Safe to call twice.
  void ShutDown();

  // ---- intents
  IntentResult ReadAll();
  // Writes what the settings screen shows; with `backup`, what the unit
  // holds is kept first.
  IntentResult WriteAll(bool backup = true);
  IntentResult ReadItem(int16_t item);
  // Writes what the item's control shows.
  IntentResult WriteItem(int16_t item);
  IntentResult ReadDiagnostics();
  IntentResult TestCall(TestCallCommand call);
  IntentResult Reset();
  void Cancel();

  TessaroProgram& Program() { return program_; }
  const TessaroProgram& Program() const { return program_; }
  ProtocolEngine& Engine() { return program_.Engine(); }

 private:
  // Opens the port and starts the engine if that has not happened yet; the
  // progress box says so when it fails.
  bool EngineReady();
  // Nothing is written while one of the items holds a value the unit cannot take.
  IntentResult RefusedOutOfRange(const std::vector<int16_t>& items);
  // After whatever may have given the engine work.
  void UpdatePace();

  BytePort& port_;
  SessionFront& front_;
  TessaroProgram program_;
  EngineDriver driver_;
  EngineEvents* events_ = nullptr;
  TickPace pace_ = TickPace::Stopped;
  bool shutDown_ = false;
};

}  // namespace tessaro
