#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/SettingsStore.h"
#include "tests/support/ItemValueAssertions.h"
#include "lang/LanguageTexts.h"
#include "presentation/MemoryControls.h"
#include "presentation/SettingsTransfer.h"
#include "presentation/SettingsWording.h"
#include "tests/support/FakeSettingsControls.h"
#include "tests/support/RecordingDialogs.h"

namespace tessaro {
namespace {

// The fake of the tests is the reference for which controls the table gives
// an item; the in-memory controls must match it item for item.
struct LookupRow {
  const char* name;
  // Returns the control's address only so it can be compared with null; the two fixtures' control
  // types differ.
  std::function<const void*(SettingsControls&, int)> control;
  std::function<bool(SettingsControls&, int)> visible;
};

void PrintTo(const LookupRow& row, std::ostream* out) { *out << row.name; }

// Wraps a typed lookup into the row's two functions. visible dereferences the result, so it is
// called only after control gave non-null.
template <class Find>
LookupRow Lookup(const char* name, Find lookup) {
  return {name, [lookup](SettingsControls& c, int i) -> const void* { return lookup(c, i); },
          [lookup](SettingsControls& c, int i) { return lookup(c, i)->Visible(); }};
}

class ControlsOfTheTable : public ::testing::TestWithParam<LookupRow> {};

TEST_P(ControlsOfTheTable, MatchTheFakesItemForItem) {
  MemoryControls memory;
  testing::FakeSettingsControls reference;
  const LookupRow& row = GetParam();
  int present = 0;
  // Runs from -1 to ItemCount, one past each end, so out-of-range items must give null in both.
  for (int item = -1; item <= ItemCount; ++item) {
    const bool has = row.control(reference, item) != nullptr;
    ASSERT_EQ(row.control(memory, item) != nullptr, has) << "item " << item;
    if (!has) continue;
    ++present;
    EXPECT_TRUE(row.visible(memory, item)) << "item " << item;
  }
  // Keeps a lookup that is null for every item from passing trivially.
  EXPECT_GT(present, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Lookups, ControlsOfTheTable,
    ::testing::Values(Lookup("Combo", [](SettingsControls& c, int i) { return c.Combo(i); }),
                      Lookup("Box", [](SettingsControls& c, int i) { return c.Box(i); }),
                      Lookup("Legend", [](SettingsControls& c, int i) { return c.Legend(i); }),
                      Lookup("ReadButton", [](SettingsControls& c, int i) { return c.ReadButton(i); }),
                      Lookup("WriteButton", [](SettingsControls& c, int i) { return c.WriteButton(i); })),
    [](const ::testing::TestParamInfo<LookupRow>& info) { return info.param.name; });

// The settings routines act on the in-memory arrays as on the window.
class MemoryScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    texts.FillTextTable(language);
    // The text table is filled first, then the screen is initialised.
    screen.InitSettingsScreen();
  }

  int16_t language = English;
  MemoryControls controls;
  SettingsStore store;
  LanguageTexts texts;
  testing::RecordingDialogs dialogs;
  // Declared last, since it takes references to the members above and must be constructed after
  // them.
  SettingsTransfer screen{store, texts, controls, dialogs};
};

TEST_F(MemoryScreen, ItemsWithoutARowStoreZeroAndCombosTheirPosition) {
  store.ItemValues[5] = ItemValue(3);
  screen.ItemToScreen(5);
  // Combo 5 shows its entry for value 3 and gives position 3 back.
  EXPECT_EQ(controls.Combo(5)->Text(), "Address Length: 3");
  screen.ScreenToItem(5);
  EXPECT_EQ(store.ItemValues[5], ItemValue(3));
  screen.ScreenToItem(3);
  // An item without a row stores 0 on ScreenToItem.
  EXPECT_EQ(store.ItemValues[3], ItemValue(0)) << "item 3 has no row";
  EXPECT_EQ(controls.Combo(41)->EntryCount(), 25);
  // After initialisation, combo 41 offers 25 entries and the bleep code combo sits at index 1.
  EXPECT_EQ(controls.BleepCodeCombo()->SelectedIndex(), 1);
}

TEST_F(MemoryScreen, AValueBeyondTheListKeepsTheOldSelectionAndResetsTheValue) {
  store.ItemValues[10] = ItemValue(2);
  screen.ItemToScreen(10);
  store.ItemValues[10] = ItemValue(7);
  // 7 is beyond item 10's list. There is one critical error, the value is reset to 0, and the
  // combo keeps its earlier index 2.
  screen.ItemToScreen(10);
  ASSERT_EQ(dialogs.criticalErrors.size(), 1u);
  EXPECT_EQ(dialogs.criticalErrors[0].text, "Error Screenhandling id: 10");
  EXPECT_EQ(store.ItemValues[10], ItemValue(0));
  EXPECT_EQ(controls.Combo(10)->SelectedIndex(), 2);
  EXPECT_EQ(controls.Combo(10)->Text(), "4800 baud");
}

TEST_F(MemoryScreen, TextBoxesTakeWhatTheyShowAndDiagnosticsNever) {
  store.ItemValues[31] = ItemValue("192");
  screen.ItemToScreen(31);
  screen.ScreenToItem(31);
  EXPECT_EQ(store.ItemValues[31], ItemValue("192"));
  store.ItemValues[150] = ItemValue("00:1E");
  screen.ItemToScreen(150);
  EXPECT_EQ(screen.ShownText(150), "00:1E");
  screen.ScreenToItem(150);
  // Item 150 is shown, but ScreenToItem stores an empty text, never what the box holds.
  EXPECT_EQ(store.ItemValues[150], ItemValue(""));
}

TEST_F(MemoryScreen, EveryReadableItemHasARowForTheEngineReports) {
  const SettingsWording wording(texts);
  for (int item = 0; item <= LastUnitItem; ++item) {
    if (IsReadableItem(item) >= 0) {
      EXPECT_TRUE(wording.HasVisibleRow(static_cast<int16_t>(item))) << item;
    }
  }
  // Item 3 has no row, matching the 0 it stores above.
  EXPECT_FALSE(wording.HasVisibleRow(3));
}

}  // namespace
}  // namespace tessaro
