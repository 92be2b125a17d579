// The about box, its hidden debug switch, and the reset button of the debug
// view.
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <algorithm>

#include "tests/ui/SecondaryWindowFixture.h"

namespace tessaro::testing {
namespace {

class AboutBoxTest : public SecondaryWindowTest {
 protected:
  // Sends one left-button double-click at (4, 4) inside the widget. sendEvent delivers it at once,
  // so its effect can be checked on the next line.
  static void DoubleClick(QWidget* widget) {
    const QPointF inside(4, 4);
    QMouseEvent click(QEvent::MouseButtonDblClick, inside, widget->mapToGlobal(inside), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &click);
  }

  // All four debug group boxes must be hidden exactly when the debug view is off. Save-as-default
  // must be enabled only when it is on.
  void ExpectDebugView(bool shown) {
    for (QGroupBox* frame : {W().generalDebugFrame, W().pagingDebugFrame,
                             W().diagnosticsDebugFrame, W().addressDebugFrame}) {
      EXPECT_EQ(frame->isHidden(), !shown) << frame->objectName().toStdString();
    }
    EXPECT_EQ(W().saveDefaultsButton->isEnabled(), shown);
  }
};

// Language 1 gives Dutch texts such as "Sluiten" and "SW versie 2.4". The notice and web-site
// lines are pure blue, and they sit in the logo frame, which makes them part of the clickable logo
// area.
TEST_F(AboutBoxTest, ShowsLogoNoticeWebSiteAndVersion) {
  ProgramFile file;
  file.language = 1;
  Start("", file);
  AboutBox* about = OpenAbout();
  ASSERT_NE(about, nullptr);
  const AboutBox::Controls& a = about->Widgets();
  EXPECT_EQ(about->windowTitle(), QText(slot::About));
  EXPECT_EQ(a.closeButton->text(), QStringLiteral("Sluiten"));
  EXPECT_EQ(a.versionLabel->text(), QStringLiteral("SW versie 2.4"));
  ASSERT_FALSE(a.logo->pixmap().isNull());
  // The picture is at least as wide as its label, so it fills the label rather than leaving a
  // margin.
  EXPECT_GE(a.logo->pixmap().width(), a.logo->width());
  for (QLabel* line : {a.noticeLabel, a.webSiteLabel}) {
    EXPECT_FALSE(line->text().isEmpty());
    EXPECT_EQ(line->palette().color(QPalette::WindowText), QColor(0x00, 0x00, 0xFF));
    EXPECT_EQ(line->parentWidget(), a.logoFrame);
  }
  EXPECT_EQ(a.versionLabel->palette().color(QPalette::WindowText), QColor(Qt::black));
  EXPECT_FALSE(about->windowIcon().isNull());

  a.closeButton->click();
  Settle();
  // Closing destroys the box, not just hides it.
  EXPECT_EQ(WindowCount<AboutBox>(), 0);
}

// One row of the debug-switch table: the command line for Start, the number of double-clicks and
// the debug level expected after them.
struct SwitchCase {
  const char* name;
  std::string commandLine;
  int doubleClicks;
  int16_t level;
  // Makes gtest print the row's name in failure output instead of the struct's raw bytes.
  friend void PrintTo(const SwitchCase& row, std::ostream* out) { *out << row.name; }
};

class DebugSwitchTest : public AboutBoxTest, public ::testing::WithParamInterface<SwitchCase> {};

// The rows show a cycle 0→1→2→0. With no option it starts at 0, so five clicks land on 5 mod 3 =
// 2. /DEBUG starts at 2, so one click gives 0 and three give 2. /LOG starts at 1, so one click
// gives 2.
TEST_P(DebugSwitchTest, DoubleClicksOnTheLogoCycleTheDebugLevel) {
  const SwitchCase& row = GetParam();
  Start(row.commandLine);
  AboutBox* about = OpenAbout();
  ASSERT_NE(about, nullptr);
  for (int click = 0; click < row.doubleClicks; ++click) {
    // Anywhere in the logo area, the picture and the lines included.
    QWidget* targets[] = {about->Widgets().logoFrame, about->Widgets().logo, about->Widgets().noticeLabel};
    // Rotates over frame, picture and notice line to show that each part of the logo area counts.
    DoubleClick(targets[click % 3]);
  }
  EXPECT_EQ(Program().Store().DebugLevel, row.level);
  ExpectDebugView(row.level == 2);
}

// Test names come from the row names, for example Cycles/DebugSwitchTest.onceFromLog/…
INSTANTIATE_TEST_SUITE_P(
    Cycles, DebugSwitchTest,
    ::testing::Values(SwitchCase{"none", "", 0, 0}, SwitchCase{"onceFromNormal", "", 1, 1},
                      SwitchCase{"twiceFromNormal", "", 2, 2}, SwitchCase{"threeTimesFromNormal", "", 3, 0},
                      SwitchCase{"fiveTimesFromNormal", "", 5, 2}, SwitchCase{"onceFromDebug", "/DEBUG", 1, 0},
                      SwitchCase{"threeTimesFromDebug", "/DEBUG", 3, 2}, SwitchCase{"onceFromLog", "/LOG", 1, 2}),
    [](const auto& info) { return std::string(info.param.name); });

// Neither the version label nor the box's own background belongs to the logo area, so the level
// stays 0.
TEST_F(AboutBoxTest, DoubleClicksOutsideTheLogoAreaDoNothing) {
  Start();
  AboutBox* about = OpenAbout();
  ASSERT_NE(about, nullptr);
  DoubleClick(about->Widgets().versionLabel);
  DoubleClick(about);
  EXPECT_EQ(Program().Store().DebugLevel, 0);
}

// Two clicks set level 2, and the level and debug view stay after the box is gone. A new box
// continues the same cycle, so one more click returns to 0.
TEST_F(AboutBoxTest, TheLevelOutlivesTheAboutBox) {
  Start();
  AboutBox* about = OpenAbout();
  ASSERT_NE(about, nullptr);
  DoubleClick(about->Widgets().logoFrame);
  DoubleClick(about->Widgets().logoFrame);
  about->Widgets().closeButton->click();
  Settle();
  ASSERT_EQ(WindowCount<AboutBox>(), 0);
  EXPECT_EQ(Program().Store().DebugLevel, 2);
  ExpectDebugView(true);

  about = OpenAbout();
  ASSERT_NE(about, nullptr);
  DoubleClick(about->Widgets().logoFrame);
  EXPECT_EQ(Program().Store().DebugLevel, 0);
  ExpectDebugView(false);
}

// ---- the reset button in the debug view

struct ResetCase {
  const char* name;
  // The answer the confirmation prompt will give.
  bool answer;
  // Whether the Reset flag must be raised afterwards.
  bool requested;
  friend void PrintTo(const ResetCase& row, std::ostream* out) { *out << row.name; }
};

class ResetButtonTest : public AboutBoxTest, public ::testing::WithParamInterface<ResetCase> {};

// With /DEBUG the reset button is shown in the general debug frame. It asks exactly once, under
// the window title, and it raises at most the Reset flag. It never raises another flag or queues
// any per-item request.
TEST_P(ResetButtonTest, AsksFirstAndOnlyOkRaisesTheRequest) {
  Start("/DEBUG");
  QPushButton* reset = W().resetUnitButton;
  ASSERT_NE(reset, nullptr);
  EXPECT_EQ(reset->parentWidget(), W().generalDebugFrame);
  // Visibility is measured against the first tab, so it holds even while the window itself is not
  // shown.
  EXPECT_TRUE(reset->isVisibleTo(W().settingsTabs->widget(0)));

  prompts.confirmAnswers = {GetParam().answer};
  reset->click();
  ASSERT_EQ(prompts.questions.size(), 1u);
  EXPECT_EQ(prompts.questions[0].title, Title());
  EXPECT_FALSE(prompts.questions[0].text.isEmpty());
  EXPECT_EQ(Program().Engine().IsRaised(EngineRequest::Reset), GetParam().requested);
  EXPECT_FALSE(Program().Engine().IsRaised(EngineRequest::ReadAll) || Program().Engine().IsRaised(EngineRequest::WriteAll) ||
               Program().Engine().IsRaised(EngineRequest::TestCall));
  EXPECT_EQ(Program().Engine().PendingRequests(), 0);
}

INSTANTIATE_TEST_SUITE_P(Answers, ResetButtonTest,
                         ::testing::Values(ResetCase{"cancel", false, false}, ResetCase{"ok", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The button and its question speak the program's language.
TEST_F(AboutBoxTest, ResetButtonAndQuestionSpeakTheProgramsLanguage) {
  // Each row gives a language number and the button text and question expected for it, in UTF-8
  // read with fromUtf8.
  struct Words {
    int language;
    const char* button;
    const char* question;
  };
  const Words table[] = {
      {0, "Reset unit", "Reset the unit now?"},
      {1, "Unit resetten", "De unit nu resetten?"},
      {2, "Unit zur\xC3\xBC" "cksetzen", "Die Unit jetzt zur\xC3\xBC" "cksetzen?"},
      {3, "R\xC3\xA9initialiser l'unit\xC3\xA9", "R\xC3\xA9initialiser l'unit\xC3\xA9 maintenant ?"},
  };
  for (const Words& words : table) {
    ProgramFile file;
    file.language = words.language;
    // Each row starts a fresh window in its language, and the window is dropped at the end of the
    // pass before the next Start.
    Start("/DEBUG", file);
    EXPECT_EQ(W().resetUnitButton->text(), QString::fromUtf8(words.button)) << words.language;
    prompts.questions.clear();
    prompts.confirmAnswers = {false};
    W().resetUnitButton->click();
    ASSERT_EQ(prompts.questions.size(), 1u);
    EXPECT_EQ(prompts.questions[0].text, QString::fromUtf8(words.question)) << words.language;
    window.reset();
  }
}

// Setting the level to 1 by hand and double-clicking once reaches 2. The button then appears at
// once, without reopening the window.
TEST_F(AboutBoxTest, TheResetButtonIsPartOfTheDebugViewOnly) {
  Start();
  EXPECT_FALSE(W().resetUnitButton->isVisibleTo(W().settingsTabs->widget(0)));
  Program().Store().DebugLevel = 1;
  AboutBox* about = OpenAbout();
  ASSERT_NE(about, nullptr);
  DoubleClick(about->Widgets().logoFrame);
  EXPECT_TRUE(W().resetUnitButton->isVisibleTo(W().settingsTabs->widget(0)));
}

// The click only raises the flag. The engine timer then serves it, and the flag is lowered once
// the engine reaches ResetSoh. The port must have written the given frame somewhere in its output.
TEST_F(AboutBoxTest, AnOkResetIsSentToTheUnitByTheEngine) {
  Start("/DEBUG");
  prompts.confirmAnswers = {true};
  W().resetUnitButton->click();
  // Bytes written before the ticks are dropped, so the search below sees only what the engine sent
  // while serving the reset.
  port.written.clear();
  // Stops at ResetSoh or after 40 ticks, so an engine that never gets there fails the next check
  // instead of hanging.
  for (int tick = 0; tick < 40 && Program().Engine().State() != engine_state::ResetSoh; ++tick) {
    window->OnEngineTimer();
  }
  EXPECT_EQ(Program().Engine().State(), engine_state::ResetSoh);
  EXPECT_FALSE(Program().Engine().IsRaised(EngineRequest::Reset));
  const std::vector<uint8_t> resetFrame = {0x01, 0x06, 0x01, 0x00, 0x02, 0x52, 0xA4};
  EXPECT_NE(std::search(port.written.begin(), port.written.end(), resetFrame.begin(), resetFrame.end()),
            port.written.end());
}

}  // namespace
}  // namespace tessaro::testing
