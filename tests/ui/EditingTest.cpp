// Typing limits, select-all on entry, the port-number tooltip and tab clicks.
#include <QFocusEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QTabBar>
#include <QTabWidget>

#include "core/ItemTable.h"
#include "tests/ui/UiFixture.h"
#include "ui/InputBox.h"
#include "ui/ListCombo.h"
#include "ui/QtControls.h"

namespace tessaro::testing {
namespace {

struct LimitCase {
  // The name is the objectName looked up with findChild, so a renamed box makes ASSERT_NE fail
  // rather than pass quietly.
  const char* name;
  int limit;
  friend void PrintTo(const LimitCase& row, std::ostream* out) { *out << row.name; }
};

class InputLimitTest : public MainWindowTest, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(InputLimitTest, TypingStopsAtTheLimit) {
  Start();
  auto* box = window->findChild<QLineEdit*>(QString::fromLatin1(GetParam().name));
  ASSERT_NE(box, nullptr);
  box->clear();
  // Forty-nine digits are typed. Since no limit exceeds 40, the kept text must be a prefix of the
  // first forty; with limit 3 the box holds "123".
  TypeInto(box, QStringLiteral("1234567890123456789012345678901234567890123456789"));
  EXPECT_EQ(box->text().size(), GetParam().limit);
  EXPECT_TRUE(QStringLiteral("1234567890123456789012345678901234567890").startsWith(box->text()));
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, InputLimitTest,
    ::testing::Values(LimitCase{"valueBox_23", 3}, LimitCase{"valueBox_31", 3}, LimitCase{"valueBox_34", 3},
                      LimitCase{"valueBox_35", 3}, LimitCase{"valueBox_36", 3}, LimitCase{"valueBox_37", 3},
                      LimitCase{"valueBox_40", 3}, LimitCase{"pagerAddressBox", 10},
                      LimitCase{"pagerMessageBox", 40}),
    [](const auto& info) { return std::string(info.param.name); });

// These boxes report a limit of 20 but are read-only. setText still fills them, while typed keys
// are dropped.
TEST_F(MainWindowTest, DiagnosticBoxesTakeTwentyCharactersAndRefuseTyping) {
  Start();
  for (int16_t item : DiagnosticItems()) {
    InputBox* box = W().valueBoxes.at(item);
    EXPECT_EQ(box->InputLimit(), 20) << item;
    box->setText(QStringLiteral("ab"));
    TypeInto(box, QStringLiteral("cd"));
    EXPECT_EQ(box->text(), QStringLiteral("ab")) << item;
  }
}

TEST_F(MainWindowTest, AStoredValueLongerThanTheLimitIsShownWholeAndCanBeShortened) {
  Start();
  TextBoxControl* control = window->Controls().Box(23);
  // SetText bypasses the typing limit: item 23 takes three characters, yet four are stored and
  // shown.
  control->SetText("1000");
  EXPECT_EQ(control->Text(), "1000");
  InputBox* box = W().valueBoxes.at(23);
  // end(false) moves the cursor to the end without selecting, so the typed "5" would append rather
  // than replace.
  box->end(false);
  TypeInto(box, QStringLiteral("5"));
  // At four characters the box is already over its limit of 3, so the extra digit is refused.
  EXPECT_EQ(control->Text(), "1000");
  PressKey(box, Qt::Key_Backspace);
  // Backspace still works, giving "100", which is within the limit again.
  EXPECT_EQ(control->Text(), "100");
}

struct EntryCase {
  const char* name;
  Qt::FocusReason reason;
  friend void PrintTo(const EntryCase& row, std::ostream* out) { *out << row.name; }
};

class SelectOnEntryTest : public MainWindowTest, public ::testing::WithParamInterface<EntryCase> {};

TEST_P(SelectOnEntryTest, OnlyTheAddressAndPortBoxesSelectTheirText) {
  Start();
  for (const auto& [index, box] : W().valueBoxes) {
    if (box->isReadOnly()) continue;  // the diagnostics take no typing
    box->setText(QStringLiteral("12"));
    box->deselect();
    // The FocusIn event is sent straight to the box without a real focus change, so each box is
    // tested alone with the given reason.
    QFocusEvent entry(QEvent::FocusIn, GetParam().reason);
    QApplication::sendEvent(box, &entry);
    // Items 31 to 40 must select all their text on entry, whatever the reason; every other
    // editable box must select nothing.
    const bool selectsAll = index >= 31 && index <= 40;
    EXPECT_EQ(box->selectedText(), selectsAll ? QStringLiteral("12") : QString()) << "item " << index;
  }
}

// Tab, mouse and other reasons all give the same result, so selection does not depend on how focus
// arrived.
INSTANTIATE_TEST_SUITE_P(Reasons, SelectOnEntryTest,
                         ::testing::Values(EntryCase{"tab", Qt::TabFocusReason}, EntryCase{"mouse", Qt::MouseFocusReason},
                                           EntryCase{"other", Qt::OtherFocusReason}),
                         [](const auto& info) { return std::string(info.param.name); });

struct PortCase {
  const char* name;
  // The high byte's text goes into box 36, the low byte's into box 35, and shown is the expected
  // number in the tooltip on legend 35.
  const char* high;
  const char* low;
  const char* shown;
  friend void PrintTo(const PortCase& row, std::ostream* out) { *out << row.name; }
};

class PortToolTipTest : public MainWindowTest, public ::testing::WithParamInterface<PortCase> {};

TEST_P(PortToolTipTest, ShowsHighTimes256PlusLow) {
  Start();
  W().valueBoxes.at(36)->setText(QString::fromLatin1(GetParam().high));
  W().valueBoxes.at(35)->setText(QString::fromLatin1(GetParam().low));
  EXPECT_EQ(W().legends.at(35)->toolTip(),
            QText(slot::PortNumber) + QStringLiteral(" is: ") + QString::fromLatin1(GetParam().shown));
}

INSTANTIATE_TEST_SUITE_P(
    Values, PortToolTipTest,
    ::testing::Values(PortCase{"highAndLow", "1", "2", "258"}, PortCase{"emptyHigh", "", "80", "80"},
                      PortCase{"highByte128", "128", "0", "32768"}, PortCase{"highest", "255", "255", "65535"},
                      PortCase{"notANumber", "abc", "7", "7"}, PortCase{"fraction", "2.5", "0", "640"},
                      PortCase{"halfToEvenDown", "0.5", "0.5", "128"}, PortCase{"halfToEvenUp", "0.5", "1.5", "130"},
                      PortCase{"leadingNumber", "1x", " 3", "259"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainWindowTest, TypingInPortBoxUpdatesTheTooltipAndOtherBoxesDoNot) {
  Start();
  W().valueBoxes.at(36)->clear();
  W().valueBoxes.at(35)->clear();
  // With the low box empty, a typed "1" in the high box gives 1 * 256 + 0 = 256, so the tooltip
  // follows each keystroke.
  TypeInto(W().valueBoxes.at(36), QStringLiteral("1"));
  const QString afterPort = W().legends.at(35)->toolTip();
  EXPECT_EQ(afterPort, QText(slot::PortNumber) + QStringLiteral(" is: 256"));
  // Typing in the other address boxes must leave both legend tooltips unchanged and give the boxes
  // no tooltip of their own, since "9" is within range.
  for (int index : {31, 32, 33, 34, 37, 38, 39, 40}) {
    TypeInto(W().valueBoxes.at(index), QStringLiteral("9"));
    EXPECT_EQ(W().legends.at(35)->toolTip(), afterPort) << index;
    EXPECT_EQ(W().legends.at(31)->toolTip(), QStringLiteral("Vul 0.0.0.0 in voor DHCP")) << index;
    EXPECT_TRUE(W().valueBoxes.at(index)->toolTip().isEmpty()) << index;
  }
}

TEST_F(MainWindowTest, ClickingATabRemovesTheComboTextHighlight) {
  Start();
  window->show();
  for (QTabWidget* tabs : {W().mainTabs, W().settingsTabs}) {
    ListCombo* combo = W().settingCombos.at(5);
    combo->setCurrentIndex(2);
    combo->lineEdit()->selectAll();
    ASSERT_TRUE(combo->lineEdit()->hasSelectedText());
    // A click on the tab already in front changes no page but still counts.
    QTabBar* bar = tabs->tabBar();
    // The press goes to the tab already in front: the page stays the same, but the combo's
    // selection must still clear.
    const QPoint where = bar->tabRect(tabs->currentIndex()).center();
    QMouseEvent press(QEvent::MouseButtonPress, where, bar->mapToGlobal(where), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(bar, &press);
    EXPECT_FALSE(combo->lineEdit()->hasSelectedText()) << tabs->objectName().toStdString();
    EXPECT_EQ(combo->currentIndex(), 2);
  }
}

TEST_F(MainWindowTest, DoubleClickEmptiesTheTestCallBoxes) {
  Start();
  for (InputBox* box : {W().pagerAddressBox, W().pagerMessageBox}) {
    box->setText(QStringLiteral("1234"));
    // A double-click is sent directly to each test-call box and must empty it completely.
    QMouseEvent click(QEvent::MouseButtonDblClick, QPointF(4, 4), box->mapToGlobal(QPointF(4, 4)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(box, &click);
    EXPECT_TRUE(box->text().isEmpty()) << box->objectName().toStdString();
  }
}

TEST_F(MainWindowTest, SettingCombosOfferListEntriesOnly) {
  Start();
  ListCombo* combo = W().settingCombos.at(10);
  combo->setCurrentIndex(1);
  // Typed text is not accepted in the combo: the text stays that of entry 1, and the control layer
  // still reports index 1.
  TypeInto(combo->lineEdit(), QStringLiteral("xyz"));
  EXPECT_EQ(combo->currentText(), QStringLiteral("2400 baud"));
  EXPECT_EQ(window->Controls().Combo(10)->SelectedIndex(), 1);
}

// A value the unit cannot take shows as wrong where it is typed, with the
// range, and neither Write all nor the item's own button sends anything.
TEST_F(MainWindowTest, ValueOutsideTheRangeIsMarkedAndNeverSent) {
  Start("/DEBUG");
  InputBox* timeout = W().valueBoxes.at(23);
  InputBox* address = W().valueBoxes.at(34);
  timeout->clear();
  // Five digits are cut to the three-character limit, leaving "999", which is still above the
  // range 0..180.
  TypeInto(timeout, QStringLiteral("99999"));
  ASSERT_EQ(timeout->text(), QStringLiteral("999"));
  address->clear();
  // "-3a" fits in three characters but is not a number in 0..255.
  TypeInto(address, QStringLiteral("-3a"));
  EXPECT_EQ(timeout->palette().color(QPalette::Text), ColourOf(ValueColour::OutOfRange, timeout->palette()));
  EXPECT_EQ(timeout->toolTip(), QStringLiteral("The unit takes 0..180"));
  EXPECT_EQ(address->toolTip(), QStringLiteral("The unit takes 0..255"));
  // Box 31's value is within range, so it has no range tooltip.
  EXPECT_TRUE(W().valueBoxes.at(31)->toolTip().isEmpty());

  port.written.clear();
  W().writeAllButton->click();
  W().writeButtons.at(34)->click();
  // Forty engine ticks give any queued request time to reach the port; the written log must still
  // be empty.
  for (int tick = 0; tick < 40; ++tick) window->OnEngineTimer();
  EXPECT_TRUE(port.written.empty());
  EXPECT_FALSE(Program().Engine().IsRaised(EngineRequest::WriteAll));
  const std::vector<QMessageBox*> boxes = OpenBoxes();
  // Each refused attempt opens its own box: one for Write all and one for the item's own button.
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_TRUE(boxes[0]->text().startsWith(QStringLiteral("Nothing was sent: these values are outside what the unit takes:")))
      << boxes[0]->text().toStdString();
  // The first box names every bad value next to its range, so the user can find each one.
  EXPECT_TRUE(boxes[0]->text().contains(QStringLiteral("999 (The unit takes 0..180)")));
  EXPECT_TRUE(boxes[0]->text().contains(QStringLiteral("-3a (The unit takes 0..255)")));

  // Put right, it goes.
  address->clear();
  TypeInto(address, QStringLiteral("90"));
  EXPECT_TRUE(address->toolTip().isEmpty());
  W().writeButtons.at(34)->click();
  // Once the value is corrected, the item's own Write button queues a write again.
  EXPECT_EQ(Pending(34), PendingRequest::Write);
}

}  // namespace
}  // namespace tessaro::testing
