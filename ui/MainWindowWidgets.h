#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <vector>

class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMainWindow;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QScrollArea;
class QScrollBar;
class QTabWidget;
class QWidget;

namespace tessaro {

class ItemControls;
class InputBox;
class LedShape;
class ListCombo;

inline constexpr int MessageBoxCount = 25;

// The widgets of the main window, named by their role.
// Qt owns them (through the window); these are plain pointers for access.
struct MainWindowWidgets {
  QAction* setupAction = nullptr;
  QAction* quitAction = nullptr;
  QAction* aboutAction = nullptr;

  QGroupBox* portFrame = nullptr;
  LedShape* txLed = nullptr;
  LedShape* rxLed = nullptr;
  QLabel* txLabel = nullptr;
  QLabel* rxLabel = nullptr;
  QLabel* portStateLabel = nullptr;  // says when the port is lost and back

  QTabWidget* mainTabs = nullptr;
  QTabWidget* settingsTabs = nullptr;

  // Status tab.
  std::array<QLineEdit*, MessageBoxCount> messageLines{};
  QScrollBar* messageScrollBar = nullptr;  // back through the lines of this run

  // File tab.
  QGroupBox* defaultsFrame = nullptr;
  QPushButton* saveDefaultsButton = nullptr;
  QPushButton* readDefaultsButton = nullptr;
  QGroupBox* settingsFileFrame = nullptr;
  QPushButton* saveToFileButton = nullptr;
  QPushButton* readFromFileButton = nullptr;

  // Unit tab.
  QPlainTextEdit* progressBox = nullptr;
  QProgressBar* progressBar = nullptr;
  QPushButton* clearProgressButton = nullptr;
  QPushButton* readAllButton = nullptr;
  QPushButton* cancelButton = nullptr;
  QPushButton* writeAllButton = nullptr;

  // Service tab.
  QGroupBox* testCallFrame = nullptr;
  QLabel* pagerAddressLabel = nullptr;
  QLabel* bleepCodeLabel = nullptr;
  QLabel* pagerMessageLabel = nullptr;
  InputBox* pagerAddressBox = nullptr;
  ListCombo* bleepCodeCombo = nullptr;
  InputBox* pagerMessageBox = nullptr;
  QPushButton* testCallButton = nullptr;

  // Settings tabs.
  QGroupBox* generalDebugFrame = nullptr;
  QPushButton* resetUnitButton = nullptr;  // in generalDebugFrame
  QGroupBox* addressDebugFrame = nullptr;
  QGroupBox* diagnosticsDebugFrame = nullptr;
  QGroupBox* pagingDebugFrame = nullptr;
  QGroupBox* diagnosticsFrame = nullptr;
  QPushButton* readDiagnosticsButton = nullptr;
  // Where a debug frame lists the items of rows with several boxes, each
  // group of lines is headed by its row's legend, keyed by the legend's item.
  std::map<int16_t, QLabel*> debugHeadings;

  // The widgets of the settings rows, by item, as the item table gives them.
  // Every item that carries a legend finds its row's label.
  std::map<int16_t, QLabel*> legends;
  std::map<int16_t, ListCombo*> settingCombos;
  std::map<int16_t, InputBox*> valueBoxes;
  std::map<int16_t, QPushButton*> readButtons;
  std::map<int16_t, QPushButton*> writeButtons;

  // The scroll area around each page of mainTabs.
  std::vector<QScrollArea*> pageScrolls;
};

// Creates every control of the main window in its design state, lays them
// out, and gives the settings rows' controls to the seam.
MainWindowWidgets BuildMainWindowWidgets(QMainWindow& window, ItemControls& controls);

}  // namespace tessaro
