/*
 * Checks ahead of reading or saving a settings file. Each check returns a short message naming the
 * path and the reason, or nothing when the path looks usable.
 */
#include "cli/FileChecks.h"

#include <fstream>
#include <system_error>

#if !defined(_WIN32)
#include <unistd.h>
#endif

namespace tessaro::cli {

namespace fs = std::filesystem;

std::optional<std::string> CannotRead(const fs::path& path) {
  std::error_code error;
  const fs::file_status status = fs::status(path, error);
  // A status that cannot be obtained is reported as a missing file too.
  if (error || !fs::exists(status)) return "cannot read " + path.string() + ": no such file";
  if (fs::is_directory(status)) return "cannot read " + path.string() + ": it is a folder";
  std::ifstream in(path, std::ios::binary);
  // A file that exists but does not open is always reported as permission denied.
  if (!in.is_open()) return "cannot read " + path.string() + ": permission denied";
  return std::nullopt;
}

std::optional<std::string> CannotSave(const fs::path& path) {
  std::error_code error;
  if (fs::is_directory(path, error)) return "cannot save to " + path.string() + ": it is a folder";
  // A bare name such as "unit.txt" has no parent, so the current folder is checked.
  const fs::path folder = path.parent_path().empty() ? fs::path(".") : path.parent_path();
  if (!fs::is_directory(folder, error)) return "cannot save to " + path.string() + ": no such folder";
#if !defined(_WIN32)
  if (::access(folder.c_str(), W_OK) != 0) return "cannot save to " + path.string() + ": permission denied";
#endif
  return std::nullopt;
}

}  // namespace tessaro::cli
