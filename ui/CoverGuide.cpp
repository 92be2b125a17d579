/*
 * Shows a three-page guide in which each page is a picture and a description line, stepped through
 * with Previous and Next. The current page is not stored: the three pictures share one grid cell,
 * ShowPage leaves exactly one of them visible, and Page reads it back from whichever picture is
 * not hidden. The two lookup tables are indexed by page minus one, so pages run 1..3. On closing,
 * a ticked check box sets the program setting Case to 1 and writes the program settings.
 */
#include "ui/CoverGuide.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include "program/TessaroProgram.h"
#include "ui/QtText.h"

namespace tessaro {
namespace {

constexpr int PageCount = 3;
// Per page: its picture and the text slot of its description.
const char* const PagePictures[PageCount] = {":/pictures/guide-1.png", ":/pictures/guide-2.png",
                                             ":/pictures/guide-3.png"};
constexpr TextSlot PageTexts[PageCount] = {slot::SlideTheLidUp, slot::TurnAScrewdriver, slot::ConnectTheDiagnosePort};

}  // namespace

CoverGuide::CoverGuide(TessaroProgram& program, UserPrompts& prompts, QWidget& owner)
    : SecondaryWindow(owner, prompts), program_(program), boxes_(owner, {}) {
  setObjectName(QStringLiteral("coverGuide"));
  BuildControls();
  ApplyTexts();
  ShowPage(1);
  CentreOnScreen();
}

void CoverGuide::BuildControls() {
  auto* layout = new QVBoxLayout(this);

  // The three pictures share one place; the page decides which one shows.
  auto* stack = new QGridLayout;
  for (int index = 0; index < PageCount; ++index) {
    auto* image = new QLabel(this);
    image->setObjectName(QStringLiteral("picture%1").arg(index + 1));
    image->setPixmap(QPixmap(QString::fromLatin1(PagePictures[index])));
    image->setScaledContents(true);
    image->setFixedSize(385, 280);
    image->setFrameShape(QFrame::Box);
    stack->addWidget(image, 0, 0);
    w_.pictures[static_cast<std::size_t>(index)] = image;
  }
  layout->addLayout(stack);

  w_.descriptionLabel = new QLabel(this);
  w_.descriptionLabel->setObjectName(QStringLiteral("descriptionLabel"));
  w_.descriptionLabel->setTextFormat(Qt::PlainText);
  w_.descriptionLabel->setWordWrap(true);
  w_.descriptionLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // Fixed at two text lines plus a small margin, so page changes never resize the window; a third
  // line of description is cut off.
  w_.descriptionLabel->setFixedHeight(w_.descriptionLabel->fontMetrics().lineSpacing() * 2 + 4);
  layout->addWidget(w_.descriptionLabel);

  const auto button = [this](const char* name) {
    auto* created = new QPushButton(this);
    created->setObjectName(QString::fromLatin1(name));
    // No auto-default, so a button taking focus does not become the Enter target; ShowPage chooses
    // it instead.
    created->setAutoDefault(false);
    created->setMinimumWidth(100);
    return created;
  };
  w_.previousButton = button("previousButton");
  w_.nextButton = button("nextButton");
  w_.closeButton = button("closeButton");
  w_.dontShowAgainBox = new QCheckBox(this);
  w_.dontShowAgainBox->setObjectName(QStringLiteral("dontShowAgainBox"));

  auto* controls = new QGridLayout;
  controls->addWidget(w_.previousButton, 0, 1);
  controls->addWidget(w_.nextButton, 0, 2);
  // Row 1 puts Close under Next; column 0 stretches, pushing the buttons right.
  controls->addWidget(w_.dontShowAgainBox, 1, 0, Qt::AlignLeft | Qt::AlignBottom);
  controls->addWidget(w_.closeButton, 1, 2);
  controls->setColumnStretch(0, 1);
  layout->addLayout(controls);

  connect(w_.nextButton, &QPushButton::clicked, this, [this] { OnNextClicked(); });
  connect(w_.previousButton, &QPushButton::clicked, this, [this] { OnPreviousClicked(); });
  connect(w_.closeButton, &QPushButton::clicked, this, [this] { close(); });
  SetEscapeButton(w_.closeButton);
  SetDefaultButton(w_.nextButton);
  resize(405, 418);
}

// Only texts change here; the page keeps its own text.
void CoverGuide::ApplyTexts() {
  const LanguageTexts& texts = program_.Texts();
  w_.nextButton->setText(CaptionText(texts.Text(slot::Next)));
  w_.previousButton->setText(CaptionText(texts.Text(slot::Previous)));
  w_.closeButton->setText(CaptionText(texts.Text(slot::Close)));
  w_.dontShowAgainBox->setText(CaptionText(texts.Text(slot::DontShowAgain)));
  setWindowTitle(ToQString(texts.Text(slot::OpeningTheCover)));
}

int CoverGuide::Page() const {
  for (int index = 0; index < PageCount; ++index) {
    // isHidden reflects explicit hiding, so this works before the guide is first shown, when
    // isVisible would be false for every picture.
    if (!w_.pictures[static_cast<std::size_t>(index)]->isHidden()) return index + 1;
  }
  // Reached only if all three pictures are hidden.
  return 1;
}

void CoverGuide::ShowPage(int page) {
  for (int index = 0; index < PageCount; ++index) {
    w_.pictures[static_cast<std::size_t>(index)]->setVisible(index + 1 == page);
  }
  // page must be 1..3 for the table lookup; every caller keeps to that.
  w_.descriptionLabel->setText(ToQString(program_.Texts().Text(PageTexts[page - 1]) + "."));
  // Enter pages on, and closes the guide once there is nothing more to read.
  SetDefaultButton(page < PageCount ? w_.nextButton : w_.closeButton);
}

void CoverGuide::OnNextClicked() {
  // Guarded so that Next on page 3 does nothing.
  if (Page() < PageCount) ShowPage(Page() + 1);
}

void CoverGuide::OnPreviousClicked() {
  if (Page() > 1) ShowPage(Page() - 1);
}

void CoverGuide::closeEvent(QCloseEvent* event) {
  if (w_.dontShowAgainBox->isChecked()) {
    program_.Settings().Case = 1;
    // A failed write shows its message, but the guide still closes because the event is accepted
    // regardless.
    if (const auto failed = program_.Files().WriteProgramSettings(program_.Settings())) {
      boxes_.ShowCriticalError(failed->message, program_.Texts().Text(slot::ProgramTitle));
    }
  }
  event->accept();
}

}  // namespace tessaro
