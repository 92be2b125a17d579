/*
 * Resets the unit in two engine states. The send state sets idleCountdown_, sends the reset
 * request and awaits the reply; the receive state polls Receive. Any outcome other than Waiting or
 * Complete reports a failed Reset before it is logged, TooLong included. Only a complete reply
 * returns the engine to Idle.
 */
#include "protocol/ProtocolEngine.h"

namespace tessaro {

void ProtocolEngine::ResetSendState() {
  if (!MaySend()) return;
  idleCountdown_ = QuietAfterWriteTicks;
  SendRequest(BuildResetRequest());
  AwaitReply(reception_states::Reset);
}

void ProtocolEngine::ResetReceiveState() {
  const ReplyOutcome outcome = Receive(reception_states::Reset);
  if (outcome != ReplyOutcome::Waiting && outcome != ReplyOutcome::Complete) {
    events_->TransactionFinished(TransactionKind::Reset, -1, TransactionOutcome::Failed);
  }
  switch (outcome) {
    case ReplyOutcome::Waiting:
    case ReplyOutcome::TooLong:
      return;
    case ReplyOutcome::SohTimeout:
      Log(Text(slot::ResetTimeout) + " SOH.");
      return;
    case ReplyOutcome::LenTimeout:
    case ReplyOutcome::DataTimeout:
      Log(Text(slot::ResetTimeout) + " " + Text(slot::Length));
      return;
    case ReplyOutcome::ChecksumError:
      Log(Text(slot::ResetChecksumError) + ".");
      return;
    case ReplyOutcome::Complete: {
      state_ = engine_state::Idle;
      const bool accepted = ReplyAccepted(receiver_.Buffer(), receiver_.Length());
      // Only an accepted reply is logged; a refusal reaches events_ as Refused with no log line.
      if (accepted) Log(Text(slot::ResetSent) + ".");
      events_->TransactionFinished(TransactionKind::Reset, -1,
                                   accepted ? TransactionOutcome::Done : TransactionOutcome::Refused);
      return;
    }
  }
}

}  // namespace tessaro
