// The cover-opening guide: its pages, and its check box at the next start.
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <stdexcept>

#include "tests/ui/SecondaryWindowFixture.h"

namespace tessaro::testing {
namespace {

class CoverGuideTest : public SecondaryWindowTest {
 protected:
  // A first run: no guide switched off yet.
  CoverGuide& StartWithGuide() {
    ProgramFile file;
    file.caseShown = 0;
    Start("", file);
    Settle();
    CoverGuide* guide = OpenWindow<CoverGuide>();
    // ASSERT_* macros can only be used in functions returning void, so a missing guide is reported
    // by throwing; gtest records the uncaught exception as a failure of the test.
    if (guide == nullptr) throw std::logic_error("no guide at start-up");
    return *guide;
  }

  // Pages count from 1 and the pictures from 0, so page p must show only pictures[p - 1]. For page
  // 2, pictures 0 and 2 are hidden and picture 1 is shown.
  static void ExpectPage(const CoverGuide& guide, int page, const QString& text) {
    EXPECT_EQ(guide.Page(), page);
    for (int index = 0; index < 3; ++index) {
      EXPECT_EQ(guide.Widgets().pictures[static_cast<std::size_t>(index)]->isHidden(), index + 1 != page)
          << "picture " << index + 1 << " on page " << page;
    }
    EXPECT_EQ(guide.Widgets().descriptionLabel->text(), text);
  }
};

struct StepsCase {
  const char* name;
  std::string steps;  // N next, P previous
  int page;
  // PrintTo makes gtest print the row's name in failure output instead of the raw bytes of the
  // struct.
  friend void PrintTo(const StepsCase& row, std::ostream* out) { *out << row.name; }
};

class CoverGuidePagesTest : public CoverGuideTest, public ::testing::WithParamInterface<StepsCase> {};

TEST_P(CoverGuidePagesTest, NextAndPreviousStayWithinTheThreePages) {
  CoverGuide& guide = StartWithGuide();
  ExpectPage(guide, 1, QText(slot::SlideTheLidUp) + QStringLiteral("."));
  // Each step is a real click, so the guide's own button handlers move the page. For "NNNP" the
  // page goes 1, 2, 3, stays at 3 on the third Next, then returns to 2.
  for (char step : GetParam().steps) (step == 'N' ? guide.Widgets().nextButton : guide.Widgets().previousButton)->click();
  // The array is indexed by page - 1, so its order must match the page order.
  const TextSlot pageSlots[] = {slot::SlideTheLidUp, slot::TurnAScrewdriver, slot::ConnectTheDiagnosePort};
  ExpectPage(guide, GetParam().page, QText(pageSlots[GetParam().page - 1]) + QStringLiteral("."));
  // Both buttons stay enabled even on the first and last page; clicks there leave the page as it
  // is instead of being blocked.
  EXPECT_TRUE(guide.Widgets().nextButton->isEnabled());
  EXPECT_TRUE(guide.Widgets().previousButton->isEnabled());
}

// The generator uses each row's name as the test name suffix, so names must be unique and contain
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Steps, CoverGuidePagesTest,
                         ::testing::Values(StepsCase{"opening", "", 1}, StepsCase{"previousOnTheFirst", "P", 1},
                                           StepsCase{"next", "N", 2}, StepsCase{"nextTwice", "NN", 3},
                                           StepsCase{"nextBeyondTheLast", "NNN", 3},
                                           StepsCase{"backFromTheLast", "NNNP", 2},
                                           StepsCase{"backThreeTimes", "NNNPPP", 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CoverGuideTest, EveryPageHasItsPictureAndTheTextsTheirSlots) {
  CoverGuide& guide = StartWithGuide();
  for (QLabel* image : guide.Widgets().pictures) {
    ASSERT_FALSE(image->pixmap().isNull()) << image->objectName().toStdString();
    // The pixmap must be at least as wide as its label, so the picture is never stretched up to
    // fit.
    EXPECT_GE(image->pixmap().width(), image->width()) << "drawn for the size it is shown at";
  }
  // Only neighbouring pictures are compared, 0 with 1 and 1 with 2.
  EXPECT_NE(guide.Widgets().pictures[0]->pixmap().toImage(), guide.Widgets().pictures[1]->pixmap().toImage());
  EXPECT_NE(guide.Widgets().pictures[1]->pixmap().toImage(), guide.Widgets().pictures[2]->pixmap().toImage());
  EXPECT_EQ(guide.windowTitle(), QText(slot::OpeningTheCover));
  EXPECT_EQ(guide.Widgets().nextButton->text(), QText(slot::Next));
  EXPECT_EQ(guide.Widgets().previousButton->text(), QText(slot::Previous));
  EXPECT_EQ(guide.Widgets().closeButton->text(), QText(slot::Close));
  EXPECT_EQ(guide.Widgets().dontShowAgainBox->text(), QText(slot::DontShowAgain));
  EXPECT_FALSE(guide.Widgets().dontShowAgainBox->isChecked());
}

TEST_F(CoverGuideTest, NotShownOnceSwitchedOff) {
  // The fixture's default program file has Case 1, so no guide opens at start-up.
  Start();  // the fixture's Case 1
  Settle();
  EXPECT_EQ(WindowCount<CoverGuide>(), 0);
}

TEST_F(CoverGuideTest, ShownInTheProgramsLanguage) {
  ProgramFile file;
  file.caseShown = 0;
  // Language 3 must give the guide French texts at start, with no settings dialog involved.
  file.language = 3;
  Start("", file);
  Settle();
  CoverGuide* guide = OpenWindow<CoverGuide>();
  ASSERT_NE(guide, nullptr);
  EXPECT_EQ(guide->Widgets().nextButton->text(), QStringLiteral("Suivante"));
  EXPECT_EQ(guide->Widgets().descriptionLabel->text(), QString::fromUtf8("Faites glisser le couvercle l\u00e9g\u00e8rement."));
}

struct CloseCase {
  const char* name;
  bool ticked;
  bool byTitleBar;
  // This field holds the expected outcome: in every row it equals ticked, whichever close route is
  // taken.
  bool fileWritten;
  friend void PrintTo(const CloseCase& row, std::ostream* out) { *out << row.name; }
};

class CoverGuideCloseTest : public CoverGuideTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(CoverGuideCloseTest, OnlyATickedBoxSwitchesTheGuideOffForTheNextStart) {
  const CloseCase& row = GetParam();
  CoverGuide& guide = StartWithGuide();
  // The bytes taken here let an unticked close be checked as leaving the file exactly as it was.
  const std::string fileBefore = ProgramFileBytes();
  // The guide is moved off page 1 first, so the check after Restart shows the page is not carried
  // over to a new run.
  guide.Widgets().nextButton->click();
  guide.Widgets().dontShowAgainBox->setChecked(row.ticked);
  if (row.byTitleBar) {
    guide.close();
  } else {
    guide.Widgets().closeButton->click();
  }
  Settle();
  EXPECT_EQ(WindowCount<CoverGuide>(), 0);
  if (row.fileWritten) {
    EXPECT_EQ(Program().Settings().Case, 1);
    // A ticked close rewrites the six-line file: Case becomes 1 on the last line, and the Logfile
    // line is kept as it was.
    ASSERT_EQ(ProgramFileLines().size(), 6u);
    EXPECT_EQ(ProgramFileLines()[5], "5       Case ->1");
    EXPECT_EQ(ProgramFileLines()[1], "1      Logfile ->2");
  } else {
    EXPECT_EQ(Program().Settings().Case, 0);
    EXPECT_EQ(ProgramFileBytes(), fileBefore);
  }

  Restart();
  // The restart proves the choice persists through the file: the guide comes back only if nothing
  // was written.
  EXPECT_EQ(WindowCount<CoverGuide>(), row.fileWritten ? 0 : 1);
  if (!row.fileWritten) {
    // A new run starts on page 1 with the box cleared.
    CoverGuide* again = OpenWindow<CoverGuide>();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->Page(), 1);
    EXPECT_FALSE(again->Widgets().dontShowAgainBox->isChecked());
  }
}

// The four rows cover both close routes, the Close button and the title bar, each with the box
// ticked and unticked.
INSTANTIATE_TEST_SUITE_P(Closing, CoverGuideCloseTest,
                         ::testing::Values(CloseCase{"notTicked", false, false, false},
                                           CloseCase{"ticked", true, false, true},
                                           CloseCase{"tickedByTitleBar", true, true, true},
                                           CloseCase{"notTickedByTitleBar", false, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tessaro::testing
