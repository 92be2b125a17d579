// Every save the window makes says so in a box when it fails, naming the
// file in the program's language; the old file, or what stands in its way,
// is left as it was.
#include <QCheckBox>
#include <QPushButton>

#include <filesystem>
#include <functional>
#include <string>

#include "tests/support/FileBytes.h"
#include "tests/ui/SecondaryWindowFixture.h"

namespace tessaro::testing {
namespace {

namespace fs = std::filesystem;

class FailedSavesTest;

struct FailedSave {
  const char* name;
  const char* commandLine;
  int caseShown;      // 0: the cover-opening guide comes up at start
  const char* file;   // below the program folder
  bool folderMissing; // else a folder stands where the file goes
  std::function<void(FailedSavesTest&)> save;
  std::string before, after;  // the box's text around the file's path
  friend void PrintTo(const FailedSave& row, std::ostream* out) { *out << row.name; }
};

class FailedSavesTest : public SecondaryWindowTest, public ::testing::WithParamInterface<FailedSave> {
 public:
  void SaveToFile() {
    prompts.saveAnswer = [this](const FileDialogRequest&) { return QStringFromPath(Target()); };
    W().saveToFileButton->click();
  }
  void SaveAsDefault() { W().saveDefaultsButton->click(); }
  void SaveDutchInSetup() { SaveLanguageInSetup(Dutch); }
  void SwitchTheGuideOff() {
    CoverGuide* guide = OpenWindow<CoverGuide>();
    ASSERT_NE(guide, nullptr);
    guide->Widgets().dontShowAgainBox->setChecked(true);
    guide->Widgets().closeButton->click();
  }

  fs::path Target() const { return folder.Path() / GetParam().file; }
};

TEST_P(FailedSavesTest, SaysSoInABox) {
  const FailedSave& row = GetParam();
  ProgramFile file;
  file.caseShown = row.caseShown;
  Start(row.commandLine, file);
  Settle();
  ASSERT_TRUE(OpenBoxes().empty());
  if (!row.folderMissing) {
    fs::remove(Target());
    fs::create_directories(Target());
    WriteBytes(Target() / "inside", "kept");
  }

  row.save(*this);
  Settle();

  const auto boxes = OpenBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0]->text(), ToQString(row.before) + QStringFromPath(Target()) + ToQString(row.after));
  EXPECT_EQ(boxes[0]->icon(), QMessageBox::Critical);
  EXPECT_EQ(boxes[0]->windowTitle(), Title());
  if (row.folderMissing) {
    EXPECT_FALSE(fs::exists(Target().parent_path()));
  } else {
    EXPECT_EQ(ReadBytes(Target() / "inside"), "kept");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Saves, FailedSavesTest,
    ::testing::Values(
        FailedSave{"SaveToFileInAFolderThatIsGone", "", 1, "gone/site.cfg", true, &FailedSavesTest::SaveToFile,
                   "Cannot save the settings file ", "."},
        FailedSave{"SaveToFile", "", 1, "Instellingen/site.cfg", false, &FailedSavesTest::SaveToFile,
                   "Cannot save the settings file ", "."},
        FailedSave{"SaveAsDefault", "/DEBUG", 1, "default.set", false, &FailedSavesTest::SaveAsDefault,
                   "Cannot save the settings file ", "."},
        FailedSave{"ProgramSettingsInTheNewLanguage", "", 1, "TessaroIP.set", false,
                   &FailedSavesTest::SaveDutchInSetup, "Kan de instellingen-file ", " niet opslaan."},
        FailedSave{"GuideSwitchedOff", "", 0, "TessaroIP.set", false, &FailedSavesTest::SwitchTheGuideOff,
                   "Cannot save the settings file ", "."}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tessaro::testing
