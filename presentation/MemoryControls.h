#pragma once

#include <memory>
#include <string>
#include <vector>

#include "presentation/Controls.h"
#include "presentation/ItemControls.h"

namespace tessaro {

// Setting controls kept in memory only, for a front end without a window.
// They behave
// like the window's controls: a combo shows its selected entry, a cleared
// list loses its selection, colours and tooltips have nowhere to go.

class MemoryTextBox final : public TextBoxControl {
 public:
  explicit MemoryTextBox(bool visible, std::string text = {}) : visible_(visible), text_(std::move(text)) {}
  bool Visible() const override { return visible_; }
  void SetVisible(bool visible) override { visible_ = visible; }
  std::string Text() const override { return text_; }
  void SetText(const std::string& text) override { text_ = text; }
  void SetTextColour(ValueColour /*colour*/) override {}
  void SetToolTip(const std::string& /*text*/) override {}

 private:
  bool visible_;
  std::string text_;
};

class MemoryCombo final : public ComboControl {
 public:
  explicit MemoryCombo(bool visible) : visible_(visible) {}
  bool Visible() const override { return visible_; }
  void SetVisible(bool visible) override { visible_ = visible; }
  void ClearEntries() override;
  void AddEntry(const std::string& text) override { entries_.push_back(text); }
  int EntryCount() const override { return static_cast<int>(entries_.size()); }
  int SelectedIndex() const override { return selected_; }
  // An index outside -1..EntryCount()-1 leaves the selection as it was.
  void SetSelectedIndex(int index) override;
  std::string Text() const override;
  void SetTextColour(ValueColour /*colour*/) override {}
  void SetToolTip(const std::string& /*text*/) override {}
  void ClearTextHighlight() override {}

 private:
  bool visible_;
  std::vector<std::string> entries_;
  int selected_ = -1;
};

class MemoryButton final : public ButtonControl {
 public:
  explicit MemoryButton(bool visible) : visible_(visible) {}
  bool Visible() const override { return visible_; }
  void SetVisible(bool visible) override { visible_ = visible; }
  void SetCaption(const std::string& /*caption*/) override {}

 private:
  bool visible_;
};

// The setting controls of every row of the item table, in memory only, so
// that the settings routines (set-up, ItemToScreen, ScreenToItem, the
// engine's row reports) act on them as on the window's.
class MemoryControls final : public ItemControls {
 public:
  MemoryControls();
};

}  // namespace tessaro
