/*
 * Checks the engine's bookkeeping: every request asked of it must end in exactly one reported
 * outcome. Each Ask method runs the engine's own command through Answered, so any outcome reported
 * during that call answers the ask at once and is kept out of the normal bookkeeping. Later
 * outcomes come through the EngineEvents overrides and are matched against the shared state:
 * `open_` for items, asked and ended counts for batches, and a queue per test call or reset
 * holding the batch count it must wait for. Item answers (ItemRead, ItemWritten) come before their
 * TransactionFinished, and `justEnded_` carries the item between them. Only the first broken rule
 * is kept, in `problem_`.
 */
#include "tools/soak/RequestLedger.h"

#include <numeric>
#include <string>
#include <utility>

namespace tessaro::soak {
namespace {

const char* SpecialName(TransactionKind kind) { return kind == TransactionKind::TestCall ? "test call" : "reset"; }
const char* BatchName(BatchKind kind) { return kind == BatchKind::ReadAll ? "read-all" : "write-all"; }
bool IsItem(int16_t item) { return item >= 0 && item <= LastUnitItem; }

}  // namespace

void RequestLedger::AskItem(int16_t item, const Command& command) {
  // Pending is read before the command runs, so a join is judged by the engine's slot as it stood
  // before this ask.
  const bool pending = IsItem(item) && isPending_(item);
  if (Answered(command) || !IsItem(item)) return;
  const auto index = static_cast<std::size_t>(item);
  // For example, asking item 5 twice before any outcome finds `open_[5]` already true on the
  // second ask, so `joined_` grows and item 5 still has one open request.
  if (open_[index] || pending) ++joined_;
  open_[index] = true;
  // Remembered so that BatchFinished does not require the batch itself to serve an item that was
  // asked for on its own.
  if (BatchesOpen() > 0) askedInBatch_.insert(item);
}

void RequestLedger::AskBatch(BatchKind kind, bool pending, const Command& command) {
  if (Answered(command)) return;
  if (pending) {
    ++joined_;
    return;
  }
  // Only a batch asked while none is open starts the per-batch sets afresh. A batch asked while
  // another runs shares them.
  if (BatchesOpen() == 0) {
    readInBatch_.clear();
    writtenInBatch_.clear();
    askedInBatch_.clear();
  }
  ++batchesAsked_[kind];
}

void RequestLedger::AskSpecial(TransactionKind kind, bool pending, const Command& command) {
  // Served only once every batch asked before it has ended.
  const long batchesFirst = batchesEndedAll_ + BatchesOpen();
  if (Answered(command)) return;
  if (pending) {
    ++joined_;
    return;
  }
  specialsWaiting_[kind].push_back(batchesFirst);
}

bool RequestLedger::Answered(const Command& command) {
  // While `asking_` is set, every outcome the command reports goes through AnswersTheAsk and
  // returns early, without touching the item, batch or special bookkeeping.
  asking_ = true;
  answered_ = false;
  command();
  asking_ = false;
  if (answered_) ++answeredAtOnce_;
  return answered_;
}

bool RequestLedger::AnswersTheAsk() {
  if (!asking_) return false;
  // A second outcome during the same ask is recorded as a problem, and it still returns true so it
  // is not booked as a normal outcome.
  if (answered_) Break("two outcomes for one ask, given inside it");
  answered_ = true;
  return true;
}

void RequestLedger::ItemRead(int16_t item, const ItemValue&) {
  // While the engine's slot still holds a request for the item, this answer does not end it, so
  // nothing is noted.
  if (!IsItem(item) || isPending_(item)) return;
  readInBatch_.insert(item);
  // The next TransactionFinished for this item finds the request already closed here, and
  // `justEnded_` lets it pass.
  if (open_[static_cast<std::size_t>(item)]) justEnded_ = item;
  open_[static_cast<std::size_t>(item)] = false;
}

void RequestLedger::ItemWritten(int16_t item, const ItemValue&) {
  if (!IsItem(item) || isPending_(item)) return;
  writtenInBatch_.insert(item);
  if (open_[static_cast<std::size_t>(item)]) justEnded_ = item;
  open_[static_cast<std::size_t>(item)] = false;
}

void RequestLedger::TransactionFinished(TransactionKind kind, int16_t item, TransactionOutcome outcome) {
  if (AnswersTheAsk()) return;
  if (kind == TransactionKind::TestCall || kind == TransactionKind::Reset) {
    auto& waiting = specialsWaiting_[kind];
    // A test call or reset outcome with no waiting ask breaks the rule. The `return Break(...)`
    // form only ends this void method.
    if (waiting.empty()) return Break(std::string("a ") + SpecialName(kind) + " outcome that no request was left for");
    const long batchesFirst = waiting.front();
    waiting.pop_front();
    // For example, a threshold of 4 with only 3 batch outcomes so far means the special was served
    // before a batch that was asked earlier had ended.
    if (batchesEndedAll_ < batchesFirst) {
      Break(std::string("a ") + SpecialName(kind) + " was served while a batch asked before it still ran");
    }
    return;
  }
  // The exchange puts -1 back, so an answer excuses only the outcome that directly follows it.
  const int16_t ended = std::exchange(justEnded_, -1);
  // A give-up names no item and drops every request; the engine clears them
  // right after.
  if (outcome == TransactionOutcome::GivenUp) return DropAllItems();
  if (!IsItem(item)) return Break("an outcome for item " + std::to_string(item) + ", which does not exist");
  // An item outcome is accepted when the item's request is open, was just ended by an answer, or
  // while any batch runs, since a batch's transactions name items that were never asked for on
  // their own.
  if (!open_[static_cast<std::size_t>(item)] && item != ended && BatchesOpen() == 0) {
    return Break("an outcome for item " + std::to_string(item) + " whose request had already ended or was never made");
  }
  // A failed read leaves the slot pending, so its request stays open for the retry.
  EndIfEmpty(item);
}

void RequestLedger::BatchFinished(BatchKind kind, TransactionOutcome outcome) {
  if (AnswersTheAsk()) return;
  // Counts batch outcomes of every kind. This count is what each special's threshold is compared
  // against.
  ++batchesEndedAll_;
  // The ended count still grows on a surplus outcome, so Unended also reports the mismatch later.
  if (++batchesEnded_[kind] > batchesAsked_[kind]) {
    Break(std::string("a ") + BatchName(kind) + " outcome that no request was left for");
  }
  if (outcome == TransactionOutcome::Done) {
    // A read-all may learn an item from a write that replaced its read; a
    // write-all must have written every item not asked for anew meanwhile.
    for (int16_t item = 0; item <= LastUnitItem; ++item) {
      // An item is wanted when the table check gives a non-negative result for this batch's kind
      // and the item was not asked for on its own during the batch.
      const bool wanted = (kind == BatchKind::ReadAll ? IsReadableItem(item) >= 0 : IsWritableItem(item) >= 0) &&
                          !askedInBatch_.contains(item);
      // A write counts as serving a read-all too, because the written value is what the unit then
      // holds.
      const bool served = writtenInBatch_.contains(item) || (kind == BatchKind::ReadAll && readInBatch_.contains(item));
      if (wanted && !served) {
        Break(std::string("a ") + BatchName(kind) + " finished done but item " + std::to_string(item) + " was not " +
              (kind == BatchKind::ReadAll ? "read" : "written"));
        // Only the first unserved item is reported.
        break;
      }
    }
  }
  // Cleared after every batch outcome, whether it was done or not, so the next batch starts with
  // empty sets.
  readInBatch_.clear();
  writtenInBatch_.clear();
  askedInBatch_.clear();
}

void RequestLedger::PortBack() { DropAllItems(); }

// Checks in a fixed order (open items, then batch counts per kind, then waiting specials) and
// returns only the first leftover it finds.
std::string RequestLedger::Unended() const {
  for (int16_t item = 0; item <= LastUnitItem; ++item) {
    if (open_[static_cast<std::size_t>(item)]) {
      return "item " + std::to_string(item) + " was asked for and vanished without an outcome";
    }
  }
  for (const auto& [kind, asked] : batchesAsked_) {
    const auto found = batchesEnded_.find(kind);
    // A kind with no entry in `batchesEnded_` has had no outcome, so any ask of that kind is still
    // unended.
    if (found == batchesEnded_.end() || found->second != asked) {
      return std::string("a ") + BatchName(kind) + " vanished without a batch outcome";
    }
  }
  for (const auto& [kind, waiting] : specialsWaiting_) {
    if (!waiting.empty()) return std::string("a ") + SpecialName(kind) + " vanished without an outcome";
  }
  return {};
}

void RequestLedger::Break(const std::string& what) {
  // Later breaks are ignored, so Problem reports the first rule that broke.
  if (problem_.empty()) problem_ = what;
}

void RequestLedger::EndIfEmpty(int16_t item) {
  const auto index = static_cast<std::size_t>(item);
  // A slot that still holds a request keeps the ledger's request open.
  if (!isPending_(item)) open_[index] = false;
}

void RequestLedger::DropAllItems() {
  for (bool& open : open_) {
    // Each request closed here is counted as dropped rather than ended by an outcome.
    if (open) ++dropped_;
    open = false;
  }
}

// Counts asked minus ended over all kinds. For example, 2 read-alls and 1 write-all asked with 2
// ended leaves 1 open.
long RequestLedger::BatchesOpen() const {
  const auto sum = [](const std::map<BatchKind, long>& counts) {
    return std::accumulate(counts.begin(), counts.end(), 0L, [](long total, const auto& entry) { return total + entry.second; });
  };
  return sum(batchesAsked_) - sum(batchesEnded_);
}

}  // namespace tessaro::soak
