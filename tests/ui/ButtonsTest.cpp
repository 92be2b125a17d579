// What each button and menu entry does to the request flags, the store and
// the progress box. None of them talks to the unit.
#include <QAction>
#include <QPushButton>
#include <algorithm>

#include "core/Items.h"
#include "tests/ui/UiFixture.h"
#include "ui/InputBox.h"
#include "ui/ListCombo.h"

namespace tessaro::testing {
namespace {

class ButtonsTest : public MainWindowTest {
 protected:
  // Each test here runs with /DEBUG, so the debug-only buttons are reachable.
  void SetUp() override { Start("/DEBUG"); }

  // Item indices with any pending request, in ascending order, checked one by one from 0 to
  // ItemCount − 1.
  std::vector<int> PendingItems() {
    std::vector<int> pending;
    for (int item = 0; item < ItemCount; ++item) {
      if (Pending(item) != PendingRequest::None) pending.push_back(item);
    }
    return pending;
  }
  // True when any of the four engine flags is raised.
  bool AnyFlag() {
    const ProtocolEngine& engine = Program().Engine();
    return engine.IsRaised(EngineRequest::ReadAll) || engine.IsRaised(EngineRequest::WriteAll) || engine.IsRaised(EngineRequest::TestCall) || engine.IsRaised(EngineRequest::Reset);
  }
};

// Cancel before each click means only that click's request can be pending. The diagnostics button
// requests items 150 to 154 and raises no flag.
TEST_F(ButtonsTest, EachReadButtonRequestsOnlyItsItem) {
  for (const auto& [index, button] : W().readButtons) {
    Program().Engine().Cancel();
    button->click();
    EXPECT_EQ(PendingItems(), std::vector<int>{index}) << "ReadButton(" << index << ")";
    EXPECT_EQ(Pending(index), PendingRequest::Read);
  }
  Program().Engine().Cancel();
  W().readDiagnosticsButton->click();
  EXPECT_EQ(PendingItems(), (std::vector<int>{150, 151, 152, 153, 154}));
  EXPECT_FALSE(AnyFlag());
}

// The store entry is set to -1 before the click, so a match afterwards proves the click copied the
// control. Choice lists give index 1 as the number 1; text boxes give "7" as text.
TEST_F(ButtonsTest, EachWriteButtonTakesItsControlIntoTheStoreFirst) {
  for (const auto& [index, button] : W().writeButtons) {
    Program().Engine().Cancel();
    ItemValue expected;
    if (W().settingCombos.count(index) != 0) {
      W().settingCombos.at(index)->setCurrentIndex(1);
      expected = ItemValue(1);
    } else {
      W().valueBoxes.at(index)->setText(QStringLiteral("7"));
      expected = ItemValue("7");
    }
    Value(index) = ItemValue(-1);
    button->click();
    EXPECT_EQ(Value(index), expected) << "WriteButton(" << index << ")";
    EXPECT_EQ(PendingItems(), std::vector<int>{index}) << "WriteButton(" << index << ")";
    EXPECT_EQ(Pending(index), PendingRequest::Write);
  }
  EXPECT_FALSE(AnyFlag());
}

TEST_F(ButtonsTest, ReadAllEmptiesTheProgressBoxAndRaisesItsFlagWithoutAsking) {
  window->Progress("earlier\r\n");
  W().readAllButton->click();
  EXPECT_TRUE(Progress().isEmpty());
  EXPECT_TRUE(Program().Engine().IsRaised(EngineRequest::ReadAll));
  EXPECT_FALSE(Program().Engine().IsRaised(EngineRequest::WriteAll));
  EXPECT_TRUE(prompts.questions.empty());
}

// The question is the write-all text, "!", CRLF, the are-you-sure text and "?". After yes, box
// 23's "45" is in the store and item 150 holds an empty string.
TEST_F(ButtonsTest, WriteAllAsksThenTakesTheScreenIntoTheStore) {
  window->Progress("earlier");
  W().valueBoxes.at(23)->setText(QStringLiteral("45"));
  Value(23) = ItemValue(-1);
  prompts.confirmAnswers = {true};
  W().writeAllButton->click();
  ASSERT_EQ(prompts.questions.size(), 1u);
  EXPECT_EQ(prompts.questions[0].title, Title());
  EXPECT_EQ(prompts.questions[0].text, QText(slot::WriteAllSettings) + QStringLiteral("!\r\n") + QText(slot::AreYouSure) + QStringLiteral("?"));
  EXPECT_EQ(Value(23), ItemValue("45"));
  EXPECT_EQ(Value(150), ItemValue(std::string()));
  EXPECT_TRUE(Progress().isEmpty());
  EXPECT_TRUE(Program().Engine().IsRaised(EngineRequest::WriteAll));
}

// After no, the store, the progress box and all flags are as before the click.
TEST_F(ButtonsTest, WriteAllAnsweredWithCancelChangesNothing) {
  window->Progress("earlier");
  W().valueBoxes.at(23)->setText(QStringLiteral("45"));
  Value(23) = ItemValue(-1);
  const auto before = Program().Store().ItemValues;
  prompts.confirmAnswers = {false};
  W().writeAllButton->click();
  EXPECT_EQ(prompts.questions.size(), 1u);
  EXPECT_EQ(Program().Store().ItemValues, before);
  EXPECT_EQ(Progress(), QStringLiteral("earlier"));
  EXPECT_FALSE(AnyFlag());
}

// "Reading" has no line end, so Cancel starts one before its own line. Read requests, the write
// request and the ReadAll flag are all dropped. A second Cancel with nothing running still adds a
// line, making two.
TEST_F(ButtonsTest, CancelDropsEveryRequestAndSaysSoOnALineOfItsOwn) {
  window->Progress("Reading");
  Program().Engine().ReadItem(5);
  Program().Engine().WriteItem(23, Value(23));
  Program().Engine().ReadItem(250);
  Program().Engine().ReadAll();
  W().cancelButton->click();
  EXPECT_TRUE(PendingItems().empty());
  EXPECT_EQ(Progress(), QStringLiteral("Reading\n") + QText(slot::Cancelled) + QStringLiteral("!\n"));
  // A raised request not yet served goes too: it would start work the user called off.
  EXPECT_FALSE(Program().Engine().IsRaised(EngineRequest::ReadAll));

  // With nothing running the line is still added.
  W().cancelButton->click();
  EXPECT_EQ(Progress().count(QText(slot::Cancelled) + QStringLiteral("!")), 2);
}

// Only the progress box is emptied. The first message line and the log's single line stay.
TEST_F(ButtonsTest, ClearMessageWindowEmptiesOnlyTheProgressBox) {
  window->Progress("some progress");
  const QString firstLine = W().messageLines[0]->text();
  ASSERT_FALSE(firstLine.isEmpty());
  W().clearProgressButton->click();
  EXPECT_TRUE(Progress().isEmpty());
  EXPECT_EQ(W().messageLines[0]->text(), firstLine);
  EXPECT_EQ(Program().Log().MessageLineCount(), 1);
}

// Empty, blank, letters, an inner space and a minus sign are all refused. Each gives one critical
// box with only Ok, deleted so the next pass again finds exactly one.
TEST_F(ButtonsTest, TestCallWithoutAPagerNumberShowsTheErrorAndRequestsNothing) {
  for (const QString& address : {QString(), QStringLiteral(" "), QStringLiteral("abc"), QStringLiteral("12 4"),
                                QStringLiteral("-3")}) {
    W().pagerAddressBox->setText(address);
    W().testCallButton->click();
    EXPECT_FALSE(Program().Engine().IsRaised(EngineRequest::TestCall)) << address.toStdString();
    const auto boxes = OpenBoxes();
    ASSERT_EQ(boxes.size(), 1u) << address.toStdString();
    EXPECT_EQ(boxes[0]->text(), QText(slot::EnterValidPagerNumber));
    EXPECT_EQ(boxes[0]->icon(), QMessageBox::Critical);
    EXPECT_EQ(boxes[0]->standardButtons(), QMessageBox::Ok);
    delete boxes[0];
  }
}

// Only digits, with a leading zero, are accepted, and no error box opens.
TEST_F(ButtonsTest, TestCallWithAPagerNumberIsRequested) {
  W().pagerAddressBox->setText(QStringLiteral("0123456789"));
  W().testCallButton->click();
  EXPECT_TRUE(Program().Engine().IsRaised(EngineRequest::TestCall));
  EXPECT_TRUE(OpenBoxes().empty());
}

// The ü typed in the box arrives in displayText as the single byte 0xFC. The bleep code equals the
// chosen list index.
TEST_F(ButtonsTest, TestCallInputsReachTheEngine) {
  W().pagerAddressBox->setText(QStringLiteral("1234"));
  W().pagerMessageBox->setText(QStringLiteral("Kühlraum 3"));
  W().bleepCodeCombo->setCurrentIndex(12);
  const TestCallCommand call = window->TestCallInputs();
  EXPECT_EQ(call.address, "1234");
  EXPECT_EQ(call.displayText, "K\xFChlraum 3");
  EXPECT_EQ(call.bleepCode, 12);
}

// The first answer (no) leaves no file. The second (yes) writes it. The question joins its three
// texts with CRLF and ends with "?".
TEST_F(ButtonsTest, SaveAsDefaultWritesTheDefaultsFileOnlyWhenConfirmed) {
  const auto defaults = folder.Path() / "default.set";
  std::filesystem::remove(defaults);
  prompts.confirmAnswers = {false, true};
  W().saveDefaultsButton->click();
  EXPECT_FALSE(std::filesystem::exists(defaults));
  W().saveDefaultsButton->click();
  EXPECT_TRUE(std::filesystem::exists(defaults));
  ASSERT_EQ(prompts.questions.size(), 2u);
  EXPECT_EQ(prompts.questions[1].title, Title());
  EXPECT_EQ(prompts.questions[1].text, QText(slot::WriteDefaultsToFile) + QStringLiteral("\r\n") + QText(slot::OldDefaultsOverwritten) + QStringLiteral("\r\n") +
                                           QText(slot::AreYouSure) + QStringLiteral("?"));
}

// 77 is saved as default, then the screen and the unit value for item 23 become 5. Refusing keeps
// 5. Accepting loads 77 into the box and sets the unit value back to -1.
TEST_F(ButtonsTest, ReadDefaultsLoadsTheDefaultsFileOnlyWhenConfirmed) {
  W().valueBoxes.at(23)->setText(QStringLiteral("77"));
  W().saveDefaultsButton->click();
  W().valueBoxes.at(23)->setText(QStringLiteral("5"));
  Program().Store().UnitValues[23] = ItemValue(5);

  prompts.confirmAnswers = {false};
  W().readDefaultsButton->click();
  EXPECT_EQ(W().valueBoxes.at(23)->text(), QStringLiteral("5"));
  EXPECT_EQ(prompts.questions.back().text, QText(slot::ReadDefaultsFromFile) + QStringLiteral("\r\n") + QText(slot::ChangesWillBeLost) + QStringLiteral("\r\n") +
                                               QText(slot::AreYouSure) + QStringLiteral("?"));

  prompts.confirmAnswers = {true};
  W().readDefaultsButton->click();
  EXPECT_EQ(W().valueBoxes.at(23)->text(), QStringLiteral("77"));
  EXPECT_EQ(Program().Store().UnitValues[23], ItemValue(-1));
}

// Without /DEBUG the level is 0, and the click neither asks nor writes a file.
TEST_F(MainWindowTest, SaveAsDefaultIsOutOfReachBelowDebugLevelTwo) {
  Start();
  W().saveDefaultsButton->click();
  EXPECT_TRUE(prompts.questions.empty());
  EXPECT_FALSE(std::filesystem::exists(folder.Path() / "default.set"));
}

TEST_F(MainWindowTest, QuitAnsweredWithCancelKeepsThePortOpen) {
  Start();
  window->StartTimers();
  prompts.confirmAnswers = {false};
  W().quitAction->trigger();
  ASSERT_EQ(prompts.questions.size(), 1u);
  EXPECT_EQ(prompts.questions[0].title, Title());
  EXPECT_EQ(prompts.questions[0].text, QText(slot::SureToLeave));
  EXPECT_TRUE(port.open);
  EXPECT_EQ(port.closeCalls, 0);
  EXPECT_TRUE(window->EngineTimer().isActive());
}

// A confirmed quit closes the port once and stops all three timers. Closing and destroying the
// window later must not close the port a second time.
TEST_F(MainWindowTest, QuitConfirmedClosesThePortAndStopsEveryTimerOnce) {
  Start();
  window->StartTimers();
  prompts.confirmAnswers = {true};
  W().quitAction->trigger();
  EXPECT_FALSE(port.open);
  EXPECT_EQ(port.closeCalls, 1);
  for (QTimer* timer : {&window->EngineTimer(), &window->LedTimer(), &window->StartupRefreshTimer()}) {
    EXPECT_FALSE(timer->isActive());
  }
  window->close();
  window.reset();
  EXPECT_EQ(port.closeCalls, 1);
}

// Closing the window directly closes the port without asking anything.
TEST_F(MainWindowTest, ClosingTheWindowClosesThePort) {
  Start();
  window->show();
  window->close();
  EXPECT_FALSE(port.open);
  EXPECT_EQ(port.closeCalls, 1);
  EXPECT_TRUE(prompts.questions.empty());
}

}  // namespace
}  // namespace tessaro::testing
