#include <utility>

#include "core/Items.h"
#include "protocol/ProtocolEngine.h"
#include "protocol/ReportTexts.h"

namespace tessaro {

void ProtocolEngine::IdleState() {
  currentItem_ = -1;
  if (ServeNextItem()) return;

  if (batch_) {
    if (datacom_.PortIsOpen() < 0) return LosePort();
    // The writes it starts are served from the next step on.
    if (heldWriteAll_) return KeepBackup();
    ReportBatchEnd();
  }
  if (datacom_.PortIsOpen() < 0) return LosePort();
  HideBar();
  ListenUnitText();
  ServeRequestFlags();
}

bool ProtocolEngine::ServeNextItem() {
  for (int16_t item = 0; item <= LastUnitItem; ++item) {
    if (datacom_.PortIsOpen() < 0) {
      LosePort();
      return true;
    }
    const PendingRequest request = Pending(item);
    if (request == PendingRequest::None) continue;
    const bool write = request == PendingRequest::Write;

    if (failCount_ >= FailLimit) {
      GiveUp(write);
      return true;
    }
    if (idleCountdown_ < 1) {
      // The attention frame is a request like any other.
      if (!LineReady()) return true;
      currentItem_ = item;
      SendAttention();
    } else {
      currentItem_ = item;
      delayCountdown_ = 0;
    }
    state_ = write ? engine_state::WriteSend : engine_state::ReadSend;
    ShowItemOnBar(currentItem_);
    return true;
  }
  return false;
}

void ProtocolEngine::GiveUp(bool write) {
  // Requests are cleared before the box shows, so ticks that run while it
  // is open find nothing to serve.
  events_->TransactionFinished(write ? TransactionKind::Write : TransactionKind::Read, currentItem_,
                               TransactionOutcome::GivenUp);
  EndBatch(TransactionOutcome::GivenUp);
  CancelAll();
  events_->GaveUp(GiveUpText(texts_, write), Text(slot::ProgramTitle));
}

void ProtocolEngine::ReportBatchEnd() {
  if (!batch_) return;
  const bool read = batch_ == BatchKind::ReadAll;
  if (!batchFailures_.empty()) {
    // Never the success line when an item went unserved; always shown.
    std::string line = texts_.Text(read ? ProgramText::ReadAllFailedFor : ProgramText::WriteAllFailedFor);
    for (std::size_t i = 0; i < batchFailures_.size(); ++i) {
      line += (i == 0 ? " " : ", ") + std::to_string(batchFailures_[i]);
    }
    line += ".";
    Progress(line + CrLf);
    Log(line);
    EndBatch(TransactionOutcome::Failed);
    return;
  }
  const std::string line = Text(read ? slot::ReadAllSucceeded : slot::WriteAllSucceeded) + ".";
  if (store_.DebugLevel == 2) Progress(line + CrLf);
  Log(line);
  EndBatch(TransactionOutcome::Done);
}

void ProtocolEngine::LosePort() {
  state_ = engine_state::PortLost;
  // The unit that comes back may be another one.
  ClearUnitSinceOpen(store_);
  events_->PortLost();
}

bool ProtocolEngine::ReopenPort() {
  datacom_.CloseComPort();
  if (datacom_.OpenUnitPort(settings_.PortIndex) < 0) return false;
  // An adapter or a unit may need a moment after the open.
  settleTicks_ = TicksFromNow(1);
  return true;
}

void ProtocolEngine::ServeRequestFlags() {
  if (HasRaisedRequest() && PortStepWaits()) return;
  if (readAllRaised_) {
    readAllRaised_ = false;
    if (!ReopenPort()) {
      events_->BatchFinished(BatchKind::ReadAll, TransactionOutcome::Failed);
      return;
    }
    batch_ = BatchKind::ReadAll;
    batchFailures_.clear();
    failCount_ = 0;
    for (int16_t item = 0; item <= LastUnitItem; ++item) {
      if (IsReadableItem(item) >= 0) SetPending(item, PendingRequest::Read);
    }
    return;
  }
  if (writeAllRaised_) {
    writeAllRaised_ = false;
    WriteAllCommand command = std::move(*std::exchange(raisedWriteAll_, std::nullopt));
    if (ReopenPort()) return StartWriteAll(std::move(command));
    events_->BatchFinished(BatchKind::WriteAll, TransactionOutcome::Failed);
  }
  // One special transaction per tick: starting both would let the reset
  // overwrite the test call's state before it ran.
  if (testCallRaised_) {
    testCallRaised_ = false;
    if (ReopenPort()) {
      state_ = engine_state::CallStatusSend;
    } else {
      events_->TransactionFinished(TransactionKind::TestCall, -1, TransactionOutcome::Failed);
    }
    return;
  }
  if (resetRaised_) {
    resetRaised_ = false;
    if (ReopenPort()) {
      state_ = engine_state::ResetSend;
    } else {
      events_->TransactionFinished(TransactionKind::Reset, -1, TransactionOutcome::Failed);
    }
  }
}

void ProtocolEngine::PortLostState() {
  if (delayCountdown_ > 0 || PortStepWaits()) return;
  if (datacom_.OpenUnitPort(settings_.PortIndex) < 0) {
    datacom_.CloseComPort();
    delayCountdown_ = TicksFromNow(ReopenDelayTicks);
    return;
  }
  state_ = engine_state::Idle;
  unitLine_.clear();
  EndBatch(TransactionOutcome::Failed);
  delayCountdown_ = TicksFromNow(StepDelayTicks);
  settleTicks_ = TicksFromNow(1);
  // Whatever waited was meant for the unit that went; this may be another.
  int dropped = DropRaised();
  dropped += PendingRequests();
  pending_.fill(PendingRequest::None);
  if (dropped > 0) Progress(CrLf + Text(slot::ActionsCancelled) + "!" + CrLf);
  events_->PortBack();
}

}  // namespace tessaro
