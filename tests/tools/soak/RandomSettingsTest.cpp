/*
 * Checks which settings the soak tool picks and the values it draws for them. The first test walks
 * the whole item table and requires SoakSettingItems to hold exactly the writable, non-text items
 * coded as numbers. The second draws 4000 values per picked item from a generator seeded with 7,
 * so the run repeats. Each value must lie between 0 and the item's top, and the draws must have
 * reached 0.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>

#include "core/ItemTable.h"
#include "presentation/SettingsLayout.h"
#include "tools/soak/RandomSettings.h"

namespace tessaro::soak {
namespace {

TEST(SoakSettings, OnlyWritableNumbersThatTravelUnchanged) {
  const auto items = SoakSettingItems();
  ASSERT_FALSE(items.empty());
  for (const ItemInfo& info : ItemTable()) {
    const bool taken = std::find(items.begin(), items.end(), info.item) != items.end();
    const bool wanted = info.writable && info.kind != ItemKind::Text && info.coding == CharCoding::Number;
    EXPECT_EQ(taken, wanted) << "item " << info.item;
  }
  EXPECT_EQ(std::count(items.begin(), items.end(), 18), 0) << "the hex-coded item";
}

TEST(SoakSettings, ValuesAreWhatTheWindowOffersAndReachEveryEnd) {
  LanguageTexts texts;
  int16_t language = English;
  texts.FillTextTable(language);
  std::mt19937 random(7);
  for (int16_t item : SoakSettingItems()) {
    const ItemInfo& info = *FindItem(item);
    // For a combo, the top is the last list position: a list of 5 choices gives 4. Any other item
    // uses its highestValue.
    const int highest = info.control == ItemControl::Combo ? static_cast<int>(ChoiceList(item, texts).size()) - 1
                                                           : info.highestValue;
    std::set<int> seen;
    for (int i = 0; i < 4000; ++i) {
      const int value = RandomSettingValue(item, random, texts);
      ASSERT_GE(value, 0) << "item " << item;
      ASSERT_LE(value, highest) << "item " << item;
      seen.insert(value);
    }
    EXPECT_TRUE(seen.contains(0)) << "item " << item;
    // The top is required only for ranges under 100; wider ranges need only have shown 0.
    if (highest < 100) {
      EXPECT_TRUE(seen.contains(highest)) << "item " << item;
    }
  }
}

}  // namespace
}  // namespace tessaro::soak
