/*
 * Tests the two special transactions, the test call and the reset, by ticking the engine over the
 * fake port and checking the bytes written, the logged lines and the failure count. The fixture
 * runs Start() before each test, so the start-up delay is already over. StartTestCall, SendCall
 * and StartReset bring the engine to the state that waits for a reply; a test then feeds a reply
 * and ticks to Idle. Table tests loop over their rows inside one test, so failures build up across
 * rows, and each row checks only the change it causes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/protocol/ProtocolTestSupport.h"

namespace tessaro {
namespace {

using testing::Bytes;
using testing::ItemReply;
using testing::ReplyFrame;

namespace s = engine_state;

// The expected wire bytes, written out in full so they do not depend on the request builders.
const Bytes kCallStatusRequest = {0x01, 0x06, 0x01, 0x00, 0x02, 0x32, 0xC4};
const Bytes kResetRequest = {0x01, 0x06, 0x01, 0x00, 0x02, 0x52, 0xA4};
// Each special transaction closes and reopens the port when it starts, which logs these two lines
// in this order.
const std::vector<std::string> kReopenLines = {"Comport closed by software.", "Com: 1 opened with: 9600,N,8,1"};

// An ACK reply to the status request whose data is '2' US digit RS; the digit becomes the first
// record of the call that follows.
Bytes StatusReply(uint8_t digit) { return ReplyFrame(0x06, {'2', 0x1F, digit, 0x1E}); }

// Flips the lowest bit of the checksum byte, so the length still matches and only the checksum
// check fails.
Bytes Damaged(Bytes frame) {
  frame.back() ^= 0x01;
  return frame;
}

// A SOH with a LEN of 120, padded with zeros to 102 bytes in total; every table expects neither a
// line nor an added failure for it.
Bytes TooLongReply() {
  Bytes bytes = {0x01, 120};
  bytes.resize(102, 0x00);
  return bytes;
}

// US and RS spelled as | and ;.
std::string Spelled(const Bytes& bytes) {
  // Every other byte is copied as a character, so the record strings in the expectations read like
  // the wire bytes.
  std::string text;
  for (uint8_t byte : bytes) text += byte == 0x1F ? '|' : byte == 0x1E ? ';' : static_cast<char>(byte);
  return text;
}

class SpecialTransactionTest : public testing::EngineFixture {
 protected:
  void SetUp() override {
    Start();
  }

  // Returns the number of ticks it took, or -1; the default limit of 400 is well above the
  // 120-tick reply timeout.
  int TickUntilIdle(int limit = 400) {
    return TickUntil([this] { return engine.State() == s::Idle; }, limit);
  }

  // Asks for the call and runs until the status request is on the wire.
  void StartTestCall() {
    // The first tick takes the request from Idle into CallStatusSend and reopens the port, which
    // logs the reopen lines; the second tick writes the status request and waits for its reply.
    engine.TestCall(call);
    Tick();
    ASSERT_EQ(engine.State(), s::CallStatusSend);
    port.written.clear();
    Tick();
    ASSERT_EQ(engine.State(), s::CallStatusSoh);
  }

  // Answers the status request and runs until the call is on the wire: the
  // waiting reply is taken in one tick, the call goes out on the next.
  void SendCall(uint8_t digit) {
    // The reply is queued before the status request is cleared from the written bytes, so after
    // this helper port.written holds only the call frame.
    Feed(StatusReply(digit));
    port.written.clear();
    Tick();
    ASSERT_EQ(engine.State(), s::CallSend);
    ASSERT_TRUE(port.written.empty());
    Tick();
    ASSERT_EQ(engine.State(), s::CallSoh);
  }

  void StartReset() {
    engine.Reset();
    Tick();
    ASSERT_EQ(engine.State(), s::ResetSend);
    port.written.clear();
    Tick();
    ASSERT_EQ(engine.State(), s::ResetSoh);
  }

  // The call every test uses unless it overwrites it; CallRecordsFromTheInputs replaces it once
  // per row.
  TestCallCommand call{"1234", "abc", 5};
};

// The status request and the reset request wait out the 10-tick delay that
// start-up and a recovered link leave, counted from the tick that opened the
// way; nothing goes out before.
struct DelayRow {
  const char* name;
  bool afterRecovery;
  bool testCall;
};

class SpecialTransactionDelayTest : public testing::EngineFixture, public ::testing::WithParamInterface<DelayRow> {};

TEST_P(SpecialTransactionDelayTest, RequestGoesOutOnTheTenthTick) {
  const DelayRow& row = GetParam();
  // Opens the port directly instead of calling Start(), so the start-up delay has not been ticked
  // away yet.
  ASSERT_EQ(datacom.OpenComPort(0, 4, 0, 1, 0, 0), 0);
  engine.Start();
  ASSERT_EQ(engine.State(), s::Idle);
  // One tick finds the hung-up port lost and the next one recovers it, which starts a new delay.
  if (row.afterRecovery) {
    Tick(10);  // the start-up delay runs out
    port.HangUp();
    Tick();
    ASSERT_EQ(engine.State(), s::PortLost);
    Tick();
    ASSERT_EQ(engine.State(), s::Idle);
  }
  if (row.testCall) {
    engine.TestCall({"1234", "", 1});
  } else {
    engine.Reset();
  }
  port.written.clear();
  // Nine ticks keep the engine in its send state with nothing written; the tenth writes the
  // request.
  Tick(9);
  EXPECT_EQ(engine.State(), row.testCall ? s::CallStatusSend : s::ResetSend);
  EXPECT_TRUE(port.written.empty());
  Tick();
  EXPECT_EQ(engine.State(), row.testCall ? s::CallStatusSoh : s::ResetSoh);
  EXPECT_EQ(port.written, row.testCall ? kCallStatusRequest : kResetRequest);
}

INSTANTIATE_TEST_SUITE_P(Rows, SpecialTransactionDelayTest,
                         ::testing::Values(DelayRow{"TestCallAfterStartUp", false, true},
                                           DelayRow{"ResetAfterStartUp", false, false},
                                           DelayRow{"TestCallAfterRecovery", true, true},
                                           DelayRow{"ResetAfterRecovery", true, false}),
                         [](const ::testing::TestParamInfo<DelayRow>& info) { return info.param.name; });

TEST_F(SpecialTransactionTest, TestCallHappyPath) {
  StartTestCall();
  EXPECT_EQ(lines, kReopenLines);
  EXPECT_EQ(port.written, kCallStatusRequest);
  // Raised while the call runs, this read stays pending until the call is finished.
  engine.ReadItem(21);  // waits until the call is done

  SendCall('3');
  // The inputs 1234, abc and bleep 5, with status digit 3, give the records A|3;1|1234;2|abc;3|5;.
  // That is 21 characters, so LEN is 26 and the frame is 27 bytes long.
  const Bytes expected = {0x01, 0x1A, 0x01, 0x00, 0x02, 0x41, 0x1F, 0x33, 0x1E, 0x31, 0x1F, 0x31, 0x32, 0x33,
                          0x34, 0x1E, 0x32, 0x1F, 0x61, 0x62, 0x63, 0x1E, 0x33, 0x1F, 0x35, 0x1E, 0xBF};
  EXPECT_EQ(port.written, expected);

  Feed(ReplyFrame(0x06, {}));
  TickUntilIdle();
  EXPECT_EQ(lines.back(), "STATUS: Call Pager via Tessaro-IP succeeded.");
  // The two reopen lines plus the success line.
  EXPECT_EQ(lines.size(), 3u);
  EXPECT_EQ(engine.FailuresInARow(), 0);
  EXPECT_TRUE(screen.progress.empty()) << "special transactions report only as message lines";
  EXPECT_EQ(engine.Pending(21), PendingRequest::Read);
  Tick();
  EXPECT_EQ(engine.State(), s::ReadSend) << "the waiting read is served afterwards";
}

TEST_F(SpecialTransactionTest, CallRecordsFromTheInputs) {
  struct Row {
    const char* name;
    std::string address;
    std::string message;
    int16_t bleep;
    uint8_t digit;
    std::string records;
    int16_t failures;  // added by the call
  };
  // The address is cut to 10 characters, and an empty message drops record 2. The bleep is written
  // in uppercase hex: 10 gives A, 15 gives F and -1 gives FFFF. The status record is the digit
  // byte minus '0', so '-' gives -3 and 'A' gives 17. Such a status adds one failure, but the call
  // is still sent.
  const std::vector<Row> rows = {
      {"AddressCutTo10", "123456789012", "hello", 0, '0', "A|0;1|1234567890;2|hello;3|0;", 0},
      {"NoMessageNoRecord2", "1234", "", 10, '1', "A|1;1|1234;3|A;", 0},
      {"NoBleepSelection", "1234", "m", -1, '2', "A|2;1|1234;2|m;3|FFFF;", 0},
      {"StatusDigit7", "1234", "", 15, '7', "A|7;1|1234;3|F;", 0},
      {"StatusMinusIsStillCalled", "1234", "", 1, '-', "A|-3;1|1234;3|1;", 1},
      {"StatusLetterIsStillCalled", "1234", "", 1, 'A', "A|17;1|1234;3|1;", 1},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    call = {row.address, row.message, row.bleep};
    // Rows share one engine, so failures carry over from earlier rows; only the difference is
    // checked.
    const int failuresBefore = engine.FailuresInARow();
    StartTestCall();
    SendCall(row.digit);
    ASSERT_GE(port.written.size(), 6u);
    EXPECT_EQ(port.written[1], row.records.size() + 5) << "LEN is the record characters + 5";
    EXPECT_EQ(Spelled(Bytes(port.written.begin() + 5, port.written.end() - 1)), row.records);
    // Summing every byte of the frame, checksum included, gives a multiple of 256.
    int sum = 0;
    for (uint8_t byte : port.written) sum += byte;
    EXPECT_EQ(sum % 256, 0);
    EXPECT_EQ(engine.FailuresInARow() - failuresBefore, row.failures);
    Feed(ReplyFrame(0x06, {}));
    TickUntilIdle();
  }
}

struct FailureRow {
  const char* name;
  Bytes reply;
  std::string line;  // "" for none
  int16_t failures;  // added by the transaction
};

TEST_F(SpecialTransactionTest, CallStatusOutcomes) {
  const std::string timeout = "ERROR: Time-out sent call to Pager via Tessaro-IP";
  const std::string checksum = "ERROR: ChecksumError sending Paging Call via Tessaro-IP";
  // Only a reply that never starts adds a failure; a reply that stops after its SOH or inside its
  // data only logs. A checksum-valid reply that lacks the digit and its separators is reported
  // like a checksum error.
  const std::vector<FailureRow> rows = {
      {"NoSoh", {}, timeout + ". (SOH req BufPos)", 1},
      {"NoLen", {0x01}, timeout + ". (Len BufPos)", 0},
      {"StopsInItsData", {0x01, 0x09, 0x01}, timeout + ". (Len BufPos)", 0},
      {"Checksum", Damaged(StatusReply('3')), checksum + ". (CheckSumn req BufPos)", 0},
      {"TooLong", TooLongReply(), "", 0},
      {"NoSequencePosition", ReplyFrame(0x06, {'2'}), checksum + ". (CheckSumn req BufPos)", 0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const int failuresBefore = engine.FailuresInARow();
    StartTestCall();
    lines.clear();
    Feed(row.reply);
    TickUntilIdle();
    EXPECT_EQ(lines, row.line.empty() ? std::vector<std::string>{} : std::vector<std::string>{row.line});
    EXPECT_EQ(engine.FailuresInARow() - failuresBefore, row.failures);
    // Drops unread bytes of this row's reply so they cannot reach the next row.
    port.received.clear();
    port.written.clear();
    // 300 idle ticks show that a failed status request leaves nothing raised to send later.
    Tick(300);
    EXPECT_TRUE(port.written.empty()) << "no call follows and nothing is retried";
  }
}

TEST_F(SpecialTransactionTest, CallOutcomes) {
  const std::string timeout = "ERROR: Time-out sent call to Pager via Tessaro-IP";
  const std::vector<FailureRow> rows = {
      {"Accepted", ReplyFrame(0x06, {}), "STATUS: Call Pager via Tessaro-IP succeeded.", 0},
      {"Nak", ReplyFrame(0x15, {}), "ERROR: Call Pager via Tessaro-IP not succeeded.", 0},
      {"OtherAnswer", ReplyFrame(0x02, {'x'}), "ERROR: Call Pager via Tessaro-IP not succeeded.", 0},
      {"NoSoh", {}, timeout + ". (SOH snd call)", 1},
      {"NoLen", {0x01}, timeout + ". (Len send Call)", 0},
      {"StopsInItsData", {0x01, 0x09, 0x01}, timeout + ". (Len send Call)", 0},
      {"Checksum", Damaged(ReplyFrame(0x06, {})),
       "ERROR: ChecksumError sending Paging Call via Tessaro-IP. (Data send Call)", 0},
      {"TooLong", TooLongReply(), "", 0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const int failuresBefore = engine.FailuresInARow();
    StartTestCall();
    SendCall('4');
    lines.clear();
    Feed(row.reply);
    TickUntilIdle();
    EXPECT_EQ(lines, row.line.empty() ? std::vector<std::string>{} : std::vector<std::string>{row.line});
    EXPECT_EQ(engine.FailuresInARow() - failuresBefore, row.failures);
    port.received.clear();
    port.written.clear();
    Tick(300);
    EXPECT_TRUE(port.written.empty()) << "a test call is never repeated";
  }
}

TEST_F(SpecialTransactionTest, NoUnitTimesOutAfter120Ticks) {
  StartTestCall();
  lines.clear();
  // With no reply at all, the engine returns to Idle exactly 120 ticks after the request went out,
  // for both transactions.
  EXPECT_EQ(TickUntilIdle(), 120);
  EXPECT_EQ(lines, std::vector<std::string>{"ERROR: Time-out sent call to Pager via Tessaro-IP. (SOH req BufPos)"});
  EXPECT_EQ(engine.FailuresInARow(), 1);

  StartReset();
  lines.clear();
  EXPECT_EQ(TickUntilIdle(), 120);
  EXPECT_EQ(lines, std::vector<std::string>{"ERROR: Time-out sending RESET command to unit (SOH) SOH."});
  EXPECT_EQ(engine.FailuresInARow(), 1);
}

TEST_F(SpecialTransactionTest, FailedTestCallsCountTowardsGivingUp) {
  // Each unanswered test call times out and adds one failure; three in a row reach the give-up
  // threshold. The next read then opens a box instead of writing a request.
  for (int i = 0; i < 3; ++i) {
    StartTestCall();
    TickUntilIdle();
  }
  EXPECT_EQ(engine.FailuresInARow(), 3);
  engine.ReadItem(21);
  port.written.clear();
  Tick();
  ASSERT_EQ(screen.boxes.size(), 1u);
  EXPECT_EQ(screen.boxes[0].text, "ERROR reading settings from unit.\r\nReading of settings aborted.!");
  EXPECT_TRUE(port.written.empty());
}

TEST_F(SpecialTransactionTest, ResetOutcomes) {
  const std::string timeout = "ERROR: Time-out sending RESET command to unit (SOH)";
  // A refused reset logs nothing, and no reset row adds a failure.
  const std::vector<FailureRow> rows = {
      {"Accepted", ReplyFrame(0x06, {'R'}), "STATUS: RESET command sent to unit.", 0},
      {"Refused", ReplyFrame(0x15, {'R'}), "", 0},
      {"NoSoh", {}, timeout + " SOH.", 0},
      {"NoLen", {0x01}, timeout + " Length", 0},
      {"StopsInItsData", {0x01, 0x09, 0x01}, timeout + " Length", 0},
      {"Checksum", Damaged(ReplyFrame(0x06, {'R'})), "ERROR: ChecksumError sending RESET command to unit.", 0},
      {"TooLong", TooLongReply(), "", 0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const int failuresBefore = engine.FailuresInARow();
    StartReset();
    EXPECT_EQ(port.written, kResetRequest);
    lines.clear();
    Feed(row.reply);
    TickUntilIdle();
    EXPECT_EQ(lines, row.line.empty() ? std::vector<std::string>{} : std::vector<std::string>{row.line});
    EXPECT_EQ(engine.FailuresInARow() - failuresBefore, row.failures);
    EXPECT_TRUE(screen.progress.empty());
    port.received.clear();
  }
}

TEST_F(SpecialTransactionTest, NotStartedWhenThePortDoesNotReopen) {
  // When the reopen fails, the request is dropped rather than kept raised, and the engine stays
  // Idle.
  port.failOpen = true;
  engine.TestCall(call);
  Tick();
  EXPECT_FALSE(engine.IsRaised(EngineRequest::TestCall));
  EXPECT_EQ(engine.State(), s::Idle);
  EXPECT_EQ(lines, (std::vector<std::string>{"Comport closed by software.", "Error opening Comport:  1"}));
}

TEST_F(SpecialTransactionTest, TestCallAndResetTogetherRunOneAfterTheOther) {
  // With both raised, the test call is served first, and the reset stays raised until the first
  // idle tick after the call ends.
  engine.TestCall(call);
  engine.Reset();
  Tick();
  EXPECT_EQ(engine.State(), s::CallStatusSend);
  EXPECT_TRUE(engine.IsRaised(EngineRequest::Reset)) << "the reset waits for the next idle tick";
  port.written.clear();
  Tick();
  EXPECT_EQ(port.written, kCallStatusRequest);
  TickUntilIdle();
  Tick();
  EXPECT_EQ(engine.State(), s::ResetSend);
  EXPECT_FALSE(engine.IsRaised(EngineRequest::Reset));
}

}  // namespace
}  // namespace tessaro
