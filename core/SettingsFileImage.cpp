/*
 * Moves a whole set of unit item values between a settings file, the store and the screen, in the
 * order each direction needs.
 */
#include "core/SettingsFileImage.h"

#include <string>

namespace tessaro {

UnitFileValues EmptyUnitFileValues() {
  UnitFileValues values;
  for (int item = 0; item <= LastUnitItem; ++item) {
    // Char and Int items (0..149) start as the number 0, and Text items (150..249) start as empty
    // text.
    values[item] = item <= LastIntItem ? ItemValue(0) : ItemValue(std::string());
  }
  return values;
}

void ShowFileValues(const UnitFileValues& values, SettingsStore& store, SettingsScreen& screen) {
  for (int item = 0; item <= LastUnitItem; ++item) store.FileValues[item] = values[item];
  // Unit values are cleared because a loaded file says nothing about what the unit holds.
  ClearUnitValues(store);
  FileValuesToItemValues(store);
  AllItemsToScreen(screen);
}

const std::array<ItemValue, ItemCount>& TakeScreenForFile(SettingsStore& store, SettingsScreen& screen) {
  // The screen is read first so ItemValues holds what is shown before it becomes the file image.
  // The reference stays valid as long as the store lives.
  ScreenToAllItems(screen);
  ItemValuesToFileValues(store);
  return store.FileValues;
}

}  // namespace tessaro
