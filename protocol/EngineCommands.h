#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "core/ItemValue.h"
#include "core/Items.h"

namespace tessaro {

// A Write all: the values to write as the user had them when asking (only
// the writable items are sent), and whether what the unit holds is kept first.
struct WriteAllCommand {
  std::array<ItemValue, ItemCount> values{};
  bool backup = true;
};

// The requests the engine serves one at a time, beside the item requests.
enum class EngineRequest { ReadAll, WriteAll, TestCall, Reset };

// A test call to a pager: its address, the text for its display and the
// bleep code (-1: none chosen).
struct TestCallCommand {
  std::string address;
  std::string displayText;
  int16_t bleepCode = -1;
};

}  // namespace tessaro
