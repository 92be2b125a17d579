#pragma once

#include <array>

#include "ui/QtDialogs.h"
#include "ui/SecondaryWindow.h"

class QCheckBox;
class QLabel;
class QPushButton;

namespace tessaro {

class TessaroProgram;
class UserPrompts;

// The cover-opening guide: three pages, each a picture and a line of text,
// showing how to reach the unit's diagnostic port. Its check box switches
// it off for later starts.
class CoverGuide final : public SecondaryWindow {
  Q_OBJECT

 public:
  struct Controls {
    std::array<QLabel*, 3> pictures{};  // one per page
    QLabel* descriptionLabel = nullptr;
    QPushButton* previousButton = nullptr;
    QPushButton* nextButton = nullptr;
    QCheckBox* dontShowAgainBox = nullptr;
    QPushButton* closeButton = nullptr;
  };

  // Builds the controls and runs the load event.
  CoverGuide(TessaroProgram& program, UserPrompts& prompts, QWidget& owner);

  void ApplyTexts();
  // 1, 2 or 3: the page whose picture is visible.
  int Page() const;

  const Controls& Widgets() const { return w_; }

 protected:
  // Closing by the title bar counts as the Close button.
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildControls();
  void ShowPage(int page);
  void OnNextClicked();
  void OnPreviousClicked();

  TessaroProgram& program_;
  // Boxes belong to the main window: one may outlast the guide.
  QtDialogs boxes_;
  Controls w_;
};

}  // namespace tessaro
