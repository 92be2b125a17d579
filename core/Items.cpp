/*
 * Classifies item numbers by range and answers membership of the read-all and write-all sets from
 * the item table's flags.
 */
#include "core/Items.h"

#include "core/ItemTable.h"

namespace tessaro {

ItemKind KindOfItem(int item) {
  if (item >= 0 && item <= LastCharItem) return ItemKind::Char;
  if (item > LastCharItem && item <= LastIntItem) return ItemKind::Int;
  if (item >= FirstTextItem && item <= LastUnitItem) return ItemKind::Text;
  return ItemKind::None;
}

int16_t IsWritableItem(int item) {
  const ItemInfo* info = FindItem(item);
  // Items without a table row, such as 250, answer -1.
  return info != nullptr && info->writable ? 1 : -1;
}

int16_t IsReadableItem(int item) {
  const ItemInfo* info = FindItem(item);
  return info != nullptr && info->readable ? 1 : -1;
}

}  // namespace tessaro
