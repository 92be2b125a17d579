/*
 * Moves values between the store's ItemValues and the setting controls. ItemToScreen and
 * ScreenToItem branch on the control kind in each item's table entry. Only visible controls take
 * part: hidden or absent ones are never written and read as 0 or empty. Combo positions go through
 * ComboPosition, which ItemToScreen and CanShow share, so CanShow tells in advance whether
 * ItemToScreen would report an error. The text for a value comes from SettingsWording.
 */
#include "presentation/SettingsTransfer.h"

#include <optional>
#include <vector>

#include "core/ItemTable.h"
#include "messages/TextFormat.h"
#include "presentation/SettingsLayout.h"
#include "presentation/SettingsWording.h"

namespace tessaro {
namespace {

// The list position a combo shows for the number; nothing when it does not
// fit the list.
std::optional<int16_t> ComboPosition(const ComboControl& combo, const ItemInfo& info, double number) {
  // This applies the same beyond-list rule as ChoiceForValue, but against the combo's actual entry
  // count. With 5 entries, number 5 becomes 0 for FirstEntry items and has no position for others.
  if (info.beyondList == BeyondList::FirstEntry && !(number < combo.EntryCount())) number = 0;
  const std::optional<int16_t> position = NearestInt16(number);
  // Position -1 is accepted and clears the combo's selection.
  if (!position || *position < -1 || *position >= combo.EntryCount()) return std::nullopt;
  return position;
}

}  // namespace

ComboControl* SettingsTransfer::VisibleCombo(int16_t item) {
  ComboControl* combo = controls_.Combo(item);
  // A hidden control is treated like a missing one.
  return combo != nullptr && combo->Visible() ? combo : nullptr;
}

TextBoxControl* SettingsTransfer::VisibleBox(int16_t item) {
  TextBoxControl* box = controls_.Box(item);
  return box != nullptr && box->Visible() ? box : nullptr;
}

void SettingsTransfer::ReportScreenError(int16_t item) {
  // The stored value is reset to 0 before the error box is shown.
  store_.ItemValues[static_cast<std::size_t>(item)] = ItemValue(0);
  dialogs_.ShowCriticalError("Error Screenhandling id: " + IntText(item), texts_.Text(slot::ProgramTitle));
}

void SettingsTransfer::ItemToScreen(int16_t item) {
  const ItemInfo* info = FindItem(item);
  if (info == nullptr) return;
  const ItemValue& value = store_.ItemValues[static_cast<std::size_t>(item)];

  switch (info->control) {
    case ItemControl::Combo:
      if (ComboControl* combo = VisibleCombo(item)) {
        // A position that does not fit leaves the combo as it was.
        const std::optional<int16_t> position = ComboPosition(*combo, *info, value.NumberValue());
        if (position) {
          combo->SetSelectedIndex(*position);
        } else {
          ReportScreenError(item);
        }
      }
      break;
    case ItemControl::CharBox:
      if (TextBoxControl* box = VisibleBox(item)) {
        // CharBox items show their number as text; TextBox items show the stored text as it is.
        box->SetText(TextOfNumber(value.NumberValue()));
      }
      break;
    case ItemControl::TextBox:
      if (TextBoxControl* box = VisibleBox(item)) {
        box->SetText(value.TextValue());
      }
      break;
  }
}

void SettingsTransfer::ScreenToItem(int16_t item) {
  // Negative items and items past LastUnitItem are ignored, which keeps the ItemValues index in
  // bounds.
  if (item < 0 || item > LastUnitItem) return;
  ItemValue& value = store_.ItemValues[static_cast<std::size_t>(item)];
  const ItemInfo* info = FindItem(item);
  if (info == nullptr) {
    // Unused items carry 0 into a saved file; unused texts carry nothing.
    if (item <= LastIntItem) value = ItemValue(0);
    return;
  }

  switch (info->control) {
    case ItemControl::Combo: {
      const ComboControl* combo = VisibleCombo(item);
      // A hidden or absent combo stores 0; a visible combo with no selection stores -1.
      value = ItemValue(combo != nullptr ? combo->SelectedIndex() : 0);
      break;
    }
    case ItemControl::CharBox: {
      if (const TextBoxControl* box = VisibleBox(item)) {
        // The box text is stored as entered; ServiceSession's write intents check the range
        // afterwards.
        value = ItemValue(box->Text());
      } else {
        value = ItemValue(0);
      }
      break;
    }
    case ItemControl::TextBox:
      // Diagnostic values come from the unit only, never from the screen.
      value = ItemValue(std::string());
      break;
  }
}

std::string SettingsTransfer::ValueText(int16_t item, const ItemValue& value) const {
  // A fresh SettingsWording is made for each call; it holds only the texts reference.
  return SettingsWording(texts_).ValueText(item, value);
}

bool SettingsTransfer::CanShow(int16_t item, const ItemValue& value) const {
  const ItemInfo* info = FindItem(item);
  // Only a visible combo can refuse a value; other control kinds and absent combos always can show
  // it.
  if (info == nullptr || info->control != ItemControl::Combo) return true;
  const ComboControl* combo = controls_.Combo(item);
  if (combo == nullptr || !combo->Visible()) return true;
  return ComboPosition(*combo, *info, value.NumberValue()).has_value();
}

std::string SettingsTransfer::ShownText(int16_t item) {
  // The combo is looked up first, and visibility is not checked here, unlike in the transfers.
  if (const ComboControl* combo = controls_.Combo(item)) return combo->Text();
  const TextBoxControl* box = controls_.Box(item);
  return box != nullptr ? box->Text() : std::string();
}

}  // namespace tessaro
