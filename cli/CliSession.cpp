/*
 * Runs one command-line session against the unit. The constructor builds the port from the chosen
 * naming, wraps it with console dialogs and reports in a ServiceSession, and sends every log line
 * through OnMessageLine. A command then starts either with StartWithUnit (engine on an opened
 * port) or with StartWithoutUnit (settings and screen only). It drives the session with Run until
 * its plan ends and closes with Shutdown, which the destructor also calls. Pending progress and
 * held reports are flushed before every dialog box and at the end of each run, so console output
 * keeps its order.
 */
#include "cli/CliSession.h"

#include <algorithm>
#include <utility>

#include "cli/ItemReport.h"
#include "cli/TerminalText.h"
#include "presentation/SettingsLegends.h"

namespace tessaro::cli {

CliSession::CliSession(const CliWorld& world, const CliOptions& options)
    : world_(world),
      options_(options),
      port_(world.makePort(Naming())),
      dialogs_(world.console, options.format == OutputFormat::Json),
      reports_(world.console, options.verbose, options.format == OutputFormat::Json),
      progress_(reports_) {
  session_ = std::make_unique<ServiceSession>(
      TessaroProgram::World{world.programFolder, world.clock, *port_, dialogs_, controls_, nullptr},
      static_cast<SessionFront&>(*this), world.later);
  // Progress and held lines go out before a box appears, so the box's text follows them on the
  // console instead of cutting into them.
  dialogs_.BeforeEachBox([this] {
    progress_.Flush();
    reports_.ShowHeld();
  });
  TessaroProgram& program = session_->Program();
  program.Log().SetLineListener([this](const std::string& line) { OnMessageLine(line); });
  events_.reports = &reports_;
  events_.texts = &program.Texts();
  events_.progress = &progress_;
  events_.screen = &program.Screen();
  events_.boxes = &dialogs_;
  session_->SetEvents(&events_);
}

CliSession::~CliSession() {
  // Shutdown runs while the line listener and events are still set, so lines written while closing
  // the port still reach OnMessageLine.
  Shutdown();
  // The log outlives nothing it could still call into.
  session_->Program().Log().SetLineListener(nullptr);
  session_->SetEvents(nullptr);
}

DeviceNaming CliSession::Naming() const {
  // --device names one device for every port number, so the COM number then serves only as a
  // label.
  if (options_.device) {
    const std::string device = *options_.device;
    return [device](int /*portNumber*/) { return device; };
  }
  return world_.standardNaming;
}

StartOptions CliSession::RunOptions() const {
  StartOptions start;
  start.debugLevel = options_.debug ? 2 : 0;
  // COM numbers start at 1 and indexes at 0: --port 3 gives index 2.
  if (options_.port) start.portIndex = static_cast<int16_t>(*options_.port - 1);
  start.language = options_.language;
  return start;
}

bool CliSession::StartWithUnit() {
  session_->Start(RunOptions());
  // The engine starts only on a port that opened; only that one is closed again.
  portStarted_ = session_->Engine().Started();
  if (!portStarted_) reports_.ShowHeld();  // why the port did not open
  return portStarted_;
}

// Loads settings, applies the command-line port and language, and fills the texts and the settings
// screen as start-up does, but opens no port and starts no engine.
void CliSession::StartWithoutUnit() {
  TessaroProgram& program = session_->Program();
  const StartOptions start = RunOptions();
  program.Store().DebugLevel = start.debugLevel;
  program.Settings() = program.Files().ReadProgramSettings(program.Settings());
  if (start.portIndex) program.Settings().PortIndex = *start.portIndex;
  if (start.language) program.Settings().Language = *start.language;
  program.Texts().FillTextTable(program.Settings().Language);
  program.Screen().InitSettingsScreen();
  WriteSettingsLegends(controls_, program.Texts());
}

void CliSession::Shutdown() {
  progress_.Flush();
  world_.console.EndProgress();
  if (!portStarted_) return;
  // Cleared before shutting down, so a later call, such as the destructor's after an explicit
  // Shutdown, does not shut the session down again.
  portStarted_ = false;
  session_->ShutDown();
}

std::string CliSession::PortDescription() const {
  const std::string device = PortDevice();
  // Index 2 with a device name gives "COM3 (name)"; an empty device name leaves just "COM3".
  return "COM" + std::to_string(session_->Program().Settings().PortIndex + 1) + (device.empty() ? std::string() : " (" + device + ")");
}

std::string CliSession::PortDevice() const { return Naming()(session_->Program().Settings().PortIndex + 1); }

CliSession::RunEnd CliSession::Run(const RunPlan& plan) {
  long ticks = 0;
  long quietTicks = 0;
  int lastDone = -1;
  int lastPending = -1;
  RunEnd end = RunEnd::Finished;
  for (;;) {
    if (plan.tickLimit && ticks >= *plan.tickLimit) {
      end = RunEnd::TimeUp;
      break;
    }
    if (!world_.ticks.NextTick()) {
      end = RunEnd::Interrupted;
      break;
    }
    ++ticks;
    session_->Tick();

    if (plan.done) {
      const int done = plan.done();
      const int pending = PendingRequests();
      // done is capped at total, so the count never shows more than the whole.
      world_.console.Progress(ProgressText(CommandName(options_.command), std::min(done, plan.total), plan.total));
      // A stall is StallTicks ticks in a row in which neither the done count nor the pending count
      // moved; a change in either starts the count again.
      if (done != lastDone || pending != lastPending) {
        quietTicks = 0;
        lastDone = done;
        lastPending = pending;
      } else if (++quietTicks >= StallTicks) {
        end = RunEnd::Stalled;
        break;
      }
    }
    if (plan.finished && plan.finished()) break;
  }
  progress_.Flush();
  // What came after the last verdict: a give-up's cancel line, the failed
  // reopens of a lost port, what a run cut short was doing.
  reports_.ShowHeld();
  world_.console.EndProgress();
  return end;
}

bool CliSession::EngineQuiet() const { return session_->Program().Engine().Quiet(); }

int CliSession::PendingRequests() const { return session_->Program().Engine().PendingRequests(); }

void CliSession::RouteUnitLines(std::function<void(const std::string&)> sink) { unitLineSink_ = std::move(sink); }

namespace {

// The port's own lines on opening and closing (each transaction of its own
// reopens the port): only --verbose shows them. A port that fails to open
// or close says so in other lines.
bool OpensOrClosesThePort(const std::string& messageLine, const LanguageTexts& texts) {
  // Everything up to the first blank is dropped before comparing; a line with no blank is compared
  // whole.
  const std::size_t blank = messageLine.find(' ');
  const std::string text = blank == std::string::npos ? messageLine : messageLine.substr(blank + 1);
  return text == texts.Text(slot::ComportClosed) + "." ||
         (text.starts_with("Com: ") && text.find(" " + texts.Text(slot::OpenedWith) + ": ") != std::string::npos);
}

}  // namespace

void CliSession::OnMessageLine(const std::string& line) {
  // TakeUnitLine is called on every line before the sink is checked; with no sink routed, the line
  // falls through to the filter below.
  if (events_.TakeUnitLine() && unitLineSink_) {
    unitLineSink_(line);
  } else if (options_.verbose || !OpensOrClosesThePort(line, session_->Program().Texts())) {
    reports_.MessageLine(TerminalText(line));
  }
}

}  // namespace tessaro::cli
