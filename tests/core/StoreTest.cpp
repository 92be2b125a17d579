/*
 * Checks the settings store and the item lists it rests on. It covers which items can be read or
 * written, the item kind each number range gets, and the -1 values a new store starts with. It
 * also covers the clear and copy routines that act on one array each, and the order in which the
 * bulk routines visit items through a SettingsScreen. The screen test replaces SettingsScreen with
 * a recorder, so only the order and number of calls is checked, not what any screen shows.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/SettingsScreen.h"
#include "tests/support/ItemValueAssertions.h"
#include "core/SettingsStore.h"

namespace tessaro {
namespace {

// Collects every item from -5 to 300 for which the predicate returns a non-negative value; the
// range runs past both ends of the item numbers, so a stray member below 0 or above 249 would
// show.
std::vector<int> MembersOf(int16_t (*predicate)(int)) {
  std::vector<int> members;
  for (int item = -5; item <= 300; ++item) {
    if (predicate(item) >= 0) members.push_back(item);
  }
  return members;
}

TEST(ItemLists, ReadAllAndWriteAllCoverExactlyTheUsedItems) {
  // The 27 writable items; the readable list adds the five read-only texts 150 to 154, giving 32.
  const std::vector<int> writable = {0,  5,  7,  10, 11, 12, 13, 14, 15, 17, 18, 19, 20, 21,
                                     22, 23, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41};
  std::vector<int> readable = writable;
  for (int item = 150; item <= 154; ++item) readable.push_back(item);

  EXPECT_EQ(MembersOf(IsWritableItem), writable);
  EXPECT_EQ(MembersOf(IsReadableItem), readable);
  EXPECT_EQ(writable.size(), 27u);
  EXPECT_EQ(readable.size(), 32u);
  // Non-members return -1 and members a non-negative value, here 1 for item 0, which is why
  // MembersOf tests for >= 0.
  EXPECT_EQ(IsReadableItem(3), -1);
  EXPECT_EQ(IsReadableItem(0), 1);
}

// Ranges checked at both edges: 0-99 Char, 100-149 Int, 150-249 Text; 250 and negative numbers
// have no kind.
TEST(ItemKinds, FollowTheNumberRanges) {
  EXPECT_EQ(KindOfItem(0), ItemKind::Char);
  EXPECT_EQ(KindOfItem(99), ItemKind::Char);
  EXPECT_EQ(KindOfItem(100), ItemKind::Int);
  EXPECT_EQ(KindOfItem(149), ItemKind::Int);
  EXPECT_EQ(KindOfItem(150), ItemKind::Text);
  EXPECT_EQ(KindOfItem(249), ItemKind::Text);
  EXPECT_EQ(KindOfItem(250), ItemKind::None);
  EXPECT_EQ(KindOfItem(-1), ItemKind::None);
}

TEST(Store, StartsWithMinusOneValues) {
  const SettingsStore store;
  for (int item = 0; item < ItemCount; ++item) {
    EXPECT_EQ(store.ItemValues[item], ItemValue(-1)) << item;
    EXPECT_EQ(store.UnitValues[item], ItemValue(-1)) << item;
  }
  EXPECT_EQ(store.DebugLevel, 0);
}

// Item 250 is checked after each clear, so a clear must reach past the last text item;
// UnitValues[0] keeping 5 shows that ClearItemValues leaves the other array alone.
TEST(Store, ClearRoutinesResetTheirArrayOnly) {
  SettingsStore store;
  store.ItemValues.fill(ItemValue("x"));
  store.UnitValues.fill(ItemValue(5));

  ClearItemValues(store);
  EXPECT_EQ(store.ItemValues[250], ItemValue(-1));
  EXPECT_EQ(store.UnitValues[0], ItemValue(5));

  ClearUnitValues(store);
  EXPECT_EQ(store.UnitValues[250], ItemValue(-1));
}

TEST(Store, CopiesBetweenFileAndItemValuesAreDeepAndIncludeItem250) {
  SettingsStore store;
  store.FileValues[150] = ItemValue("00:1E:C0");
  store.FileValues[250] = ItemValue(9);
  FileValuesToItemValues(store);
  EXPECT_EQ(store.ItemValues[150], ItemValue("00:1E:C0"));
  EXPECT_EQ(store.ItemValues[250], ItemValue(9));

  // Changing the source after the copy leaves the copy as it was, so the two arrays share no
  // value.
  store.FileValues[150] = ItemValue("changed");
  EXPECT_EQ(store.ItemValues[150], ItemValue("00:1E:C0"));

  store.ItemValues[7] = ItemValue(3);
  ItemValuesToFileValues(store);
  EXPECT_EQ(store.FileValues[7], ItemValue(3));
  EXPECT_EQ(store.FileValues[150], ItemValue("00:1E:C0"));
}

// Records the item of each call in call order instead of showing anything.
class RecordingScreen : public SettingsScreen {
 public:
  void ItemToScreen(int16_t item) override { shown.push_back(item); }
  void ScreenToItem(int16_t item) override { taken.push_back(item); }
  std::vector<int16_t> shown;
  std::vector<int16_t> taken;
};

// Each bulk routine must make exactly 250 calls, for items 0 to 249 in ascending order; item 250
// is never visited.
TEST(BulkScreenRoutines, VisitItems0To249InAscendingOrder) {
  RecordingScreen screen;
  AllItemsToScreen(screen);
  ScreenToAllItems(screen);
  ASSERT_EQ(screen.shown.size(), 250u);
  ASSERT_EQ(screen.taken.size(), 250u);
  for (int16_t i = 0; i < 250; ++i) {
    EXPECT_EQ(screen.shown[i], i);
    EXPECT_EQ(screen.taken[i], i);
  }
}

}  // namespace
}  // namespace tessaro
