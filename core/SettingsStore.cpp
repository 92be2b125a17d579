/*
 * Whole-array operations on the store: filling a value set with -1 to mark it unknown, or copying
 * ItemValues and FileValues into each other. Each covers all 251 entries, item 250 included.
 */
#include "core/SettingsStore.h"

namespace tessaro {

void ClearItemValues(SettingsStore& store) { store.ItemValues.fill(ItemValue(-1)); }

void ClearUnitValues(SettingsStore& store) { store.UnitValues.fill(ItemValue(-1)); }

void ClearUnitSinceOpen(SettingsStore& store) { store.UnitSinceOpen.fill(ItemValue(-1)); }

void FileValuesToItemValues(SettingsStore& store) { store.ItemValues = store.FileValues; }

void ItemValuesToFileValues(SettingsStore& store) { store.FileValues = store.ItemValues; }

}  // namespace tessaro
