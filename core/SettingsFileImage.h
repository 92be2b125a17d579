#pragma once

#include <array>

#include "core/ItemValue.h"
#include "core/Items.h"
#include "core/SettingsScreen.h"
#include "core/SettingsStore.h"

namespace tessaro {

// Items 0..249 as a unit settings file gives them: numbers for 0..149, texts
// for 150..249.
using UnitFileValues = std::array<ItemValue, LastUnitItem + 1>;

// What a missing defaults file gives: every number 0, every text empty.
UnitFileValues EmptyUnitFileValues();

// A file's values become the file image, what a write sends and what the
// screen shows; what the unit holds is unknown again. Item 250 is in no file
// and keeps its values.
void ShowFileValues(const UnitFileValues& values, SettingsStore& store, SettingsScreen& screen);

// What a save writes: the screen's values, taken into ItemValues and from
// there into FileValues.
const std::array<ItemValue, ItemCount>& TakeScreenForFile(SettingsStore& store, SettingsScreen& screen);

}  // namespace tessaro
