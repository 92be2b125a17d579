/*
 * Checks InitSettingsScreen as the fixture runs it and when it runs again. Each of the sixteen
 * setting combos gets its choice list with no selection, every combo of the table is shown, read
 * and write buttons exist only where the table gives them, and text boxes keep their text. The
 * bleep-code combo gets its own list and, on a rerun, keeps the user's selection. After a language
 * change InitSettingsScreen rebuilds the lists without selections, and a later AllItemsToScreen
 * reselects from the store in the new language. WriteSettingsLegends and ClearComboSelections are
 * checked here as well.
 */
#include <gtest/gtest.h>

#include <set>

#include "core/SettingsScreen.h"
#include "presentation/SettingsLayout.h"
#include "presentation/SettingsLegends.h"
#include "tests/presentation/PresentationFixture.h"

namespace tessaro::testing {
namespace {

// The items with a setting combo, in the order SettingCombos gives them.
const std::set<int> kUsedCombos = {0, 5, 7, 10, 11, 12, 13, 14, 15, 17, 18, 19, 20, 21, 22, 41};

using ScreenSetup = PresentationTest;

TEST_F(ScreenSetup, EveryUsedComboHoldsItsChoiceListWithoutSelection) {
  for (int item : kUsedCombos) {
    EXPECT_EQ(controls.ComboAt(item).entries, ChoiceList(item, texts)) << item;
    EXPECT_EQ(controls.ComboAt(item).SelectedIndex(), -1) << item;
  }
  // Sizes as worked numbers: address length 11 (not limited plus 1 to 10), message length 26,
  // fixed info 17, poll timeout 71, subnet 25.
  EXPECT_EQ(controls.ComboAt(5).EntryCount(), 11);
  EXPECT_EQ(controls.ComboAt(7).EntryCount(), 26);
  EXPECT_EQ(controls.ComboAt(18).EntryCount(), 17);
  EXPECT_EQ(controls.ComboAt(20).EntryCount(), 71);
  EXPECT_EQ(controls.ComboAt(41).EntryCount(), 25);
}

// The table's combos are the only ones, each shown; buttons are there for
// the items the table gives them and are left alone.
TEST_F(ScreenSetup, ShowsEveryComboOfTheTable) {
  // Hiding every combo first means their visibility afterwards can only come from
  // InitSettingsScreen.
  for (const auto& [item, combo] : controls.combos) combo->visible = false;
  screen.InitSettingsScreen();
  std::set<int> combos;
  for (const auto& [item, combo] : controls.combos) {
    combos.insert(item);
    EXPECT_TRUE(combo->Visible()) << item;
  }
  EXPECT_EQ(combos, kUsedCombos);
  for (const auto& [item, button] : controls.readButtons) EXPECT_TRUE(button->Visible()) << item;
  // Item 23 has no read button and item 150 a read button without a write button; item 24 has no
  // combo.
  EXPECT_EQ(controls.ReadButton(23), nullptr);
  EXPECT_EQ(controls.WriteButton(150), nullptr);
  EXPECT_NE(controls.ReadButton(150), nullptr);
  EXPECT_EQ(controls.Combo(24), nullptr);
  EXPECT_EQ(controls.ComboAt(0).toolTip, texts.Text(slot::DiagnosticFirmwareHint));
}

TEST_F(ScreenSetup, LeavesTheTextBoxesAlone) {
  controls.BoxAt(31).SetText("10");
  controls.BoxAt(150).SetText("00-11-22");
  screen.InitSettingsScreen();
  EXPECT_EQ(controls.BoxAt(31).Text(), "10");
  EXPECT_EQ(controls.BoxAt(150).Text(), "00-11-22");
  EXPECT_TRUE(controls.BoxAt(23).Visible());
}

// The settings combos lose their selections (the store selects them again);
// the bleep code is the user's own choice and stays, in the new language.
TEST_F(ScreenSetup, RunningTwiceKeepsOneCopyOfEachListAndDropsSettingSelections) {
  // Every selection is set to 1 and the bleep code to 7 before the rerun in German, so the test
  // can tell what is dropped and what is kept.
  for (int item : kUsedCombos) controls.ComboAt(item).SetSelectedIndex(1);
  controls.bleepCode.SetSelectedIndex(7);
  UseLanguage(German);
  screen.InitSettingsScreen();
  for (int item : kUsedCombos) {
    EXPECT_EQ(controls.ComboAt(item).entries, ChoiceList(item, texts)) << item;
    EXPECT_EQ(controls.ComboAt(item).SelectedIndex(), -1) << item;
  }
  EXPECT_EQ(controls.bleepCode.entries, BleepCodeChoices(texts));
  EXPECT_EQ(controls.bleepCode.SelectedIndex(), 7);
}

// Set-up selects bleep entry 1, which reads "Bleepcode: 1".
TEST_F(ScreenSetup, BleepCodeComboIsShownWithEntryOneSelected) {
  EXPECT_TRUE(controls.bleepCode.Visible());
  EXPECT_EQ(controls.bleepCode.entries, BleepCodeChoices(texts));
  EXPECT_EQ(controls.bleepCode.SelectedIndex(), 1);
  EXPECT_EQ(controls.bleepCode.Text(), "Bleepcode: 1");
}

// InitSettingsScreen alone leaves combo 13 unselected; only the following AllItemsToScreen selects
// the stored positions again, now in Dutch, without errors.
TEST_F(ScreenSetup, LanguageChangeRebuildsListsAndAllItemsToScreenReselects) {
  Value(13) = ItemValue(2);
  Value(41) = ItemValue(3);
  AllItemsToScreen(screen);
  UseLanguage(Dutch);
  screen.InitSettingsScreen();
  EXPECT_EQ(controls.ComboAt(13).SelectedIndex(), -1);
  AllItemsToScreen(screen);
  EXPECT_EQ(controls.ComboAt(13).Text(), "Oneven Pariteit");
  EXPECT_EQ(controls.ComboAt(41).Text(), "255.255.255.248");
  EXPECT_EQ(controls.ComboAt(41).EntryCount(), 25);
  EXPECT_TRUE(dialogs.criticalErrors.empty());
}

// Each setting combo counts one highlight clear, and the bleep-code combo none.
TEST_F(ScreenSetup, ClearComboSelectionsTouchesEverySettingCombo) {
  screen.ClearComboSelections();
  for (const auto& [item, combo] : controls.combos) EXPECT_EQ(combo->highlightClears, 1) << item;
  EXPECT_EQ(controls.bleepCode.highlightClears, 0);
}

// Items 35 and 36 share the port legend, and item 32, as the second box of the address row, has no
// legend box at all.
TEST_F(ScreenSetup, LegendsGoIntoTheirLegendBoxes) {
  WriteSettingsLegends(controls, texts);
  EXPECT_EQ(controls.LegendAt(0).Text(), "Diagnostic Serial Info:");
  EXPECT_EQ(controls.LegendAt(31).Text(), "IP Address [Static]: ");
  EXPECT_EQ(controls.LegendAt(35).Text(), "PortNumber [H:L] ");
  EXPECT_EQ(controls.LegendAt(36).Text(), "PortNumber [H:L] ");
  EXPECT_EQ(controls.LegendAt(37).Text(), "Gateway Address: ");
  EXPECT_EQ(controls.LegendAt(41).Text(), "Subnet: ");
  EXPECT_EQ(controls.LegendAt(18).Text(), "ESPA simulation Bosch fixed info: ");
  EXPECT_EQ(controls.LegendAt(150).Text(), "MAC Address");
  EXPECT_EQ(controls.LegendAt(154).Text(), "NameServer:");
  // Boxes of a multi-box row other than the legend's own carry none.
  EXPECT_EQ(controls.Legend(32), nullptr);

  UseLanguage(Dutch);
  WriteSettingsLegends(controls, texts);
  EXPECT_EQ(controls.LegendAt(5).Text(), "Adres Lengte: ");
  EXPECT_EQ(controls.LegendAt(151).Text(), "IP Adres [Vast]: ");
  // Hiding a legend and rewriting the texts shows WriteSettingsLegends sets texts only.
  controls.LegendAt(0).visible = false;
  WriteSettingsLegends(controls, texts);
  EXPECT_FALSE(controls.LegendAt(0).Visible());  // texts only, never visibility
}

}  // namespace
}  // namespace tessaro::testing
