#pragma once

#include <cstdint>
#include <string>

#include "core/ItemValue.h"

namespace tessaro {

// How the engine's report lines name an item and show its value, as the
// settings tabs would: answered by the presentation layer, never by a window.
// All texts are 8-bit Windows-1252.
class ItemWording {
 public:
  virtual ~ItemWording() = default;
  // Reports quote only items that have a row with a label.
  virtual bool HasVisibleRow(int16_t item) const = 0;
  // The item's own legend; empty for a box of a row it does not label.
  virtual std::string Legend(int16_t item) const = 0;
  // What the item's control shows for the value.
  virtual std::string ValueText(int16_t item, const ItemValue& value) const = 0;
};

}  // namespace tessaro
