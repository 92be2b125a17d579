#pragma once

#include <cstdint>
#include <string>

#include "core/ItemWording.h"
#include "lang/LanguageTexts.h"

namespace tessaro {

// Items worded as the settings tabs word them, from the item table and the
// texts of the chosen language: legends, list entries, numbers.
class SettingsWording final : public ItemWording {
 public:
  explicit SettingsWording(const LanguageTexts& texts) : texts_(texts) {}

  bool HasVisibleRow(int16_t item) const override;
  std::string Legend(int16_t item) const override;
  std::string ValueText(int16_t item, const ItemValue& value) const override;

 private:
  const LanguageTexts& texts_;
};

}  // namespace tessaro
