/*
 * Exercises the protocol engine through EngineFixture's engine, store, screen, fake port and
 * collected log lines. It checks that nothing runs before Start and that an attention frame comes
 * first only after enough quiet. It checks that items are served lowest first and that three
 * failures in a row give up and stay counted. It checks that bulk reads reopen the port, that a
 * lost port is retried every 200 ticks and drops pending work when it returns, and that stray
 * bytes become log lines. Replies are either fed by hand between ticks or given by a FakeUnit.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/protocol/ProtocolTestSupport.h"

namespace tessaro {
namespace {

using testing::Bytes;
using testing::FakeUnit;
using testing::ItemReply;
using testing::kAttention;
using testing::ReplyFrame;

namespace s = engine_state;

// Adds a tick counter, so the gap between a send and the next request can be placed on an exact
// tick.
class EngineTest : public testing::EngineFixture {
 protected:
  // Counts the ticks it runs, so gaps after a send can be placed exactly.
  void CountedTick() {
    engine.Tick();
    ++ticks;
  }
  // Checks done before each tick and returns the ticks it took, or -1 once limit + 1 ticks pass
  // without it.
  int CountedTickUntil(const std::function<bool()>& done, int limit = 2000) {
    for (int i = 0; i <= limit; ++i) {
      if (done()) return i;
      CountedTick();
    }
    return -1;
  }
  int PendingRequests() const { return engine.PendingRequests(); }
  // Runs with a unit that answers everything until the engine is idle with
  // nothing pending (and no batch left to report).
  void RunWithUnit(FakeUnit& unit, int limit = 10000) {
    // Ticks first and then lets the unit answer, so each reply is read on a following tick.
    for (int i = 0; i < limit; ++i) {
      engine.Tick();
      unit.Respond();
      if (engine.Quiet()) return;
    }
    FAIL() << "the engine did not finish";
  }

  int ticks = 0;
};

TEST_F(EngineTest, StaysInInitialStateUntilStarted) {
  for (int i = 0; i < 50; ++i) engine.Tick();
  EXPECT_EQ(engine.State(), s::Initial);
  EXPECT_FALSE(engine.RunningBatch());

  engine.ReadItem(21);
  // Opening the port by hand is not enough: the queued read stays unsent until Start.
  ASSERT_EQ(datacom.OpenComPort(0, 4, 0, 1, 0, 0), 0);
  engine.Tick();
  EXPECT_EQ(engine.State(), s::Initial) << "only Start() starts the engine";
  EXPECT_TRUE(port.written.empty());
  engine.Start();
  EXPECT_EQ(engine.State(), s::Idle);
}

// Each row places the next request a given number of ticks after the first frame. The pairs 79/80
// and 199/200 bracket the quiet spell after a read and after a write.
struct QuietRow {
  const char* name;
  bool firstIsWrite;
  int gap;  // ticks from the first frame to serving the next request
  bool attention;
};

TEST_F(EngineTest, AttentionFrameOnlyAfterAQuietSpell) {
  const std::vector<QuietRow> rows = {
      {"ReadThen79Ticks", false, 79, false},
      {"ReadThen80Ticks", false, 80, true},
      {"WriteThen199Ticks", true, 199, false},
      {"WriteThen200Ticks", true, 200, true},
  };
  Start();
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // Each row begins with the line quiet for at least the longer, write-side spell.
    Tick(QuietAfterWriteTicks);  // the line quiet to begin with
    store.ItemValues[21] = ItemValue(2);
    if (row.firstIsWrite) {
      engine.WriteItem(21, ItemValue(2));
    } else {
      engine.ReadItem(21);
    }
    const EngineStateCode soh = row.firstIsWrite ? s::WriteSoh : s::ReadSoh;
    ASSERT_GE(CountedTickUntil([&] { return engine.State() == soh; }), 0);
    const int sendTick = ticks;
    Feed(row.firstIsWrite ? ReplyFrame(0x06, {'W', 0x1F, 21, 0x1E}) : ItemReply(21, {2}));
    ASSERT_GE(CountedTickUntil([&] { return engine.State() == s::Idle && engine.Pending(21) == PendingRequest::None; }), 0);
    while (ticks - sendTick < row.gap - 1) CountedTick();

    engine.ReadItem(5);
    port.written.clear();
    CountedTick();
    ASSERT_EQ(engine.State(), s::ReadSend);
    if (row.attention) {
      EXPECT_EQ(port.written, kAttention);
      // Nine ticks here and one more below make the ten-tick wait between the attention frame and
      // the request.
      for (int i = 0; i < 9; ++i) CountedTick();
      EXPECT_EQ(port.written, kAttention) << "the request waits 10 ticks";
    } else {
      EXPECT_TRUE(port.written.empty());
    }
    CountedTick();
    EXPECT_EQ(engine.State(), s::ReadSoh);
    // The request alone is 10 bytes; with the attention frame in front, the port has seen 14.
    EXPECT_EQ(port.written.size(), row.attention ? 14u : 10u);
    // Finish the read so the next row starts idle.
    Feed(ItemReply(5, {1}));
    ASSERT_GE(CountedTickUntil([&] { return engine.State() == s::Idle && engine.Pending(5) == PendingRequest::None; }), 0);
  }
}

TEST_F(EngineTest, ServesInAscendingOrderAndShowsTheItemOnTheBar) {
  Start();
  store.ItemValues[7] = ItemValue(3);
  // Raised first but not served first: the read of item 5 goes out before this write of item 7.
  engine.WriteItem(7, Value(7));
  engine.ReadItem(5);
  engine.ReadItem(150);
  engine.Tick();
  EXPECT_EQ(engine.ItemInService(), 5);
  EXPECT_EQ(engine.State(), s::ReadSend);
  EXPECT_TRUE(screen.barVisible);
  EXPECT_EQ(screen.barValue, 5);
  EXPECT_EQ(screen.barMaximum, 250);

  FakeUnit unit(port);
  RunWithUnit(unit);
  const std::vector<std::pair<char, int>> expected = {{'w', 5}, {'W', 7}, {'w', 150}};
  EXPECT_EQ(unit.seen, expected);
  Tick();
  EXPECT_FALSE(screen.barVisible) << "the bar disappears when nothing is pending";
}

TEST_F(EngineTest, GivesUpAfterThreeFailedReads) {
  Start();
  engine.ReadItem(21);
  engine.WriteItem(40, Value(40));
  bool clearedBeforeBox = false;
  // Runs when the box is shown and records whether the pending read and write were already cleared
  // by then.
  screen.onBox = [&] { clearedBeforeBox = PendingRequests() == 0; };
  int sends = 0;
  for (int i = 0; i < 2000 && screen.boxes.empty(); ++i) {
    const EngineStateCode before = engine.State();
    Tick();
    // Each ReadSend-to-ReadSoh step is one request sent, so three of them mean three attempts.
    if (before == s::ReadSend && engine.State() == s::ReadSoh) ++sends;
  }
  ASSERT_EQ(screen.boxes.size(), 1u);
  EXPECT_EQ(sends, 3);
  EXPECT_EQ(screen.boxes[0].text, "ERROR reading settings from unit.\r\nReading of settings aborted.!");
  EXPECT_EQ(screen.boxes[0].caption, texts.Text(slot::ProgramTitle));
  EXPECT_TRUE(clearedBeforeBox);
  EXPECT_EQ(engine.FailuresInARow(), 3);
  EXPECT_TRUE(screen.progress.ends_with("\r\nCancelled!\r\n"));
  // 300 more ticks show that the pending write of item 40 was dropped along with the read.
  Tick(300);
  EXPECT_EQ(screen.boxes.size(), 1u) << "nothing is pending after giving up";
}

TEST_F(EngineTest, GivesUpAfterThreeRefusedWrites) {
  Start();
  store.ItemValues[21] = ItemValue(2);
  engine.WriteItem(21, Value(21));
  FakeUnit unit(port);
  // The unit refuses every write with the answer named NACK in the progress lines below.
  unit.writeAnswer = 0x15;
  for (int i = 0; i < 3000 && screen.boxes.empty(); ++i) {
    Tick();
    unit.Respond();
  }
  ASSERT_EQ(screen.boxes.size(), 1u);
  EXPECT_EQ(screen.boxes[0].text, "ERROR writing settings to unit.\r\nWriting of settings aborted.!");
  EXPECT_EQ(screen.boxes[0].caption, texts.Text(slot::ProgramTitle));
  EXPECT_EQ(unit.seen.size(), 3u) << "a refused write goes out at most three times";
  EXPECT_EQ(screen.progress,
            "Writing of ESPA mode 2 -> program ERROR NACK.\r\n"
            "Writing of ESPA mode 2 -> program ERROR NACK.\r\n"
            "Writing of ESPA mode 2 -> program ERROR NACK.\r\n"
            "\r\nCancelled!\r\n");
  // A refused write leaves the unit's value unknown, still -1.
  EXPECT_EQ(store.UnitValues[21], ItemValue(-1));
}

// Giving up leaves the failures counted: the next request gives up at once.
TEST_F(EngineTest, FailCountAtThreeRefusesAtOnce) {
  Start();
  engine.ReadItem(21);
  // With no unit answering, the first read fails three times and leaves the count at three.
  ASSERT_GE(TickUntil([&] { return !screen.boxes.empty(); }), 0);
  screen.boxes.clear();
  port.written.clear();
  engine.ReadItem(21);
  // One tick is enough to refuse: nothing is written and the engine stays Idle.
  Tick();
  ASSERT_EQ(screen.boxes.size(), 1u);
  EXPECT_EQ(screen.boxes[0].text, "ERROR reading settings from unit.\r\nReading of settings aborted.!");
  EXPECT_TRUE(port.written.empty());
  EXPECT_EQ(engine.FailuresInARow(), 3);
  EXPECT_EQ(engine.State(), s::Idle);
  EXPECT_EQ(PendingRequests(), 0);
}

TEST_F(EngineTest, ReadAllRequestsThe32ReadableItemsAfterReopeningThePort) {
  Start();
  // Starts from two failures to show that ReadAll resets the count to zero.
  SetFailuresInARow(2);
  engine.ReadAll();
  Tick();
  EXPECT_FALSE(engine.IsRaised(EngineRequest::ReadAll));
  EXPECT_EQ(engine.RunningBatch(), BatchKind::ReadAll);
  EXPECT_EQ(engine.FailuresInARow(), 0);
  EXPECT_EQ(PendingRequests(), 32);
  for (int item = 0; item <= 250; ++item) {
    EXPECT_EQ(engine.Pending(item) == PendingRequest::Read, IsReadableItem(item) >= 0) << item;
  }
  // The port is closed and opened again before the batch begins.
  EXPECT_EQ(lines, (std::vector<std::string>{"Comport closed by software.", "Com: 1 opened with: 9600,N,8,1"}));
}

TEST_F(EngineTest, ReadAllIsDroppedWhenThePortDoesNotReopen) {
  Start();
  port.failOpen = true;
  engine.ReadAll();
  Tick();
  EXPECT_FALSE(engine.IsRaised(EngineRequest::ReadAll));
  EXPECT_EQ(PendingRequests(), 0);
  EXPECT_FALSE(engine.RunningBatch());
  // A failed reopen drops the batch: nothing is raised, pending or running.
  EXPECT_EQ(lines, (std::vector<std::string>{"Comport closed by software.", "Error opening Comport:  1"}));
}

TEST_F(EngineTest, CancelDuringReadAllEndsTheBatchWithoutSuccessLine) {
  Start();
  engine.ReadAll();
  FakeUnit unit(port);
  // Runs until item 12 is requested and its reply is awaited, so Cancel lands mid-transaction.
  for (int i = 0; i < 2000 && !(engine.ItemInService() == 12 && engine.State() == s::ReadSoh); ++i) {
    Tick();
    unit.Respond();
  }
  ASSERT_EQ(engine.ItemInService(), 12);
  engine.Cancel();
  EXPECT_EQ(PendingRequests(), 0);
  EXPECT_FALSE(engine.RunningBatch());
  EXPECT_TRUE(screen.progress.ends_with("\r\nCancelled!\r\n"));
  RunWithUnit(unit);
  Tick(300);
  EXPECT_FALSE(LinesContain("Reading of all settings successfull."));
  EXPECT_EQ(unit.seen.back(), std::make_pair('w', 12)) << "the running read finishes, nothing follows";
}

TEST_F(EngineTest, BatchSuccessLines) {
  struct Row {
    const char* name;
    bool readAll;
    int16_t debugLevel;
    std::string line;
    bool inProgressBox;
  };
  const std::vector<Row> rows = {
      {"ReadAllDebug0", true, 0, "Reading of all settings successfull.", false},
      {"ReadAllDebug2", true, 2, "Reading of all settings successfull.", true},
      {"WriteAllDebug0", false, 0, "Writing of all settings successfull.", false},
      {"WriteAllDebug2", false, 2, "Writing of all settings successfull.", true},
  };
  Start();
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    for (int item = 0; item <= LastUnitItem; ++item) {
      // Items from 150 on get text and the rest get numbers, so a write-all has a value of the
      // right kind for each item.
      store.ItemValues[static_cast<std::size_t>(item)] = item >= 150 ? ItemValue("x") : ItemValue(1);
    }
    store.DebugLevel = row.debugLevel;
    screen.progress.clear();
    lines.clear();
    port.written.clear();
    if (row.readAll) {
      engine.ReadAll();
    } else {
      engine.WriteAll({store.ItemValues, false});
    }
    FakeUnit unit(port);
    RunWithUnit(unit);
    // A read-all requests 32 items and a write-all requests 27.
    EXPECT_EQ(unit.seen.size(), row.readAll ? 32u : 27u);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), row.line), 1);
    // At debug level 0 the success line reaches only the log; at level 2 it also ends the progress
    // box.
    EXPECT_EQ(screen.progress.ends_with(row.line + "\r\n"), row.inProgressBox);
    EXPECT_EQ(engine.FailuresInARow(), 0);
  }
}

TEST_F(EngineTest, LostPortIsReopenedEvery200TicksAndDropsPendingRequests) {
  Start();
  engine.ReadAll();
  Tick();
  ASSERT_EQ(engine.RunningBatch(), BatchKind::ReadAll);
  lines.clear();
  port.HangUp();
  port.failOpen = true;
  // The first tick after the hang-up marks the port lost and logs nothing.
  Tick();
  EXPECT_EQ(engine.State(), s::PortLost);
  EXPECT_TRUE(lines.empty());

  Tick();  // the first attempt comes at once
  const std::vector<std::string> failedAttempt = {"Error opening Comport:  1", "Comport closed by software."};
  EXPECT_EQ(lines, failedAttempt);
  lines.clear();
  // 199 silent ticks, then the next attempt comes on the 200th.
  Tick(199);
  EXPECT_TRUE(lines.empty());
  Tick();
  EXPECT_EQ(lines, failedAttempt);
  EXPECT_EQ(engine.State(), s::PortLost);
  // While the port is lost, the batch's pending reads are kept.
  EXPECT_EQ(engine.Pending(21), PendingRequest::Read);

  lines.clear();
  port.failOpen = false;
  // The next scheduled attempt succeeds; only then are pending requests dropped, with the cancel
  // line.
  Tick(200);
  EXPECT_EQ(engine.State(), s::Idle);
  EXPECT_EQ(lines, (std::vector<std::string>{"Com: 1 opened with: 9600,N,8,1"}));
  EXPECT_EQ(screen.progress, "\r\nCurrent actions Read from or Write to unit cancelled!\r\n");
  EXPECT_EQ(PendingRequests(), 0);
  EXPECT_FALSE(engine.RunningBatch());
}

TEST_F(EngineTest, ReturningPortWithNothingPendingAddsNoCancelLine) {
  Start();
  port.HangUp();
  // The port comes back within two ticks, and with nothing pending the progress box stays empty.
  Tick(2);
  EXPECT_EQ(engine.State(), s::Idle);
  EXPECT_TRUE(screen.progress.empty());
}

TEST_F(EngineTest, ListensToTheUnitsOwnLines) {
  struct Row {
    const char* name;
    Bytes bytes;
    std::vector<std::string> lines;
    std::string unfinished;  // ends with the next line end
  };
  // LF alone ends a line and empty lines give nothing. NUL and some control bytes are written by
  // name, while the byte 0x80 passes unchanged.
  const std::vector<Row> rows = {
      {"OkCrLf", {'o', 'k', '\r', '\n'}, {"ok"}, ""},
      {"LfAlsoEndsALine", {'a', '\n', 'b', '\n'}, {"a", "b"}, ""},
      {"EmptyLinesAreSkipped", {'\r', '\n', '\r', '\n'}, {}, ""},
      {"NulIsNamed", {'a', 0x00, 'b', '\r'}, {"a[NULL]b"}, ""},
      {"ControlNames", {0x15, 0x7F, 0x80, '\r'}, {"[NACK][RUBOUT]\x80"}, ""},
      {"Unfinished", {'x', 'y'}, {}, "xy"},
  };
  Start();
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    lines.clear();
    Feed(row.bytes);
    Tick();
    EXPECT_EQ(lines, row.lines);
    // A lone carriage return ends whatever was still being collected; for rows that ended cleanly
    // it adds nothing.
    Feed({'\r'});
    Tick();
    std::vector<std::string> ended = row.lines;
    if (!row.unfinished.empty()) ended.push_back(row.unfinished);
    EXPECT_EQ(lines, ended);
  }
}

TEST_F(EngineTest, LongUnitLineIsCutAfter131Characters) {
  Start();
  // 140 bytes with no line end: the first 131 are logged at once as a full line, and the other 9
  // wait for a line end.
  Feed(Bytes(140, 'x'));
  Tick();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], std::string(131, 'x'));
  Feed({'\r'});
  Tick();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1], std::string(9, 'x'));
}

TEST_F(EngineTest, UnitTextIsNotCollectedDuringATransaction) {
  Start();
  engine.ReadItem(21);
  SendPendingRequest();
  ASSERT_EQ(engine.State(), s::ReadSoh);
  Feed({'h', 'i', '\r'});
  // Text arriving while a reply is awaited is not gathered into a unit line, even after many
  // ticks.
  Tick(130);
  EXPECT_FALSE(LinesContain("hi"));
}

}  // namespace
}  // namespace tessaro
