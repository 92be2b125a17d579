/*
 * Drives one item write through three engine states. WriteSendState sends the store's current
 * value, WriteReceiveState feeds the reply until it ends, and WriteEvaluateState applies an ACK or
 * counts a refusal. The value is copied into sentValue_ when it is sent, so an edit to the store
 * while the frame is on its way does not change what the ACK confirms. A send that cannot go out
 * is ended by DropWrite, which clears the pending write, returns to Idle and reports the failure
 * through FinishItem.
 */
#include "core/ItemTable.h"
#include "core/Items.h"
#include "protocol/ProtocolEngine.h"
#include "protocol/ReportTexts.h"

namespace tessaro {

// Items run from 0 to LastUnitItem. -1 (none in service) or anything beyond fails, and each write
// state then returns to Idle without calling FinishItem.
bool ProtocolEngine::CurrentItemServable() const { return currentItem_ >= 0 && currentItem_ <= LastUnitItem; }

void ProtocolEngine::WriteSendState() {
  if (!MaySend()) return;
  idleCountdown_ = QuietAfterWriteTicks;
  if (!CurrentItemServable()) {
    state_ = engine_state::Idle;
    return;
  }
  const auto index = static_cast<std::size_t>(currentItem_);
  sentValue_ = store_.ItemValues[index];
  if (wording_.HasVisibleRow(currentItem_)) {
    const std::string tag = WriteTag(texts_, currentItem_, sentValue_);
    const std::string line = WriteLine(texts_, currentItem_, wording_, sentValue_);
    Progress(store_.DebugLevel == 2 ? tag + line : line);
    Log(tag + line);
  }
  // A framable value the unit cannot take is not sent either.
  if (!ValueFitsItem(currentItem_, sentValue_) && BuildWriteRequest(currentItem_, sentValue_)) {
    const std::string reason = texts_.Text(ProgramText::ValueOutsideRange) + " 0.." +
                               std::to_string(HighestValueOf(currentItem_).value_or(0)) + "!";
    return DropWrite(reason, reason);
  }
  // The input is flushed only when the request is sent.
  if (SendRequest(BuildWriteRequest(currentItem_, sentValue_))) {
    AwaitReply(reception_states::Write);
    return;
  }
  DropWrite(Text(slot::NotImplementedType), Text(slot::NotImplementedType) + "!");
}

void ProtocolEngine::DropWrite(const std::string& shown, const std::string& logged) {
  Progress(" -> " + shown + CrLf);
  Log(Text(slot::Error) + " " + Text(slot::WritingOf) + ": " + WriteTag(texts_, currentItem_, sentValue_) + "-> " +
      logged);
  NoteBatchFailure(currentItem_);
  SetPending(currentItem_, PendingRequest::None);
  state_ = engine_state::Idle;
  FinishItem(TransactionKind::Write, TransactionOutcome::Failed);
}

void ProtocolEngine::WriteReceiveState() {
  const ReplyOutcome outcome = Receive(reception_states::Write);
  // Any ending other than Complete is finished as failed before the switch adds its report. By
  // then Receive has already set the state back to Idle.
  if (outcome != ReplyOutcome::Waiting && outcome != ReplyOutcome::Complete) {
    FinishItem(TransactionKind::Write, TransactionOutcome::Failed);
  }
  switch (outcome) {
    case ReplyOutcome::Waiting:
      return;
    case ReplyOutcome::SohTimeout:
      Progress(" -> " + Text(slot::ErrorTimeout) + "[SOH]." + CrLf);
      ++failCount_;
      return;
    case ReplyOutcome::LenTimeout:
    case ReplyOutcome::DataTimeout:
      Progress(" -> " + Text(slot::ErrorTimeout) + "[LEN]." + CrLf);
      ++failCount_;
      return;
    // A reply too long for the buffer is reported but not counted toward FailLimit.
    case ReplyOutcome::TooLong:
      Progress(" -> " + Text(slot::Error) + " > InfoMaxLen." + CrLf);
      return;
    case ReplyOutcome::ChecksumError:
      Progress(" -> " + Text(slot::Error) + " checksum." + CrLf);
      ++failCount_;
      return;
    case ReplyOutcome::Complete:
      state_ = engine_state::WriteEvaluate;
      return;
  }
}

void ProtocolEngine::WriteEvaluateState() {
  // Idle is set first, so every return below, including the non-servable one, leaves the engine
  // idle.
  state_ = engine_state::Idle;
  if (!CurrentItemServable()) return;
  const auto index = static_cast<std::size_t>(currentItem_);
  if (ReplyAccepted(receiver_.Buffer(), receiver_.Length())) {
    // The unit holds what was sent. A value edited and queued again while
    // the frame was on its way stays pending, so it is written too.
    store_.UnitValues[index] = sentValue_;
    store_.UnitSinceOpen[index] = sentValue_;
    if (store_.ItemValues[index].SameKindAndContent(sentValue_)) SetPending(currentItem_, PendingRequest::None);
    events_->StoreValueChanged(currentItem_);
    Progress(" -> " + Text(slot::Saved) + "." + CrLf);
    failCount_ = 0;
    events_->ItemWritten(currentItem_, sentValue_);
    FinishItem(TransactionKind::Write, TransactionOutcome::Done);
    return;
  }
  // Refused: the request stays as it is, so it is tried again unless the
  // user cancelled it meanwhile.
  ++failCount_;
  Progress(std::string(" -> program ERROR NACK.") + CrLf);
  FinishItem(TransactionKind::Write, TransactionOutcome::Refused);
}

}  // namespace tessaro
