/*
 * Connects a front end to the program's engine: it holds the port, the program and an engine
 * driver, and turns user intents into engine calls. After each call that can change the engine's
 * workload, UpdatePace tells the front end to tick steadily or only watch, and passes on only
 * changes. ShutDown stops ticking, detaches the port handler and the engine events and closes the
 * port; later Tick and UpdatePace calls do nothing. The write intents first copy the screen into
 * the store and refuse, with a report, any writable value out of range.
 */
#include "program/ServiceSession.h"

#include <utility>

#include "core/ItemTable.h"
#include "core/Items.h"
#include "core/PagerNumber.h"
#include "messages/TextFormat.h"
#include "presentation/ValueChecks.h"

namespace tessaro {

ServiceSession::ServiceSession(const TessaroProgram::World& world, SessionFront& front, EngineDriver::Later later)
    : port_(world.home.port), front_(front), program_(world), driver_(program_.Engine(), std::move(later)) {
  // Replies are taken as they arrive, not on the next tick.
  port_.SetArrivalHandler([this] {
    // Each arrival is passed to the driver and the pace is checked again.
    driver_.Arrived();
    UpdatePace();
  });
}

ServiceSession::~ServiceSession() {
  // Detaching the handler stops the port from calling into a destroyed session.
  port_.SetArrivalHandler({});
  program_.Engine().SetEvents(nullptr);
}

void ServiceSession::SetEvents(EngineEvents* events) {
  // events_ is kept for EngineReady's error report and also handed to the engine.
  events_ = events;
  program_.Engine().SetEvents(events);
}

void ServiceSession::Start(const StartOptions& options, MainWindowView* window) {
  program_.StartProgram(options, window);
  UpdatePace();
}

void ServiceSession::Tick() {
  // Ticks after ShutDown are ignored.
  if (shutDown_) return;
  driver_.Tick();
  UpdatePace();
}

void ServiceSession::ShutDown() {
  if (shutDown_) return;
  shutDown_ = true;
  pace_ = TickPace::Stopped;
  // Stopped is sent to the front end once here; UpdatePace returns early from then on, so it
  // stays.
  front_.SetTickPace(pace_);
  port_.SetArrivalHandler({});
  program_.Engine().SetEvents(nullptr);
  program_.Link().CloseComPort();
}

void ServiceSession::UpdatePace() {
  if (shutDown_) return;
  // The pace is Steady while the engine needs ticks and Watch otherwise.
  const TickPace pace = program_.Engine().NeedsTicks() ? TickPace::Steady : TickPace::Watch;
  // Only a change reaches the front end.
  if (pace == pace_) return;
  pace_ = pace;
  front_.SetTickPace(pace);
}

bool ServiceSession::EngineReady() {
  // An engine that has already started needs no attempt to open the port.
  if (program_.Engine().Started()) return true;
  // A negative result means the port could not be opened.
  const bool opened = program_.OpenPortAndStartEngine() >= 0;
  UpdatePace();
  if (opened) return true;
  const LanguageTexts& texts = program_.Texts();
  if (events_ != nullptr) {
    // The port is shown as PortIndex+1, so index 0 reads as 1; the message points the user to the
    // COM port setting.
    events_->Progress(texts.Text(slot::ErrorOpeningComport) + ":  " + IntText(program_.Settings().PortIndex + 1) +
                      " -> " + texts.Text(slot::Settings) + ": " + texts.Text(slot::ComPort) + "\r\n");
  }
  return false;
}

IntentResult ServiceSession::RefusedOutOfRange(const std::vector<int16_t>& items) {
  const std::vector<int16_t> outside = WritableItemsOutOfRange(program_.Store(), items);
  // With nothing outside the range, the default result comes back.
  if (outside.empty()) return {};
  return {false, OutOfRangeReport(program_.Texts(), program_.Wording(), program_.Store(), outside)};
}

IntentResult ServiceSession::ReadAll() {
  // Progress is cleared before the readiness check, so a port error appears in a fresh log.
  front_.ClearProgress();
  if (!EngineReady()) return {false, {}};
  program_.Engine().ReadAll();
  UpdatePace();
  return {};
}

IntentResult ServiceSession::WriteAll(bool backup) {
  // The screen is copied first, so both the range check and the write see the user's current
  // input.
  ScreenToAllItems(program_.Screen());
  std::vector<int16_t> writable;
  // Collects every writable item from 0 to LastUnitItem.
  for (int16_t item = 0; item <= LastUnitItem; ++item) {
    if (IsWritableItem(item) >= 0) writable.push_back(item);
  }
  // An out-of-range refusal happens before progress is cleared or the port is touched.
  if (IntentResult refused = RefusedOutOfRange(writable); !refused.taken) return refused;
  front_.ClearProgress();
  if (!EngineReady()) return {false, {}};
  // Written as they are now, whatever the backup read before them shows.
  program_.Engine().WriteAll({program_.Store().ItemValues, backup});
  UpdatePace();
  return {};
}

IntentResult ServiceSession::ReadItem(int16_t item) {
  // Unlike ReadAll and WriteAll, this and the later intents do not go through EngineReady.
  program_.Engine().ReadItem(item);
  UpdatePace();
  return {};
}

IntentResult ServiceSession::WriteItem(int16_t item) {
  // Only this item's control is copied into the store before the range check and the write.
  program_.Screen().ScreenToItem(item);
  if (IntentResult refused = RefusedOutOfRange({item}); !refused.taken) return refused;
  program_.Engine().WriteItem(item, program_.Store().ItemValues[static_cast<std::size_t>(item)]);
  UpdatePace();
  return {};
}

IntentResult ServiceSession::ReadDiagnostics() {
  for (int16_t item : DiagnosticItems()) program_.Engine().ReadItem(item);
  UpdatePace();
  return {};
}

IntentResult ServiceSession::TestCall(TestCallCommand call) {
  // An invalid pager number is refused with a message and the engine is not called.
  if (!IsPagerNumber(call.address)) return {false, program_.Texts().Text(slot::EnterValidPagerNumber)};
  program_.Engine().TestCall(std::move(call));
  UpdatePace();
  return {};
}

IntentResult ServiceSession::Reset() {
  program_.Engine().Reset();
  UpdatePace();
  return {};
}

void ServiceSession::Cancel() {
  program_.Engine().Cancel();
  UpdatePace();
}

}  // namespace tessaro
