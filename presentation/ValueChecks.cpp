/*
 * Checks stored values against the range the unit takes and words a report listing the values
 * outside it.
 */
#include "presentation/ValueChecks.h"

#include "core/ItemTable.h"
#include "core/Items.h"
#include "core/ItemWording.h"

namespace tessaro {

std::string RangeText(const LanguageTexts& texts, int16_t item) {
  const auto highest = HighestValueOf(item);
  // An item without a highest value has no bound and gets no range text.
  if (!highest) return std::string();
  // The lower bound is always written as 0.
  return texts.Text(ProgramText::UnitTakes) + " 0.." + std::to_string(*highest);
}

std::vector<int16_t> WritableItemsOutOfRange(const SettingsStore& store, const std::vector<int16_t>& items) {
  std::vector<int16_t> outside;
  for (const int16_t item : items) {
    // A negative result means the item is not writable, so it is skipped.
    if (IsWritableItem(item) < 0) continue;
    // Items keep the order of the input list.
    if (!ValueFitsItem(item, store.ItemValues[static_cast<std::size_t>(item)])) outside.push_back(item);
  }
  return outside;
}

std::string OutOfRangeReport(const LanguageTexts& texts, const ItemWording& wording, const SettingsStore& store,
                             const std::vector<int16_t>& items) {
  std::string report = texts.Text(ProgramText::NothingSentOutsideRange) + ":";
  for (const int16_t item : items) {
    // Each line starts with CR LF. An item that is not a legend carrier has an empty legend, so
    // its line starts with a space.
    report += "\r\n" + wording.Legend(item) + " " + store.ItemValues[static_cast<std::size_t>(item)].TextValue() +
              " (" + RangeText(texts, item) + ")";
  }
  return report;
}

}  // namespace tessaro
