/*
 * Fills the setting combos and the bleep code combo with their choice lists in the current
 * language, and clears the edit highlight of the setting combos.
 */
#include "presentation/SettingsTransfer.h"

#include "presentation/SettingsLayout.h"

namespace tessaro {

void SettingsTransfer::InitSettingsScreen() {
  for (int16_t item : SettingCombos()) {
    ComboControl* combo = controls_.Combo(item);
    // Items for which this front end has no combo are skipped.
    if (combo == nullptr) continue;
    combo->SetVisible(true);
    combo->ClearEntries();
    for (const std::string& entry : ChoiceList(item, texts_)) combo->AddEntry(entry);
    const TextSlot toolTip = FindItem(item)->toolTipSlot;
    // A tooltip is set only when the item's table entry names a tooltip slot.
    if (toolTip != NoSlot) combo->SetToolTip(texts_.Text(toolTip));
  }

  if (ComboControl* bleep = controls_.BleepCodeCombo()) {
    // A rebuild for another language keeps the code the user chose.
    const int chosen = bleep->SelectedIndex();
    bleep->SetVisible(true);
    bleep->ClearEntries();
    for (const std::string& entry : BleepCodeChoices(texts_)) bleep->AddEntry(entry);
    // Falls back to entry 1 when no valid choice was held, as on the first build, where the
    // selection is -1.
    bleep->SetSelectedIndex(chosen >= 0 && chosen < bleep->EntryCount() ? chosen : 1);
  }
}

void SettingsTransfer::ClearComboSelections() {
  for (int16_t item : SettingCombos()) {
    if (ComboControl* combo = controls_.Combo(item)) combo->ClearTextHighlight();
  }
}

}  // namespace tessaro
