#include "core/Items.h"
#include "protocol/ProtocolEngine.h"
#include "protocol/ReportTexts.h"

namespace tessaro {

void ProtocolEngine::ReadSendState() {
  if (!MaySend()) return;
  idleCountdown_ = QuietAfterReadTicks;
  if (!CurrentItemServable()) {
    state_ = engine_state::Idle;
    return;
  }
  Progress(ReadLineStart(texts_, currentItem_));
  // The input is flushed right before the SOH.
  if (SendRequest(BuildReadRequest(currentItem_))) {
    AwaitReply(reception_states::Read);
    return;
  }
  Progress(" -> " + Text(slot::NotImplementedType) + "!" + CrLf);
  NoteBatchFailure(currentItem_);
  SetPending(currentItem_, PendingRequest::None);
  state_ = engine_state::Idle;
  FinishItem(TransactionKind::Read, TransactionOutcome::Failed);
}

void ProtocolEngine::ReportReadFailure(const std::string& report, bool counts) {
  Progress(report + CrLf);
  if (counts) ++failCount_;
  Log(Text(slot::Error) + " " + Text(slot::ReadingOf) + ": " + report);
  FinishItem(TransactionKind::Read, TransactionOutcome::Failed);
}

void ProtocolEngine::ReadReceiveState() {
  const ReplyOutcome outcome = Receive(reception_states::Read);
  if (outcome == ReplyOutcome::Waiting) return;
  if (outcome == ReplyOutcome::Complete) {
    state_ = engine_state::ReadEvaluate;
    return;
  }
  const std::string d = DescribeItemInService();
  switch (outcome) {
    case ReplyOutcome::SohTimeout:
      ReportReadFailure(d + Text(slot::ErrorTimeout) + " [SOH]. ", true);
      return;
    case ReplyOutcome::LenTimeout:
    case ReplyOutcome::DataTimeout:
      ReportReadFailure(d + Text(slot::ErrorTimeout) + " [LEN]. ", true);
      return;
    case ReplyOutcome::TooLong:
      ReportReadFailure(d + " " + Text(slot::Error) + " Len > Max. ", false);
      return;
    case ReplyOutcome::ChecksumError:
      ReportReadFailure(d + Text(slot::Error) + " [checksum]. ", true);
      return;
    case ReplyOutcome::Waiting:
    case ReplyOutcome::Complete:
      return;
  }
}

std::string ProtocolEngine::DescribeItemInService() const {
  return ItemDescription(texts_, currentItem_, wording_, store_.ItemValues[static_cast<std::size_t>(currentItem_)]);
}

bool ProtocolEngine::KeepsScreenValue(int16_t item) const {
  // A write queued for this item while the read ran carries the user's
  // value, and so does a Write all whose backup is being read.
  return Pending(item) == PendingRequest::Write ||
         (heldWriteAll_ && IsWritableItem(item) >= 0);
}

void ProtocolEngine::StoreReadValue(int16_t item, const ItemValue& value) {
  const auto index = static_cast<std::size_t>(item);
  store_.UnitValues[index] = value;
  store_.UnitSinceOpen[index] = value;
  // A pending write is neither dropped nor overwritten.
  if (Pending(item) == PendingRequest::Write) return;
  SetPending(item, PendingRequest::None);
  if (KeepsScreenValue(item)) return;
  store_.ItemValues[index] = value;
  events_->StoreValueChanged(item);
}

void ProtocolEngine::ReadEvaluateState() {
  state_ = engine_state::Idle;
  if (!CurrentItemServable()) return;
  const int16_t m = ReplyItem(receiver_.Buffer());
  // A reply too short to carry the item and its value fails like a damaged
  // one; fill bytes never become a value.
  if (!ReplyHoldsValue(m, receiver_.Buffer(), receiver_.Length())) {
    ReportReadFailure(DescribeItemInService() + Text(slot::Error) + " [checksum]. ", true);
    return;
  }
  const ItemValue value = ParseReplyValue(m, receiver_.Buffer(), receiver_.Length());
  if (value.IsNotObtained()) {
    ReportReadFailure(DescribeItemInService() + " " + Text(slot::Error) + " " +
                          Text(slot::ReadingOf) + "!",
                      true);
    return;
  }
  // Stored under the item the reply names; a different item than the one
  // asked for leaves that request pending.
  StoreReadValue(m, value);
  // The line shows the item that was actually read, with the value the unit
  // sent: a queued write keeps the user's edit on the screen. A reply for an
  // item without a row still ends the line the request began, with the
  // requested item's row.
  const int16_t rowItem = wording_.HasVisibleRow(m) ? m : currentItem_;
  if (wording_.HasVisibleRow(rowItem)) {
    const std::string tag = ReadTag(texts_, m, value);
    const ItemValue& shownValue =
        rowItem == m && KeepsScreenValue(m) ? value : store_.ItemValues[static_cast<std::size_t>(rowItem)];
    const std::string line = wording_.Legend(rowItem) + " " + wording_.ValueText(rowItem, shownValue) + " OK";
    Progress((store_.DebugLevel == 2 ? tag + line : line) + CrLf);
    Log(Text(slot::ReadFromUnit) + ": " + tag + line);
  }
  failCount_ = 0;
  events_->ItemRead(m, value);
  FinishItem(TransactionKind::Read, TransactionOutcome::Done);
}

}  // namespace tessaro
