/*
 * Reads and writes the program settings as six lines in a fixed order, each a fixed label followed
 * by its value. Reading takes values by line index 0..5 and converts the numeric lines to 16 bits,
 * with SetPath taken as text. Writing builds the whole content first and hands it to
 * WriteFileSafely, reporting a failure in the language being saved.
 */
#include <optional>

#include "core/ItemValue.h"
#include "files/SettingsFiles.h"
#include "files/SafeFileWriter.h"
#include "files/SettingsLineFormat.h"
#include "messages/TextFormat.h"

namespace tessaro {

namespace {

// Each label starts with its line index, matching the index ReadProgramSettings takes that value
// from.
constexpr const char* CompoortPrefix = "0        Compoort ->";
constexpr const char* LogfilePrefix = "1      Logfile ->";
constexpr const char* SetPathPrefix = "2       SetPath ->";
constexpr const char* UnitTypePrefix = "3       UnitType ->";
constexpr const char* TaalPrefix = "4       Taal ->";
constexpr const char* CasePrefix = "5       Case ->";

// A missing line reads as 0. A number that does not fit 16 bits (possible
// only in a hand-edited file) leaves the setting as it was before the read;
// the other lines are still taken.
void TakeNumber(const SettingsFileLines& lines, int line, int16_t& setting) {
  const std::optional<int16_t> number =
      NearestInt16(NumberValueOfText(lines[line].value_or(std::string())));
  // Only a number NearestInt16 accepts replaces the setting; otherwise the value passed in stays.
  if (number) setting = *number;
}

}  // namespace

// The settings passed in supply the fallback for numbers that do not convert. SetPath has no such
// fallback: a missing line empties it.
ProgramSettings SettingsFiles::ReadProgramSettings(ProgramSettings settings) const {
  const SettingsFileLines lines = ReadSettingsFileLines(ProgramSettingsPath());
  TakeNumber(lines, 0, settings.PortIndex);
  TakeNumber(lines, 1, settings.Logfile);
  settings.SetPath = lines[2].value_or(std::string());
  TakeNumber(lines, 3, settings.UnitType);
  TakeNumber(lines, 4, settings.Language);
  TakeNumber(lines, 5, settings.Case);
  return settings;
}

std::optional<FileSaveError> SettingsFiles::WriteProgramSettings(const ProgramSettings& settings) const {
  std::string content;
  AppendSettingsLine(content, CompoortPrefix + IntText(settings.PortIndex));
  AppendSettingsLine(content, LogfilePrefix + IntText(settings.Logfile));
  AppendSettingsLine(content, SetPathPrefix + OneLineValue(settings.SetPath));
  AppendSettingsLine(content, UnitTypePrefix + IntText(settings.UnitType));
  AppendSettingsLine(content, TaalPrefix + IntText(settings.Language));
  AppendSettingsLine(content, CasePrefix + IntText(settings.Case));
  // The failure report uses settings.Language, the language being saved, not the language
  // currently in use.
  if (!WriteFileSafely(ProgramSettingsPath(), content)) return SaveFailure(ProgramSettingsPath(), settings.Language);
  return std::nullopt;
}

}  // namespace tessaro
