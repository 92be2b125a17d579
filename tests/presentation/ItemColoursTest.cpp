/*
 * Checks how the settings screen colours its value controls against the values the unit reported.
 * Combos compare their selected position with the unit's value taken as a number, and text boxes
 * compare their shown text with the unit's value character by character. Each parameterised case
 * sets one control and one unit value through the shared fixture, calls UpdateItemColours, and
 * reads back the colour the fake control recorded. Further tests check that whole-screen colouring
 * reaches combos and boxes but never legends, that UpdateItemColour on one item leaves every other
 * control uncoloured, and that after a file load with cleared unit values every shown value is
 * marked as differing.
 */
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "tests/presentation/PresentationFixture.h"
#include "tests/support/ItemValueAssertions.h"

namespace tessaro::testing {
namespace {

// Short aliases keep each case table entry on one line.
constexpr ValueColour kMatches = ValueColour::MatchesUnit;
constexpr ValueColour kDiffers = ValueColour::DiffersFromUnit;
// Not a value the unit can take: never green either, and marked as wrong.
constexpr ValueColour kOutOfRange = ValueColour::OutOfRange;

// One combo case: the item, the selection to set (-1 for none), the unit's value as text or
// number, the colour left on the combo beforehand, and the colour expected afterwards; a before
// that differs from expected shows the colour is replaced, not kept.
struct ComboColourCase {
  const char* name;
  int item;
  int position;
  LiteralValue unit;
  std::optional<ValueColour> before;
  ValueColour expected;
};

// Lets gtest print the case name on failure instead of the struct's raw bytes.
void PrintTo(const ComboColourCase& c, std::ostream* os) { *os << c.name; }

class ComboColours : public PresentationTest, public ::testing::WithParamInterface<ComboColourCase> {};

TEST_P(ComboColours, ComparePositionWithNumberValue) {
  const ComboColourCase& c = GetParam();
  FakeCombo& combo = controls.ComboAt(c.item);
  combo.SetSelectedIndex(c.position);
  combo.colour = c.before;
  Unit(c.item) = c.unit;

  screen.UpdateItemColours();

  EXPECT_EQ(combo.colour, c.expected);
}

// The unit's text "2" and number 2 both match position 2. In AnEditIsNotGreen, position 1 against
// "2" turns a green combo kDiffers. With no selection the combo differs whether the unit gave -1
// or 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, ComboColours,
    ::testing::Values(
        ComboColourCase{"PositionEqualsReceivedText", 13, 2, "2", kDiffers, kMatches},
        ComboColourCase{"PositionEqualsNumber", 13, 2, 2, kDiffers, kMatches},
        ComboColourCase{"NotObtainedDiffers", 13, 2, -1, kMatches, kDiffers},
        ComboColourCase{"NoSelectionIsNoValueOfTheUnits", 5, -1, -1, kMatches, kDiffers},
        ComboColourCase{"NoSelectionDiffersFromZero", 5, -1, 0, kMatches, kDiffers},
        ComboColourCase{"AnEditIsNotGreen", 13, 1, "2", kMatches, kDiffers},
        ComboColourCase{"SubnetCombo", 41, 8, "8", kDiffers, kMatches}),
    [](const ::testing::TestParamInfo<ComboColourCase>& info) { return std::string(info.param.name); });

// One box case: the item, the text the box shows, the unit's value as text or number, and the
// expected colour.
struct BoxColourCase {
  const char* name;
  int item;
  std::string shown;
  LiteralValue unit;
  ValueColour expected;
};

void PrintTo(const BoxColourCase& c, std::ostream* os) { *os << c.name; }

class BoxColours : public PresentationTest, public ::testing::WithParamInterface<BoxColourCase> {};

TEST_P(BoxColours, CompareTextCharacterByCharacter) {
  const BoxColourCase& c = GetParam();
  FakeTextBox& box = controls.BoxAt(c.item);
  box.SetText(c.shown);
  Unit(c.item) = c.unit;

  screen.UpdateItemColours();

  EXPECT_EQ(box.colour, c.expected);
}

// Matching is by exact text: "0192" differs from the unit's 192 although the numbers agree, and
// "00:0a" differs from "00:0A". Some mismatches come out as kOutOfRange instead, as for "192 " on
// item 37, "-1" on item 23 and empty text on item 35, while "-1" on item 150 matches when the unit
// sent "-1".
INSTANTIATE_TEST_SUITE_P(
    Cases, BoxColours,
    ::testing::Values(BoxColourCase{"SameText", 31, "192", "192", kMatches},
                      BoxColourCase{"SameNumber", 31, "192", 192, kMatches},
                      BoxColourCase{"LeadingZeroDiffers", 31, "0192", 192, kDiffers},
                      BoxColourCase{"TrailingBlankDiffers", 37, "192 ", "192", kOutOfRange},
                      BoxColourCase{"MinusOneTextIsNoValueOfTheUnits", 23, "-1", -1, kOutOfRange},
                      BoxColourCase{"MinusOneTextTheUnitGave", 150, "-1", "-1", kMatches},
                      BoxColourCase{"EmptyDiffersFromNotObtained", 35, "", -1, kOutOfRange},
                      BoxColourCase{"DiagnosticCaseMatters", 150, "00:0a", "00:0A", kDiffers},
                      BoxColourCase{"DiagnosticSame", 154, "10.0.0.1", "10.0.0.1", kMatches}),
    [](const ::testing::TestParamInfo<BoxColourCase>& info) { return std::string(info.param.name); });

// Only combos and boxes get a colour; legends keep no colour at all.
TEST_F(PresentationTest, ColouringVisitsTheValueControlsOnly) {
  screen.UpdateItemColours();
  for (const auto& [item, combo] : controls.combos) EXPECT_TRUE(combo->colour.has_value()) << item;
  for (const auto& [item, box] : controls.boxes) EXPECT_TRUE(box->colour.has_value()) << item;
  for (const auto& [item, legend] : controls.legends) EXPECT_FALSE(legend->colour.has_value()) << item;
}

// What changed one value recolours that value's control and no other.
TEST_F(PresentationTest, OneItemsColourLeavesTheOthersAlone) {
  // Set-up leaves every colour empty, so any colour afterwards shows which control a call reached.
  controls.BoxAt(31).SetText("192");
  Unit(31) = ItemValue("192");
  screen.UpdateItemColour(31);
  screen.UpdateItemColour(3);  // no row, nothing to colour
  for (const auto& [item, combo] : controls.combos) EXPECT_FALSE(combo->colour.has_value()) << item;
  for (const auto& [item, box] : controls.boxes) EXPECT_EQ(box->colour.has_value(), item == 31) << item;
  EXPECT_EQ(controls.BoxAt(31).colour, kMatches);
  // Combo 5 has no selection after set-up and its unit value was cleared, so it differs.
  screen.UpdateItemColour(5);
  EXPECT_EQ(controls.ComboAt(5).colour, kDiffers);
}

// Showing values and then clearing the unit values leaves nothing for the shown values to match,
// so every value control, including the unselected combo 7, is coloured kDiffers.
TEST_F(PresentationTest, AfterAFileLoadEveryShownValueDiffers) {
  for (int item : {0, 5, 41}) Value(item) = ItemValue(1);
  Value(31) = ItemValue(10);
  AllItemsToScreen(screen);
  ClearUnitValues(store);
  screen.UpdateItemColours();
  for (int item : {0, 5, 41}) EXPECT_EQ(controls.ComboAt(item).colour, kDiffers) << item;
  EXPECT_EQ(controls.BoxAt(31).colour, kDiffers);
  EXPECT_EQ(controls.ComboAt(7).colour, kDiffers);  // without selection, and the unit gave nothing
}

}  // namespace
}  // namespace tessaro::testing
