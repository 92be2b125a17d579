#include "presentation/SettingsTransfer.h"

#include "presentation/SettingsLayout.h"

namespace tessaro {
namespace {

void Show(ButtonControl* button, bool visible) {
  if (button != nullptr) button->SetVisible(visible);
}

}  // namespace

void SettingsTransfer::InitSettingsScreen() {
  for (int index = 0; index <= 22; ++index) {
    if (ComboControl* combo = controls_.SettingCombo(index)) {
      combo->ClearEntries();
      combo->SetVisible(false);
    }
  }
  for (int index = 0; index <= 22; ++index) {
    Show(controls_.ReadButton(index), false);
    Show(controls_.WriteButton(index), false);
  }

  for (int16_t item : SettingCombos()) {
    ComboControl* combo = controls_.SettingCombo(item);
    if (combo != nullptr) {
      combo->SetVisible(true);
      // Not every setting combo lies within the first emptying; every list is rebuilt from empty.
      combo->ClearEntries();
      for (const std::string& entry : ChoiceList(item, texts_)) combo->AddEntry(entry);
    }
    Show(controls_.ReadButton(item), true);
    Show(controls_.WriteButton(item), true);
    const TextSlot toolTip = FindItem(item)->toolTipSlot;
    if (toolTip != NoSlot && combo != nullptr) combo->SetToolTip(texts_.Text(toolTip));
  }

  if (ComboControl* bleep = controls_.BleepCodeCombo()) {
    // A rebuild for another language keeps the code the user chose.
    const int chosen = bleep->SelectedIndex();
    bleep->SetVisible(true);
    bleep->ClearEntries();
    for (const std::string& entry : BleepCodeChoices(texts_)) bleep->AddEntry(entry);
    bleep->SetVisible(true);
    bleep->SetSelectedIndex(chosen >= 0 && chosen < bleep->EntryCount() ? chosen : 1);
  }
}

void SettingsTransfer::ClearComboSelections() {
  for (int index = 0; index <= 22; ++index) {
    if (ComboControl* combo = controls_.SettingCombo(index)) combo->ClearTextHighlight();
  }
}

}  // namespace tessaro
