/*
 * Fakes of the settings tab's text boxes, combos and buttons, which store whatever the presenter
 * sets in public fields for tests to inspect. FakeSettingsControls builds these per item from
 * ItemTable, keyed by item number in maps that own them. The overridden lookups return nullptr for
 * an item without that control, while the ...At helpers throw std::out_of_range, so a test asking
 * for a control the table does not give fails at once. Pointers handed out stay valid while the
 * FakeSettingsControls object lives, since the maps own the fakes through unique_ptr.
 */
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/ItemTable.h"
#include "presentation/Controls.h"

namespace tessaro::testing {

class FakeTextBox : public TextBoxControl {
 public:
  // Holds only what was last set; nothing is drawn, and `visible` starts as the load state given.
  explicit FakeTextBox(bool visibleAtLoad) : visible(visibleAtLoad) {}
  bool Visible() const override { return visible; }
  void SetVisible(bool value) override { visible = value; }
  std::string Text() const override { return text; }
  void SetText(const std::string& value) override { text = value; }
  void SetTextColour(ValueColour value) override { colour = value; }
  void SetToolTip(const std::string& value) override { toolTip = value; }

  bool visible;
  std::string text;
  std::optional<ValueColour> colour;  // nullopt until first coloured
  std::string toolTip;
};

// A drop-down combo: the edit field shows the selected entry, and keeps its
// text when the selection is cleared only if the user typed it.
class FakeCombo : public ComboControl {
 public:
  explicit FakeCombo(bool visibleAtLoad) : visible(visibleAtLoad) {}
  bool Visible() const override { return visible; }
  void SetVisible(bool value) override { visible = value; }
  // Clearing entries also drops the selection and the edit text, as a refill of the list would.
  void ClearEntries() override {
    entries.clear();
    selected = -1;
    editText.clear();
  }
  void AddEntry(const std::string& text) override { entries.push_back(text); }
  int EntryCount() const override { return static_cast<int>(entries.size()); }
  int SelectedIndex() const override { return selected; }
  void SetSelectedIndex(int index) override {
    // Accepts -1 for no selection up to EntryCount()-1. With 3 entries, index 3 is logged as a
    // non-fatal test failure and the state is left unchanged.
    if (index < -1 || index >= EntryCount()) {
      ADD_FAILURE() << "selection " << index << " outside -1.." << EntryCount() - 1;
      return;
    }
    selected = index;
    // Selecting copies the entry into the edit field, and -1 empties it.
    editText = index >= 0 ? entries[static_cast<std::size_t>(index)] : std::string();
  }
  std::string Text() const override { return editText; }
  void SetTextColour(ValueColour value) override { colour = value; }
  void SetToolTip(const std::string& value) override { toolTip = value; }
  // Only counts calls, so tests can check how often the highlight was cleared.
  void ClearTextHighlight() override { ++highlightClears; }

  // Helpers for tests: what a user does with the list.
  void Fill(int count) {
    // Replaces the list with "entry 0" up to "entry count-1", with nothing selected.
    ClearEntries();
    for (int n = 0; n < count; ++n) AddEntry("entry " + std::to_string(n));
  }

  bool visible;
  std::vector<std::string> entries;
  int selected = -1;
  std::string editText;
  std::optional<ValueColour> colour;
  std::string toolTip;
  int highlightClears = 0;
};

class FakeButton : public ButtonControl {
 public:
  explicit FakeButton(bool visibleAtLoad) : visible(visibleAtLoad) {}
  bool Visible() const override { return visible; }
  void SetVisible(bool value) override { visible = value; }
  void SetCaption(const std::string& value) override { caption = value; }

  bool visible;
  std::string caption;
};

// The settings rows' controls, one of each kind the item table gives an
// item, all visible; a lookup the table gives no control gives nullptr.
class FakeSettingsControls : public SettingsControls {
 public:
  FakeSettingsControls() {
    // For each row, a combo or a text box; a legend box and read or write buttons only where the
    // row and HasReadButton or HasWriteButton say so. std::map::emplace keeps the first control if
    // an item came twice.
    for (const ItemInfo& info : ItemTable()) {
      if (info.control == ItemControl::Combo) {
        combos.emplace(info.item, std::make_unique<FakeCombo>(true));
      } else {
        boxes.emplace(info.item, std::make_unique<FakeTextBox>(true));
      }
      if (info.carriesLegend) legends.emplace(info.item, std::make_unique<FakeTextBox>(true));
      if (HasReadButton(info.item)) readButtons.emplace(info.item, std::make_unique<FakeButton>(true));
      if (HasWriteButton(info.item)) writeButtons.emplace(info.item, std::make_unique<FakeButton>(true));
    }
  }

  ComboControl* Combo(int item) override { return Find(combos, item); }
  TextBoxControl* Box(int item) override { return Find(boxes, item); }
  TextBoxControl* Legend(int item) override { return Find(legends, item); }
  ButtonControl* ReadButton(int item) override { return Find(readButtons, item); }
  ButtonControl* WriteButton(int item) override { return Find(writeButtons, item); }
  // Not taken from the item table; it starts hidden, unlike the per-item controls.
  ComboControl* BleepCodeCombo() override { return &bleepCode; }

  // Typed access for tests; throws for an item without such a control.
  FakeCombo& ComboAt(int item) { return Must(combos, item); }
  FakeTextBox& BoxAt(int item) { return Must(boxes, item); }
  FakeTextBox& LegendAt(int item) { return Must(legends, item); }
  FakeButton& ReadButtonAt(int item) { return Must(readButtons, item); }
  FakeButton& WriteButtonAt(int item) { return Must(writeButtons, item); }

  template <class T>
  using ByItem = std::map<int, std::unique_ptr<T>>;

  ByItem<FakeCombo> combos;
  ByItem<FakeTextBox> boxes;
  ByItem<FakeTextBox> legends;
  ByItem<FakeButton> readButtons;
  ByItem<FakeButton> writeButtons;
  FakeCombo bleepCode{false};

 private:
  template <class T>
  static T* Find(ByItem<T>& controls, int item) {
    const auto found = controls.find(item);
    // A missing item gives nullptr, which the overridden lookups pass straight to the presenter.
    return found == controls.end() ? nullptr : found->second.get();
  }

  template <class T>
  static T& Must(ByItem<T>& controls, int item) {
    T* control = Find(controls, item);
    // Throws rather than returning a null reference, naming the item in the message.
    if (control == nullptr) throw std::out_of_range("no control for item " + std::to_string(item));
    return *control;
  }
};

}  // namespace tessaro::testing
