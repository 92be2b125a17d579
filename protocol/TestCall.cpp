/*
 * Runs a test call in four engine states: send a call-status request, read its reply, send the
 * call built from the reply, then read the call's reply. Each send state sets idleCountdown_ and
 * calls SendRequest, then AwaitReply, which starts the receiver and moves state_ to the
 * reception's first step. Each receive state polls Receive with the matching reception states. The
 * sequence digit taken from the status reply is kept in pagerSequence_ for CallSendState. Every
 * outcome other than Waiting or Complete reports a failed TestCall to events_ before it is logged.
 */
#include "protocol/ProtocolEngine.h"

namespace tessaro {

void ProtocolEngine::CallStatusSendState() {
  // While MaySend is false nothing is sent and state_ stays put, so the request goes out on a
  // later pass.
  if (!MaySend()) return;
  idleCountdown_ = QuietAfterWriteTicks;
  SendRequest(BuildCallStatusRequest());
  AwaitReply(reception_states::CallStatus);
}

void ProtocolEngine::CallStatusReceiveState() {
  const ReplyOutcome outcome = Receive(reception_states::CallStatus);
  // TooLong is reported as Failed here too, even though its case below only returns.
  if (outcome != ReplyOutcome::Waiting && outcome != ReplyOutcome::Complete) {
    events_->TransactionFinished(TransactionKind::TestCall, -1, TransactionOutcome::Failed);
  }
  switch (outcome) {
    case ReplyOutcome::Waiting:
    case ReplyOutcome::TooLong:
      return;
    case ReplyOutcome::SohTimeout:
      Log(Text(slot::CallTimeout) + ". (SOH req BufPos)");
      // Only an SOH time-out adds to failCount_; length, data and checksum faults do not.
      ++failCount_;
      return;
    case ReplyOutcome::LenTimeout:
    case ReplyOutcome::DataTimeout:
      Log(Text(slot::CallTimeout) + ". (Len BufPos)");
      return;
    case ReplyOutcome::ChecksumError:
      Log(Text(slot::CallChecksumError) + ". (CheckSumn req BufPos)");
      return;
    case ReplyOutcome::Complete:
      break;
  }
  // Without offset 7 there is no sequence number to call with: the reply
  // is as unusable as a damaged one.
  if (!ReplyHoldsOffset(receiver_.Buffer(), receiver_.Length(), ReplyItemOffset)) {
    Log(Text(slot::CallChecksumError) + ". (CheckSumn req BufPos)");
    state_ = engine_state::Idle;
    events_->TransactionFinished(TransactionKind::TestCall, -1, TransactionOutcome::Failed);
    return;
  }
  // Turns the ASCII digit into a number. For example, '3' gives 3, while a non-digit such as 'A'
  // gives 17.
  pagerSequence_ = static_cast<int16_t>(receiver_.Buffer()[ReplyItemOffset] - '0');
  // A value outside 0..9 is counted as a failure, but state_ still moves to CallSend with that
  // value.
  if (pagerSequence_ < 0 || pagerSequence_ > 9) ++failCount_;  // the call is still made
  state_ = engine_state::CallSend;
}

void ProtocolEngine::CallSendState() {
  // The records are built only once WaitsForGap returns false, so a waiting pass does no work.
  if (WaitsForGap()) return;
  const std::string records =
      BuildCallRecords(pagerSequence_, testCall_.address, testCall_.displayText, testCall_.bleepCode);
  idleCountdown_ = QuietAfterWriteTicks;
  // Cannot fail with the cut address and message; a broken frame is never sent.
  if (!SendRequest(BuildCallFrame(records))) {
    Log(Text(slot::CallFailed) + ".");
    state_ = engine_state::Idle;
    events_->TransactionFinished(TransactionKind::TestCall, -1, TransactionOutcome::Failed);
    return;
  }
  AwaitReply(reception_states::Call);
}

void ProtocolEngine::CallReceiveState() {
  const ReplyOutcome outcome = Receive(reception_states::Call);
  if (outcome != ReplyOutcome::Waiting && outcome != ReplyOutcome::Complete) {
    events_->TransactionFinished(TransactionKind::TestCall, -1, TransactionOutcome::Failed);
  }
  switch (outcome) {
    case ReplyOutcome::Waiting:
    case ReplyOutcome::TooLong:
      return;
    case ReplyOutcome::SohTimeout:
      Log(Text(slot::CallTimeout) + ". (SOH snd call)");
      ++failCount_;
      return;
    case ReplyOutcome::LenTimeout:
    case ReplyOutcome::DataTimeout:
      Log(Text(slot::CallTimeout) + ". (Len send Call)");
      return;
    case ReplyOutcome::ChecksumError:
      Log(Text(slot::CallChecksumError) + ". (Data send Call)");
      return;
    case ReplyOutcome::Complete: {
      state_ = engine_state::Idle;
      // state_ goes back to Idle before the reply is judged. A refusal is reported as Refused, not
      // Failed.
      const bool accepted = ReplyAccepted(receiver_.Buffer(), receiver_.Length());
      Log((accepted ? Text(slot::CallSucceeded) : Text(slot::CallFailed)) + ".");
      events_->TransactionFinished(TransactionKind::TestCall, -1,
                                   accepted ? TransactionOutcome::Done : TransactionOutcome::Refused);
      return;
    }
  }
}

}  // namespace tessaro
