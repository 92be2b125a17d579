/*
 * Tests LanguageTexts. FillTextTable takes a language index by reference, turns any index outside
 * 0 to 3 into 0 and fills a table of TextSlots texts for that language. Text returns the text of
 * one slot, or "" for a slot outside the table. The tests pin which slots are filled, check that
 * filling again leaves nothing of the former language, and check that the four languages give four
 * different tables.
 */
#include "lang/LanguageTexts.h"

#include <gtest/gtest.h>

#include <climits>
#include <ostream>
#include <cstdint>
#include <set>
#include <string>

namespace tessaro {
namespace {

LanguageTexts FilledFor(int16_t language) {
  LanguageTexts texts;
  texts.FillTextTable(language);
  return texts;
}

// The slots no language ever fills.
std::set<int> UnfilledSlots() {
  // Eight slots below 135 plus every slot from 135 onward. That leaves 135 - 8 = 127 filled slots,
  // the count the test expects.
  std::set<int> slots = {6, 7, 12, 13, 18, 37, 52, 65};
  for (int slot = 135; slot < TextSlots; ++slot) slots.insert(slot);
  return slots;
}

class EveryLanguage : public ::testing::TestWithParam<int16_t> {};

TEST_P(EveryLanguage, FillsExactlyTheSameHundredAndTwentySevenSlots) {
  const LanguageTexts texts = FilledFor(GetParam());
  const std::set<int> unfilled = UnfilledSlots();
  int filled = 0;
  for (int slot = 0; slot < TextSlots; ++slot) {
    SCOPED_TRACE(slot);
    if (unfilled.contains(slot)) {
      EXPECT_EQ(texts.Text(TextSlot{static_cast<int16_t>(slot)}), "");
    } else {
      EXPECT_NE(texts.Text(TextSlot{static_cast<int16_t>(slot)}), "");
      ++filled;
    }
  }
  EXPECT_EQ(filled, 127);
}

TEST_P(EveryLanguage, SlotsOutsideTheTableReadAsEmpty) {
  const LanguageTexts texts = FilledFor(GetParam());
  // Each value is cast to int16_t, so TextSlots and TextSlots + 1 are checked as well as the
  // negative and the largest index.
  for (int slot : {-1, INT16_MIN, TextSlots, TextSlots + 1, INT16_MAX}) {
    SCOPED_TRACE(slot);
    EXPECT_EQ(texts.Text(TextSlot{static_cast<int16_t>(slot)}), "");
  }
}

TEST_P(EveryLanguage, SwitchingLeavesNothingOfTheFormerLanguage) {
  const int16_t target = GetParam();
  const LanguageTexts fresh = FilledFor(target);
  // A refill on an object that already holds a language must give the same table as a fresh fill.
  for (int16_t former : {English, Dutch, German, French}) {
    SCOPED_TRACE(former);
    LanguageTexts texts;
    int16_t language = former;
    texts.FillTextTable(language);
    language = target;
    texts.FillTextTable(language);
    // Comparing whole tables also catches text left in a slot that the target language keeps
    // empty.
    EXPECT_EQ(texts.TextTable(), fresh.TextTable());
  }
}

TEST_P(EveryLanguage, ValidIndexIsLeftAsItIs) {
  int16_t language = GetParam();
  LanguageTexts texts;
  texts.FillTextTable(language);
  // FillTextTable takes the index by reference; a valid index must come back unchanged.
  EXPECT_EQ(language, GetParam());
}

std::string LanguageParamName(const ::testing::TestParamInfo<int16_t>& info) {
  static constexpr const char* kNames[] = {"English", "Dutch", "German", "French"};
  // Indexes the array directly; only the four language values are ever passed.
  return kNames[info.param];
}

INSTANTIATE_TEST_SUITE_P(Languages, EveryLanguage,
                         ::testing::Values(English, Dutch, German, French), LanguageParamName);

TEST(ModTaalLanguages, DifferentLanguagesGiveDifferentTables) {
  const int16_t languages[] = {English, Dutch, German, French};
  for (int16_t a : languages) {
    for (int16_t b : languages) {
      if (a == b) continue;
      // Each ordered pair is compared, so no two languages may share a whole table.
      EXPECT_NE(FilledFor(a).TextTable(), FilledFor(b).TextTable()) << a << " vs " << b;
    }
  }
}

struct OutOfRangeCase {
  const char* name;
  int16_t index;
};

void PrintTo(const OutOfRangeCase& c, std::ostream* os) { *os << c.index; }

class OutOfRangeIndex : public ::testing::TestWithParam<OutOfRangeCase> {};

// Covers indexes just above 3, the extremes of int16_t and -1.
TEST_P(OutOfRangeIndex, BecomesZeroAndFillsEnglish) {
  const LanguageTexts english = FilledFor(English);
  // Start from another language so that a fill that does nothing shows.
  LanguageTexts texts = FilledFor(German);
  int16_t language = GetParam().index;
  texts.FillTextTable(language);
  // The index is reset to 0 through the reference.
  EXPECT_EQ(language, 0);
  EXPECT_EQ(texts.TextTable(), english.TextTable());
  EXPECT_EQ(texts.Text(slot::Close), "Close");
}

INSTANTIATE_TEST_SUITE_P(Indexes, OutOfRangeIndex,
                         ::testing::Values(OutOfRangeCase{"Four", 4},
                                           OutOfRangeCase{"Five", 5},
                                           OutOfRangeCase{"Largest", INT16_MAX},
                                           OutOfRangeCase{"MinusOne", -1},
                                           OutOfRangeCase{"Smallest", INT16_MIN}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tessaro
