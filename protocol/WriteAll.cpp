/*
 * Backs up the unit and then writes every writable item. WriteAll only stores the command and
 * raises writeAllRaised_; with no port it ends the raised request as Failed. StartWriteAll resets
 * the batch counters. Without a backup it queues the writes at once. With a backup it parks the
 * command in heldWriteAll_ and queues reads for writable items not obtained since the port opened.
 * KeepBackup consumes heldWriteAll_: unread items, a missing backup_ or a failed save each end the
 * batch with nothing written. Only a saved backup leads on to StartWrites.
 */
#include <utility>

#include "core/Items.h"
#include "protocol/ProtocolEngine.h"
#include "protocol/ReportTexts.h"

namespace tessaro {
namespace {

std::string ItemNumbers(const std::vector<int16_t>& items) {
  std::string list;
  // Joins the numbers with ", ". For example, {3, 21} gives "3, 21"; an empty list gives "".
  for (const int16_t item : items) list += (list.empty() ? "" : ", ") + std::to_string(item);
  return list;
}

}  // namespace

void ProtocolEngine::WriteAll(WriteAllCommand command) {
  // EndRaised is given the member pointer of this request's flag, so the request is ended instead
  // of raised.
  if (RefusedWithoutPort()) return EndRaised(&ProtocolEngine::writeAllRaised_, TransactionOutcome::Failed);
  raisedWriteAll_ = std::move(command);
  writeAllRaised_ = true;
}

void ProtocolEngine::ReportAlways(const std::string& line) {
  Progress(line + CrLf);
  Log(line);
}

std::vector<int16_t> ProtocolEngine::WritableItemsNotGiven() const {
  std::vector<int16_t> items;
  for (int16_t item = 0; item <= LastUnitItem; ++item) {
    // An item counts only when IsWritableItem is non-negative and its value has not been obtained
    // since the port opened.
    if (IsWritableItem(item) >= 0 && store_.UnitSinceOpen[static_cast<std::size_t>(item)].IsNotObtained()) {
      items.push_back(item);
    }
  }
  return items;
}

void ProtocolEngine::StartWriteAll(WriteAllCommand command) {
  batch_ = BatchKind::WriteAll;
  batchFailures_.clear();
  failCount_ = 0;
  if (!command.backup) return StartWrites(command.values);
  heldWriteAll_ = std::move(command);
  const std::vector<int16_t> unread = WritableItemsNotGiven();
  // Nothing needs reading, so the backup is kept at once instead of after reads.
  if (unread.empty()) return KeepBackup();
  ReportAlways(texts_.Text(ProgramText::BackupReading) + ".");
  for (const int16_t item : unread) SetPending(item, PendingRequest::Read);
}

void ProtocolEngine::KeepBackup() {
  // Requires heldWriteAll_ to hold a command. It is moved out and cleared before any exit path.
  const WriteAllCommand command = std::move(*heldWriteAll_);
  heldWriteAll_.reset();
  const std::string nothingWritten = " " + texts_.Text(ProgramText::NothingWritten) + ".";
  if (const std::vector<int16_t> unread = WritableItemsNotGiven(); !unread.empty()) {
    ReportAlways(texts_.Text(ProgramText::BackupItemsNotRead) + " " + ItemNumbers(unread) + "." + nothingWritten);
    events_->UnitBackedUp(BackupOutcome::NotRead, std::string());
    // Each failure path ends the batch before any write is queued, which is why every message says
    // nothing was written.
    return EndBatch(TransactionOutcome::Failed);
  }
  if (backup_ == nullptr) {
    ReportAlways(texts_.Text(ProgramText::NoBackupMade) + "." + nothingWritten);
    events_->UnitBackedUp(BackupOutcome::NotSaved, std::string());
    return EndBatch(TransactionOutcome::Failed);
  }
  const UnitBackup::Kept kept = backup_->Keep(store_.UnitSinceOpen);
  if (!kept.saved) {
    ReportAlways(texts_.Text(ProgramText::BackupNotSavedAs) + " " + kept.file + "." + nothingWritten);
    events_->UnitBackedUp(BackupOutcome::NotSaved, kept.file);
    return EndBatch(TransactionOutcome::Failed);
  }
  ReportAlways(texts_.Text(ProgramText::BackupSavedAs) + " " + kept.file + ".");
  events_->UnitBackedUp(BackupOutcome::Saved, kept.file);
  StartWrites(command.values);
}

void ProtocolEngine::StartWrites(const std::array<ItemValue, ItemCount>& values) {
  // Cleared again, because the backup path reaches here after its reads have run in the same
  // batch.
  batchFailures_.clear();
  failCount_ = 0;
  for (int16_t item = 0; item <= LastUnitItem; ++item) {
    if (IsWritableItem(item) < 0) continue;
    const auto index = static_cast<std::size_t>(item);
    // Only writable items take the command's values; the store keeps its values for all other
    // items.
    store_.ItemValues[index] = values[index];
    SetPending(item, PendingRequest::Write);
  }
}

}  // namespace tessaro
