/*
 * Drives the protocol engine through whole write and read transactions on the fixture's simulated
 * port, screen, store and log. Each case queues a request with WriteItem or ReadItem, puts the
 * frame on the port with SendPendingRequest, feeds the unit's reply with Feed and ticks until the
 * engine is Idle again. It then compares the progress text, the log lines, the failures-in-a-row
 * count, the pending request per item and the stored item and unit values. Table tests run many
 * rows on one fixture, so each row first resets what it checks and ends with Cancel and an empty
 * receive queue.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/protocol/ProtocolTestSupport.h"
#include "tests/support/ItemValueAssertions.h"

namespace tessaro {
namespace {

using testing::Bytes;
using testing::ItemReply;
using testing::ReplyFrame;
using testing::TextBytes;

namespace s = engine_state;

// Flips the lowest bit of the last byte, the checksum, so the bytes no longer sum to a multiple of
// 256 while the length stays right.
Bytes Damaged(Bytes frame) {
  frame.back() ^= 0x01;
  return frame;
}

// A reply that stops partway, for the timeout cases; count must not exceed frame.size().
Bytes FirstBytes(const Bytes& frame, std::size_t count) { return Bytes(frame.begin(), frame.begin() + count); }

// SOH and LEN 120, padded with zeros to 102 bytes. That is more than the 98 bytes a reply may
// take, so the engine reports a length error rather than waiting out a timeout.
Bytes TooLongReply() {
  Bytes bytes = {0x01, 120};
  bytes.resize(102, 0x00);
  return bytes;
}

class ItemTransactionTest : public testing::EngineFixture {
 protected:
  // Every test starts from an engine that Start has brought up.
  void SetUp() override { Start(); }

  // Ticks until the engine is idle again; the ticks it took.
  int TickUntilIdle(int limit = 400) {
    // The 400-tick limit lies well above the 120- and 121-tick timeouts the rows expect.
    return TickUntil([this] { return engine.State() == s::Idle; }, limit);
  }
};

// ---------------------------------------------------------------- writes

struct WriteRow {
  const char* name;
  int16_t item;
  LiteralValue value;
  // At level 2 the item tag also leads the progress line.
  int16_t debugLevel;
  Bytes reply;
  int ticksToOutcome;  // -1: not checked
  std::string progress;
  std::string logLine;  // "" for no line
  int16_t failCount;    // starts at 1
  // Write when the request stays queued for another try, None when it is finished.
  PendingRequest pendingAfter;
};

// A failed write stays queued and leaves the unit value at -1. Every failure except a too-long
// reply adds one to the failures count, which starts at 1, so TooLong ends at 1 and the others at
// 2. A reply without SOH times out after 120 ticks, even when it is made of other bytes. Once SOH
// has arrived, the LEN wait takes 121 ticks.
TEST_F(ItemTransactionTest, WriteReports) {
  const std::string line = "Writing of ESPA mode 2";
  const std::string tag = " [Item: 21 Value: 2] ";
  const Bytes ack = ReplyFrame(0x06, {'W', 0x1F, 21, 0x1E});
  // The tag quotes the value in its plain form, so " 1000" shows there as 1000 while the progress
  // line keeps the leading blank.
  const std::vector<WriteRow> rows = {
      {"Accepted", 21, 2, 0, ack, -1, line + " -> Saved.\r\n", tag + line, 0, PendingRequest::None},
      {"AcceptedDebug2", 21, 2, 2, ack, -1, tag + line + " -> Saved.\r\n", tag + line, 0, PendingRequest::None},
      {"Refused", 21, 2, 0, ReplyFrame(0x15, {'W', 0x1F, 21, 0x1E}), -1,
       line + " -> program ERROR NACK.\r\n", tag + line, 2, PendingRequest::Write},
      {"NoSoh", 21, 2, 0, {}, 120, line + " -> ERROR: Time-out[SOH].\r\n", tag + line, 2, PendingRequest::Write},
      {"GarbageButNoSoh", 21, 2, 0, {0x55, 0x02, 0x06}, 120, line + " -> ERROR: Time-out[SOH].\r\n",
       tag + line, 2, PendingRequest::Write},
      {"NoLen", 21, 2, 0, {0x01}, 121, line + " -> ERROR: Time-out[LEN].\r\n", tag + line, 2, PendingRequest::Write},
      // What arrived is taken in the first tick; the wait counts from there.
      {"StopsInItsData", 21, 2, 0, FirstBytes(ack, 6), 121, line + " -> ERROR: Time-out[LEN].\r\n",
       tag + line, 2, PendingRequest::Write},
      {"TooLong", 21, 2, 0, TooLongReply(), -1, line + " -> ERROR > InfoMaxLen.\r\n", tag + line, 1,
       PendingRequest::Write},
      {"Checksum", 21, 2, 0, Damaged(ack), -1, line + " -> ERROR checksum.\r\n", tag + line, 2,
       PendingRequest::Write},
      {"IntTagIsWholeNumber", 100, " 1000", 2, ReplyFrame(0x06, {}), -1,
       " [Item: 100 Value: 1000] Writing of Int setting  1000 -> Saved.\r\n",
       " [Item: 100 Value: 1000] Writing of Int setting  1000", 0, PendingRequest::None},
      {"TextTagIsText", 150, "abc", 2, ReplyFrame(0x06, {}), -1,
       " [Item: 150 Value: abc] Writing of MAC abc -> Saved.\r\n", " [Item: 150 Value: abc] Writing of MAC abc", 0,
       PendingRequest::None},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const auto index = static_cast<std::size_t>(row.item);
    // Rows share one fixture, so the count is set back to its known start each time.
    SetFailuresInARow(1);
    store.DebugLevel = row.debugLevel;
    // -1 beforehand, so only an accepted write can have put the value there.
    store.UnitValues[index] = ItemValue(-1);
    engine.WriteItem(row.item, row.value.value);

    SendPendingRequest();
    // The frame is out and the engine now waits for the reply's SOH.
    ASSERT_EQ(engine.State(), s::WriteSoh);
    EXPECT_EQ(port.written, *BuildWriteRequest(row.item, row.value));
    Feed(row.reply);
    const int ticks = TickUntilIdle();
    if (row.ticksToOutcome >= 0) {
      EXPECT_EQ(ticks, row.ticksToOutcome);
    }
    EXPECT_EQ(screen.progress, row.progress);
    EXPECT_EQ(lines, std::vector<std::string>{row.logLine});
    EXPECT_EQ(engine.FailuresInARow(), row.failCount);
    EXPECT_EQ(engine.Pending(row.item), row.pendingAfter);
    // Success copies the sent value into the unit values; failure leaves the -1.
    EXPECT_EQ(store.UnitValues[index], row.pendingAfter == PendingRequest::None ? row.value.value : ItemValue(-1));
    // Cancel drops a write that a failed row left queued. Clearing the receive queue drops the
    // bytes a too-long reply leaves in the port.
    engine.Cancel();
    port.received.clear();
  }
}

// An accepted write hands its item to the screen, here exactly once.
TEST_F(ItemTransactionTest, AcceptedWriteShowsTheItem) {
  store.ItemValues[21] = ItemValue(2);
  engine.WriteItem(21, Value(21));
  SendPendingRequest();
  Feed(ReplyFrame(0x06, {'W', 0x1F, 21, 0x1E}));
  TickUntilIdle();
  EXPECT_EQ(screen.valuesShown, std::vector<int16_t>{21});
}

struct UnframeableRow {
  const char* name;
  int16_t item;
  LiteralValue value;
};

// An unframeable value stops before the port is touched: no flush and no write, the engine stays
// Idle, and the request is dropped rather than kept for retry. The failures count stays 1.
TEST_F(ItemTransactionTest, ValueThatCannotBeFramedIsDroppedWithoutSending) {
  const std::vector<UnframeableRow> rows = {
      {"ComboWithNothingSelected", 21, -1},
      {"CharTooLarge", 23, 256},
      {"IntNegative", 100, -5},
      {"IntTooLarge", 100, 70000},
      {"TextOver243", 150, std::string(244, 'x')},
      {"Item18Value300", 18, 300},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    SetFailuresInARow(1);
    engine.WriteItem(row.item, row.value.value);
    // Taken after WriteItem, so only flushes caused by SendPendingRequest would show.
    const int discards = port.discardCalls;
    SendPendingRequest();
    EXPECT_EQ(engine.State(), s::Idle);
    EXPECT_TRUE(port.written.empty());
    EXPECT_EQ(port.discardCalls, discards) << "nothing is flushed for a frame that is not sent";
    EXPECT_TRUE(screen.progress.ends_with(" -> Not implemented type of unit\r\n")) << screen.progress;
    EXPECT_EQ(engine.Pending(row.item), PendingRequest::None);
    EXPECT_EQ(engine.FailuresInARow(), 1);
  }
}

// Item 1 has no visible row, so the progress holds only the outcome and no log line is written.
TEST_F(ItemTransactionTest, WriteWithoutVisibleRowReportsOnlyTheOutcome) {
  store.ItemValues[1] = ItemValue(4);
  engine.WriteItem(1, Value(1));
  SendPendingRequest();
  EXPECT_EQ(port.written, *BuildWriteRequest(1, ItemValue(4)));
  Feed(ReplyFrame(0x06, {}));
  TickUntilIdle();
  EXPECT_EQ(screen.progress, " -> Saved.\r\n");
  EXPECT_TRUE(lines.empty());
}

// Cancel after sending empties the queue, and the NACK that arrives later must not queue the write
// again. Fifty ticks with nothing written confirm it.
TEST_F(ItemTransactionTest, RefusalDoesNotReviveACancelledWrite) {
  store.ItemValues[21] = ItemValue(2);
  engine.WriteItem(21, Value(21));
  SendPendingRequest();
  engine.Cancel();
  Feed(ReplyFrame(0x15, {}));
  TickUntilIdle();
  EXPECT_EQ(engine.Pending(21), PendingRequest::None);
  port.written.clear();
  Tick(50);
  EXPECT_TRUE(port.written.empty());
}

// The second WriteItem queues item 21 again while its frame is out. The ACK records the sent 2 as
// the unit's value, and the 3 is sent next.
TEST_F(ItemTransactionTest, ValueQueuedAgainDuringAWriteIsWrittenToo) {
  store.ItemValues[21] = ItemValue(2);
  engine.WriteItem(21, Value(21));
  SendPendingRequest();
  // The user edits and presses write again while the frame is on its way.
  engine.WriteItem(21, ItemValue(3));
  Feed(ReplyFrame(0x06, {}));
  TickUntilIdle();
  EXPECT_EQ(store.UnitValues[21], ItemValue(2)) << "the unit holds what was sent";
  EXPECT_EQ(engine.Pending(21), PendingRequest::Write);
  SendPendingRequest();
  EXPECT_EQ(port.written, *BuildWriteRequest(21, ItemValue(3)));
}

// ----------------------------------------------------------------- reads

struct ReadRow {
  const char* name;
  int16_t item;
  int16_t debugLevel;
  Bytes reply;
  int ticksToOutcome;  // -1: not checked
  std::string progress;
  std::string logLine;  // "" for none
  int16_t failCount;    // starts at 1
  // Value expected in both the item and the unit values after a successful read; nullopt when the
  // read must fail.
  std::optional<LiteralValue> stored;
};

// On failure the tag quotes the stored item value 1, since nothing new was taken; the read stays
// queued and nothing is stored or shown. A frame too short for its item or its value is reported
// as a checksum error. A reply for item 16, which has no decoder, gives " ERROR Reading of!". As
// with writes, only TooLong leaves the failures count at 1.
TEST_F(ItemTransactionTest, ReadReports) {
  const std::string start = "Reading of Item: 21  ";
  const std::string d = "[Item: 21 Value: 1] ";
  const std::string fail = "ERROR Reading of: ";
  const Bytes reply = ItemReply(21, {2});
  const std::vector<ReadRow> rows = {
      {"Ok", 21, 0, reply, -1, start + "ESPA mode 2 OK\r\n",
       "Read from unit:  [Item: 21 Value: 2] ESPA mode 2 OK", 0, "2"},
      {"OkDebug2", 21, 2, reply, -1, start + " [Item: 21 Value: 2] ESPA mode 2 OK\r\n",
       "Read from unit:  [Item: 21 Value: 2] ESPA mode 2 OK", 0, "2"},
      {"Item5LastPosition", 5, 0, ItemReply(5, {10}), -1, "Reading of Item: 5  Address Length 10 OK\r\n",
       "Read from unit:  [Item: 5 Value: 10] Address Length 10 OK", 0, "10"},
      {"Item5AboveTheList", 5, 0, ItemReply(5, {11}), -1, "Reading of Item: 5  Address Length 0 OK\r\n",
       "Read from unit:  [Item: 5 Value: 0] Address Length 0 OK", 0, "0"},
      {"Item18Letter", 18, 0, ItemReply(18, {'B'}), -1,
       "Reading of Item: 18  ESPA simulation Bosch fixed info 12 OK\r\n",
       "Read from unit:  [Item: 18 Value: 12] ESPA simulation Bosch fixed info 12 OK", 0, "12"},
      {"IntDebug2", 100, 2, ItemReply(100, {0xE8, 0x03}), -1,
       "Reading of Item: 100   [Item: 100 Value:  1000] Int setting  1000 OK\r\n",
       "Read from unit:  [Item: 100 Value:  1000] Int setting  1000 OK", 0, " 1000"},
      {"TextDebug2", 150, 2, ItemReply(150, TextBytes("abc")), -1,
       "Reading of Item: 150   [Item: 150 Waarde: abc] MAC abc OK\r\n",
       "Read from unit:  [Item: 150 Waarde: abc] MAC abc OK", 0, "abc"},
      {"NoSoh", 21, 0, {}, 120, start + d + "ERROR: Time-out [SOH]. \r\n", fail + d + "ERROR: Time-out [SOH]. ", 2,
       std::nullopt},
      {"NoLen", 21, 0, {0x01}, 121, start + d + "ERROR: Time-out [LEN]. \r\n", fail + d + "ERROR: Time-out [LEN]. ",
       2, std::nullopt},
      // What arrived is taken in the first tick; the wait counts from there.
      {"StopsInItsData", 21, 0, FirstBytes(reply, 9), 121, start + d + "ERROR: Time-out [LEN]. \r\n",
       fail + d + "ERROR: Time-out [LEN]. ", 2, std::nullopt},
      {"TooLong", 21, 0, TooLongReply(), -1, start + d + " ERROR Len > Max. \r\n", fail + d + " ERROR Len > Max. ",
       1, std::nullopt},
      {"Checksum", 21, 0, Damaged(reply), -1, start + d + "ERROR [checksum]. \r\n", fail + d + "ERROR [checksum]. ",
       2, std::nullopt},
      {"TooShortForTheValue", 21, 0, ReplyFrame(0x06, {'W', 0x1F, 21, 0x1E, 'w', 0x1F}), -1,
       start + d + "ERROR [checksum]. \r\n", fail + d + "ERROR [checksum]. ", 2, std::nullopt},
      {"TooShortForTheItem", 21, 0, ReplyFrame(0x06, {'W'}), -1, start + d + "ERROR [checksum]. \r\n",
       fail + d + "ERROR [checksum]. ", 2, std::nullopt},
      {"IntWithoutHighByte", 100, 0, ReplyFrame(0x06, {'W', 0x1F, 100, 0x1E, 'w', 0x1F, 0xE8}), -1,
       "Reading of Item: 100  [Item: 100 Value: 1] ERROR [checksum]. \r\n",
       "ERROR Reading of: [Item: 100 Value: 1] ERROR [checksum]. ", 2, std::nullopt},
      {"ValueNotAccepted", 21, 0, ItemReply(16, {1}), -1, start + d + " ERROR Reading of!\r\n",
       fail + d + " ERROR Reading of!", 2, std::nullopt},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const auto index = static_cast<std::size_t>(row.item);
    SetFailuresInARow(1);
    store.DebugLevel = row.debugLevel;
    // The stored 1 and -1 let the checks tell whether the read stored anything.
    store.ItemValues[index] = ItemValue(1);
    store.UnitValues[index] = ItemValue(-1);
    // Cleared per row, so a success shows exactly its own item.
    screen.valuesShown.clear();
    engine.ReadItem(row.item);

    SendPendingRequest();
    ASSERT_EQ(engine.State(), s::ReadSoh);
    EXPECT_EQ(port.written, *BuildReadRequest(row.item));
    Feed(row.reply);
    const int ticks = TickUntilIdle();
    if (row.ticksToOutcome >= 0) {
      EXPECT_EQ(ticks, row.ticksToOutcome);
    }
    EXPECT_EQ(screen.progress, row.progress);
    EXPECT_EQ(lines, std::vector<std::string>{row.logLine});
    EXPECT_EQ(engine.FailuresInARow(), row.failCount);
    // Success ends the request and puts the decoded value in both stores and on the screen.
    if (row.stored) {
      EXPECT_EQ(engine.Pending(row.item), PendingRequest::None);
      EXPECT_EQ(store.ItemValues[index], *row.stored);
      EXPECT_EQ(store.UnitValues[index], *row.stored);
      EXPECT_EQ(screen.valuesShown, std::vector<int16_t>{row.item});
    } else {
      EXPECT_EQ(engine.Pending(row.item), PendingRequest::Read);
      EXPECT_EQ(store.ItemValues[index], ItemValue(1));
      EXPECT_EQ(store.UnitValues[index], ItemValue(-1));
      EXPECT_TRUE(screen.valuesShown.empty());
    }
    engine.Cancel();
    port.received.clear();
  }
}

TEST_F(ItemTransactionTest, ReplyForAnotherItemIsStoredThereAndTheRequestStays) {
  // Starting at 2 shows that any accepted reply sets the count back to 0.
  SetFailuresInARow(2);
  engine.ReadItem(5);
  engine.ReadItem(7);
  SendPendingRequest();
  ASSERT_EQ(engine.ItemInService(), 5);
  // A reply naming item 7 while 5 is in service is stored under 7 and ends 7's request. Item 5
  // stays queued and is sent again on the next tick. The progress line begun for item 5 is
  // finished with the text of what arrived.
  Feed(ItemReply(7, {3}));
  TickUntilIdle();
  EXPECT_EQ(store.ItemValues[7], ItemValue("3"));
  EXPECT_EQ(store.UnitValues[7], ItemValue("3"));
  EXPECT_EQ(engine.Pending(7), PendingRequest::None);
  EXPECT_EQ(engine.Pending(5), PendingRequest::Read);
  EXPECT_EQ(store.UnitValues[5], ItemValue(-1));
  // The line names what was actually read.
  EXPECT_EQ(screen.progress, "Reading of Item: 5  Message Length 3 OK\r\n");
  EXPECT_EQ(engine.FailuresInARow(), 0);
  Tick();
  EXPECT_EQ(engine.State(), s::ReadSend);
  EXPECT_EQ(engine.ItemInService(), 5);
}

// The line the request began is finished even when the reply names an item
// that has no row: with the requested item's row and the tag of what came.
TEST_F(ItemTransactionTest, ReplyForAnItemWithoutARowStillEndsTheLine) {
  // Debug level 2 puts the reply's tag, item 31, into the progress line, while request 5 stays
  // queued.
  store.DebugLevel = 2;
  engine.ReadItem(5);
  SendPendingRequest();
  Feed(ItemReply(31, {192}));
  TickUntilIdle();
  EXPECT_EQ(store.UnitValues[31], ItemValue("192"));
  EXPECT_EQ(engine.Pending(5), PendingRequest::Read);
  EXPECT_EQ(screen.progress, "Reading of Item: 5   [Item: 31 Value: 192] Address Length 1 OK\r\n");
  EXPECT_TRUE(LinesContain("Read from unit:  [Item: 31 Value: 192] Address Length 1 OK"));
}

TEST_F(ItemTransactionTest, ItemWithoutDecoderFailsAndGivesUpAfterThree) {
  // Item 3 has no decoder, so each of the three replies fails and the read is queued again each
  // time. After three failures in a row, the next tick ends the reading with a message box.
  engine.ReadItem(3);
  for (int attempt = 0; attempt < 3; ++attempt) {
    SendPendingRequest();
    ASSERT_EQ(engine.State(), s::ReadSoh);
    Feed(ItemReply(3, {1}));
    TickUntilIdle();
  }
  EXPECT_EQ(screen.progress, "Reading of Item: 3   ERROR Reading of!\r\n"
                             "Reading of Item: 3   ERROR Reading of!\r\n"
                             "Reading of Item: 3   ERROR Reading of!\r\n");
  EXPECT_EQ(store.ItemValues[3], ItemValue(-1));
  EXPECT_EQ(engine.FailuresInARow(), 3);
  Tick();
  ASSERT_EQ(screen.boxes.size(), 1u);
  EXPECT_EQ(screen.boxes[0].text, "ERROR reading settings from unit.\r\nReading of settings aborted.!");
}

TEST_F(ItemTransactionTest, ReadWithoutVisibleRowStoresSilently) {
  // Item 31 has no visible row: its value is stored, but the progress line is left unfinished and
  // no log line is written.
  engine.ReadItem(31);
  SendPendingRequest();
  Feed(ItemReply(31, {192}));
  TickUntilIdle();
  EXPECT_EQ(store.ItemValues[31], ItemValue("192"));
  EXPECT_EQ(screen.progress, "Reading of Item: 31  ");
  EXPECT_TRUE(lines.empty());
}

TEST_F(ItemTransactionTest, WriteQueuedDuringAReadIsKept) {
  // The read reply updates the unit value but not the item value the user edited, and the queued
  // write outlives the read.
  store.ItemValues[21] = ItemValue(1);
  engine.ReadItem(21);
  SendPendingRequest();
  engine.WriteItem(21, ItemValue(3));
  Feed(ItemReply(21, {2}));
  TickUntilIdle();
  EXPECT_EQ(store.UnitValues[21], ItemValue("2"));
  EXPECT_EQ(store.ItemValues[21], ItemValue(3)) << "the user's edit survives";
  EXPECT_EQ(engine.Pending(21), PendingRequest::Write);
  EXPECT_TRUE(screen.valuesShown.empty()) << "the edit stays on the screen";
}

TEST_F(ItemTransactionTest, ReplyDuringAQueuedWriteIsQuotedAsTheUnitSentIt) {
  // The reply is quoted with the 2 the unit sent, not the unsent edit 3. This holds for the log
  // line and, at debug level 2, for the progress tag.
  for (int16_t debugLevel : {int16_t{0}, int16_t{2}}) {
    SCOPED_TRACE(debugLevel);
    store.DebugLevel = debugLevel;
    screen.progress.clear();
    lines.clear();
    engine.ReadItem(21);
    SendPendingRequest();
    engine.WriteItem(21, ItemValue(3));  // the user's unsent edit
    Feed(ItemReply(21, {2}));
    TickUntilIdle();
    EXPECT_EQ(store.ItemValues[21], ItemValue(3));
    const std::string tag = debugLevel == 2 ? " [Item: 21 Value: 2] " : "";
    EXPECT_EQ(screen.progress, "Reading of Item: 21  " + tag + "ESPA mode 2 OK\r\n");
    EXPECT_EQ(lines, std::vector<std::string>{"Read from unit:  [Item: 21 Value: 2] ESPA mode 2 OK"});
    // Drops the queued write so the next pass starts with an empty queue.
    engine.Cancel();
  }
}

struct LimitRow {
  std::size_t textLength;
  std::size_t frameBytes;
  bool accepted;
};

// A reply may take 98 bytes (LEN 97); at the 99th byte reception gives up and
// leaves whatever follows in the port.
TEST_F(ItemTransactionTest, LongestReplyIsTakenAndOneByteMoreIsTooLong) {
  // 85 characters make a 98-byte reply with LEN 97, and 86 characters make 99 bytes; each reply
  // carries 13 bytes besides the text.
  const LimitRow rows[] = {{85, 98, true}, {86, 99, false}};
  for (const LimitRow& row : rows) {
    SCOPED_TRACE(row.frameBytes);
    const std::string text(row.textLength, 'x');
    Bytes reply = ItemReply(150, TextBytes(text));
    ASSERT_EQ(reply.size(), row.frameBytes);
    ASSERT_EQ(reply[1], row.frameBytes - 1);
    // One byte beyond the frame. In both rows it must be the only byte left in the port
    // afterwards.
    reply.push_back('z');
    SetFailuresInARow(0);
    port.received.clear();
    // A refused reply must leave "before" in place.
    store.ItemValues[150] = ItemValue(std::string("before"));
    engine.ReadItem(150);
    SendPendingRequest();
    ASSERT_EQ(engine.State(), s::ReadSoh);
    Feed(reply);
    TickUntilIdle();
    EXPECT_EQ(port.received.size(), 1u) << "bytes after the 98th or 99th stay in the port";
    if (row.accepted) {
      EXPECT_EQ(store.ItemValues[150], ItemValue(text));
      EXPECT_EQ(engine.Pending(150), PendingRequest::None);
      EXPECT_EQ(screen.progress, "Reading of Item: 150  MAC " + text + " OK\r\n");
    } else {
      EXPECT_EQ(store.ItemValues[150], ItemValue(std::string("before")));
      EXPECT_EQ(engine.Pending(150), PendingRequest::Read);
      // The failure tag quotes the old stored value, since the too-long reply stored nothing.
      EXPECT_EQ(screen.progress, "Reading of Item: 150  [Item: 150 Value: before]  ERROR Len > Max. \r\n");
    }
    engine.Cancel();
  }
}

TEST_F(ItemTransactionTest, BytesAfterTheFrameStayInThePort) {
  // Reception stops at the frame's end, so the extra 'z' waits in the port for the next reply.
  engine.ReadItem(21);
  SendPendingRequest();
  Bytes bytes = ItemReply(21, {2});
  bytes.push_back('z');
  Feed(bytes);
  TickUntilIdle();
  EXPECT_EQ(port.received.size(), 1u);
  EXPECT_EQ(store.ItemValues[21], ItemValue("2"));
}

// A value that fits a frame but not the item is not sent either, and says why.
TEST_F(ItemTransactionTest, WriteOfAValueTheUnitCannotTakeIsDroppedWithItsRange) {
  // 200 fits in one byte but lies outside item 23's 0..180. The write is dropped with that range
  // in both the progress text and the log.
  store.ItemValues[23] = ItemValue(200);
  engine.WriteItem(23, Value(23));
  SendPendingRequest();
  EXPECT_TRUE(port.written.empty());
  EXPECT_EQ(engine.Pending(23), PendingRequest::None);
  EXPECT_EQ(screen.progress, "Writing of Enhanced Mode Timeout 200 -> Value outside what the unit takes 0..180!\r\n");
  EXPECT_TRUE(LinesContain("ERROR Writing of:  [Item: 23 Value: 200] -> Value outside what the unit takes 0..180!"));
}

}  // namespace
}  // namespace tessaro
