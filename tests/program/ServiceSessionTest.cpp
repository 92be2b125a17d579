/*
 * Tests ServiceSession, the layer between a front end and the engine. It sets the tick pace,
 * reports refusals and progress, and opens or closes the port. RecordingFront keeps every pace and
 * all progress text it is given. The fixture builds the session last from a temp folder, a fixed
 * clock and fake port, dialogs and controls, and ticks it by hand.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "program/ServiceSession.h"
#include "tests/support/FakeBytePort.h"
#include "tests/support/FakeSettingsControls.h"
#include "tests/support/FixedClock.h"
#include "tests/support/RecordingDialogs.h"
#include "tests/support/TempFolder.h"

namespace tessaro::testing {
namespace {

// Serves both as the session's front and, through SetEvents, as its engine events. It only records
// and never reacts.
class RecordingFront final : public SessionFront, public EngineEvents {
 public:
  void SetTickPace(TickPace pace) override { paces.push_back(pace); }
  void ClearProgress() override { progress.clear(); }
  void Progress(const std::string& text) override { progress += text; }

  std::vector<TickPace> paces;
  std::string progress;
};

class ServiceSessionTest : public ::testing::Test {
 protected:
  void SetUp() override { session.SetEvents(&front); }
  void TearDown() override { session.SetEvents(nullptr); }

  void Tick(int count) {
    for (int i = 0; i < count; ++i) session.Tick();
  }
  // A front that has been told nothing counts as Stopped, so a fresh fixture reads as not ticking.
  TickPace Pace() const { return front.paces.empty() ? TickPace::Stopped : front.paces.back(); }

  TempFolder folder;
  FixedClock clock{{2024, 3, 5, 14, 3, 7}};
  FakeBytePort port;
  RecordingDialogs dialogs;
  FakeSettingsControls controls;
  RecordingFront front;
  // Declared last, so every member it takes by reference is already built when it is.
  ServiceSession session{TessaroProgram::World{folder.Path(), clock, port, dialogs, controls, nullptr}, front, {}};
};

// The 25 ms tick runs while anything is pending or counting down, and only
// then; a quiet engine is looked in on once a second.
TEST_F(ServiceSessionTest, TicksSteadilyOnlyWhileTheEngineHasSomethingToCountDown) {
  session.Start({});
  ASSERT_TRUE(session.Engine().Started());
  EXPECT_EQ(Pace(), TickPace::Steady) << "the start-up delay counts down";
  Tick(StepDelayTicks);
  // Once the start-up delay has run out nothing is pending, so the pace falls to Watch.
  EXPECT_EQ(Pace(), TickPace::Watch);

  session.ReadItem(21);
  EXPECT_EQ(Pace(), TickPace::Steady) << "a request wakes the tick at once";
  Tick(5);
  session.Cancel();
  // The read went out: the line stays awake for its quiet time.
  Tick(QuietAfterReadTicks - 10);
  EXPECT_EQ(Pace(), TickPace::Steady);
  Tick(ReplyTimeoutTicks);
  EXPECT_TRUE(session.Engine().Quiet());
  EXPECT_EQ(Pace(), TickPace::Watch);
  // Four entries for four changes: the unchanged Steady ticks in between add none.
  EXPECT_EQ(front.paces, (std::vector<TickPace>{TickPace::Steady, TickPace::Watch, TickPace::Steady, TickPace::Watch}))
      << "the pace is told only when it changes";
}

// A unit's own line is taken as it arrives, with the tick asleep.
TEST_F(ServiceSessionTest, ArrivalIsServedWithoutATick) {
  session.Start({});
  Tick(StepDelayTicks);
  ASSERT_EQ(Pace(), TickPace::Watch);
  std::vector<std::string> lines;
  // Keeps each logged line from its tenth character on, so only the unit's text is compared.
  session.Program().Log().SetLineListener([&](const std::string& line) { lines.push_back(line.substr(9)); });
  // The bytes reach the session through the port's arrival path; no Tick is called before the
  // check.
  port.Arrive({'o', 'k', '\r'});
  session.Program().Log().SetLineListener(nullptr);
  EXPECT_EQ(lines, std::vector<std::string>{"ok"});
  EXPECT_EQ(Pace(), TickPace::Watch);
}

TEST_F(ServiceSessionTest, IntentsThatCannotBeServedSayWhyAndSendNothing) {
  session.Start({});
  Tick(StepDelayTicks);
  port.written.clear();

  // 200 lies outside the item's allowed 0..180, so the write is refused before anything is queued.
  controls.BoxAt(23).SetText("200");
  const IntentResult write = session.WriteItem(23);
  EXPECT_FALSE(write.taken);
  EXPECT_NE(write.refusal.find("0..180"), std::string::npos) << write.refusal;

  // A pager number containing a letter is refused with the EnterValidPagerNumber text.
  const IntentResult call = session.TestCall({"12a", "", 1});
  EXPECT_FALSE(call.taken);
  EXPECT_EQ(call.refusal, session.Program().Texts().Text(slot::EnterValidPagerNumber));

  EXPECT_EQ(session.Engine().PendingRequests(), 0);
  EXPECT_FALSE(session.Engine().HasRaisedRequest());
  Tick(50);
  EXPECT_TRUE(port.written.empty());
}

// A port that would not open at start-up is tried again by a bulk request;
// failing, the progress box says why nothing happens.
TEST_F(ServiceSessionTest, ReadAllTriesThePortAgainAndSaysWhenItFails) {
  port.failOpen = true;
  session.Start({});
  ASSERT_FALSE(session.Engine().Started());
  // Preset so the exact match below shows that the failed ReadAll clears the box before writing
  // its one line.
  front.progress = "earlier";
  const IntentResult failed = session.ReadAll();
  EXPECT_FALSE(failed.taken);
  EXPECT_TRUE(failed.refusal.empty()) << "said in the progress box, not in a box";
  EXPECT_EQ(front.progress, "Error opening Comport:  1 -> Settings: ComPort\r\n");

  port.failOpen = false;
  EXPECT_TRUE(session.ReadAll().taken);
  EXPECT_TRUE(session.Engine().Started());
  EXPECT_TRUE(session.Engine().IsRaised(EngineRequest::ReadAll));
  EXPECT_EQ(Pace(), TickPace::Steady);
}

TEST_F(ServiceSessionTest, ShutDownStopsTheTickAndClosesThePortOnce) {
  session.Start({});
  // The second call must do nothing, which is why closeCalls stays at one.
  session.ShutDown();
  session.ShutDown();
  EXPECT_EQ(Pace(), TickPace::Stopped);
  EXPECT_FALSE(port.open);
  EXPECT_EQ(port.closeCalls, 1);
  EXPECT_FALSE(port.arrival) << "no arrival reaches a session that has shut down";
}

}  // namespace
}  // namespace tessaro::testing
