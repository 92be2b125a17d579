// The settings pages as the user sees them: built from the settings rows,
// steady when the debug view comes and goes, wide enough for every entry,
// and small enough for a laptop screen.
#include <QGridLayout>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <algorithm>
#include <map>
#include <set>

#include "lang/TextTableData.h"
#include "presentation/SettingsLayout.h"
#include "tests/support/UnderWine.h"
#include "tests/ui/UiFixture.h"

namespace tessaro::testing {
namespace {

class SettingsPagesTest : public MainWindowTest {
 protected:
  void ShowOnTab(int settingsTab) {
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    W().mainTabs->setCurrentIndex(1);
    W().settingsTabs->setCurrentIndex(settingsTab);
    QCoreApplication::processEvents();
  }

  // Top of a widget in window coordinates.
  int Top(const QWidget* widget) const { return widget->mapTo(window.get(), QPoint(0, 0)).y(); }
  int CentreY(const QWidget* widget) const { return Top(widget) + widget->height() / 2; }

  QWidget* ValueWidget(int16_t item) const {
    if (W().settingCombos.count(item) != 0) return W().settingCombos.at(item);
    return W().valueBoxes.at(item);
  }
  QLabel* LegendLabel(int16_t item) const {
    return W().legends.at(item);
  }
  // The page shown scrolls down if it must, never across, and the debug
  // frames on it are inside what the scroll area shows.
  void ExpectWithinPages(const std::string& where) const {
    for (QScrollArea* area : W().pageScrolls) {
      if (!area->isVisible()) continue;
      EXPECT_FALSE(area->horizontalScrollBar()->isVisible()) << where;
      EXPECT_EQ(area->horizontalScrollBar()->maximum(), 0) << where;
      const int right = area->viewport()->width();
      for (QGroupBox* frame : {W().generalDebugFrame, W().pagingDebugFrame,
                               W().addressDebugFrame, W().diagnosticsDebugFrame}) {
        if (!frame->isVisible() || !area->isAncestorOf(frame)) continue;
        EXPECT_LE(frame->mapTo(area->viewport(), QPoint(frame->width(), 0)).x(), right)
            << where << " " << frame->objectName().toStdString();
        for (QPushButton* button : frame->findChildren<QPushButton*>()) {
          EXPECT_LE(button->mapTo(area->viewport(), QPoint(button->width(), 0)).x(), right)
              << where << " " << button->objectName().toStdString();
        }
      }
    }
  }

  // Where each row holds one item, its read button sits level with it.
  void ExpectFrameLinesLevelWithRows(int tab, const std::string& where) const {
    for (const SettingsRow& row : SettingsRows()) {
      // TCP/IP lists its items by number, not beside the rows.
      if (static_cast<int>(row.tab) != tab || row.itemCount != 1) continue;
      if (row.tab == SettingsTab::TcpIp && row.control != RowControl::TextBox) continue;
      const int16_t item = row.Items()[0];
      const auto button = W().readButtons.find(item);
      if (button == W().readButtons.end()) continue;
      QPushButton* read = button->second;
      if (!read->isVisible()) continue;
      EXPECT_LE(std::abs(CentreY(read) - CentreY(ValueWidget(item))), 3) << where << " item " << item;
    }
  }

  QWidget* PageOf(const SettingsRow& row) const {
    return row.control == RowControl::TextBox ? static_cast<QWidget*>(W().diagnosticsFrame)
                                               : W().settingsTabs->widget(static_cast<int>(row.tab));
  }
};

// Every row of the table is on the page of its tab, in the table's order,
// with the controls of its kind left to right and the legend the legend
// routine gives, in every language.
TEST_F(SettingsPagesTest, PagesShowTheRowsOfTheTable) {
  for (int language = 0; language < LanguageCount; ++language) {
    ProgramFile file;
    file.language = language;
    Start("", file);
    std::set<QWidget*> placed;
    for (int tab = 0; tab < SettingsTabCount; ++tab) {
      ShowOnTab(tab);
      int previousTop = -1;
      for (const SettingsRow& row : SettingsRows()) {
        if (static_cast<int>(row.tab) != tab) continue;
        const std::span<const int16_t> items = row.Items();
        const std::string where = "language " + std::to_string(language) + " item " + std::to_string(items[0]);
        QLabel* legend = LegendLabel(row.LegendItems()[0]);
        EXPECT_TRUE(legend->isVisible()) << where;
        EXPECT_EQ(FromQString(legend->text()), LegendText(row.LegendItems()[0], Program().Texts())) << where;
        EXPECT_TRUE(PageOf(row)->isAncestorOf(legend)) << where;
        // Rows go down the page in table order, diagnostics in their frame below.
        EXPECT_GT(Top(legend), previousTop) << where;
        previousTop = Top(legend);
        int previousLeft = legend->mapTo(window.get(), QPoint(0, 0)).x();
        for (int16_t item : items) {
          QWidget* value = ValueWidget(item);
          placed.insert(value);
          EXPECT_TRUE(value->isVisible()) << where << " box " << item;
          EXPECT_TRUE(PageOf(row)->isAncestorOf(value)) << where;
          EXPECT_LE(std::abs(CentreY(value) - CentreY(legend)), 3) << where << " box " << item;
          const int left = value->mapTo(window.get(), QPoint(0, 0)).x();
          EXPECT_GT(left, previousLeft) << where << " box " << item;
          previousLeft = left;
          switch (row.control) {
            case RowControl::Combo: EXPECT_NE(qobject_cast<ListCombo*>(value), nullptr) << where; break;
            case RowControl::CharBoxes: {
              auto* box = qobject_cast<InputBox*>(value);
              ASSERT_NE(box, nullptr) << where;
              EXPECT_FALSE(box->isReadOnly()) << where;
              break;
            }
            case RowControl::TextBox: {
              auto* box = qobject_cast<InputBox*>(value);
              ASSERT_NE(box, nullptr) << where;
              EXPECT_TRUE(box->isReadOnly()) << where;
              break;
            }
          }
        }
      }
    }
    // No value control on the pages that the table does not know.
    for (int tab = 0; tab < SettingsTabCount; ++tab) {
      for (QWidget* value : W().settingsTabs->widget(tab)->findChildren<ListCombo*>()) {
        EXPECT_EQ(placed.count(value), 1u) << value->objectName().toStdString();
      }
      for (QWidget* value : W().settingsTabs->widget(tab)->findChildren<InputBox*>()) {
        EXPECT_EQ(placed.count(value), 1u) << value->objectName().toStdString();
      }
    }
    window.reset();
  }
}

// Started at either debug level, in every language: no page needs a
// horizontal scroll bar, every debug frame lies within its page, and
// switching the debug view keeps the window's size, every row and button
// where it was, and each frame line level with the row it serves.
TEST_F(SettingsPagesTest, DebugViewKeepsWindowAndRowsInPlace) {
  for (const char* commandLine : {"", "/DEBUG"}) {
    for (int language = 0; language < LanguageCount; ++language) {
      ProgramFile file;
      file.language = language;
      Start(commandLine, file);
      const bool startedInDebug = Program().Store().DebugLevel == 2;
      ShowOnTab(0);
      const QSize size = window->size();
      for (int mainTab = 0; mainTab < W().mainTabs->count(); ++mainTab) {
        if (!W().mainTabs->isTabVisible(mainTab)) continue;
        W().mainTabs->setCurrentIndex(mainTab);
        QCoreApplication::processEvents();
        ExpectWithinPages(std::string(commandLine) + " language " + std::to_string(language) + " main tab " +
                          std::to_string(mainTab));
      }
      for (int tab = 0; tab < SettingsTabCount; ++tab) {
        ShowOnTab(tab);
        const std::string where = std::string(commandLine) + " language " + std::to_string(language) +
                                  " tab " + std::to_string(tab);
        QWidget* page = W().settingsTabs->widget(tab);
        // Each widget is placed where it was first seen shown; hidden ones
        // are not laid out, so they are compared only when shown again.
        std::map<QWidget*, QRect> placed;
        for (bool debug : {startedInDebug, !startedInDebug, startedInDebug, !startedInDebug}) {
          window->SetDebugFramesVisible(debug);
          QCoreApplication::processEvents();
          const std::string view = where + (debug ? " debug view" : " plain view");
          EXPECT_EQ(window->size(), size) << view;
          for (QWidget* child : page->findChildren<QWidget*>()) {
            if (!child->isVisible()) continue;
            const QRect rect(child->mapTo(window.get(), QPoint(0, 0)), child->size());
            const auto [known, first] = placed.emplace(child, rect);
            if (!first) {
              EXPECT_EQ(rect, known->second)
                  << view << " " << child->objectName().toStdString() << " " << child->metaObject()->className();
            }
          }
          ExpectWithinPages(view);
          if (debug) ExpectFrameLinesLevelWithRows(tab, view);
        }
      }
      window.reset();
    }
  }
}

// The longest entry of every setting combo, in every language, shows in full.
TEST_F(SettingsPagesTest, CombosShowTheirLongestEntryInFull) {
  Start();
  std::vector<LanguageTexts> languages(LanguageCount);
  for (int16_t language = 0; language < LanguageCount; ++language) {
    int16_t chosen = language;
    languages[static_cast<std::size_t>(language)].FillTextTable(chosen);
  }
  for (int tab = 0; tab < SettingsTabCount; ++tab) {
    ShowOnTab(tab);
    for (const auto& [item, combo] : W().settingCombos) {
      if (!combo->isVisible()) continue;
      const int room = combo->lineEdit()->width() - 4;  // the edit field's own text margins
      for (const LanguageTexts& texts : languages) {
        for (const std::string& entry : ChoiceList(item, texts)) {
          EXPECT_LE(combo->fontMetrics().horizontalAdvance(ToQString(entry)), room)
              << "item " << item << ": " << entry;
        }
      }
    }
  }
}

// 1920x1080 at 150 % leaves 1280x720 logical pixels, less a task bar: the
// window's least size must fit that at every debug level and in every
// language, and the window starts within the screen it is on.
TEST_F(SettingsPagesTest, WindowFitsALaptopScreen) {
  if (UnderWine()) {
    GTEST_SKIP() << "Qt's offscreen platform under Wine measures text far wider than the windows platform "
                    "does (a least width of 1722 against a window of about 1000 pixels); the Windows "
                    "window is pictured by the Windows end-to-end test instead";
  }
  const QSize laptop(1280 - 16, 720 - 40 - 48);
  for (const char* commandLine : {"", "/DEBUG"}) {
    for (int language = 0; language < LanguageCount; ++language) {
      ProgramFile file;
      file.language = language;
      Start(commandLine, file);
      const std::string where = std::string(commandLine) + " language " + std::to_string(language);
      const QSize least = window->minimumSizeHint();
      EXPECT_LE(least.width(), laptop.width()) << where;
      EXPECT_LE(least.height(), laptop.height()) << where;
      const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
      EXPECT_LE(window->width(), screen.width()) << where;
      EXPECT_LE(window->height() + 40, screen.height()) << where;
      window.reset();
    }
  }
}

}  // namespace
}  // namespace tessaro::testing
