#pragma once

#include <QColor>
#include <QPalette>
#include <optional>
#include <string>

#include "presentation/Controls.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace tessaro {

class InputBox;

// Value colours on this toolkit: a value that matches the unit is drawn in a
// settled green, one that differs in the normal text colour; both stand out
// from disabled grey and keep 4.5:1 against the field in light and dark.
QColor ColourOf(ValueColour colour, const QPalette& palette);
// The colour a field's value is drawn in: the green against the field's own
// background, or the plain colour of the role in the palette the field
// inherits (never the one its last value colour left in its own palette).
QColor ValueColourOf(ValueColour colour, const QWidget& field, QPalette::ColorRole role = QPalette::Text);
// WCAG contrast ratio of two colours, 1 to 21.
double ContrastRatio(const QColor& a, const QColor& b);

// Each adapter keeps the control's own visible flag: a control inside a
// hidden frame or on a tab that is not in front still counts as visible.

class LineEditControl final : public TextBoxControl {
 public:
  LineEditControl(InputBox& box, bool visible);
  bool Visible() const override { return visible_; }
  void SetVisible(bool visible) override;
  std::string Text() const override;
  void SetText(const std::string& text) override;
  void SetTextColour(ValueColour colour) override;
  void SetToolTip(const std::string& text) override;

 private:
  InputBox& box_;
  bool visible_;
  std::optional<ValueColour> colour_;
};

// A legend: a caption field the program writes.
class LegendControl final : public TextBoxControl {
 public:
  LegendControl(QLabel& label, bool visible);
  bool Visible() const override { return visible_; }
  void SetVisible(bool visible) override;
  std::string Text() const override;
  void SetText(const std::string& text) override;
  void SetTextColour(ValueColour colour) override;
  void SetToolTip(const std::string& text) override;

 private:
  QLabel& label_;
  bool visible_;
  std::optional<ValueColour> colour_;
};

class ComboBoxControl final : public ComboControl {
 public:
  ComboBoxControl(QComboBox& combo, bool visible);
  bool Visible() const override { return visible_; }
  void SetVisible(bool visible) override;
  void ClearEntries() override;
  void AddEntry(const std::string& text) override;
  int EntryCount() const override;
  int SelectedIndex() const override;
  void SetSelectedIndex(int index) override;
  std::string Text() const override;
  void SetTextColour(ValueColour colour) override;
  void SetToolTip(const std::string& text) override;
  void ClearTextHighlight() override;

 private:
  QComboBox& combo_;
  bool visible_;
  std::optional<ValueColour> colour_;
};

class PushButtonControl final : public ButtonControl {
 public:
  PushButtonControl(QPushButton& button, bool visible);
  bool Visible() const override { return visible_; }
  void SetVisible(bool visible) override;
  void SetCaption(const std::string& caption) override;

 private:
  QPushButton& button_;
  bool visible_;
};

}  // namespace tessaro
