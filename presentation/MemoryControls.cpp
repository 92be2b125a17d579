/*
 * Implements the list behaviour of the in-memory combo. It also builds the in-memory control set,
 * making one value control per item table entry plus the legend and button controls that entry
 * calls for.
 */
#include "presentation/MemoryControls.h"

#include "core/ItemTable.h"

namespace tessaro {

void MemoryCombo::ClearEntries() {
  entries_.clear();
  // Clearing the list also drops the selection, so selected_ never points past the end.
  selected_ = -1;
}

void MemoryCombo::SetSelectedIndex(int index) {
  // Accepts -1, meaning no selection; with 3 entries, index 3 is ignored.
  if (index >= -1 && index < EntryCount()) selected_ = index;
}

std::string MemoryCombo::Text() const {
  // ClearEntries and SetSelectedIndex keep selected_ in range, so this index is in bounds.
  return selected_ >= 0 ? entries_[static_cast<std::size_t>(selected_)] : std::string();
}

MemoryControls::MemoryControls() {
  for (const ItemInfo& info : ItemTable()) {
    if (info.control == ItemControl::Combo) {
      // Combo items get a combo and every other control kind gets a text box; all of them start
      // visible.
      AddCombo(info.item, std::make_unique<MemoryCombo>(true));
    } else {
      AddBox(info.item, std::make_unique<MemoryTextBox>(true));
    }
    if (info.carriesLegend) AddLegend(info.item, std::make_unique<MemoryTextBox>(true));
    if (HasReadButton(info.item)) AddReadButton(info.item, std::make_unique<MemoryButton>(true));
    if (HasWriteButton(info.item)) AddWriteButton(info.item, std::make_unique<MemoryButton>(true));
  }
  // The bleep code combo starts hidden; InitSettingsScreen makes it visible.
  SetBleepCodeCombo(std::make_unique<MemoryCombo>(false));
}

}  // namespace tessaro
