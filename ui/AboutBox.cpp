/*
 * Builds the about window from a logo frame with two blue notice lines, a selectable
 * program-folder line, and a version line beside a close button. The constructor builds the
 * widgets first, then StartUp fills the language-dependent texts from the program, then the window
 * is centred. Double-clicks anywhere on the logo frame are caught by the event filter installed on
 * it. Each one steps the debug level kept in the program's store, which decides whether the main
 * window shows its debug frames.
 */
#include "ui/AboutBox.h"

#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include "program/TessaroProgram.h"
#include "messages/TextFormat.h"
#include "ui/InsetFrame.h"
#include "ui/PortTexts.h"
#include "ui/ProgramIcon.h"
#include "ui/QtText.h"

namespace tessaro {
namespace {

// The same in every language.
constexpr const char* NoticeLine = "Tessaro-IP \u00A9 2026 Tornak\nAuthor: Tornak engineering";
constexpr const char* WebSiteLine = "Please visit our web site:\nwww.tornak.example";

// Plain-text format keeps the fixed strings from being read as markup; the palette turns only this
// label's text blue.
QLabel* BlueLabel(const char* name, const char* text, QWidget* parent) {
  auto* label = new QLabel(QString::fromUtf8(text), parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(true);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, QColor(0x00, 0x00, 0xFF));
  label->setPalette(palette);
  return label;
}

}  // namespace

AboutBox::AboutBox(TessaroProgram& program, MainWindowView& mainWindow, UserPrompts& prompts, QWidget& owner)
    : SecondaryWindow(owner, prompts), program_(program), mainWindow_(mainWindow) {
  setObjectName(QStringLiteral("aboutBox"));
  setWindowIcon(ProgramIcon());
  BuildControls();
  StartUp();
  CentreOnScreen();
}

void AboutBox::BuildControls() {
  auto* layout = new QVBoxLayout(this);

  w_.logoFrame = new InsetFrame(this);
  w_.logoFrame->setObjectName(QStringLiteral("logoFrame"));
  w_.logoFrame->setFrameShape(QFrame::StyledPanel);
  // The labels inside pass their clicks on, so the whole area is the target.
  w_.logoFrame->installEventFilter(this);
  auto* logoRow = new QHBoxLayout(w_.logoFrame);

  w_.logo = new QLabel(w_.logoFrame);
  w_.logo->setObjectName(QStringLiteral("logo"));
  w_.logo->setPixmap(QPixmap(QStringLiteral(":/pictures/logo.png")));
  // The picture is stretched to the fixed 176 by 93 area whatever the file's own size.
  w_.logo->setScaledContents(true);
  w_.logo->setFixedSize(176, 93);
  logoRow->addWidget(w_.logo, 0, Qt::AlignVCenter);

  auto* lines = new QVBoxLayout;
  w_.noticeLabel = BlueLabel("noticeLabel", NoticeLine, w_.logoFrame);
  w_.webSiteLabel = BlueLabel("webSiteLabel", WebSiteLine, w_.logoFrame);
  lines->addWidget(w_.noticeLabel);
  lines->addSpacing(8);
  lines->addWidget(w_.webSiteLabel);
  lines->addStretch(1);
  logoRow->addSpacing(8);
  logoRow->addLayout(lines, 1);
  // Stretch 1 gives the logo frame any extra height when the window grows.
  layout->addWidget(w_.logoFrame, 1);

  // Installed, the program keeps its files in the user's data folder; the
  // engineer must be able to find them.
  w_.programFolderLabel = new QLabel(this);
  w_.programFolderLabel->setObjectName(QStringLiteral("programFolderLabel"));
  w_.programFolderLabel->setTextFormat(Qt::PlainText);
  w_.programFolderLabel->setWordWrap(true);
  // Selectable by mouse so the folder path can be copied.
  w_.programFolderLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
  layout->addWidget(w_.programFolderLabel);

  w_.versionLabel = new QLabel(this);
  w_.versionLabel->setObjectName(QStringLiteral("versionLabel"));
  w_.versionLabel->setTextFormat(Qt::PlainText);
  QPalette palette = w_.versionLabel->palette();
  palette.setColor(QPalette::WindowText, Qt::black);
  w_.versionLabel->setPalette(palette);
  w_.closeButton = new QPushButton(this);
  w_.closeButton->setObjectName(QStringLiteral("closeButton"));
  w_.closeButton->setMinimumWidth(100);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(w_.versionLabel);
  bottom->addStretch(1);
  bottom->addWidget(w_.closeButton);
  layout->addLayout(bottom);

  connect(w_.closeButton, &QPushButton::clicked, this, [this] { close(); });
  SetDefaultButton(w_.closeButton);
  SetEscapeButton(w_.closeButton);
  resize(398, 191);
}

void AboutBox::StartUp() {
  const LanguageTexts& texts = program_.Texts();
  w_.closeButton->setText(CaptionText(texts.Text(slot::Close)));
  setWindowTitle(ToQString(texts.Text(slot::About)));
  // For major 1 and minor 4 the line reads the SwVersion text, a space and "1.4".
  w_.versionLabel->setText(ToQString(texts.Text(slot::SwVersion) + " " + IntText(TESSARO_VERSION_MAJOR) + "." +
                               IntText(TESSARO_VERSION_MINOR)));
  // Shows the folder holding the program settings file, the parent of its path, after the
  // localised caption and ": ".
  w_.programFolderLabel->setText(PortTextIn(PortText::ProgramFolder, program_.Settings().Language) + QStringLiteral(": ") +
                                 QStringFromPath(program_.Files().ProgramSettingsPath().parent_path()));
}

void AboutBox::OnLogoDoubleClicked() {
  int16_t& level = program_.Store().DebugLevel;
  // Example: 2 becomes 3, which is above 2 and wraps to 0; frames show only while the level is 2,
  // so levels 0 and 1 both hide them.
  level = static_cast<int16_t>(level + 1);
  if (level > 2) level = 0;
  // SetDebugFramesVisible also enables the save-defaults button, so that button works only at
  // level 2.
  mainWindow_.SetDebugFramesVisible(level == 2);
}

bool AboutBox::eventFilter(QObject* watched, QEvent* event) {
  // Only the logo frame is watched; returning true consumes the double-click, and every other
  // event goes on to the base filter.
  if (watched == w_.logoFrame && event->type() == QEvent::MouseButtonDblClick) {
    OnLogoDoubleClicked();
    return true;
  }
  return SecondaryWindow::eventFilter(watched, event);
}

}  // namespace tessaro
