#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/ItemTable.h"
#include "lang/LanguageTexts.h"

namespace tessaro {

enum class RowControl {
  Combo,      // a setting combo
  CharBoxes,  // one or more number boxes, left to right
  TextBox,   // one read-only text box
};

// One row of a settings tab: its value controls left to right and the legend
// items that carry the row's legend, the first of them the row's label.
struct SettingsRow {
  SettingsTab tab;
  RowControl control;
  std::array<int16_t, 4> items;
  int itemCount;
  std::array<int16_t, 2> legendItems;
  int legendCount;

  std::span<const int16_t> Items() const { return {items.data(), static_cast<std::size_t>(itemCount)}; }
  std::span<const int16_t> LegendItems() const {
    return {legendItems.data(), static_cast<std::size_t>(legendCount)};
  }
};

// Every row of the three tabs, tab by tab, top to bottom, as the item table
// lays them out.
std::span<const SettingsRow> SettingsRows();
// The row showing the item; nullptr for an item without a row.
const SettingsRow* RowOfItem(int item);

// Tab caption in the current language.
std::string SettingsTabCaption(SettingsTab tab, const LanguageTexts& texts);

// The legend of the item's row as the window shows it ("Diagnostic Serial
// Info:", "IP Address [Static]: ", the untranslated "Subnet: ", ...); every box
// of a multi-box row gives the row's legend. Empty for an item without a row.
std::string LegendText(int item, const LanguageTexts& texts);

// The setting combos in the order the set-up fills them: 0, 5, 7, 10..15,
// 17..22, 41.
std::span<const int16_t> SettingCombos();
bool IsSettingCombo(int item);

// The complete choice list of a setting combo; entry n is the value n. Empty
// for an item that is not a setting combo.
std::vector<std::string> ChoiceList(int item, const LanguageTexts& texts);
// Entry index of the item's list; empty outside the list.
std::string ChoiceText(int item, int index, const LanguageTexts& texts);

// The entry a combo shows for a stored value, values beyond the list as the
// item's row says; nothing when the value has no entry.
std::optional<std::string> ChoiceForValue(int item, double number, const LanguageTexts& texts);

// The 16 entries of BleepCodeCombo: "Bleepcode: 0" .. "Bleepcode: F".
std::vector<std::string> BleepCodeChoices(const LanguageTexts& texts);

// Texts of the window design that stay the same in every language.
inline constexpr const char* DiagnosticFrameCaption = "Diagnostische TCP/IP informatie: ";

}  // namespace tessaro
