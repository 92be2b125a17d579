/*
 * Words items for messages through the settings layout: whether the item has a row, its legend,
 * and the list entry or number text for a value.
 */
#include "presentation/SettingsWording.h"

#include <algorithm>

#include "core/ItemTable.h"
#include "messages/TextFormat.h"
#include "presentation/SettingsLayout.h"

namespace tessaro {

bool SettingsWording::HasVisibleRow(int16_t item) const {
  const SettingsRow* row = RowOfItem(item);
  // An item counts as having a visible row only if that row carries at least one legend item.
  return row != nullptr && !row->LegendItems().empty();
}

// A box of a row that carries no legend of its own quotes none.
std::string SettingsWording::Legend(int16_t item) const {
  const SettingsRow* row = RowOfItem(item);
  // Only an item that is itself a legend carrier of its row gets legend text.
  if (row == nullptr || std::ranges::find(row->LegendItems(), item) == row->LegendItems().end()) return {};
  return LegendText(item, texts_);
}

std::string SettingsWording::ValueText(int16_t item, const ItemValue& value) const {
  const ItemInfo* info = FindItem(item);
  if (info == nullptr) return value.TextValue();
  switch (info->control) {
    // A combo value with no list entry falls back to the raw text value.
    case ItemControl::Combo: return ChoiceForValue(item, value.NumberValue(), texts_).value_or(value.TextValue());
    case ItemControl::CharBox: return TextOfNumber(value.NumberValue());
    // TextBox items, like items missing from the table, give the stored text.
    case ItemControl::TextBox: break;
  }
  return value.TextValue();
}

}  // namespace tessaro
