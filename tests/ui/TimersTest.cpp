// The timers: engine tick, LED blink, the one start-up refresh; and a window
// that has nothing to do runs none but the engine's.
#include <QMessageBox>

#include "core/Items.h"
#include "tests/ui/UiFixture.h"
#include "ui/LedShape.h"

namespace tessaro::testing {
namespace {

const QColor kTxDark(0xC0, 0x00, 0x00);
const QColor kTxLight(0xFF, 0x80, 0x80);
const QColor kRxDark(0x00, 0xC0, 0x00);
const QColor kRxLight(0x80, 0xFF, 0x80);

struct TimerCase {
  const char* name;
  QTimer& (MainWindow::*timer)();
  int interval;
  bool singleShot;
  friend void PrintTo(const TimerCase& row, std::ostream* out) { *out << row.name; }
};

class TimerSetupTest : public MainWindowTest, public ::testing::WithParamInterface<TimerCase> {};

TEST_P(TimerSetupTest, StartsOnlyWhenStartUpHasReturned) {
  Start();
  QTimer& timer = (window.get()->*GetParam().timer)();
  EXPECT_FALSE(timer.isActive());
  window->StartTimers();
  EXPECT_TRUE(timer.isActive());
  EXPECT_EQ(timer.interval(), GetParam().interval);
  EXPECT_EQ(timer.isSingleShot(), GetParam().singleShot);
}

INSTANTIATE_TEST_SUITE_P(
    Timers, TimerSetupTest,
    ::testing::Values(TimerCase{"EngineTimer", &MainWindow::EngineTimer, 25, false},
                      TimerCase{"StartupRefreshTimer", &MainWindow::StartupRefreshTimer, 300, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainWindowTest, EngineTimerIsPrecise) {
  Start();
  EXPECT_EQ(window->EngineTimer().timerType(), Qt::PreciseTimer);
}

class LedTest : public MainWindowTest {
 protected:
  void SetUp() override { Start(); }

  // One LED step; returns whether each LED is lit afterwards.
  std::pair<bool, bool> Step() {
    window->OnLedTimer();
    const QColor tx = W().txLed->FillColour();
    const QColor rx = W().rxLed->FillColour();
    EXPECT_TRUE(tx == kTxDark || tx == kTxLight);
    EXPECT_TRUE(rx == kRxDark || rx == kRxLight);
    return {tx == kTxLight, rx == kRxLight};
  }

  void OneExchange() {
    ASSERT_EQ(Program().Link().SendByte(0x06), 0);
    port.Feed({0x15});
    ASSERT_EQ(Program().Link().ReadByte(), 0x15);
  }
};

TEST_F(LedTest, StayDarkWithoutTraffic) {
  Program().Link().TxActivity = false;
  Program().Link().RxActivity = false;
  for (int tick = 0; tick < 4; ++tick) EXPECT_EQ(Step(), std::make_pair(false, false)) << tick;
}

TEST_F(LedTest, OneExchangeLightsEachLedOnce) {
  OneExchange();
  int txLit = 0;
  int rxLit = 0;
  for (int tick = 0; tick < 6; ++tick) {
    const auto [tx, rx] = Step();
    txLit += tx;
    rxLit += rx;
  }
  EXPECT_EQ(txLit, 1);
  EXPECT_EQ(rxLit, 1);
  EXPECT_FALSE(Program().Link().TxActivity);
  EXPECT_FALSE(Program().Link().RxActivity);
}

TEST_F(LedTest, ContinuousTrafficBlinks) {
  std::vector<bool> tx;
  for (int tick = 0; tick < 6; ++tick) {
    OneExchange();
    tx.push_back(Step().first);
  }
  EXPECT_EQ(tx, (std::vector<bool>{true, false, true, false, true, false}));
}

TEST_F(LedTest, MessageLinesShowWithoutALedTick) {
  Program().Log().LogMessage("first line of the unit");
  EXPECT_EQ(W().messageLines[1]->text(), QStringLiteral("09:26:53 first line of the unit"));
}

// The LED timer runs from the first byte of a burst until both LEDs are dark
// again, and while the port's return is shown; the ticks are counted as ever.
TEST_F(LedTest, TimerRunsOnlyWhileALedHasWork) {
  window->StartTimers();
  for (int tick = 0; tick < 4 && window->LedTimer().isActive(); ++tick) Step();  // whatever start-up sent
  ASSERT_FALSE(window->LedTimer().isActive());
  OneExchange();
  ASSERT_TRUE(window->LedTimer().isActive());
  EXPECT_EQ(window->LedTimer().interval(), 250);
  EXPECT_EQ(Step(), std::make_pair(true, true));
  EXPECT_TRUE(window->LedTimer().isActive());
  EXPECT_EQ(Step(), std::make_pair(false, false));
  EXPECT_FALSE(window->LedTimer().isActive());

  port.HangUp();
  port.failOpen = true;
  for (int tick = 0; tick < 5; ++tick) window->OnEngineTimer();
  port.failOpen = false;
  for (int tick = 0; tick < ReopenDelayTicks + 5; ++tick) window->OnEngineTimer();
  ASSERT_EQ(W().portStateLabel->text(), QStringLiteral("Port back"));
  int ticks = 0;
  for (; window->LedTimer().isActive() && ticks < 100; ++ticks) Step();
  EXPECT_EQ(ticks, 16);
  EXPECT_EQ(W().portStateLabel->text(), QString());
}

TEST_F(MainWindowTest, StartRefreshShowsTheStoreOnceAndStops) {
  Start();
  window->StartTimers();
  Value(23) = ItemValue(42);
  Value(5) = ItemValue(3);
  window->OnStartupRefreshTimer();
  EXPECT_FALSE(window->StartupRefreshTimer().isActive());
  EXPECT_EQ(W().valueBoxes.at(23)->text(), QStringLiteral("42"));
  EXPECT_EQ(W().settingCombos.at(5)->currentIndex(), 3);
  // The engine's timer keeps running.
  EXPECT_TRUE(window->EngineTimer().isActive());
}

// The colour follows the change that causes it: the unit's answer, the
// user's typing.
TEST_F(MainWindowTest, ColoursFollowTheUnitsAnswersAndTheUsersEdits) {
  Start();
  W().valueBoxes.at(23)->setText(QStringLiteral("8"));
  W().valueBoxes.at(31)->setText(QStringLiteral("192"));
  const QColor before = W().valueBoxes.at(23)->palette().color(QPalette::Text);
  Program().Store().UnitValues[23] = ItemValue(8);
  static_cast<EngineEvents&>(*window).ItemRead(23, ItemValue(8));
  const QColor matches = W().valueBoxes.at(23)->palette().color(QPalette::Text);
  const QColor differs = W().valueBoxes.at(31)->palette().color(QPalette::Text);
  EXPECT_NE(matches, before);
  EXPECT_NE(matches, differs);
  EXPECT_EQ(differs, window->palette().color(QPalette::WindowText));

  W().valueBoxes.at(23)->setText(QStringLiteral("9"));
  EXPECT_EQ(W().valueBoxes.at(23)->palette().color(QPalette::Text), differs);
}

// With the port open and nothing to do the window paints no colour and runs
// no LED timer: a value that changed behind its back stays as it was drawn
// until something announces it.
TEST_F(MainWindowTest, AnIdleWindowWithThePortOpenRunsNoColourPassAndNoLedTimer) {
  Start();
  window->StartTimers();
  ASSERT_EQ(Program().Link().PortIsOpen(), 1);
  for (int tick = 0; tick < 3 && window->LedTimer().isActive(); ++tick) window->OnLedTimer();
  W().valueBoxes.at(23)->setText(QStringLiteral("8"));
  const QColor drawn = W().valueBoxes.at(23)->palette().color(QPalette::Text);

  Program().Store().UnitValues[23] = ItemValue(8);
  QCoreApplication::processEvents();
  EXPECT_FALSE(window->LedTimer().isActive());
  EXPECT_EQ(W().valueBoxes.at(23)->palette().color(QPalette::Text), drawn);
}

TEST_F(MainWindowTest, ScreenErrorBoxDoesNotHoldUpTheEngine) {
  Start();
  Value(10) = ItemValue(7);
  window->OnStartupRefreshTimer();

  const auto boxes = OpenBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0]->text(), QStringLiteral("Error Screenhandling id: 10"));
  EXPECT_EQ(boxes[0]->icon(), QMessageBox::Critical);
  EXPECT_EQ(boxes[0]->windowModality(), Qt::NonModal);
  EXPECT_EQ(Value(10), ItemValue(0));

  // With the box still open the engine goes on and serves a request.
  port.written.clear();
  Program().Engine().ReadItem(5);
  for (int tick = 0; tick < 1000 && port.written.empty(); ++tick) window->OnEngineTimer();
  EXPECT_FALSE(port.written.empty());
  EXPECT_TRUE(boxes[0]->isVisible());
}

}  // namespace
}  // namespace tessaro::testing
