/*
 * Holds a front end's setting controls in one map per control kind, keyed by item number, and
 * hands them out through the SettingsControls lookups. A front end fills it through the Add calls,
 * plus SetBleepCodeCombo for the one combo that belongs to no item. Each lookup returns the stored
 * control, or nullptr when none was added for that item, so callers must check for null. The maps
 * own the controls, so a returned pointer stays valid until its entry is replaced or this object
 * is destroyed. Adding twice for one item destroys the earlier control.
 */
#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "presentation/Controls.h"

namespace tessaro {

// Setting controls held by item, as a front end makes them from the rows of
// the item table. Each control is given once, for the item it serves.
class ItemControls : public SettingsControls {
 public:
  // Lookups take an int while the Add calls take an int16_t; both end up as the same int key.
  ComboControl* Combo(int item) override { return Find(combos_, item); }
  TextBoxControl* Box(int item) override { return Find(boxes_, item); }
  TextBoxControl* Legend(int item) override { return Find(legends_, item); }
  ButtonControl* ReadButton(int item) override { return Find(readButtons_, item); }
  ButtonControl* WriteButton(int item) override { return Find(writeButtons_, item); }
  ComboControl* BleepCodeCombo() override { return bleepCode_.get(); }

  void AddCombo(int16_t item, std::unique_ptr<ComboControl> combo) { combos_[item] = std::move(combo); }
  void AddBox(int16_t item, std::unique_ptr<TextBoxControl> box) { boxes_[item] = std::move(box); }
  void AddLegend(int16_t item, std::unique_ptr<TextBoxControl> legend) { legends_[item] = std::move(legend); }
  void AddReadButton(int16_t item, std::unique_ptr<ButtonControl> button) { readButtons_[item] = std::move(button); }
  void AddWriteButton(int16_t item, std::unique_ptr<ButtonControl> button) {
    writeButtons_[item] = std::move(button);
  }
  void SetBleepCodeCombo(std::unique_ptr<ComboControl> combo) { bleepCode_ = std::move(combo); }

 private:
  template <class Control>
  using ByItem = std::map<int, std::unique_ptr<Control>>;

  // One lookup serves all five maps; it uses find rather than operator[] so a missing item gives
  // nullptr instead of inserting an empty entry.
  template <class Control>
  static Control* Find(const ByItem<Control>& controls, int item) {
    const auto found = controls.find(item);
    return found == controls.end() ? nullptr : found->second.get();
  }

  ByItem<ComboControl> combos_;
  ByItem<TextBoxControl> boxes_;
  ByItem<TextBoxControl> legends_;
  ByItem<ButtonControl> readButtons_;
  ByItem<ButtonControl> writeButtons_;
  // Null until SetBleepCodeCombo is called, so BleepCodeCombo returns nullptr before then.
  std::unique_ptr<ComboControl> bleepCode_;
};

}  // namespace tessaro
