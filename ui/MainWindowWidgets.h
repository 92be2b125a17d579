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

class ControlArrays;
class InputBox;
class LedShape;
class ListCombo;

inline constexpr int MessageBoxCount = 25;

// The widgets of the main window, named as the window's design names them.
// Qt owns them (through the window); these are plain pointers for access.
struct MainWindowWidgets {
  QAction* Setup = nullptr;
  QAction* Quit = nullptr;
  QAction* About = nullptr;

  QGroupBox* portFrame = nullptr;
  LedShape* txLed = nullptr;
  LedShape* rxLed = nullptr;
  std::map<int, QLabel*> Label4;  // 1 "TxD", 2 "RxD"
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
  ListCombo* BleepCodeCombo = nullptr;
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

  // Members of the control arrays that are real widgets, by array index.
  std::map<int, QLabel*> NumberLegend;
  std::map<int, QLabel*> TextLegend;
  std::map<int, ListCombo*> SettingCombo;
  std::map<int, InputBox*> NumberBox;
  std::map<int, InputBox*> TextBox;
  std::map<int, QPushButton*> ReadButton;
  std::map<int, QPushButton*> WriteButton;
  std::map<int, QPushButton*> ReadTextButton;

  // The scroll area around each page of mainTabs.
  std::vector<QScrollArea*> pageScrolls;
};

// Creates every control of the main window in its design state, lays them
// out, and fills the control arrays (spare members included).
MainWindowWidgets BuildMainWindowWidgets(QMainWindow& window, ControlArrays& arrays);

}  // namespace tessaro
