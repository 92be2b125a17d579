#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>

#include "core/ItemValue.h"
#include "core/Items.h"
#include "core/ProgramSettings.h"
#include "core/SettingsScreen.h"
#include "files/UnitSettingsFile.h"

namespace tessaro {

inline constexpr int SettingsFileLineSlots = 300;
inline constexpr const char* ProgramSettingsFileName = "TessaroIP.set";
inline constexpr const char* DefaultSettingsFileName = "default.set";

// The value texts of one settings file, by line number 0..298; an entry is
// empty (nullopt) when the file had no line for it.
using SettingsFileLines = std::array<std::optional<std::string>, SettingsFileLineSlots>;

// The line reader shared by both kinds of settings file. A missing or
// unreadable file reads as an empty one. CR LF, LF and a lone CR all end a
// line; a line without "->" stores nothing.
SettingsFileLines ReadSettingsFileLines(const std::filesystem::path& path);

// The program's own files in its folder: the program settings file and the
// defaults file. Reads return what the file gives and writes take what to
// save; showing either, and any error, is the caller's business.
class SettingsFiles {
 public:
  explicit SettingsFiles(std::filesystem::path programFolder);

  // `before` as the file changes it: a missing file gives 0 and an empty
  // SetPath; a number beyond 16 bits leaves that one setting as it was.
  ProgramSettings ReadProgramSettings(ProgramSettings before) const;
  // The error is in the language the settings choose.
  [[nodiscard]] std::optional<FileSaveError> WriteProgramSettings(const ProgramSettings& settings) const;

  // As ReadUnitSettingsFile, except that a missing default.set gives
  // EmptyUnitFileValues without an error.
  UnitFileRead ReadDefaultSettings(int language, const SettingsScreen& screen) const;
  // As WriteUnitSettingsFile.
  [[nodiscard]] std::optional<FileSaveError> WriteDefaultSettings(const std::array<ItemValue, ItemCount>& values,
                                                                  int language) const;

  std::filesystem::path ProgramSettingsPath() const;
  std::filesystem::path DefaultSettingsPath() const;

 private:
  std::filesystem::path programFolder_;
};

}  // namespace tessaro
