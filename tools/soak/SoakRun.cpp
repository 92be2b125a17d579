/*
 * Runs a timed soak of the program against a simulated unit process on a pseudo-terminal link, and
 * returns 1 at the first broken rule or 0 at the end. Soak owns every part. Each round it picks a
 * random command, presses it as a button would, sometimes presses more while the work runs, and
 * drives the Qt event loop until the engine is quiet. Every engine event passes through
 * SoakEvents, which counts it and forwards it to the RequestLedger. After each round the run
 * checks the ledger, checks that every stored unit value is one the unit sent or confirmed, and,
 * after a clean read-all, checks that the values match what the unit reports holding. The unit is
 * sometimes replugged with injected faults, and at the end memory growth is checked and a table of
 * counts is printed.
 */
#include "tools/soak/SoakRun.h"

#include <unistd.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/Clock.h"
#include "core/ItemTable.h"
#include "core/Items.h"
#include "presentation/MemoryControls.h"
#include "program/ServiceSession.h"
#include "protocol/EngineDriver.h"
#include "serial/QtSerialBytePort.h"
#include "tests/support/UnitSimProcess.h"
#include "tools/soak/RandomSettings.h"
#include "tools/soak/RequestLedger.h"

namespace tessaro::soak {
namespace {

using namespace std::chrono_literals;
using SteadyClock = std::chrono::steady_clock;

// The session's port index is this number minus one. The variable below is set to the link path
// before the session starts.
constexpr int kComNumber = 74;
constexpr const char* kComVariable = "TESSARO_COM74";
// Longest a round may take: a give-up after three time-outs, a replug and
// the reopen that follows fit well inside it.
constexpr auto kRoundLimit = 90s;
// Each name is passed to the simulator as "--fault name:count" and also keys the faults row of the
// table.
const std::vector<std::string> kFaultKinds = {"no-reply", "no-len", "bad-checksum", "nack", "too-long",
                                              "cut-off",  "noise",  "other-item",   "short", "ack-only"};

const char* KindName(TransactionKind kind) {
  switch (kind) {
    case TransactionKind::Read: return "read";
    case TransactionKind::Write: return "write";
    case TransactionKind::TestCall: return "test call";
    case TransactionKind::Reset: return "reset";
  }
  return "?";
}

const char* OutcomeName(TransactionOutcome outcome) {
  switch (outcome) {
    case TransactionOutcome::Done: return "done";
    case TransactionOutcome::Refused: return "refused";
    case TransactionOutcome::Failed: return "failed";
    case TransactionOutcome::Cancelled: return "cancelled";
    case TransactionOutcome::GivenUp: return "given up";
  }
  return "?";
}

// The second field of statm is the resident page count, scaled by the page size in kB. For
// example, 1000 pages of 4096 bytes give 4000 kB. If the file cannot be read, both fields stay 0
// and the result is 0.
long ResidentKb() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0;
  long resident = 0;
  statm >> pages >> resident;
  return resident * (::sysconf(_SC_PAGESIZE) / 1024);
}

class SoakDialogs final : public Dialogs {
 public:
  // Nothing is shown. The box is counted and its text kept, and the table reports the count as
  // give-up boxes.
  void ShowCriticalError(const std::string& text, const std::string&) override {
    ++shown;
    last = text;
  }
  int shown = 0;
  std::string last;
};

// What the engine reported: per round, and in total for the table. Every
// event also goes to the ledger of requests.
class SoakEvents final : public EngineEvents {
 public:
  SoakEvents(RequestLedger& ledger, SoakDialogs& dialogs, SettingsScreen& screen)
      : ledger_(ledger), dialogs_(dialogs), screen_(screen) {}

  // The progress box keeps its last lines.
  void Progress(const std::string& text) override {
    progress += text;
    // Once the text passes 4000 characters it is cut to its last 2000. For example, 4100
    // characters lose the first 2100.
    if (progress.size() > 4000) progress.erase(0, progress.size() - 2000);
  }
  void StoreValueChanged(int16_t item) override { screen_.ItemToScreen(item); }
  void GaveUp(const std::string& text, const std::string& title) override { dialogs_.ShowCriticalError(text, title); }

  void ItemRead(int16_t item, const ItemValue& value) override {
    // Keeps only the latest value per item. RunRound compares the store's UnitValues against this
    // map.
    confirmed.insert_or_assign(item, value);
    ledger_.ItemRead(item, value);
  }
  void ItemWritten(int16_t item, const ItemValue& value) override {
    confirmed.insert_or_assign(item, value);
    // A write after the last batch may change what the unit holds, so RunRound skips the read-all
    // comparison for this round.
    writtenSinceBatch = true;
    ledger_.ItemWritten(item, value);
  }
  void TransactionFinished(TransactionKind kind, int16_t item, TransactionOutcome outcome) override {
    ++outcomes[{kind, outcome}];
    ++transactionsThisRound;
    ledger_.TransactionFinished(kind, item, outcome);
  }
  void BatchFinished(BatchKind kind, TransactionOutcome outcome) override {
    ++batches[{kind, outcome}];
    lastBatch = {kind, outcome};
    // A new batch outcome starts clean, so only writes after it count against the comparison.
    writtenSinceBatch = false;
    ledger_.BatchFinished(kind, outcome);
  }
  void UnitLine(const std::string&) override { ++unitLines; }
  void PortLost() override { ++portLost; }
  void PortBack() override {
    ++portBack;
    ledger_.PortBack();
  }

  // Called at the start of each round, so `lastBatch` and `transactionsThisRound` describe this
  // round only. PressWhenDue measures its planned moments from here.
  void NewRound() {
    lastBatch.reset();
    writtenSinceBatch = false;
    transactionsThisRound = 0;
  }

  std::map<int16_t, ItemValue> confirmed;  // the last value the unit sent or confirmed
  std::map<std::pair<TransactionKind, TransactionOutcome>, long> outcomes;
  std::map<std::pair<BatchKind, TransactionOutcome>, long> batches;
  std::optional<std::pair<BatchKind, TransactionOutcome>> lastBatch;  // of this round
  bool writtenSinceBatch = false;
  long transactionsThisRound = 0;
  long unitLines = 0;
  long portLost = 0;
  long portBack = 0;
  std::string progress;

 private:
  RequestLedger& ledger_;
  SoakDialogs& dialogs_;
  SettingsScreen& screen_;
};

// The enumerator order matches the weights of the discrete distribution in RunRound, since a drawn
// index is cast straight to Command.
enum class Command { ReadAll, WriteAll, ReadItems, WriteItems, TestCall, Reset, Listen };

const char* CommandName(Command command) {
  switch (command) {
    case Command::ReadAll: return "read-all";
    case Command::WriteAll: return "write-all";
    case Command::ReadItems: return "read items";
    case Command::WriteItems: return "write items";
    case Command::TestCall: return "test call";
    case Command::Reset: return "reset";
    case Command::Listen: return "listen";
  }
  return "?";
}

// What an impatient user presses while a command's work still runs.
std::vector<Command> ImpatientPresses(Command running) {
  // Commands missing from the non-empty lists get no impatient presses, so PlanImpatience plans
  // none for them.
  switch (running) {
    case Command::ReadAll: return {Command::ReadAll, Command::TestCall, Command::Reset};
    case Command::WriteAll: return {Command::ReadItems, Command::WriteItems, Command::TestCall, Command::Reset};
    case Command::ReadItems: return {Command::WriteAll};
    case Command::WriteItems: return {Command::ReadAll};
    case Command::TestCall:
    case Command::Reset:
    case Command::Listen: return {};
  }
  return {};
}

// A press planned for the moment this many transactions of the round ended.
struct PlannedPress {
  long afterTransactions;
  Command press;
};

// Ticks at the window's steady pace all through, so the engine is driven
// as hard as it ever is.
class SteadyTicks final : public SessionFront {
 public:
  // Pace changes are ignored, so the ticker stays at SteadyTickMs for the whole run.
  void SetTickPace(TickPace /*pace*/) override {}
};

class Soak {
 public:
  // Members are built in declaration order, so `clock_`, `port_`, `dialogs_`, `controls_` and
  // `front_` exist before `session_`, and `program_` exists before `ledger_` and `events_` use it.
  explicit Soak(const SoakOptions& options)
      : options_(options),
        random_(options.seed),
        link_(options.folder + "/unit"),
        session_(TessaroProgram::World{options.folder, clock_, port_, dialogs_, controls_, nullptr}, front_,
                 [](int ms, std::function<void()> call) {
                   // Schedules `call` on the Qt event loop after `ms` milliseconds with a precise
                   // timer. That is why RunUntil must keep the loop running.
                   QTimer::singleShot(ms, Qt::PreciseTimer, QCoreApplication::instance(), std::move(call));
                 }),
        program_(session_.Program()),
        ledger_([this](int16_t item) { return program_.Engine().Pending(item) != PendingRequest::None; }),
        events_(ledger_, dialogs_, program_.Screen()) {
    session_.SetEvents(&events_);
    ticker_.setTimerType(Qt::PreciseTimer);
    ticker_.setInterval(SteadyTickMs);
    // Each timeout ticks the session. The ticker only starts in Run, after the session has
    // started.
    QObject::connect(&ticker_, &QTimer::timeout, [this] { session_.Tick(); });
  }

  // Members are destroyed in reverse order, `events_` before `session_`, so the session is given
  // no events object first.
  ~Soak() { session_.SetEvents(nullptr); }

  int Run() {
    ::setenv(kComVariable, link_.c_str(), 1);
    // The unit starts with settings of the run's own choosing, so every value
    // read back can be checked against what the unit holds.
    for (int16_t item : SoakSettingItems()) unitHolds_[item] = RandomSettingValue(item, random_, program_.Texts());
    // StartUnit passes the `unitHolds_` values drawn just above as "--set" arguments, so the unit
    // starts holding them.
    if (!StartUnit(false)) return Violation("the simulated unit did not start");
    StartOptions start;
    start.portIndex = kComNumber - 1;
    session_.Start(start);
    if (!program_.Engine().Started()) return Violation("the port did not open on " + link_);
    // Snapshot of UnitValues after start-up. It is the expected value for any item the unit never
    // sends or confirms during the run.
    for (int16_t item = 0; item <= LastUnitItem; ++item) {
      initialUnit_.push_back(program_.Store().UnitValues[static_cast<std::size_t>(item)]);
    }
    ticker_.start();
    startKb_ = ResidentKb();

    // The seconds option is a double, converted to the steady clock's duration.
    const auto end = SteadyClock::now() + std::chrono::duration_cast<SteadyClock::duration>(
                                              std::chrono::duration<double>(options_.seconds));
    while (SteadyClock::now() < end) {
      ++round_;
      // A quarter of rounds begin with a replug. The short-circuit means StartUnit only runs when
      // the draw succeeds.
      if (std::bernoulli_distribution(0.25)(random_) && !StartUnit(true)) return Violation("the unit did not return");
      if (const std::string problem = RunRound(); !problem.empty()) return Violation(problem);
      // Memory after round 10 becomes the base for the growth check, so early growth does not
      // count against the run.
      if (round_ == 10) round10Kb_ = ResidentKb();
    }
    const long endKb = ResidentKb();
    ticker_.stop();
    const long base = round10Kb_ > 0 ? round10Kb_ : startKb_;
    // More than 10% growth fails the run. For example, a base of 50000 kB allows at most 55000 kB.
    if (endKb > base + base / 10) return Violation("memory grew from " + std::to_string(base) + " kB to " +
                                                   std::to_string(endKb) + " kB");
    PrintTable();
    unit_.reset();
    return 0;
  }

 private:
  // A new unit on the same link: the old one is pulled out first, so the
  // engine loses its port and must find the new one. Faults and hang-ups at
  // random; `replug` false for the first start.
  bool StartUnit(bool replug) {
    // The old unit's remaining lines are read before it stops, so its last SET and HANGUP lines
    // still update `unitHolds_` and the hang-up count.
    ReadUnitLines();
    if (unit_) {
      unit_->Stop();
      ++replugs_;
    }
    // The first start is always clean. A replug is clean with probability 0.4.
    clean_ = !replug || std::bernoulli_distribution(0.4)(random_);
    // The unit's own seed is drawn from `random_`, so the whole run follows from the seed option.
    // Its quit time lies 600 s beyond the run's length.
    std::vector<std::string> args{"--link", link_, "--status-every", "1", "--quit-after",
                                  std::to_string(static_cast<long>(options_.seconds) + 600), "--seed",
                                  std::to_string(random_())};
    if (!options_.paced) args.push_back("--no-pace");
    if (!clean_) {
      const int kinds = std::uniform_int_distribution<int>(1, 2)(random_);
      for (int i = 0; i < kinds; ++i) {
        // A kind may be drawn twice in one start. Each draw is counted as its own episode.
        const std::string& kind = kFaultKinds[std::uniform_int_distribution<std::size_t>(0, kFaultKinds.size() - 1)(random_)];
        const int count = std::uniform_int_distribution<int>(1, 6)(random_);
        args.insert(args.end(), {"--fault", kind + ":" + std::to_string(count)});
        ++faults_[kind];
      }
      // Three in ten faulty starts also set up a hang-up after a random 1 to 30 and a return after
      // 0.5.
      if (std::bernoulli_distribution(0.3)(random_)) {
        args.insert(args.end(), {"--hangup-after", std::to_string(std::uniform_int_distribution<int>(1, 30)(random_)),
                                 "--return-after", "0.5"});
        ++hangupsPlanned_;
      }
    }
    // The new unit starts with what the old one last reported holding, so `unitHolds_` stays a
    // true picture across replugs.
    for (const auto& [item, value] : unitHolds_) args.insert(args.end(), {"--set", std::to_string(item) + "=" + std::to_string(value)});
    unitArgs_ = args;
    unit_ = std::make_unique<testing::UnitSimProcess>(options_.simulator);
    // A new process has its own line list, so the read position starts again at 0.
    unitLinesSeen_ = 0;
    // The start succeeds only once the unit prints a line starting "PTY " within 5 s.
    return unit_->Start(args) && unit_->WaitForLine("PTY ", 5000ms).has_value();
  }

  // What the unit says it now holds ("SET <item> <value>"), and hang-ups.
  void ReadUnitLines() {
    if (!unit_) return;
    unit_->Drain();
    const auto& lines = unit_->Lines();
    // `unitLinesSeen_` marks how far the list was read, so each line is handled once across calls.
    for (; unitLinesSeen_ < lines.size(); ++unitLinesSeen_) {
      const std::string& line = lines[unitLinesSeen_];
      // The `rfind(prefix, 0) == 0` form tests whether the line starts with the prefix.
      if (line.rfind("HANGUP", 0) == 0) ++hangups_;
      if (line.rfind("SET ", 0) != 0) continue;
      std::istringstream fields(line.substr(4));
      int item = 0;
      int value = 0;
      // Malformed lines and items outside the soak's setting items are skipped.
      if (fields >> item >> value && unitHolds_.contains(static_cast<int16_t>(item))) {
        unitHolds_[static_cast<int16_t>(item)] = value;
      }
    }
  }

  // Runs the event loop until `done` holds or the time is up.
  bool RunUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    const auto deadline = SteadyClock::now() + limit;
    QEventLoop loop;
    QTimer check;
    check.setInterval(5);
    // `done` is tried once first, and the loop is not entered when it already holds. After that it
    // is checked every 5 ms, after new unit lines are read, until it holds or the deadline passes.
    bool met = done();
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
      ReadUnitLines();
      met = done();
      if (met || SteadyClock::now() >= deadline) loop.quit();
    });
    if (!met) {
      check.start();
      loop.exec();
    }
    return met;
  }

  std::vector<int16_t> SomeItems(const std::vector<int16_t>& from) {
    std::vector<int16_t> items;
    const int count = std::uniform_int_distribution<int>(1, 3)(random_);
    // Items are drawn with replacement, so one item may appear twice. `from` must not be empty.
    for (int i = 0; i < count; ++i) items.push_back(from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(random_)]);
    return items;
  }

  void SetOnScreen(int16_t item) {
    // A random value is put in ItemValues and on the screen, so the write that follows sends it.
    program_.Store().ItemValues[static_cast<std::size_t>(item)] = ItemValue(RandomSettingValue(item, random_, program_.Texts()));
    program_.Screen().ItemToScreen(item);
  }

  // Asks as a button would, through the ledger.
  void Press(Command command) {
    ProtocolEngine& engine = program_.Engine();
    switch (command) {
      case Command::ReadAll:
        // The raised flag is read before the command runs, so the ledger can count a press that
        // joins one already raised.
        ledger_.AskBatch(BatchKind::ReadAll, engine.IsRaised(EngineRequest::ReadAll), [&] { session_.ReadAll(); });
        break;
      case Command::WriteAll:
        // Every setting item gets a fresh random value before the write-all is asked.
        for (int16_t item : SoakSettingItems()) SetOnScreen(item);
        // The soak checks the engine's own bookkeeping; a backup of every
        // write would fill its folder with files.
        ledger_.AskBatch(BatchKind::WriteAll, engine.IsRaised(EngineRequest::WriteAll),
                         [&] { session_.WriteAll(false); });
        break;
      case Command::ReadItems:
        // The lambda captures the loop variable by reference. That works because AskItem runs the
        // command before it returns.
        for (int16_t item : SomeItems(readable_)) ledger_.AskItem(item, [&] { session_.ReadItem(item); });
        break;
      case Command::WriteItems:
        for (int16_t item : SomeItems(SoakSettingItems())) {
          SetOnScreen(item);
          ledger_.AskItem(item, [&] { session_.WriteItem(item); });
        }
        break;
      case Command::TestCall:
        ledger_.AskSpecial(TransactionKind::TestCall, engine.IsRaised(EngineRequest::TestCall), [&] {
          session_.TestCall({"1234", "soak", 1});
        });
        break;
      case Command::Reset:
        ledger_.AskSpecial(TransactionKind::Reset, engine.IsRaised(EngineRequest::Reset), [&] { session_.Reset(); });
        break;
      // Listen presses nothing. Its round only waits, in RunRound.
      case Command::Listen: break;
    }
  }

  // Most rounds with work that takes a while get one or two presses at
  // random points of it: after so many of its transactions ended.
  std::vector<PlannedPress> PlanImpatience(Command command) {
    const std::vector<Command> presses = ImpatientPresses(command);
    // Six in ten rounds whose command has impatient presses get a plan of one or two presses.
    if (presses.empty() || !std::bernoulli_distribution(0.6)(random_)) return {};
    // The span is roughly the transactions the work takes: one per readable item for a read-all,
    // one per setting item for a write-all, otherwise 3. Each moment is drawn from 0 to span, so a
    // read-all over 40 readable items draws from 0..40.
    const long span = command == Command::ReadAll    ? static_cast<long>(readable_.size())
                      : command == Command::WriteAll ? static_cast<long>(SoakSettingItems().size())
                                                     : 3;
    std::vector<PlannedPress> plan;
    for (int i = std::uniform_int_distribution<int>(1, 2)(random_); i > 0; --i) {
      plan.push_back({std::uniform_int_distribution<long>(0, span)(random_),
                      presses[std::uniform_int_distribution<std::size_t>(0, presses.size() - 1)(random_)]});
    }
    // Sorting by moment lets PressWhenDue take presses off the front.
    std::sort(plan.begin(), plan.end(),
              [](const PlannedPress& a, const PlannedPress& b) { return a.afterTransactions < b.afterTransactions; });
    return plan;
  }

  // Presses those whose moment has come while work still runs; a press
  // whose moment comes after the work ended is not made.
  void PressWhenDue(Command running, std::vector<PlannedPress>& plan) {
    // Every press whose moment has come is taken in order. A moment of 0 fires at the first check
    // of the round.
    while (!plan.empty() && events_.transactionsThisRound >= plan.front().afterTransactions) {
      const Command press = plan.front().press;
      plan.erase(plan.begin());
      // A due press is dropped without pressing once the engine is quiet.
      if (program_.Engine().Quiet()) continue;
      ++impatient_[std::string(CommandName(press)) + " during " + CommandName(running)];
      Press(press);
    }
  }

  std::string RunRound() {
    ProtocolEngine& engine = program_.Engine();
    events_.NewRound();
    // The weights sum to 95. For example, read-all is drawn with 20/95 and reset with 5/95.
    const Command command = static_cast<Command>(
        std::discrete_distribution<int>({20, 12, 20, 20, 8, 5, 10})(random_));
    running_ = CommandName(command);
    ++commands_[running_];
    if (command == Command::Listen) {
      // With `done` always false, the loop runs to its deadline of 0.3 to 1.5 s, so Listen only
      // lets the engine run.
      RunUntil([] { return false; }, std::chrono::milliseconds(std::uniform_int_distribution<int>(300, 1500)(random_)));
    }
    Press(command);
    std::vector<PlannedPress> plan = PlanImpatience(command);
    // The round settles when the engine is quiet with its port not lost, or fails after
    // kRoundLimit.
    const bool settled = RunUntil(
        [&] {
          PressWhenDue(command, plan);
          return engine.Quiet() && !engine.PortIsLost();
        },
        kRoundLimit);
    ReadUnitLines();
    // ReadUnitLines runs first, so any last SET lines are taken in before the checks below.
    if (!settled) return "the engine is not back to idle: state " + std::to_string(StateNumber(engine.State()));

    // Every request ended in exactly one reported way.
    if (!ledger_.Problem().empty()) return ledger_.Problem();
    if (const std::string unended = ledger_.Unended(); !unended.empty()) return unended;

    // Nothing in UnitValues that the unit did not send or confirm.
    for (int16_t item = 0; item <= LastUnitItem; ++item) {
      const ItemValue& held = program_.Store().UnitValues[static_cast<std::size_t>(item)];
      const auto found = events_.confirmed.find(item);
      // An item never confirmed during the run must still hold its value from just after start-up.
      const ItemValue& expected = found != events_.confirmed.end() ? found->second : initialUnit_[static_cast<std::size_t>(item)];
      if (!held.SameKindAndContent(expected)) {
        ++valuesLost_;
        return "item " + std::to_string(item) + " holds " + held.TextValue() + " that the unit never sent (" +
               expected.TextValue() + ")";
      }
    }
    // After a clean read-all from a clean unit, what the program holds is
    // what the unit holds.
    if (clean_ && events_.lastBatch == std::pair{BatchKind::ReadAll, TransactionOutcome::Done} &&
        !events_.writtenSinceBatch) {
      ++readAllsCompared_;
      for (const auto& [item, value] : unitHolds_) {
        const ItemValue& held = program_.Store().UnitValues[static_cast<std::size_t>(item)];
        // Only the numeric value is compared, since every tracked item is coded as a number.
        if (held.NumberValue() != value) {
          ++valuesLost_;
          return "after a read-all item " + std::to_string(item) + " holds " + held.TextValue() +
                 " where the unit holds " + std::to_string(value);
        }
      }
    }
    return {};
  }

  // Prints the round, seed, running command, unit arguments, message lines, the end of the
  // progress box and the table. Returns 1 as the run's result.
  int Violation(const std::string& what) {
    std::fprintf(stderr,
                 "tessaro-soak: VIOLATION in round %ld (seed %u, running: %s): %s\n"
                 "  unit started with:", round_, options_.seed, running_.c_str(), what.c_str());
    // The unit arguments are printed so the failing start can be repeated by hand.
    for (const auto& arg : unitArgs_) std::fprintf(stderr, " %s", arg.c_str());
    std::fprintf(stderr, "\n  last message lines:\n");
    for (const std::string& line : program_.Log().MessageLines()) {
      if (!line.empty()) std::fprintf(stderr, "    %s\n", line.c_str());
    }
    std::fprintf(stderr, "  progress box ends:\n%s\n", events_.progress.c_str());
    PrintTable();
    return 1;
  }

  void PrintTable() const {
    // The table is printed both at a normal end and after a violation.
    std::printf("soak: seed %u, %.0f s, %ld rounds\n", options_.seed, options_.seconds, round_);
    std::printf("  commands:");
    for (const auto& [name, count] : commands_) std::printf("  %s %ld", name.c_str(), count);
    std::printf("\n  requests by kind and outcome:\n");
    for (const auto& [key, count] : events_.outcomes) {
      std::printf("    %-10s %-10s %ld\n", KindName(key.first), OutcomeName(key.second), count);
    }
    std::printf("  batches by kind and outcome:\n");
    for (const auto& [key, count] : events_.batches) {
      std::printf("    %-10s %-10s %ld\n", key.first == BatchKind::ReadAll ? "read-all" : "write-all",
                  OutcomeName(key.second), count);
    }
    std::printf("  impatient presses while work ran:\n");
    for (const auto& [name, count] : impatient_) std::printf("    %-26s %ld\n", name.c_str(), count);
    std::printf("  presses that joined a pending request %ld, refused at once without a port %ld,\n"
                "  item requests dropped by a give-up or a lost port %ld\n",
                ledger_.Joined(), ledger_.AnsweredAtOnce(), ledger_.Dropped());
    std::printf("  faults injected (episodes):");
    for (const auto& [kind, count] : faults_) std::printf("  %s %ld", kind.c_str(), count);
    std::printf("\n  replugs %ld, hang-ups by the unit %ld of %ld set up, port lost %ld, port back %ld, give-up boxes %d\n",
                replugs_, hangups_, hangupsPlanned_, events_.portLost, events_.portBack, dialogs_.shown);
    std::printf("  unit lines heard %ld, clean read-alls compared with the unit %ld\n", events_.unitLines,
                readAllsCompared_);
    std::printf("  values lost: %ld\n", valuesLost_);
    std::printf("  memory: %ld kB at start, %s after round 10, %ld kB at the end\n", startKb_,
                round10Kb_ > 0 ? (std::to_string(round10Kb_) + " kB").c_str() : "not reached", ResidentKb());
  }

  // Held by reference, so the options must outlive the Soak, as they do in RunSoak.
  const SoakOptions& options_;
  std::mt19937 random_;
  std::string link_;
  SystemClock clock_;
  QtSerialBytePort port_;
  SoakDialogs dialogs_;
  MemoryControls controls_;
  SteadyTicks front_;
  ServiceSession session_;
  TessaroProgram& program_;
  RequestLedger ledger_;
  SoakEvents events_;
  QTimer ticker_;
  std::unique_ptr<testing::UnitSimProcess> unit_;
  std::size_t unitLinesSeen_ = 0;
  std::vector<std::string> unitArgs_;
  std::map<int16_t, int> unitHolds_;
  std::vector<ItemValue> initialUnit_;
  // The readable items are taken from the item table once, when the Soak is built. They are the
  // pool for item reads and the read-all span.
  std::vector<int16_t> readable_ = [] {
    std::vector<int16_t> items;
    for (const ItemInfo& info : ItemTable()) {
      if (info.readable) items.push_back(info.item);
    }
    return items;
  }();
  bool clean_ = true;
  long round_ = 0;
  // Names the command of the current round in a violation report. It reads "start-up" before the
  // first round.
  std::string running_ = "start-up";
  std::map<std::string, long> commands_;
  std::map<std::string, long> impatient_;
  std::map<std::string, long> faults_;
  long replugs_ = 0;
  long hangups_ = 0;
  long hangupsPlanned_ = 0;
  long valuesLost_ = 0;
  long readAllsCompared_ = 0;
  long startKb_ = 0;
  long round10Kb_ = 0;
};

}  // namespace

// Returns 0 when the run lasts its full time with every check holding, and 1 at the first
// violation.
int RunSoak(const SoakOptions& options) {
  Soak soak(options);
  return soak.Run();
}

}  // namespace tessaro::soak
