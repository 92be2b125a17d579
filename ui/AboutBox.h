#pragma once

#include "ui/SecondaryWindow.h"

class QFrame;
class QLabel;
class QPushButton;

namespace tessaro {

class MainWindowView;
class TessaroProgram;
class UserPrompts;

// The about box: logo, maker, web site and version. A double-click on the
// logo area is the hidden service switch that cycles the debug level.
class AboutBox final : public SecondaryWindow {
  Q_OBJECT

 public:
  struct Controls {
    QFrame* logoFrame = nullptr;
    QLabel* logo = nullptr;
    QLabel* noticeLabel = nullptr;
    QLabel* webSiteLabel = nullptr;
    QLabel* versionLabel = nullptr;
    QLabel* programFolderLabel = nullptr;  // where settings, bindings and log are kept
    QPushButton* closeButton = nullptr;
  };

  // Builds the controls and runs the load event.
  AboutBox(TessaroProgram& program, MainWindowView& mainWindow, UserPrompts& prompts, QWidget& owner);

  // The debug switch: 0, 1, 2, 0, ...; the main window's debug view follows.
  void OnLogoDoubleClicked();

  const Controls& Widgets() const { return w_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildControls();
  void StartUp();

  TessaroProgram& program_;
  MainWindowView& mainWindow_;
  Controls w_;
};

}  // namespace tessaro
