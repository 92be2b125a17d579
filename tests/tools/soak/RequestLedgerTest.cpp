/*
 * EngineScript plays the engine against a RequestLedger. It keeps one pending flag per item, which
 * the ledger reads through the callback given to its constructor, and it feeds the ledger asks and
 * outcomes in the engine's order. Each Story pairs a script with fragments that the ledger's
 * Problem() and Unended() texts must contain, or an empty fragment where the text must stay empty.
 * The parameterized test plays each story on a fresh script and checks both texts. A last test
 * checks the ledger's counts of joined, at-once and dropped requests.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "core/Items.h"
#include "tools/soak/RequestLedger.h"

namespace tessaro::soak {
namespace {

// Plays the engine's part: its request slots and flags, and the events it
// raises in the order it raises them.
class EngineScript {
 public:
  // The lambda passed as the raise action sets the item's pending flag, so the ledger can see the
  // request as outstanding through its callback.
  void Ask(int16_t item) {
    ledger.AskItem(item, [&] { pending[static_cast<std::size_t>(item)] = true; });
  }
  // Batches and test calls raise no item flag, so the pending callback never reports them.
  void AskReadAll() { ledger.AskBatch(BatchKind::ReadAll, false, [] {}); }
  void AskWriteAll() { ledger.AskBatch(BatchKind::WriteAll, false, [] {}); }
  void AskTestCall(bool flagUp = false) { ledger.AskSpecial(TransactionKind::TestCall, flagUp, [] {}); }
  // Without a port the engine answers inside the ask.
  void AskTestCallRefused(bool flagUp) {
    // The action reports a Failed test call with item -1 from inside AskSpecial, so the outcome
    // reaches the ledger before the ask returns.
    ledger.AskSpecial(TransactionKind::TestCall, flagUp, [&] {
      ledger.TransactionFinished(TransactionKind::TestCall, -1, TransactionOutcome::Failed);
    });
  }

  void ReadDone(int16_t item) { ReadDoneNaming(item, item); }
  // The reply names `named`: its slot empties, the asked one stays pending.
  void ReadDoneNaming(int16_t asked, int16_t named) {
    // The named slot is cleared before the ledger hears the reply. When `asked` differs from
    // `named`, the asked item's flag stays raised while its read is reported Done.
    pending[static_cast<std::size_t>(named)] = false;
    ledger.ItemRead(named, ItemValue(1));
    ledger.TransactionFinished(TransactionKind::Read, asked, TransactionOutcome::Done);
  }
  void ReadFailed(int16_t item) { ledger.TransactionFinished(TransactionKind::Read, item, TransactionOutcome::Failed); }
  void WriteDone(int16_t item) {
    pending[static_cast<std::size_t>(item)] = false;
    ledger.ItemWritten(item, ItemValue(1));
    ledger.TransactionFinished(TransactionKind::Write, item, TransactionOutcome::Done);
  }
  void GiveUp() {
    // The outcome comes first and every flag is cleared after it, whereas PortBack clears the
    // flags before telling the ledger.
    ledger.TransactionFinished(TransactionKind::Read, -1, TransactionOutcome::GivenUp);
    pending.fill(false);
  }
  void PortBack() {
    pending.fill(false);
    ledger.PortBack();
  }
  // No event reaches the ledger; only the cleared flag shows that the request is gone.
  void DropSilently(int16_t item) { pending[static_cast<std::size_t>(item)] = false; }
  void TestCallDone() { ledger.TransactionFinished(TransactionKind::TestCall, -1, TransactionOutcome::Done); }
  void BatchDone(BatchKind kind) { ledger.BatchFinished(kind, TransactionOutcome::Done); }
  // A whole batch served item by item; `asWrite` items went out as writes.
  void ServeBatch(BatchKind kind, const std::vector<int16_t>& asWrite = {}) {
    // Each unit item from 0 to LastUnitItem is visited. Items in `asWrite` go out as writes
    // whatever the batch kind. Other items belong to the batch when IsReadableItem (read-all) or
    // IsWritableItem (write-all) is not negative, and are raised and then answered. The batch is
    // reported Done only after every item.
    for (int16_t item = 0; item <= LastUnitItem; ++item) {
      const bool write = std::find(asWrite.begin(), asWrite.end(), item) != asWrite.end();
      const bool inBatch = kind == BatchKind::ReadAll ? IsReadableItem(item) >= 0 : IsWritableItem(item) >= 0;
      if (write) {
        pending[static_cast<std::size_t>(item)] = true;
        WriteDone(item);
      } else if (inBatch) {
        pending[static_cast<std::size_t>(item)] = true;
        if (kind == BatchKind::ReadAll) {
          ReadDone(item);
        } else {
          WriteDone(item);
        }
      }
    }
    BatchDone(kind);
  }

  // The batch is reported Done even though one writable item was never raised or written.
  void WriteAllSkipping(int16_t skipped) {
    for (int16_t item = 0; item <= LastUnitItem; ++item) {
      if (item != skipped && IsWritableItem(item) >= 0) {
        pending[static_cast<std::size_t>(item)] = true;
        WriteDone(item);
      }
    }
    BatchDone(BatchKind::WriteAll);
  }

  std::array<bool, ItemCount> pending{};
  // Members initialize in declaration order, so `pending` exists before the ledger whose callback
  // reads it.
  RequestLedger ledger{[this](int16_t item) { return pending[static_cast<std::size_t>(item)]; }};
};

// Returns the lowest item that is both writable and readable, or -1 when none is.
int16_t FirstWritable() {
  for (int16_t item = 0; item <= LastUnitItem; ++item) {
    if (IsWritableItem(item) >= 0 && IsReadableItem(item) >= 0) return item;
  }
  return -1;
}

struct Story {
  const char* name;
  std::function<void(EngineScript&)> play;
  const char* problem;  // part of the broken rule, "" for none
  const char* unended;  // part of what never ended, "" for none
};

// Lets gtest print a story by its name in test output.
void PrintTo(const Story& story, std::ostream* out) { *out << story.name; }

class RequestLedgerStories : public ::testing::TestWithParam<Story> {};

TEST_P(RequestLedgerStories, HoldsOrBreaksAsTheEngineAnswered) {
  EngineScript script;
  GetParam().play(script);
  // An empty expected part requires empty text; any other part must occur somewhere in the text.
  const auto matches = [](const std::string& text, const std::string& part) {
    return part.empty() ? text.empty() : text.find(part) != std::string::npos;
  };
  EXPECT_TRUE(matches(script.ledger.Problem(), GetParam().problem)) << "problem: " << script.ledger.Problem();
  EXPECT_TRUE(matches(script.ledger.Unended(), GetParam().unended)) << "unended: " << script.ledger.Unended();
}

INSTANTIATE_TEST_SUITE_P(
    Ledger, RequestLedgerStories,
    ::testing::Values(
        Story{"ReadRetriedUntilDone",
              [](EngineScript& e) {
                // The failed read leaves item 5 asked, and the later Done ends it, so neither text
                // reports anything.
                e.Ask(5);
                e.ReadFailed(5);
                e.ReadDone(5);
              },
              "", ""},
        Story{"SecondAskWhilePendingJoinsTheFirst",
              [](EngineScript& e) {
                e.Ask(5);
                // The second ask arrives while the first is still pending and joins it, so the
                // single reply ends both.
                e.Ask(5);
                e.ReadDone(5);
              },
              "", ""},
        Story{"RequestDroppedWithoutOutcome",
              [](EngineScript& e) {
                e.Ask(5);
                // The flag drops with no outcome, and the ledger must report item 5 as vanished.
                e.DropSilently(5);
              },
              "", "item 5 was asked for and vanished"},
        Story{"OutcomeAfterTheRequestEnded",
              [](EngineScript& e) {
                e.Ask(5);
                e.ReadDone(5);
                // The Failed outcome arrives after Done already ended the request, which is a
                // broken rule.
                e.ReadFailed(5);
              },
              "item 5 whose request had already ended", ""},
        Story{"ReplyNamingAnotherAskedItemEndsThatOneOnly",
              [](EngineScript& e) {
                e.Ask(5);
                e.Ask(6);
                // The reply names 6 but the outcome names 5. Only item 6's request ends, and item
                // 5 is reported unended.
                e.ReadDoneNaming(5, 6);
              },
              "", "item 5 was asked for and vanished"},
        Story{"GiveUpAndPortBackDropEveryRequest",
              [](EngineScript& e) {
                e.Ask(5);
                // GiveUp and PortBack each end every open request, so nothing is reported.
                e.GiveUp();
                e.Ask(6);
                e.PortBack();
              },
              "", ""},
        Story{"TestCallAskedDuringBatchServedAfterIt",
              [](EngineScript& e) {
                e.AskReadAll();
                e.AskTestCall();
                e.ServeBatch(BatchKind::ReadAll);
                // A test call asked during a batch must be answered after the batch finishes. The
                // next story answers it first and expects a problem.
                e.TestCallDone();
              },
              "", ""},
        Story{"TestCallAskedDuringBatchServedInsideIt",
              [](EngineScript& e) {
                e.AskReadAll();
                e.AskTestCall();
                e.TestCallDone();
                e.ServeBatch(BatchKind::ReadAll);
              },
              "served while a batch asked before it still ran", ""},
        Story{"TestCallRefusedAtOnceDuringBatch",
              [](EngineScript& e) {
                e.AskReadAll();
                // A refusal delivered inside the ask during a batch breaks no rule.
                e.AskTestCallRefused(false);
                e.ServeBatch(BatchKind::ReadAll);
              },
              "", ""},
        Story{"TestCallRefusedAtOnceBesideARaisedOne",
              [](EngineScript& e) {
                e.AskTestCall();
                // The refused ask comes while an earlier test call is raised. Its Failed outcome
                // must not consume that raised call, which still ends with its own Done.
                e.AskTestCallRefused(true);
                e.TestCallDone();
              },
              "", ""},
        Story{"TestCallJoiningARaisedOne",
              [](EngineScript& e) {
                e.AskTestCall();
                // With the flag already up, the second ask joins the first, so one Done answers
                // both.
                e.AskTestCall(true);
                e.TestCallDone();
              },
              "", ""},
        Story{"TestCallAnsweredTwice",
              [](EngineScript& e) {
                e.AskTestCall();
                e.TestCallDone();
                // The second Done finds no request left, which is a broken rule.
                e.TestCallDone();
              },
              "test call outcome that no request was left for", ""},
        Story{"ReadAllAskedDuringReadAllRunsTwice",
              [](EngineScript& e) {
                e.AskReadAll();
                e.AskReadAll();
                // Two read-alls were asked but only one was served, so one is reported as
                // vanished.
                e.ServeBatch(BatchKind::ReadAll);
              },
              "", "a read-all vanished"},
        Story{"WriteAllWithAnItemTurnedIntoARead",
              [](EngineScript& e) {
                e.AskWriteAll();
                const int16_t item = FirstWritable();
                e.Ask(item);
                e.ReadDone(item);
                // The skipped item was confirmed by its own read during the write-all, so a batch
                // that skips it still holds.
                e.WriteAllSkipping(item);
              },
              "", ""},
        Story{"WriteAllDoneWithoutWritingAnItem",
              [](EngineScript& e) {
                e.AskWriteAll();
                // Without that read, finishing the write-all as Done while one item was never
                // written is a broken rule.
                e.WriteAllSkipping(FirstWritable());
              },
              "write-all finished done but item", ""},
        Story{"ReadAllLearningAnItemFromAWrite",
              [](EngineScript& e) {
                e.AskReadAll();
                // During the read-all, the first writable item is answered by a write instead of a
                // read and still counts as learned.
                e.ServeBatch(BatchKind::ReadAll, {FirstWritable()});
              },
              "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RequestLedger, CountsJoinedRefusedAndDroppedRequests) {
  EngineScript e;
  e.Ask(5);
  e.Ask(5);
  // The batch is asked with its flag already raised, as the engine would report for a batch
  // already waiting.
  e.ledger.AskBatch(BatchKind::ReadAll, true, [] {});
  e.AskTestCallRefused(false);
  e.Ask(6);
  e.PortBack();

  // Expected counts: 2 joined requests, 1 test call answered inside its ask, and 2 requests that
  // PortBack ended unanswered.
  EXPECT_EQ(e.ledger.Joined(), 2);
  EXPECT_EQ(e.ledger.AnsweredAtOnce(), 1);
  EXPECT_EQ(e.ledger.Dropped(), 2);
}

}  // namespace
}  // namespace tessaro::soak
