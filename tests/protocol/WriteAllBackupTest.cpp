/*
 * Checks that a write-all asked to keep a backup first reads what the unit has not given since its
 * port opened, hands the unit's values to the backup once, reports the saved file, and only then
 * writes the user's values. It also checks that when no backup is made, nothing is written. The
 * fixture attaches a FakeUnit to the fixture's port, installs a FakeBackup in the engine and
 * chains a BackupEvents recorder behind the screen. Run ticks the engine while the unit answers,
 * until the engine is quiet. Each case arranges its state first, then calls WriteAll, then runs.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "core/Items.h"
#include "tests/protocol/ProtocolTestSupport.h"

namespace tessaro::testing {
namespace {

using Frame = std::pair<char, int>;  // ('w', item) a read, ('W', item) a write

// Ascending list of every item from 0 to LastUnitItem for which IsWritableItem gives a
// non-negative result; read and write orders are compared against it.
std::vector<int16_t> WritableItems() {
  std::vector<int16_t> items;
  for (int16_t item = 0; item <= LastUnitItem; ++item) {
    if (IsWritableItem(item) >= 0) items.push_back(item);
  }
  return items;
}

// Works on the copy taken by value, so the caller's list stays unchanged; std::erase drops every
// element equal to `left`, not just the first.
std::vector<int16_t> AllBut(std::vector<int16_t> items, int16_t left) {
  std::erase(items, left);
  return items;
}

// Stores each array handed to Keep and returns `answer`, which a failure case may replace before
// running to make the save fail.
struct FakeBackup final : UnitBackup {
  Kept Keep(const std::array<ItemValue, ItemCount>& unitValues) override {
    kept.push_back(unitValues);
    return answer;
  }
  std::vector<std::array<ItemValue, ItemCount>> kept;
  // The tests expect this same path in the progress text, the log lines and the backup event.
  Kept answer{true, "/program/Backup/2024-03-05_14-03-07.cfg"};
};

// Only write-all batches are recorded, so a ReadAll done while arranging never shows up in
// writeAllEnds.
struct BackupEvents final : EngineEvents {
  void UnitBackedUp(BackupOutcome outcome, const std::string& file) override { backups.emplace_back(outcome, file); }
  void BatchFinished(BatchKind kind, TransactionOutcome outcome) override {
    if (kind == BatchKind::WriteAll) writeAllEnds.push_back(outcome);
  }
  std::vector<std::pair<BackupOutcome, std::string>> backups;
  std::vector<TransactionOutcome> writeAllEnds;
};

// The unit holds 0 in every one-byte item; the user has 1, and 3 in item
// 21, so a write is told from a read.
class WriteAllBackupTest : public EngineFixture {
 public:
  // The cases' steps below reach into the fixture.
  using EngineFixture::engine;
  using EngineFixture::port;
  using EngineFixture::store;
  using EngineFixture::Tick;
  // Built on `port`, which as a base-class member is constructed before this member.
  FakeUnit unit{port};

  void SetUp() override {
    Start();
    screen.also = &events;
    engine.SetBackup(&backup);
    // Every one-byte item the unit gives is then 0, which is what the kept values are checked
    // against.
    unit.charValue = 0;
  }
  // What a file the user loaded puts on the screen.
  void ShowUserValues() {
    // Puts the user's value in each writable item's slot of ItemValues.
    for (int16_t item : WritableItems()) store.ItemValues[static_cast<std::size_t>(item)] = ItemValue(UserValue(item));
  }
  static double UserValue(int16_t item) { return item == 21 ? 3 : 1; }
  // Clears the engine's pointer before the fixture and its FakeBackup member are destroyed.
  void TearDown() override { engine.SetBackup(nullptr); }

  // Runs until the engine has nothing left to do; the unit answers while `answering`.
  void Run(bool answering = true) {
    // The 3000-tick cap ends a stuck run; the assertion after the loop then fails and prints the
    // progress text.
    for (int tick = 0; tick < 3000 && !engine.Quiet(); ++tick) {
      // With `answering` false the unit stays silent, which is how the UnitDoesNotAnswer case
      // makes the backup's reads fail.
      if (answering) unit.Respond();
      Tick();
    }
    ASSERT_TRUE(engine.Quiet()) << screen.progress;
  }
  // A full ReadAll, then everything it recorded is cleared, so the write-all under test is judged
  // on its own frames, lines and outcomes.
  void ReadAllFirst() {
    engine.ReadAll();
    Run();
    unit.seen.clear();
    screen.progress.clear();
    lines.clear();
    events.writeAllEnds.clear();
  }
  // Item numbers of one kind of frame, in the order the unit saw them: 'w' gives the reads, 'W'
  // the writes.
  std::vector<int> Seen(char kind) const {
    std::vector<int> items;
    for (const Frame& frame : unit.seen) {
      if (frame.first == kind) items.push_back(frame.second);
    }
    return items;
  }

  FakeBackup backup;
  BackupEvents events;
};

// One starting situation: `arrange` runs on the fixture before the write-all, and `name` also
// becomes the test's name.
struct Before {
  const char* name;
  std::function<void(WriteAllBackupTest&)> arrange;
  std::vector<int16_t> reads;  // the backup's reads, in order
  friend void PrintTo(const Before& c, std::ostream* out) { *out << c.name; }
};

// Only what this unit has not given since its port was opened is read; a
// file loaded meanwhile forgets UnitValues but not what the unit gave.
const Before kBefore[] = {
    {"NothingReadSinceTheOpen", [](WriteAllBackupTest&) {}, WritableItems()},
    {"ReadAllThenAFileLoaded",
     [](WriteAllBackupTest& t) {
       // After ReadAll the unit has given every item, so even with UnitValues cleared the expected
       // reads are empty.
       t.ReadAllFirst();
       ClearUnitValues(t.store);
     },
     {}},
    {"OnlyItem23ReadSinceTheOpen",
     [](WriteAllBackupTest& t) {
       // Only item 23 has been given, so the backup reads every writable item except 23.
       t.engine.ReadItem(23);
       t.Run();
       t.unit.seen.clear();
     },
     AllBut(WritableItems(), 23)},
    {"ReadAllThenThePortLostAndBack",
     [](WriteAllBackupTest& t) {
       t.ReadAllFirst();
       // Waiting ReopenDelayTicks plus three StepDelayTicks lets the port come back; what was
       // given before the hang-up no longer counts, so every writable item is read again.
       t.port.HangUp();
       t.Tick(ReopenDelayTicks + StepDelayTicks * 3);
       ASSERT_FALSE(t.engine.PortIsLost());
     },
     WritableItems()},
};

class WriteAllBackupCases : public WriteAllBackupTest, public ::testing::WithParamInterface<Before> {};

TEST_P(WriteAllBackupCases, KeepsWhatTheUnitHoldsThenWritesWhatTheUserHad) {
  GetParam().arrange(*this);
  ShowUserValues();
  engine.WriteAll(StoreWriteAll(true));
  Run();

  // Converted to int so they compare with the vectors Seen returns.
  const std::vector<int> reads(GetParam().reads.begin(), GetParam().reads.end());
  const std::vector<int16_t> writable = WritableItems();
  const std::vector<int> writes(writable.begin(), writable.end());
  EXPECT_EQ(Seen('w'), reads);
  EXPECT_EQ(Seen('W'), writes);
  // Seen('w') equals `reads`, and the last read sits at position reads.size()-1, so all reads fill
  // the first frames and no write comes among them; an empty `reads` skips the check.
  if (!reads.empty()) {
    EXPECT_EQ(unit.seen[reads.size() - 1], Frame('w', reads.back())) << "every read before the first write";
  }
  ASSERT_EQ(backup.kept.size(), 1u);
  for (int16_t item : WritableItems()) {
    const auto index = static_cast<std::size_t>(item);
    // Kept values are the unit's 0s, while the store and UnitSinceOpen hold the user's 1 or 3,
    // showing the write happened after the keep.
    EXPECT_EQ(backup.kept[0][index].NumberValue(), 0) << "the unit's value of item " << item;
    EXPECT_EQ(store.ItemValues[index].NumberValue(), UserValue(item)) << item;
    EXPECT_EQ(store.UnitSinceOpen[index].NumberValue(), UserValue(item)) << item;
  }
  EXPECT_NE(std::find(screen.valuesShown.begin(), screen.valuesShown.end(), 21), screen.valuesShown.end())
      << "the screen shows what was written";
  const std::string named = "Backup of the unit's settings saved as /program/Backup/2024-03-05_14-03-07.cfg.";
  EXPECT_NE(screen.progress.find(named + "\r\n"), std::string::npos) << screen.progress;
  EXPECT_TRUE(LinesContain(named));
  EXPECT_EQ(events.backups, (std::vector<std::pair<BackupOutcome, std::string>>{
                                {BackupOutcome::Saved, "/program/Backup/2024-03-05_14-03-07.cfg"}}));
  EXPECT_EQ(events.writeAllEnds, std::vector<TransactionOutcome>{TransactionOutcome::Done});
}

INSTANTIATE_TEST_SUITE_P(Backup, WriteAllBackupCases, ::testing::ValuesIn(kBefore),
                         [](const auto& info) { return std::string(info.param.name); });

// One way to make the backup fail; `outcome` is the BackupOutcome the one backup event must carry.
struct Failure {
  const char* name;
  std::function<void(WriteAllBackupTest&)> during;  // runs the write-all to its end
  std::string line;                                 // in the progress box and the log
  BackupOutcome outcome;
  friend void PrintTo(const Failure& c, std::ostream* out) { *out << c.name; }
};

// Appended to every failure line; the leading space separates it from the sentence before.
const std::string kNothingWritten = " Nothing was written to the unit.";

const Failure kFailures[] = {
    {"SaveFails",
     [](WriteAllBackupTest& t) {
       // The save is refused though a path is given, so the message names that path and the
       // outcome is NotSaved.
       t.backup.answer = {false, "/program/Backup/2024-03-05_14-03-07.cfg"};
       t.Run();
     },
     "Cannot save the backup of the unit's settings as /program/Backup/2024-03-05_14-03-07.cfg." + kNothingWritten,
     BackupOutcome::NotSaved},
    {"NowhereToSave",
     [](WriteAllBackupTest& t) {
       // With no backup installed, the outcome is NotSaved rather than NotRead.
       t.engine.SetBackup(nullptr);
       t.Run();
     },
     "No backup of the unit's settings was made." + kNothingWritten, BackupOutcome::NotSaved},
    {"UnitDoesNotAnswer", [](WriteAllBackupTest& t) { t.Run(false); },
     "No backup of the unit's settings was made." + kNothingWritten, BackupOutcome::NotRead},
    {"Cancelled",
     [](WriteAllBackupTest& t) {
       // The write-all gets five ticks to start before it is cancelled; the outcome is NotRead.
       t.Tick(5);
       t.engine.Cancel();
       t.Run();
     },
     "No backup of the unit's settings was made." + kNothingWritten, BackupOutcome::NotRead},
    {"PortLost",
     [](WriteAllBackupTest& t) {
       // The port drops five ticks in and is then given time to reopen before the run goes on.
       t.Tick(5);
       t.port.HangUp();
       t.Tick(ReopenDelayTicks + StepDelayTicks * 3);
       t.Run();
     },
     "No backup of the unit's settings was made." + kNothingWritten, BackupOutcome::NotRead},
};

class WriteAllBackupFailures : public WriteAllBackupTest, public ::testing::WithParamInterface<Failure> {};

TEST_P(WriteAllBackupFailures, WriteNothingAndSayWhy) {
  ShowUserValues();
  engine.WriteAll(StoreWriteAll(true));
  GetParam().during(*this);

  // Each case must end with no write frame, exactly one backup event and one write-all end that is
  // not Done.
  EXPECT_TRUE(Seen('W').empty()) << "nothing is written";
  EXPECT_NE(screen.progress.find(GetParam().line + "\r\n"), std::string::npos) << screen.progress;
  EXPECT_TRUE(LinesContain(GetParam().line)) << screen.progress;
  ASSERT_EQ(events.backups.size(), 1u);
  EXPECT_EQ(events.backups[0].first, GetParam().outcome);
  ASSERT_EQ(events.writeAllEnds.size(), 1u);
  EXPECT_NE(events.writeAllEnds[0], TransactionOutcome::Done);
  // No log line may contain the text successfull.
  for (const std::string& line : lines) EXPECT_EQ(line.find("successfull"), std::string::npos) << line;
  // The user's values are still there to be written once the unit answers.
  EXPECT_EQ(store.ItemValues[21].NumberValue(), 3);
}

INSTANTIATE_TEST_SUITE_P(Backup, WriteAllBackupFailures, ::testing::ValuesIn(kFailures),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WriteAllBackupTest, WithoutABackupNothingIsReadOrKept) {
  ShowUserValues();
  // With false no backup is taken: nothing is read or kept and no backup text appears, yet every
  // writable item is still written once.
  engine.WriteAll(StoreWriteAll(false));
  Run();
  EXPECT_TRUE(Seen('w').empty());
  EXPECT_EQ(Seen('W').size(), WritableItems().size());
  EXPECT_TRUE(backup.kept.empty());
  EXPECT_TRUE(events.backups.empty());
  EXPECT_EQ(screen.progress.find("Backup"), std::string::npos) << screen.progress;
}

// The values are the ones the user asked to write: an edit made by the time
// the engine serves the request is not taken.
TEST_F(WriteAllBackupTest, WritesTheValuesOfTheCommandNotOfTheStoreWhenServed) {
  ShowUserValues();
  engine.WriteAll(StoreWriteAll(true));
  // The store is edited after WriteAll was called but before the engine serves it; item 21 ending
  // at 3 in both ItemValues and UnitValues shows the command carried the values it was given.
  store.ItemValues[21] = ItemValue(2);
  Run();
  EXPECT_EQ(store.ItemValues[21].NumberValue(), 3);
  EXPECT_EQ(store.UnitValues[21].NumberValue(), 3);
}

}  // namespace
}  // namespace tessaro::testing
