#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <vector>

#include "core/PagerNumber.h"
#include "core/ItemTable.h"
#include "presentation/ItemControls.h"
#include "lang/TextTableData.h"
#include "presentation/SettingsLayout.h"
#include "ui/InputBox.h"
#include "ui/LedShape.h"
#include "ui/ListCombo.h"
#include "ui/MainWindowWidgets.h"
#include "ui/QtControls.h"
#include "ui/QtText.h"

namespace tessaro {
namespace {

constexpr const char* DesignReadCaption = "Lezen";
constexpr const char* DesignWriteCaption = "Schrijven";

QString IndexedName(const char* role, int index) {
  return QString::fromLatin1(role) + QLatin1Char('_') + QString::number(index);
}

QString ItemName(const char* role, int16_t item) { return IndexedName(role, item); }

// Borderless boxes that read as part of the page they sit on.
void SetBackgroundToPage(QWidget& widget) {
  QPalette palette = widget.palette();
  palette.setColor(QPalette::Base, Qt::transparent);
  widget.setPalette(palette);
}

// Shows a widget exactly while another is shown (to its parent: a hidden
// frame around both does not count).
class VisibilityFollower final : public QObject {
 public:
  VisibilityFollower(QWidget& leader, QWidget& follower) : QObject(&follower), follower_(follower) {
    follower_.setVisible(!leader.isHidden());
    leader.installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* /*watched*/, QEvent* event) override {
    if (event->type() == QEvent::ShowToParent) follower_.setVisible(true);
    if (event->type() == QEvent::HideToParent) follower_.setVisible(false);
    return false;
  }

 private:
  QWidget& follower_;
};

class Builder {
 public:
  Builder(QMainWindow& window, ItemControls& controls) : window_(window), controls_(controls) {}

  MainWindowWidgets Build() {
    BuildMenu();
    auto* central = new QWidget(&window_);
    auto* layout = new QVBoxLayout(central);
    layout->addLayout(BuildTopStrip(central));
    w_.mainTabs = new QTabWidget(central);
    w_.mainTabs->setObjectName(QStringLiteral("mainTabs"));
    layout->addWidget(w_.mainTabs, 1);
    window_.setCentralWidget(central);

    // Pages scroll where a small screen cannot hold them.
    for (QWidget* page : {BuildStatusTab(), BuildSettingsTab(), BuildFileTab(), BuildUnitTab(), BuildServiceTab()}) {
      w_.mainTabs->addTab(Scrolling(page), QString());
    }
    // The service tab comes into view with the working layout at start-up.
    w_.mainTabs->setTabVisible(4, false);

    return w_;
  }

 private:
  // ---- the small parts every tab is made of

  // The row's label; every item of the row that carries the legend finds it.
  QLabel* RowLabel(const SettingsRow& row, QWidget* parent) {
    const int16_t first = row.LegendItems().front();
    auto* label = new QLabel(parent);
    label->setObjectName(ItemName("legend", first));
    for (int16_t item : row.LegendItems()) {
      w_.legends[item] = label;
      controls_.AddLegend(item, std::make_unique<LegendControl>(*label, true));
    }
    return label;
  }

  ListCombo* SettingCombo(int16_t item, QWidget* parent) {
    auto* combo = new ListCombo(parent);
    combo->setObjectName(ItemName("settingCombo", item));
    w_.settingCombos[item] = combo;
    controls_.AddCombo(item, std::make_unique<ComboBoxControl>(*combo, true));
    return combo;
  }

  InputBox* ValueBox(int16_t item, QWidget* parent) {
    auto* box = new InputBox(parent);
    box->setObjectName(ItemName("valueBox", item));
    w_.valueBoxes[item] = box;
    controls_.AddBox(item, std::make_unique<LineEditControl>(*box, true));
    return box;
  }

  InputBox* NumberBox(int16_t item, QWidget* parent) {
    InputBox* box = ValueBox(item, parent);
    box->SetInputLimit(FindItem(item)->typingLimit);
    box->SetEntry(SelectsAllOnEntry(item) ? InputBox::Entry::SelectAll : InputBox::Entry::KeepCaret);
    box->setFixedWidth(box->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 16);
    box->setAlignment(Qt::AlignRight);
    return box;
  }

  InputBox* TextBox(int16_t item, QWidget* parent) {
    InputBox* box = ValueBox(item, parent);
    box->setReadOnly(true);
    box->SetInputLimit(FindItem(item)->typingLimit);
    box->setMinimumWidth(box->fontMetrics().horizontalAdvance(QLatin1Char('0')) * 22);
    return box;
  }

  QPushButton* Button(const char* name, QWidget* parent) {
    auto* button = new QPushButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    return button;
  }

  // The item's Read button, and its Write button where it has one.
  std::pair<QPushButton*, QPushButton*> ItemButtonPair(int16_t item, QWidget* parent) {
    const auto make = [&](const char* caption, const char* name, std::map<int16_t, QPushButton*>& widgets) {
      auto* button = new QPushButton(QString::fromLatin1(caption), parent);
      button->setObjectName(ItemName(name, item));
      button->setFixedHeight(RowHeight());
      widgets[item] = button;
      return button;
    };
    QPushButton* read = make(DesignReadCaption, "readButton", w_.readButtons);
    controls_.AddReadButton(item, std::make_unique<PushButtonControl>(*read, true));
    if (!HasWriteButton(item)) return {read, nullptr};
    QPushButton* write = make(DesignWriteCaption, "writeButton", w_.writeButtons);
    controls_.AddWriteButton(item, std::make_unique<PushButtonControl>(*write, true));
    return {read, write};
  }

  // The read and write buttons of an item that has them on its own row.
  void ItemButtons(int16_t item, QHBoxLayout* row, QWidget* parent) {
    const auto [read, write] = ItemButtonPair(item, parent);
    row->addWidget(read);
    if (write != nullptr) row->addWidget(write);
  }

  // A debug frame line: the item number, then its buttons. An item without
  // buttons leaves its line empty rather than show a number alone.
  void DebugLine(int16_t item, QGridLayout& grid, int line, int column, QWidget* frame) {
    if (!HasReadButton(item)) return;
    auto* number = new QLabel(QString::number(item), frame);
    number->setObjectName(ItemName("debugItemNumber", item));
    number->setEnabled(false);
    grid.addWidget(number, line, column, Qt::AlignRight | Qt::AlignVCenter);
    const auto [read, write] = ItemButtonPair(item, frame);
    grid.addWidget(read, line, column + 1);
    if (write != nullptr) grid.addWidget(write, line, column + 2);
  }

  // The heading of a group of debug lines: the legend of the row they serve.
  void DebugHeading(int16_t legendItem, QGridLayout& grid, int line, int column, QWidget* frame) {
    auto* heading = new QLabel(frame);
    heading->setObjectName(ItemName("debugHeading", legendItem));
    heading->setTextFormat(Qt::PlainText);
    w_.debugHeadings[legendItem] = heading;
    grid.addWidget(heading, line, column, 1, 3, Qt::AlignLeft | Qt::AlignBottom);
  }

  // A debug frame keeps its room while hidden, so the debug view neither
  // widens the window nor moves a row. A thin border of its own: the style's
  // group box border would set the lines off from the rows they serve.
  QGroupBox* DebugFrame(const char* name, QWidget* parent) {
    auto* frame = new QGroupBox(parent);
    frame->setObjectName(QString::fromLatin1(name));
    frame->setStyleSheet(QStringLiteral("QGroupBox#%1 { border: 1px solid palette(mid); border-radius: 3px; "
                                        "margin: 0px; padding: 0px; }")
                             .arg(frame->objectName()));
    QSizePolicy policy = frame->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    frame->setSizePolicy(policy);
    return frame;
  }

  QScrollArea* Scrolling(QWidget* page) {
    auto* area = new QScrollArea;
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    area->setWidget(page);
    // The tab's own page colour shows through: a page painting its
    // background would cover the tab frame's bottom edge at 150 %.
    area->viewport()->setAutoFillBackground(false);
    page->setAutoFillBackground(false);
    w_.pageScrolls.push_back(area);
    return area;
  }

  // ---- window parts

  void BuildMenu() {
    QMenuBar* bar = window_.menuBar();
    w_.setupAction = bar->addAction(QString());
    w_.setupAction->setObjectName(QStringLiteral("setupAction"));
    w_.quitAction = bar->addAction(QString());
    w_.quitAction->setObjectName(QStringLiteral("quitAction"));
    w_.aboutAction = bar->addAction(QString());
    w_.aboutAction->setObjectName(QStringLiteral("aboutAction"));
  }

  QLayout* BuildTopStrip(QWidget* parent) {
    auto* strip = new QHBoxLayout;
    w_.portFrame = new QGroupBox(parent);
    w_.portFrame->setObjectName(QStringLiteral("portFrame"));
    auto* leds = new QHBoxLayout(w_.portFrame);
    w_.txLed = new LedShape(QColor(0xC0, 0x00, 0x00), w_.portFrame);
    w_.txLed->setObjectName(QStringLiteral("txLed"));
    w_.rxLed = new LedShape(QColor(0x00, 0xC0, 0x00), w_.portFrame);
    w_.rxLed->setObjectName(QStringLiteral("rxLed"));
    w_.txLabel = new QLabel(QStringLiteral("TxD"), w_.portFrame);
    w_.txLabel->setObjectName(QStringLiteral("txLabel"));
    w_.rxLabel = new QLabel(QStringLiteral("RxD"), w_.portFrame);
    w_.rxLabel->setObjectName(QStringLiteral("rxLabel"));
    leds->addWidget(w_.txLed);
    leds->addWidget(w_.txLabel);
    leds->addSpacing(16);
    leds->addWidget(w_.rxLed);
    leds->addWidget(w_.rxLabel);
    leds->addSpacing(16);
    w_.portStateLabel = new QLabel(w_.portFrame);
    w_.portStateLabel->setObjectName(QStringLiteral("portStateLabel"));
    w_.portStateLabel->setTextFormat(Qt::PlainText);
    leds->addWidget(w_.portStateLabel);
    leds->addStretch(1);
    w_.portFrame->setMinimumWidth(220);
    strip->addWidget(w_.portFrame);
    strip->addStretch(1);
    return strip;
  }

  QWidget* BuildStatusTab() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    // The scroll bar stands beside the lines, as tall as they are.
    auto* beside = new QHBoxLayout;
    layout->addLayout(beside);
    layout->addStretch(1);
    auto* lines = new QVBoxLayout;
    lines->setSpacing(0);
    beside->addLayout(lines, 1);
    w_.messageScrollBar = new QScrollBar(Qt::Vertical, page);
    w_.messageScrollBar->setObjectName(QStringLiteral("messageScrollBar"));
    beside->addWidget(w_.messageScrollBar);
    for (int index = 0; index < MessageBoxCount; ++index) {
      auto* line = new QLineEdit(page);
      line->setObjectName(IndexedName("messageLines", index));
      line->setFrame(false);
      // Message lines are the program's to write; typing would be overwritten anyway.
      line->setReadOnly(true);
      SetBackgroundToPage(*line);
      w_.messageLines[static_cast<std::size_t>(index)] = line;
      lines->addWidget(line);
    }
    return page;
  }

  // ---- the settings pages, built from the settings rows

  // One grid of rows: legend, value cells, then the row's own buttons and
  // the debug frame. Every row has the same height at every debug level, so
  // a frame's lines stay level with the rows they serve.
  struct RowGrid {
    QWidget* parent = nullptr;
    QGridLayout* grid = nullptr;
    int rows = 0;
    std::vector<std::pair<int, int16_t>> itemRows;  // (grid row, item), in row order
    bool oneItemPerRow = true;
  };

  static constexpr int LegendColumn = 0;
  static constexpr int FirstValueColumn = 1;
  static constexpr int ValueColumns = 4;
  static constexpr int ButtonColumn = FirstValueColumn + ValueColumns;

  RowGrid NewRowGrid(QWidget* parent) {
    RowGrid rows;
    rows.parent = parent;
    rows.grid = new QGridLayout;
    rows.grid->setVerticalSpacing(RowSpacing());
    return rows;
  }

  int RowSpacing() const { return w_.settingsTabs->style()->pixelMetric(QStyle::PM_LayoutVerticalSpacing); }

  // The tallest value control decides; buttons are held to it.
  int RowHeight() {
    if (rowHeight_ == 0) {
      ListCombo combo;
      InputBox box;
      rowHeight_ = std::max(combo.sizeHint().height(), box.sizeHint().height());
    }
    return rowHeight_;
  }

  void AddRow(const SettingsRow& row, RowGrid& rows) {
    const int gridRow = rows.rows++;
    rows.grid->setRowMinimumHeight(gridRow, RowHeight());
    const std::span<const int16_t> legends = row.LegendItems();
    // The first legend box is the row's label; further ones (the port's high
    // byte) carry the same legend in memory only.
    if (!legends.empty()) rows.grid->addWidget(RowLabel(row, rows.parent), gridRow, LegendColumn);
    int column = FirstValueColumn;
    for (int16_t item : row.Items()) {
      switch (row.control) {
        case RowControl::Combo:
          rows.grid->addWidget(SettingCombo(item, rows.parent), gridRow, FirstValueColumn, 1, ValueColumns,
                               Qt::AlignLeft);
          break;
        case RowControl::CharBoxes:
          rows.grid->addWidget(NumberBox(item, rows.parent), gridRow, column++,
                               row.itemCount == 1 ? Qt::AlignLeft : Qt::Alignment());
          break;
        case RowControl::TextBox:
          rows.grid->addWidget(TextBox(item, rows.parent), gridRow, FirstValueColumn, 1, ValueColumns);
          break;
      }
      rows.itemRows.emplace_back(gridRow, item);
    }
    if (row.itemCount > 1) rows.oneItemPerRow = false;
  }

  // A debug frame beside the rows. Its lines are level with the rows they
  // serve when each row holds one item. Rows of several boxes are served by
  // groups of lines in two columns, each headed by its row's legend and in
  // the boxes' order left to right (36 before 35), so that no line seems to
  // belong to the row it happens to be level with. The frame spans one row
  // more than its lines, an empty row that takes up what the frame's border
  // adds.
  void AddDebugFrame(QGroupBox* frame, RowGrid& rows, QPushButton* extra = nullptr) {
    std::vector<std::pair<int, int16_t>> lines;
    for (const auto& [gridRow, item] : rows.itemRows) {
      // Every other item's buttons are a debug tool in the frame.
      if (CarriesReadWriteButtons(item)) {
        auto* own = new QHBoxLayout;
        ItemButtons(item, own, rows.parent);
        rows.grid->addLayout(own, gridRow, ButtonColumn, Qt::AlignLeft);
      } else {
        lines.emplace_back(gridRow, item);
      }
    }
    if (lines.empty()) return;
    auto* inner = new QGridLayout(frame);
    inner->setVerticalSpacing(RowSpacing());
    const int margin = inner->contentsMargins().left();
    inner->setContentsMargins(margin, 0, margin, 0);
    const int firstRow = rows.oneItemPerRow ? lines.front().first : 0;
    int lastLine = 0;
    if (rows.oneItemPerRow) {
      for (const auto& [gridRow, item] : lines) {
        const int line = gridRow - firstRow;
        inner->setRowMinimumHeight(line, RowHeight());
        DebugLine(item, *inner, line, 0, frame);
        lastLine = std::max(lastLine, line);
      }
    } else {
      lastLine = AddGroupedDebugLines(lines, *inner, frame);
    }
    if (extra != nullptr) {
      extra->setParent(frame);
      extra->setFixedHeight(RowHeight());
      inner->setRowMinimumHeight(lastLine + 1, RowHeight());
      inner->addWidget(extra, lastLine + 1, 1, 1, 2);
    }
    const int spannedRows = rows.rows - firstRow + 1;
    rows.grid->addWidget(frame, firstRow, ButtonColumn, spannedRows, 1, Qt::AlignTop | Qt::AlignLeft);
  }

  // The lines of rows with several boxes: per row a heading and a line per
  // box, the groups filling the first column, then the second. Gives the
  // last line used.
  int AddGroupedDebugLines(const std::vector<std::pair<int, int16_t>>& lines, QGridLayout& grid, QWidget* frame) {
    std::vector<std::vector<int16_t>> groups;
    int previousRow = -1;
    for (const auto& [gridRow, item] : lines) {
      if (groups.empty() || gridRow != previousRow) groups.emplace_back();
      groups.back().push_back(item);
      previousRow = gridRow;
    }
    int total = 0;
    for (const auto& group : groups) total += 1 + static_cast<int>(group.size());
    const int perColumn = (total + 1) / 2;
    int column = 0;
    int line = 0;
    int lastLine = 0;
    for (const auto& group : groups) {
      const int needed = 1 + static_cast<int>(group.size());
      if (column == 0 && line > 0 && line + needed > perColumn) {
        column = 3;
        line = 0;
      }
      const SettingsRow* row = RowOfItem(group.front());
      grid.setRowMinimumHeight(line, RowHeight());
      DebugHeading(row != nullptr ? row->LegendItems().front() : group.front(), grid, line++, column, frame);
      for (int16_t item : group) {
        grid.setRowMinimumHeight(line, RowHeight());
        DebugLine(item, grid, line++, column, frame);
      }
      lastLine = std::max(lastLine, line - 1);
    }
    return lastLine;
  }

  // Closes a grid of rows: the spare row below takes any height left over.
  void FinishRows(RowGrid& rows) {
    rows.grid->setRowStretch(rows.rows, 1);
    rows.grid->setColumnStretch(ButtonColumn + 1, 1);
  }

  QWidget* BuildSettingsTab() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    w_.settingsTabs = new QTabWidget(page);
    w_.settingsTabs->setObjectName(QStringLiteral("settingsTabs"));
    layout->addWidget(w_.settingsTabs);

    std::array<QWidget*, SettingsTabCount> pages{};
    std::array<RowGrid, SettingsTabCount> grids{};
    for (int tab = 0; tab < SettingsTabCount; ++tab) {
      pages[static_cast<std::size_t>(tab)] = new QWidget;
      grids[static_cast<std::size_t>(tab)] = NewRowGrid(pages[static_cast<std::size_t>(tab)]);
    }
    QWidget* tcpIpPage = pages[static_cast<std::size_t>(SettingsTab::TcpIp)];
    w_.diagnosticsFrame = new QGroupBox(QString::fromLatin1(DiagnosticFrameCaption), tcpIpPage);
    w_.diagnosticsFrame->setObjectName(QStringLiteral("diagnosticsFrame"));
    RowGrid diagnostics = NewRowGrid(w_.diagnosticsFrame);

    for (const SettingsRow& row : SettingsRows()) {
      AddRow(row, row.control == RowControl::TextBox ? diagnostics
                                                       : grids[static_cast<std::size_t>(row.tab)]);
    }
    SizeCombosToLongestEntry();

    RowGrid& general = grids[static_cast<std::size_t>(SettingsTab::General)];
    w_.generalDebugFrame = DebugFrame("generalDebugFrame", general.parent);
    // A service tool, so it shares the frame's debug-only visibility.
    w_.resetUnitButton = Button("resetUnitButton", w_.generalDebugFrame);
    AddDebugFrame(w_.generalDebugFrame, general, w_.resetUnitButton);

    RowGrid& tcpIp = grids[static_cast<std::size_t>(SettingsTab::TcpIp)];
    w_.addressDebugFrame = DebugFrame("addressDebugFrame", tcpIp.parent);
    AddDebugFrame(w_.addressDebugFrame, tcpIp);
    for (const ItemInfo& info : ItemTable()) {
      if (info.legendToolTip.empty()) continue;
      if (auto found = w_.legends.find(info.item); found != w_.legends.end()) {
        QLabel* legend = found->second;
        legend->setToolTip(ToQString(std::string(info.legendToolTip)));
      }
    }

    RowGrid& espa = grids[static_cast<std::size_t>(SettingsTab::Espa)];
    w_.pagingDebugFrame = DebugFrame("pagingDebugFrame", espa.parent);
    AddDebugFrame(w_.pagingDebugFrame, espa);

    w_.readDiagnosticsButton = Button("readDiagnosticsButton", w_.diagnosticsFrame);
    w_.readDiagnosticsButton->setFixedHeight(RowHeight());
    diagnostics.grid->addWidget(w_.readDiagnosticsButton, diagnostics.rows, FirstValueColumn, 1, ValueColumns,
                                Qt::AlignLeft);
    diagnostics.grid->setRowMinimumHeight(diagnostics.rows, RowHeight());
    ++diagnostics.rows;
    w_.diagnosticsDebugFrame = DebugFrame("diagnosticsDebugFrame", w_.diagnosticsFrame);
    AddDebugFrame(w_.diagnosticsDebugFrame, diagnostics);
    FinishRows(diagnostics);
    w_.diagnosticsFrame->setLayout(diagnostics.grid);

    for (int tab = 0; tab < SettingsTabCount; ++tab) {
      RowGrid& rows = grids[static_cast<std::size_t>(tab)];
      FinishRows(rows);
      auto* pageLayout = new QVBoxLayout(rows.parent);
      pageLayout->addLayout(rows.grid);
      if (tab == static_cast<int>(SettingsTab::TcpIp)) pageLayout->addWidget(w_.diagnosticsFrame);
      pageLayout->addStretch(1);
      w_.settingsTabs->addTab(rows.parent, QString());
    }
    // The pages of unused items and per-item buttons; start-up hides them.
    for (const char* caption : {"Niet gebruikte CHAR", "Niet gebruikte INT", "Niet gebruikte TEKST",
                                "Button CHAR", "Button INT", "Button TEKST"}) {
      w_.settingsTabs->addTab(new QWidget, QString::fromLatin1(caption));
    }
    return page;
  }

  // Every setting combo of a page is as wide as the longest entry any of
  // them has in any language, so that no entry is cut and the column is even.
  void SizeCombosToLongestEntry() {
    std::map<QWidget*, int> widest;
    std::array<LanguageTexts, LanguageCount> languages;
    for (int16_t language = 0; language < LanguageCount; ++language) {
      int16_t chosen = language;
      languages[static_cast<std::size_t>(language)].FillTextTable(chosen);
    }
    for (const auto& [item, combo] : w_.settingCombos) {
      int width = 0;
      for (const LanguageTexts& texts : languages) {
        for (const std::string& entry : ChoiceList(item, texts)) {
          width = std::max(width, combo->fontMetrics().horizontalAdvance(ToQString(entry)));
        }
      }
      int& pageWidth = widest[combo->parentWidget()];
      pageWidth = std::max(pageWidth, width);
    }
    for (const auto& [item, combo] : w_.settingCombos) combo->SetTextWidth(widest[combo->parentWidget()]);
  }

  // Wide enough for the longest entry of the list in any language.
  static void SizeToLongestEntry(ListCombo& combo, std::vector<std::string> (*choices)(const LanguageTexts&)) {
    int width = 0;
    for (int16_t language = 0; language < LanguageCount; ++language) {
      LanguageTexts texts;
      int16_t chosen = language;
      texts.FillTextTable(chosen);
      for (const std::string& entry : choices(texts)) {
        width = std::max(width, combo.fontMetrics().horizontalAdvance(ToQString(entry)));
      }
    }
    combo.SetTextWidth(width);
  }

  // A frame on the File tab: a save button beside a read button.
  QGroupBox* SaveAndReadFrame(QWidget* page, const char* name, const char* saveName, const char* readName,
                              QPushButton*& save, QPushButton*& read) {
    auto* frame = new QGroupBox(page);
    frame->setObjectName(QString::fromLatin1(name));
    auto* row = new QHBoxLayout(frame);
    save = Button(saveName, frame);
    read = Button(readName, frame);
    row->addWidget(save);
    row->addWidget(read);
    return frame;
  }

  QWidget* BuildFileTab() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    auto* frames = new QHBoxLayout;
    layout->addLayout(frames);

    w_.defaultsFrame = SaveAndReadFrame(page, "defaultsFrame", "saveDefaultsButton", "readDefaultsButton",
                                        w_.saveDefaultsButton, w_.readDefaultsButton);
    w_.settingsFileFrame = SaveAndReadFrame(page, "settingsFileFrame", "saveToFileButton", "readFromFileButton",
                                            w_.saveToFileButton, w_.readFromFileButton);
    frames->addWidget(w_.defaultsFrame, 1);
    frames->addWidget(w_.settingsFileFrame, 1);
    layout->addStretch(1);
    return page;
  }

  QWidget* BuildUnitTab() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    w_.progressBox = new QPlainTextEdit(page);
    w_.progressBox->setObjectName(QStringLiteral("progressBox"));
    w_.progressBox->setReadOnly(true);
    w_.progressBox->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QPalette palette = w_.progressBox->palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::Window));
    palette.setColor(QPalette::Text, QColor(0x00, 0x00, 0xFF));
    w_.progressBox->setPalette(palette);
    layout->addWidget(w_.progressBox, 1);

    w_.progressBar = new QProgressBar(page);
    w_.progressBar->setObjectName(QStringLiteral("progressBar"));
    w_.progressBar->setVisible(false);
    layout->addWidget(w_.progressBar);

    auto* buttons = new QGridLayout;
    w_.clearProgressButton = Button("clearProgressButton", page);
    w_.readAllButton = Button("readAllButton", page);
    w_.cancelButton = Button("cancelButton", page);
    w_.writeAllButton = Button("writeAllButton", page);
    buttons->addWidget(w_.clearProgressButton, 0, 0);
    buttons->addWidget(w_.readAllButton, 0, 1);
    buttons->addWidget(w_.cancelButton, 1, 0);
    buttons->addWidget(w_.writeAllButton, 1, 1);
    layout->addLayout(buttons);
    return page;
  }

  QWidget* BuildServiceTab() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    w_.testCallFrame = new QGroupBox(page);
    w_.testCallFrame->setObjectName(QStringLiteral("testCallFrame"));
    auto* grid = new QGridLayout(w_.testCallFrame);

    w_.pagerAddressLabel = new QLabel(w_.testCallFrame);
    w_.pagerAddressLabel->setObjectName(QStringLiteral("pagerAddressLabel"));
    w_.pagerAddressBox = new InputBox(w_.testCallFrame);
    w_.pagerAddressBox->setObjectName(QStringLiteral("pagerAddressBox"));
    w_.pagerAddressBox->SetInputLimit(static_cast<int>(PagerAddressLimit));
    w_.pagerAddressBox->SetClearOnDoubleClick(true);

    w_.bleepCodeLabel = new QLabel(w_.testCallFrame);
    w_.bleepCodeLabel->setObjectName(QStringLiteral("bleepCodeLabel"));
    w_.bleepCodeCombo = new ListCombo(w_.testCallFrame);
    w_.bleepCodeCombo->setObjectName(QStringLiteral("bleepCodeCombo"));
    SizeToLongestEntry(*w_.bleepCodeCombo, BleepCodeChoices);
    controls_.SetBleepCodeCombo(std::make_unique<ComboBoxControl>(*w_.bleepCodeCombo, false));

    w_.pagerMessageLabel = new QLabel(w_.testCallFrame);
    w_.pagerMessageLabel->setObjectName(QStringLiteral("pagerMessageLabel"));
    w_.pagerMessageBox = new InputBox(w_.testCallFrame);
    w_.pagerMessageBox->setObjectName(QStringLiteral("pagerMessageBox"));
    w_.pagerMessageBox->SetInputLimit(static_cast<int>(PagerMessageLimit));
    w_.pagerMessageBox->SetClearOnDoubleClick(true);
    w_.pagerMessageBox->setMinimumWidth(
        w_.pagerMessageBox->fontMetrics().horizontalAdvance(QLatin1Char('M')) * 30);

    w_.testCallButton = Button("testCallButton", w_.testCallFrame);

    grid->addWidget(w_.pagerAddressLabel, 0, 0);
    grid->addWidget(w_.pagerAddressBox, 0, 1, Qt::AlignLeft);
    grid->addWidget(w_.bleepCodeLabel, 1, 0);
    grid->addWidget(w_.bleepCodeCombo, 1, 1, Qt::AlignLeft);
    grid->addWidget(w_.pagerMessageLabel, 2, 0);
    grid->addWidget(w_.pagerMessageBox, 2, 1);
    grid->addWidget(w_.testCallButton, 0, 2, 3, 1, Qt::AlignVCenter);
    grid->setColumnStretch(1, 1);

    layout->addWidget(w_.testCallFrame);
    layout->addStretch(1);
    return page;
  }

  QMainWindow& window_;
  ItemControls& controls_;
  MainWindowWidgets w_;
  int rowHeight_ = 0;
};

}  // namespace

MainWindowWidgets BuildMainWindowWidgets(QMainWindow& window, ItemControls& controls) {
  return Builder(window, controls).Build();
}

}  // namespace tessaro
