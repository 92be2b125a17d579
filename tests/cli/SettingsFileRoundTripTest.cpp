// Every unit settings file the program writes loads again, whatever its
// settings screen held: the real lists, as the console front end builds them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ItemTable.h"
#include "core/ProgramSettings.h"
#include "core/SettingsStore.h"
#include "files/SettingsFiles.h"
#include "lang/LanguageTexts.h"
#include "presentation/MemoryControls.h"
#include "presentation/SettingsTransfer.h"
#include "tests/support/ItemValueAssertions.h"
#include "tests/support/RecordingDialogs.h"
#include "tests/support/TestFolder.h"

namespace tessaro {
namespace {

// Picks which entry every list is set to before saving: none selected (-1), the first (0) or the
// last (EntryCount() - 1), so the three passes write each list's empty and edge states.
enum class ListEnd { None, First, Last };

TEST(SettingsFileRoundTrip, WhateverTheScreenHoldsLoadsBack) {
  // Char boxes are filled from these texts in turn, wrapping around when there are more boxes than
  // texts; they include out-of-range, non-digit, signed, empty and padded entries that the file
  // must still carry and load.
  const std::vector<std::string> typed = {"255", "-3a", "999", "", "  7", "-32768", "abc"};
  for (const ListEnd end : {ListEnd::None, ListEnd::First, ListEnd::Last}) {
    testing::TestFolder folder;
    SettingsStore store;
    LanguageTexts texts;
    int16_t language = German;
    texts.FillTextTable(language);
    MemoryControls controls;
    testing::RecordingDialogs dialogs;
    SettingsTransfer screen(store, texts, controls, dialogs);
    screen.InitSettingsScreen();
    const SettingsFiles files(folder.Path());

    std::size_t next = 0;
    // Every row of the item table gets a value by its control kind, so each item the screen holds
    // goes into the file.
    for (const ItemInfo& info : ItemTable()) {
      if (info.control == ItemControl::Combo) {
        ComboControl* combo = controls.Combo(info.item);
        combo->SetSelectedIndex(end == ListEnd::None ? -1 : end == ListEnd::First ? 0 : combo->EntryCount() - 1);
      } else if (info.control == ItemControl::CharBox) {
        controls.Box(info.item)->SetText(typed[next++ % typed.size()]);
      } else {
        // Each text box gets a text ending in its own item number, so a value loaded into the
        // wrong item would not match.
        controls.Box(info.item)->SetText("00:1E:C0 ->" + std::to_string(info.item));
      }
    }
    const auto path = folder.Path() / "site.cfg";
    ASSERT_FALSE(WriteUnitSettingsFile(path, TakeScreenForFile(store, screen), language));
    // The saved file values are the reference; overwriting ItemValues with "before" means any
    // value that was not loaded back fails the comparison below.
    const auto saved = store.FileValues;
    for (auto& value : store.ItemValues) value = ItemValue("before");

    const UnitFileRead read = ReadUnitSettingsFile(path, language, screen);
    ASSERT_FALSE(read.error) << read.error->message;
    ShowFileValues(read.values, store, screen);
    EXPECT_TRUE(dialogs.criticalErrors.empty()) << dialogs.criticalErrors.front().text;
    // Items below 150 are expected back as the nearest whole number of what was saved, and the
    // others as the saved text; the dereference assumes every saved number item has a nearest
    // integer.
    for (int item = 0; item <= LastUnitItem; ++item) {
      const ItemValue expected = item < 150 ? ItemValue(static_cast<int>(*saved[item].NearestInteger()))
                                            : ItemValue(saved[item].TextValue());
      EXPECT_EQ(store.ItemValues[item], expected) << "item " << item;
    }

    // The same screen must also survive the default settings file, which is written to the folder
    // given to SettingsFiles.
    ASSERT_FALSE(files.WriteDefaultSettings(TakeScreenForFile(store, screen), language));
    EXPECT_FALSE(files.ReadDefaultSettings(language, screen).error);
  }
}

}  // namespace
}  // namespace tessaro
