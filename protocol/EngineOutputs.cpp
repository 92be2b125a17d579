/*
 * Holds the engine's request intake and reporting helpers. Batch requests, the test call and the
 * reset only raise a flag, and only when the engine is started and the port is not lost; otherwise
 * they end at once as Failed. Item reads and writes go into a per-item pending table. Cancel drops
 * the raised flags first, each reported as Cancelled, then clears the table and ends any batch.
 * Quiet and NeedsTicks tell the tick pacing whether work or countdowns remain. ListenUnitText
 * drains the port's bytes into message lines.
 */
#include <algorithm>
#include <utility>

#include "core/Items.h"
#include "messages/TextFormat.h"
#include "protocol/ProtocolEngine.h"
#include "protocol/ReportTexts.h"

namespace tessaro {
namespace {

// Item numbers above this are clamped on the bar, so item 300 shows as 250.
constexpr int kProgressMaximum = 250;
// Longer unit lines are cut into message lines of 131 characters.
constexpr std::size_t kUnitLineLimit = 130;

}  // namespace

void ProtocolEngine::CancelAll() {
  // Requests are cleared before the batch ends, so no event handler run by EndBatch finds work
  // left.
  pending_.fill(PendingRequest::None);
  Progress(CrLf + Text(slot::Cancelled) + "!" + CrLf);
  EndBatch(TransactionOutcome::Cancelled);
}

void ProtocolEngine::EndBatch(TransactionOutcome outcome) {
  // batch_ is cleared before any event fires, so a handler that asks the engine sees no batch
  // running.
  const std::optional<BatchKind> batch = std::exchange(batch_, std::nullopt);
  batchFailures_.clear();
  // A Write all that ends while its backup is read has written nothing.
  if (batch == BatchKind::WriteAll && heldWriteAll_) {
    heldWriteAll_.reset();
    ReportAlways(texts_.Text(ProgramText::NoBackupMade) + ". " + texts_.Text(ProgramText::NothingWritten) + ".");
    events_->UnitBackedUp(BackupOutcome::NotRead, std::string());
  }
  // Without a running batch no BatchFinished is sent, so a cancel while idle reports only the
  // progress line.
  if (batch) events_->BatchFinished(*batch, outcome);
}

bool ProtocolEngine::RefusedWithoutPort() {
  // Refused both before the engine has started and while the port is lost.
  if (Started() && !PortIsLost()) return false;
  const std::string line = texts_.Text(ProgramText::PortNotOpenNothingSent) + ".";
  Progress(line + CrLf);
  Log(line);
  return true;
}

void ProtocolEngine::EndRaised(RequestFlag flag, TransactionOutcome outcome) {
  // RequestFlag points at one of the four bool members; each flag maps to the event that would
  // have ended it.
  if (flag == &ProtocolEngine::readAllRaised_) events_->BatchFinished(BatchKind::ReadAll, outcome);
  if (flag == &ProtocolEngine::writeAllRaised_) events_->BatchFinished(BatchKind::WriteAll, outcome);
  if (flag == &ProtocolEngine::testCallRaised_) events_->TransactionFinished(TransactionKind::TestCall, -1, outcome);
  if (flag == &ProtocolEngine::resetRaised_) events_->TransactionFinished(TransactionKind::Reset, -1, outcome);
}

void ProtocolEngine::Raise(RequestFlag flag) {
  // A refused raise leaves the flag down and reports Failed at once, so the front end is never
  // left waiting.
  if (RefusedWithoutPort()) return EndRaised(flag, TransactionOutcome::Failed);
  this->*flag = true;
}

int ProtocolEngine::DropRaised() {
  int dropped = 0;
  for (const RequestFlag flag : {&ProtocolEngine::readAllRaised_, &ProtocolEngine::writeAllRaised_,
                                 &ProtocolEngine::testCallRaised_, &ProtocolEngine::resetRaised_}) {
    // Each flag is cleared and reported Cancelled only if it was up; the count lets the caller
    // tell whether anything was dropped.
    if (std::exchange(this->*flag, false)) {
      EndRaised(flag, TransactionOutcome::Cancelled);
      ++dropped;
    }
  }
  raisedWriteAll_.reset();
  return dropped;
}

void ProtocolEngine::Cancel() {
  DropRaised();
  CancelAll();
}

void ProtocolEngine::NoteBatchFailure(int16_t item) {
  // Failures are recorded only while a batch runs, for ReportBatchEnd to list.
  if (batch_) batchFailures_.push_back(item);
}

void ProtocolEngine::ReadAll() { Raise(&ProtocolEngine::readAllRaised_); }

void ProtocolEngine::ReadItem(int16_t item) {
  // Out-of-range items are ignored without any event.
  if (item >= 0 && item <= LastUnitItem) SetPending(item, PendingRequest::Read);
}

void ProtocolEngine::WriteItem(int16_t item, const ItemValue& value) {
  if (item < 0 || item > LastUnitItem) return;
  // The pending table holds only the kind of request, so the value the write will send is kept in
  // the store's slot for the item.
  store_.ItemValues[static_cast<std::size_t>(item)] = value;
  SetPending(item, PendingRequest::Write);
}

void ProtocolEngine::TestCall(TestCallCommand command) {
  // The command is kept even when Raise then refuses it.
  testCall_ = std::move(command);
  Raise(&ProtocolEngine::testCallRaised_);
}

void ProtocolEngine::Reset() { Raise(&ProtocolEngine::resetRaised_); }

PendingRequest ProtocolEngine::Pending(int16_t item) const {
  if (item < 0 || item > LastUnitItem) return PendingRequest::None;
  return pending_[static_cast<std::size_t>(item)];
}

int ProtocolEngine::PendingRequests() const {
  return static_cast<int>(
      std::count_if(pending_.begin(), pending_.end(), [](PendingRequest r) { return r != PendingRequest::None; }));
}

bool ProtocolEngine::IsRaised(EngineRequest request) const {
  switch (request) {
    case EngineRequest::ReadAll: return readAllRaised_;
    case EngineRequest::WriteAll: return writeAllRaised_;
    case EngineRequest::TestCall: return testCallRaised_;
    case EngineRequest::Reset: return resetRaised_;
  }
  // Reached only for a value outside the four enumerators.
  return false;
}

bool ProtocolEngine::HasRaisedRequest() const {
  return readAllRaised_ || writeAllRaised_ || testCallRaised_ || resetRaised_;
}

bool ProtocolEngine::Quiet() const {
  return state_ == engine_state::Idle && !HasRaisedRequest() && !batch_ && PendingRequests() == 0;
}

bool ProtocolEngine::NeedsTicks() const {
  if (!Started()) return false;
  // An engine that has not started never needs ticks; once started, a running countdown or a due
  // turn keeps them going even when nothing is pending.
  return !Quiet() || idleCountdown_ > 0 || delayCountdown_ > 0 || gapTicks_ > 0 || settleTicks_ > 0 || nextTurnDue_;
}

void ProtocolEngine::ShowItemOnBar(int16_t item) {
  events_->ProgressBar(true, 0, kProgressMaximum, std::min<int>(item, kProgressMaximum));
}

void ProtocolEngine::HideBar() { events_->ProgressBar(false, 0, kProgressMaximum, 0); }

void ProtocolEngine::ListenUnitText() {
  // A negative ReadByte ends the loop, so every byte that has already arrived is consumed within
  // one call.
  for (int byte = datacom_.ReadByte(); byte >= 0; byte = datacom_.ReadByte()) {
    if (byte == '\r' || byte == '\n') {
      // CR and LF both end a line, and empty lines are skipped, so a CR LF pair yields a single
      // line.
      if (!unitLine_.empty()) {
        events_->UnitLine(unitLine_);
        Log(unitLine_);
        unitLine_.clear();
      }
    } else {
      unitLine_ += ControlCharName(byte);
    }
    // Checked after every byte, so a long line is emitted as soon as it grows past the limit,
    // without waiting for a line end.
    if (unitLine_.size() > kUnitLineLimit) {
      events_->UnitLine(unitLine_);
      Log(unitLine_);
      unitLine_.clear();
    }
  }
}

}  // namespace tessaro
