/*
 * Locates the program settings file and the defaults file in the program folder, and sends reads
 * and writes of the defaults file through the unit settings file reader and writer.
 */
#include "files/SettingsFiles.h"

#include <system_error>
#include <utility>

namespace tessaro {

SettingsFiles::SettingsFiles(std::filesystem::path programFolder) : programFolder_(std::move(programFolder)) {}

std::filesystem::path SettingsFiles::ProgramSettingsPath() const {
  return programFolder_ / ProgramSettingsFileName;
}

std::filesystem::path SettingsFiles::DefaultSettingsPath() const {
  return programFolder_ / DefaultSettingsFileName;
}

UnitFileRead SettingsFiles::ReadDefaultSettings(int language, const SettingsScreen& screen) const {
  std::error_code error;
  // Only a confirmed absence gives the empty values. If existence cannot be checked, the error is
  // set and the full reader runs and decides.
  if (!std::filesystem::exists(DefaultSettingsPath(), error) && !error) return {EmptyUnitFileValues(), std::nullopt};
  return ReadUnitSettingsFile(DefaultSettingsPath(), language, screen);
}

std::optional<FileSaveError> SettingsFiles::WriteDefaultSettings(const std::array<ItemValue, ItemCount>& values,
                                                                 int language) const {
  return WriteUnitSettingsFile(DefaultSettingsPath(), values, language);
}

}  // namespace tessaro
