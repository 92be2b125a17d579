/*
 * Reads and writes unit settings files, whose records pair an item number with a value after a
 * separator. The reader feeds the file to a SettingsLineParser and then checks in a fixed order:
 * an unreadable file, a line that is no record, no record at all, bad or unshowable numbers, then
 * missing writable items. It reports only the first of these it finds, as a message filled from
 * the chosen language's templates. The writer builds every record first, so a value that cannot be
 * written stops the save before WriteFileSafely is called.
 */
#include "files/UnitSettingsFile.h"

#include <initializer_list>
#include <system_error>
#include <string_view>
#include <utility>

#include "core/Cp1252.h"
#include "files/SafeFileWriter.h"
#include "files/SettingsLineFormat.h"
#include "files/SettingsLineParser.h"
#include "lang/SettingsFileTexts.h"
#include "messages/TextFormat.h"

namespace tessaro {

namespace fs = std::filesystem;

namespace {

constexpr int LastNumberItem = LastIntItem;  // Char and Int items are numbers in the file, Text items texts
constexpr std::size_t LongestQuotedValue = 20;
// Written between the item number and its value: item 7 holding 12 gives "7    ->12".
constexpr const char* ItemSeparator = "    ->";

// Messages are Windows-1252, so the path's UTF-8 spelling is converted to match them.
std::string FileName(const fs::path& path) {
  const std::u8string name = path.u8string();
  return Utf8ToCp1252(std::string_view(reinterpret_cast<const char*>(name.data()), name.size()));
}

// A value as a message quotes it: control characters as '?', a long one cut.
std::string QuotedValue(std::string_view value) {
  std::string quoted;
  for (const char byte : value.substr(0, LongestQuotedValue)) {
    const auto code = static_cast<unsigned char>(byte);
    // The byte is compared unsigned, so bytes from 0x80 up pass unchanged.
    quoted.push_back(code < 0x20 || code == 0x7F ? '?' : byte);
  }
  // A 25-byte value keeps its first 20 bytes and gains "...".
  if (value.size() > LongestQuotedValue) quoted += "...";
  return quoted;
}

// "0, 5, 7, 10-15".
std::string ItemList(const std::vector<int16_t>& items) {
  std::string list;
  // Runs of consecutive numbers collapse, which relies on ascending order: {0, 5, 7, 10, 11, 12}
  // gives "0, 5, 7, 10-12", and an empty list gives an empty string.
  for (std::size_t first = 0; first < items.size();) {
    std::size_t last = first;
    while (last + 1 < items.size() && items[last + 1] == items[last] + 1) ++last;
    if (!list.empty()) list += ", ";
    list += IntText(items[first]);
    if (last > first) list += "-" + IntText(items[last]);
    first = last + 1;
  }
  return list;
}

// The text in Windows-1252 with each {mark} replaced by its (Windows-1252)
// piece; a piece is never searched for marks itself.
std::string Filled(std::string_view utf8Text, std::initializer_list<std::pair<std::string_view, std::string>> marks) {
  const std::string text = Utf8ToCp1252(utf8Text);
  std::string filled;
  std::size_t done = 0;
  // The search resumes in the template after the last closing brace, so a filled piece is never
  // scanned. For example, "{file} line {x}" with file "a.set" gives "a.set line {x}", because an
  // unknown mark is kept as written.
  for (std::size_t open = text.find('{'); open != std::string::npos; open = text.find('{', done)) {
    const std::size_t close = text.find('}', open);
    // An opening brace without a closing one ends the search, and the rest is copied as it stands.
    if (close == std::string::npos) break;
    const std::string_view name = std::string_view(text).substr(open + 1, close - open - 1);
    filled.append(text, done, open - done);
    done = close + 1;
    bool known = false;
    for (const auto& [mark, piece] : marks) {
      if (mark != name) continue;
      filled += piece;
      known = true;
    }
    if (!known) filled.append(text, open, done - open);
  }
  return filled.append(text, done);
}

// Blanks, an optional minus sign, digits, blanks: as the program writes a number.
bool IsWholeNumberText(std::string_view text) {
  const std::size_t start = text.find_first_not_of(' ');
  if (start == std::string_view::npos) return false;
  const std::size_t end = text.find_last_not_of(' ') + 1;
  std::string_view number = text.substr(start, end - start);
  // " -12 " passes, but "-", "", "1 2" and "1.5" do not, so only an optional sign and digits reach
  // the conversion.
  if (number.front() == '-') number.remove_prefix(1);
  return !number.empty() && number.find_first_not_of("0123456789") == std::string_view::npos;
}

// The value of a number line; nothing when it is not a whole 16-bit number.
std::optional<int16_t> WholeNumber(const std::string& text) {
  if (!IsWholeNumberText(text)) return std::nullopt;
  return NearestInt16(NumberValueOfText(text));
}

}  // namespace

UnitFileRead ReadUnitSettingsFile(const fs::path& path, int language, const SettingsScreen& screen) {
  const SettingsFileTexts& texts = SettingsFileTextsFor(language);
  const std::string file = FileName(path);
  UnitFileRead read;
  // Returns a copy of the result with the error set, so each refusal ends the read at once.
  const auto refuse = [&](UnitFileFault fault, std::string message, int line = 0, std::vector<int16_t> items = {}) {
    read.error = UnitFileError{fault, line, std::move(items), std::move(message)};
    return read;
  };

  SettingsLineParser parser(SettingsLineParser::Form::UnitRecords);
  if (!FeedFile(path, parser)) return refuse(UnitFileFault::CannotOpen, Filled(texts.cannotOpen, {{"file", file}}));
  // A positive result is the line that refuses the file, before any value is looked at.
  if (const int line = parser.OddLine(); line > 0) {
    return refuse(UnitFileFault::NotASetting,
                  Filled(texts.notASetting, {{"file", file}, {"line", IntText(line)}}), line);
  }

  const SettingsFileLines& lines = parser.Lines();
  const auto& entryLines = parser.EntryLines();
  bool anySetting = false;
  std::vector<int16_t> missing;
  for (int16_t item = 0; item <= LastUnitItem; ++item) {
    anySetting = anySetting || lines[item].has_value();
    // Missing items are collected here but are reported only after every value check has passed.
    if (!lines[item] && IsWritableItem(item) >= 0) missing.push_back(item);
  }
  if (!anySetting) return refuse(UnitFileFault::NoSettings, Filled(texts.noSettings, {{"file", file}}));

  // Of the values at fault, the one on the earliest line is named.
  std::optional<UnitFileError> valueFault;
  const auto fault = [&](UnitFileFault kind, std::string_view text, int16_t item, std::string value) {
    const int line = entryLines[item];
    if (valueFault && valueFault->line <= line) return;
    valueFault = UnitFileError{
        kind, line, {item},
        Filled(text, {{"file", file}, {"line", IntText(line)}, {"item", IntText(item)}, {"value", std::move(value)}})};
  };
  for (int16_t item = 0; item <= LastUnitItem; ++item) {
    // Text items take the line as it stands, or the empty text when absent. Number items start at
    // 0, so a missing or refused number leaves 0.
    if (item > LastNumberItem) {
      read.values[item] = ItemValue(lines[item].value_or(std::string()));
      continue;
    }
    read.values[item] = ItemValue(0);
    if (!lines[item]) continue;
    const std::optional<int16_t> number = WholeNumber(*lines[item]);
    if (!number) {
      fault(UnitFileFault::NotAWholeNumber, texts.notAWholeNumber, item, QuotedValue(*lines[item]));
      continue;
    }
    read.values[item] = ItemValue(static_cast<int>(*number));
    // The number is stored before the screen check and stays in the values even when the screen
    // cannot show it; only the fault is noted.
    if (!screen.CanShow(item, read.values[item])) {
      fault(UnitFileFault::NotOffered, texts.notOffered, item, IntText(*number));
    }
  }
  // Value faults outrank missing items, which are reported only for a file that is otherwise
  // sound.
  if (valueFault) return refuse(valueFault->fault, std::move(valueFault->message), valueFault->line, valueFault->items);
  if (!missing.empty()) {
    return refuse(UnitFileFault::ItemsMissing, Filled(texts.itemsMissing, {{"file", file}, {"items", ItemList(missing)}}),
                  0, missing);
  }
  return read;
}

std::optional<std::string> UnitSettingsFileText(const std::array<ItemValue, ItemCount>& values) {
  std::string content;
  for (int item = 0; item <= LastUnitItem; ++item) {
    const ItemValue& value = values[static_cast<std::size_t>(item)];
    std::string line = IntText(item) + ItemSeparator;
    if (item <= LastNumberItem) {
      const std::optional<int16_t> number = value.NearestInteger();
      // The first number item without a 16-bit nearest integer abandons the whole text.
      if (!number) return std::nullopt;
      line += IntText(*number);
    } else {
      line += OneLineValue(value.TextValue());
    }
    AppendSettingsLine(content, line);
  }
  return content;
}

FileSaveError SaveFailure(const fs::path& path, int language) {
  return {Filled(SettingsFileTextsFor(language).cannotSave, {{"file", FileName(path)}})};
}

std::optional<FileSaveError> WriteUnitSettingsFile(const fs::path& path, const std::array<ItemValue, ItemCount>& values,
                                                   int language) {
  const std::optional<std::string> content = UnitSettingsFileText(values);
  // Because of the short-circuit order, an empty path or missing content never reaches the write.
  // Every failure gives the same save message.
  if (path.empty() || !content || !WriteFileSafely(path, *content)) return SaveFailure(path, language);
  return std::nullopt;
}

}  // namespace tessaro
