/*
 * Tests WriteFileSafely and the two settings writers built on it: a save either replaces the whole
 * target or fails, leaving the old file as it was and no temporary file in the folder. The
 * portable tests cover creation, replacement by shorter content, keeping permission bits, a
 * missing folder and a folder standing at the target path. The FullDisk fixture mounts a 16k tmpfs
 * over a test folder, fills it and frees one page, then checks each writer on a file that cannot
 * fit. Windows-only cases cover a read-only target, a missing folder and a target held open by
 * another handle.
 */
#include <gtest/gtest.h>

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#endif

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "FilesTestSupport.h"
#include "tests/support/ItemValueAssertions.h"
#include "core/ProgramSettings.h"
#include "files/SettingsFiles.h"
#include "files/SafeFileWriter.h"

namespace tessaro {
namespace {

namespace fs = std::filesystem;
using testing::FakeSettingsScreen;
using testing::FolderNames;
using testing::ReadBytes;
using testing::TestFolder;
using testing::WriteBytes;

TEST(WriteFileSafely, CreatesAndReplacesWholeFiles) {
  TestFolder folder;
  const fs::path target = folder.Path() / "a.set";

  EXPECT_TRUE(WriteFileSafely(target, "first content, rather long\r\n"));
  EXPECT_EQ(ReadBytes(target), "first content, rather long\r\n");

  EXPECT_TRUE(WriteFileSafely(target, "short\r\n"));
  // The shorter content must truncate the file, not overwrite its start.
  EXPECT_EQ(ReadBytes(target), "short\r\n") << "no tail of the longer old file may remain";

  EXPECT_TRUE(WriteFileSafely(target, ""));
  EXPECT_EQ(ReadBytes(target), "");
  // Only the target remains in the folder: no temporary file is left beside it.
  EXPECT_EQ(FolderNames(folder.Path()), std::set<std::string>{"a.set"});
}

TEST(WriteFileSafely, KeepsThePermissionsOfTheOldFile) {
#ifdef _WIN32
  GTEST_SKIP() << "POSIX permission bits: Windows files have none to keep";
#endif
  TestFolder folder;
  const fs::path target = folder.Path() / "a.set";
  WriteBytes(target, "old");
  // Mode 0640 before the save; the replaced file must end up with these bits, not the default mode
  // of a newly created file.
  fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  ASSERT_TRUE(WriteFileSafely(target, "new"));
  EXPECT_EQ(fs::status(target).permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST(WriteFileSafely, FailuresLeaveTheOldStateAndNoTemporaryFile) {
  TestFolder folder;

  const fs::path missing = folder.Path() / "missing" / "a.set";
  // A missing parent folder makes the save fail, and the folder is not created along the way.
  EXPECT_FALSE(WriteFileSafely(missing, "x"));
  EXPECT_FALSE(fs::exists(missing.parent_path()));

  // Everything gets written, but the rename over a folder fails at the end.
  const fs::path blocked = folder.Path() / "blocked.set";
  // A directory sits at the target path, so the final rename fails after all the content was
  // written; its contents must survive and no temporary file may remain.
  fs::create_directory(blocked);
  WriteBytes(blocked / "inside", "kept");
  EXPECT_FALSE(WriteFileSafely(blocked, "x"));
  EXPECT_EQ(ReadBytes(blocked / "inside"), "kept");
  EXPECT_EQ(FolderNames(folder.Path()), std::set<std::string>{"blocked.set"});
}

// A real full disk: a tiny tmpfs that has room for only a part of the new
// file. Needs root and mount rights; skipped otherwise.
class FullDisk : public ::testing::Test {
 protected:
  void SetUp() override {
#ifdef _WIN32
    GTEST_SKIP() << "needs a POSIX tmpfs mount: the full-disk save is tested on Linux";
#endif
    // Mounts over the test folder's own path; stderr is discarded because a failed mount only
    // leads to a skip.
    const std::string command = "mount -t tmpfs -o size=16k tessaro-files-test '" +
                                folder.Path().string() + "' 2>/dev/null";
    // GTEST_SKIP in SetUp skips the test body; TearDown still runs, which is why it checks
    // mounted_.
    if (std::system(command.c_str()) != 0) {
      GTEST_SKIP() << "cannot mount a tmpfs on " << folder.Path()
                   << " (needs root and mount rights): the full-disk save is not tested";
    }
    mounted_ = true;
  }

  void TearDown() override {
    if (!mounted_) return;
    const std::string command = "umount '" + folder.Path().string() + "'";
    EXPECT_EQ(std::system(command.c_str()), 0) << "umount of " << folder.Path();
  }

  // Fills the file system completely, then frees one page again.
  void FillLeavingOnePage() {
    const std::string filler = (folder.Path() / "filler").string();
    // Writes 4096-byte blocks until write returns zero or an error, the disk being full, then
    // shortens the file by one block; with 12288 bytes written, it is cut to 8192.
    const int fd = ::open(filler.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    const std::string block(4096, 'f');
    off_t size = 0;
    for (;;) {
      const ssize_t written = ::write(fd, block.data(), block.size());
      if (written <= 0) break;
      size += written;
    }
    // At least one whole block is needed, or the truncation length below would be negative.
    ASSERT_GE(size, 4096);
    // size / 4096 rounds down, so a partial last write is dropped along with one full block.
    ASSERT_EQ(::ftruncate(fd, (size / 4096 - 1) * 4096), 0);
    ::close(fd);
  }

  // Bytes available to the process, as reported by the file system.
  std::uintmax_t FreeBytes() const { return fs::space(folder.Path()).available; }

  // Declared first so the mount point exists in SetUp; store comes before screen, which is built
  // on it.
  TestFolder folder;
  SettingsStore store;
  ProgramSettings settings;
  FakeSettingsScreen screen{store};
  SettingsFiles files{folder.Path()};

 private:
  // Set only after a successful mount, so TearDown unmounts only what this fixture mounted.
  bool mounted_ = false;
};

TEST_F(FullDisk, SaveThatDoesNotFitKeepsTheOldFile) {
  struct Row {
    const char* name;
    fs::path target;
    std::function<void()> saveOld;
    std::function<void()> saveNew;  // content of about 12 KB
  };
  const fs::path cfg = folder.Path() / "Instellingen.cfg";
  const std::vector<Row> rows = {
      {"unit settings file", cfg,
       [&] {
         screen.controls[150] = "old";
         // A fatal assertion inside this lambda ends only the lambda, not the test.
         ASSERT_FALSE(WriteUnitSettingsFile(cfg, TakeScreenForFile(store, screen), 0));
       },
       [&] {
         // 100 items of 120 characters each, about 12 KB with the line overhead.
         for (int item = 150; item < 250; ++item) screen.controls[item] = std::string(120, 'n');
         // The two writers report failure with a set result, while WriteFileSafely below returns
         // true on success.
         EXPECT_TRUE(WriteUnitSettingsFile(cfg, TakeScreenForFile(store, screen), 0));
       }},
      {"program settings file", files.ProgramSettingsPath(),
       [&] {
         settings.SetPath = "old";
         ASSERT_FALSE(files.WriteProgramSettings(settings));
       },
       [&] {
         settings.SetPath = std::string(12000, 'n');
         EXPECT_TRUE(files.WriteProgramSettings(settings));
       }},
      {"safe writer itself", folder.Path() / "plain.set",
       [&] { ASSERT_TRUE(WriteFileSafely(folder.Path() / "plain.set", "old")); },
       [&] { EXPECT_FALSE(WriteFileSafely(folder.Path() / "plain.set", std::string(12000, 'n'))); }},
  };
  for (const Row& row : rows) {
    row.saveOld();
    const std::string old = ReadBytes(row.target);
    ASSERT_FALSE(old.empty()) << row.name;

    FillLeavingOnePage();
    ASSERT_GT(FreeBytes(), 0u) << row.name;
    // Some space is left, but less than the new content needs, so the save must fail partway.
    ASSERT_LT(FreeBytes(), 12000u) << row.name << ": the new file must not fit";

    row.saveNew();

    EXPECT_EQ(ReadBytes(row.target), old) << row.name;
    EXPECT_EQ(FolderNames(folder.Path()),
              (std::set<std::string>{row.target.filename().string(), "filler"}))
        << row.name << ": no temporary file may be left";
    // Both files go, so the next row starts on an empty file system.
    fs::remove(row.target);
    fs::remove(folder.Path() / "filler");
  }
}

#ifdef _WIN32

// The Windows save: a new file beside the target, moved over it with
// MoveFileExW, and deleted again when the move is refused.
struct WindowsSaveCase {
  const char* name;
  std::function<fs::path(const fs::path& folder)> prepare;  // gives the target
  bool saved;
  std::set<std::string> namesAfter;  // in the test folder
};
// Lets gtest print a case by its name instead of its bytes.
void PrintTo(const WindowsSaveCase& c, std::ostream* out) { *out << c.name; }

class WindowsSafeSave : public ::testing::TestWithParam<WindowsSaveCase> {};

TEST_P(WindowsSafeSave, ReplacesTheTargetOrLeavesItAsItWas) {
  const WindowsSaveCase& c = GetParam();
  TestFolder folder;
  const fs::path target = c.prepare(folder.Path());
  const std::string before = ReadBytes(target);

  // The save must report success exactly when the case expects the target replaced.
  EXPECT_EQ(WriteFileSafely(target, "new\r\n"), c.saved);

  EXPECT_EQ(ReadBytes(target), c.saved ? "new\r\n" : before);
  EXPECT_EQ(FolderNames(folder.Path()), c.namesAfter) << "no temporary file may be left";
  if (fs::exists(target)) {
    // Let the folder's removal through whatever the case set up.
    SetFileAttributesW(target.c_str(), FILE_ATTRIBUTE_NORMAL);
  }
}

// The last argument names each instance after its case's name field.
INSTANTIATE_TEST_SUITE_P(
    Cases, WindowsSafeSave,
    ::testing::Values(
        WindowsSaveCase{"ReplacesAnExistingFile",
                        [](const fs::path& folder) {
                          WriteBytes(folder / "a.set", "old and longer\r\n");
                          return folder / "a.set";
                        },
                        true, {"a.set"}},
        WindowsSaveCase{"RefusesAReadOnlyTarget",
                        [](const fs::path& folder) {
                          WriteBytes(folder / "a.set", "old\r\n");
                          // A read-only target refuses the move; the names afterwards show that
                          // the new file beside it was deleted again.
                          SetFileAttributesW((folder / "a.set").c_str(), FILE_ATTRIBUTE_READONLY);
                          return folder / "a.set";
                        },
                        false, {"a.set"}},
        WindowsSaveCase{"FailsInAMissingFolder",
                        [](const fs::path& folder) { return folder / "missing" / "a.set"; },
                        false, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// A target held open by another program without leave to delete it (an
// editor, a virus scanner) cannot be replaced; the old file stays whole.
TEST(WindowsSafeSaveOpenTarget, FailsAndKeepsTheOldFile) {
  TestFolder folder;
  const fs::path target = folder.Path() / "a.set";
  WriteBytes(target, "old\r\n");
  // Opened with read and write sharing but without delete sharing, so the target cannot be
  // replaced while this handle is open.
  const HANDLE held = CreateFileW(target.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                  nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);

  EXPECT_FALSE(WriteFileSafely(target, "new\r\n"));

  // The handle is closed before the target is read back.
  CloseHandle(held);
  EXPECT_EQ(ReadBytes(target), "old\r\n");
  EXPECT_EQ(FolderNames(folder.Path()), std::set<std::string>{"a.set"});
}

#endif

}  // namespace
}  // namespace tessaro
