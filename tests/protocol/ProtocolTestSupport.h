#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/ItemValueAssertions.h"
#include "core/ProgramSettings.h"
#include "core/SettingsStore.h"
#include "lang/LanguageTexts.h"
#include "messages/MessageLog.h"
#include "protocol/EngineDriver.h"
#include "protocol/ProtocolEngine.h"
#include "serial/Datacom.h"
#include "tests/support/FakeBytePort.h"
#include "tests/support/FixedClock.h"
#include "tests/support/TestFolder.h"

namespace tessaro::testing {

using Bytes = std::vector<uint8_t>;

// The front end as the engine sees it: the rows its reports quote, and what
// it is told (progress box and bar, values to show, give-up boxes). Every
// event also reaches `also`, a test's own observer.
class FakeFront final : public ItemWording, public EngineEvents {
 public:
  struct Box {
    std::string text;
    std::string caption;
  };

  bool HasVisibleRow(int16_t item) const override { return legends.contains(item); }
  std::string Legend(int16_t item) const override { return legends.contains(item) ? legends.at(item) : ""; }
  std::string ValueText(int16_t /*item*/, const ItemValue& value) const override { return value.TextValue(); }

  void Progress(const std::string& text) override {
    progress += text;
    also->Progress(text);
  }
  void ProgressBar(bool visible, int minimum, int maximum, int value) override {
    barVisible = visible;
    barMinimum = minimum;
    barMaximum = maximum;
    barValue = value;
    also->ProgressBar(visible, minimum, maximum, value);
  }
  void StoreValueChanged(int16_t item) override {
    valuesShown.push_back(item);
    also->StoreValueChanged(item);
  }
  void GaveUp(const std::string& text, const std::string& caption) override {
    boxes.push_back({text, caption});
    if (onBox) onBox();
    also->GaveUp(text, caption);
  }
  void ItemRead(int16_t item, const ItemValue& value) override { also->ItemRead(item, value); }
  void ItemWritten(int16_t item, const ItemValue& value) override { also->ItemWritten(item, value); }
  void TransactionFinished(TransactionKind kind, int16_t item, TransactionOutcome outcome) override {
    also->TransactionFinished(kind, item, outcome);
  }
  void BatchFinished(BatchKind kind, TransactionOutcome outcome) override { also->BatchFinished(kind, outcome); }
  void UnitBackedUp(BackupOutcome outcome, const std::string& file) override { also->UnitBackedUp(outcome, file); }
  void UnitLine(const std::string& line) override { also->UnitLine(line); }
  void PortLost() override { also->PortLost(); }
  void PortBack() override { also->PortBack(); }

  std::map<int16_t, std::string> legends;
  std::string progress;
  bool barVisible = false;
  int barMinimum = -1;
  int barMaximum = -1;
  int barValue = -1;
  std::vector<int16_t> valuesShown;  // StoreValueChanged, in order
  std::vector<Box> boxes;
  std::function<void()> onBox;  // sees the engine's state while the box opens
  EngineEvents none;
  EngineEvents* also = &none;
};

// A reply frame built independently of the code under test:
// SOH LEN 01 00 answer data... checksum.
inline Bytes ReplyFrame(uint8_t answer, const Bytes& data) {
  Bytes frame = {0x01, static_cast<uint8_t>(5 + data.size()), 0x01, 0x00, answer};
  frame.insert(frame.end(), data.begin(), data.end());
  int sum = 0;
  for (uint8_t byte : frame) sum += byte;
  frame.push_back(static_cast<uint8_t>((256 - sum % 256) % 256));
  return frame;
}

// A read reply laid out like a write request: ACK "W" US n RS "w" US value RS.
inline Bytes ItemReply(uint8_t item, const Bytes& value) {
  Bytes data = {'W', 0x1F, item, 0x1E, 'w', 0x1F};
  data.insert(data.end(), value.begin(), value.end());
  data.push_back(0x1E);
  return ReplyFrame(0x06, data);
}

inline Bytes TextBytes(const std::string& text) { return Bytes(text.begin(), text.end()); }

inline const Bytes kAttention = {0x01, 0x01, 0x80, 0x7F};

// The whole engine over a fake port, a real MessageLog in a temporary folder
// with a fixed clock, the English text table and fake window seams.
class EngineFixture : public ::testing::Test {
 protected:
  EngineFixture()
      : log(folder.Path(), clock, settings),
        datacom(port, log, texts),
        engine(store, settings, datacom, log, texts, screen) {
    settings.Logfile = 2;
    int16_t language = English;
    texts.FillTextTable(language);
    ClearItemValues(store);
    ClearUnitValues(store);
    log.SetLineListener([this](const std::string& line) { lines.push_back(line.substr(9)); });
    engine.SetEvents(&screen);
    screen.legends = {{5, "Address Length"}, {7, "Message Length"}, {18, "ESPA simulation Bosch fixed info"},
                      {21, "ESPA mode"},     {23, "Enhanced Mode Timeout"}, {100, "Int setting"},
                      {150, "MAC"}};
    // What the rows show before anything was read.
    for (const auto& [item, value] : {std::pair<int16_t, ItemValue>{5, ItemValue(1)}, {7, ItemValue(1)},
                                      {18, ItemValue(0)}, {21, ItemValue(1)}, {23, ItemValue(60)},
                                      {100, ItemValue(0)}, {150, ItemValue("")}}) {
      store.ItemValues[static_cast<std::size_t>(item)] = value;
    }
  }
  ~EngineFixture() override { engine.SetEvents(nullptr); }

  // Opens the port as start-up does and starts the engine; the start-up
  // lines and the initial delay are out of the way afterwards.
  void Start() {
    ASSERT_EQ(datacom.OpenComPort(0, 4, 0, 1, 0, 0), 0);
    engine.Start();
    ASSERT_EQ(engine.State(), engine_state::Idle);
    Tick(StepDelayTicks);
    lines.clear();
  }

  void Tick(int count = 1) {
    for (int i = 0; i < count; ++i) engine.Tick();
  }

  // Ticks until the predicate holds; the number of ticks it took, or -1.
  int TickUntil(const std::function<bool()>& done, int limit = 2000) {
    for (int ticks = 0; ticks <= limit; ++ticks) {
      if (done()) return ticks;
      engine.Tick();
    }
    return -1;
  }

  // Serves the lowest pending item request up to the point where its frame
  // is on the wire (or was refused). The attention frame that wakes a quiet
  // line first is not kept in the written bytes.
  void SendPendingRequest() {
    port.written.clear();
    const int pending = engine.PendingRequests();
    TickUntil([&] { return IsReceptionState(engine.State()) || engine.PendingRequests() < pending; }, 50);
    if (port.written.size() >= kAttention.size() && std::equal(kAttention.begin(), kAttention.end(), port.written.begin())) {
      port.written.erase(port.written.begin(), port.written.begin() + static_cast<long>(kAttention.size()));
    }
  }

  // Reads of items 21 and 23 pending and 21's request on the wire; the
  // written bytes cleared.
  void SendReadOf21And23() {
    engine.ReadItem(21);
    engine.ReadItem(23);
    SendPendingRequest();
    ASSERT_EQ(engine.State(), engine_state::ReadSoh);
    port.written.clear();
  }

  void Feed(const Bytes& bytes) { port.Feed(bytes); }

  // Failures in a row counted as `count` (below three), reached as a user
  // would: a read that succeeds clears them, reads that time out add them.
  // Nothing is left pending; progress, lines and written bytes are cleared.
  void SetFailuresInARow(int count) {
    if (engine.FailuresInARow() > count) {
      engine.ReadItem(31);
      SendPendingRequest();
      Feed(ItemReply(31, {1}));
      ASSERT_GE(TickUntil([&] { return engine.Quiet(); }), 0);
    }
    if (engine.FailuresInARow() < count) {
      engine.ReadItem(31);
      ASSERT_GE(TickUntil([&] { return engine.FailuresInARow() == count; }), 0);
      engine.Cancel();
      ASSERT_GE(TickUntil([&] { return engine.State() == engine_state::Idle; }), 0);
    }
    screen.progress.clear();
    lines.clear();
    port.written.clear();
  }

  // A Write all of the store's values, as the window asks for one.
  WriteAllCommand StoreWriteAll(bool backup) { return {store.ItemValues, backup}; }

  // The item's value in the store.
  ItemValue& Value(int16_t item) { return store.ItemValues[static_cast<std::size_t>(item)]; }

  bool LinesContain(const std::string& text) const {
    for (const auto& line : lines) {
      if (line == text) return true;
    }
    return false;
  }

  TestFolder folder;
  FixedClock clock{{2024, 3, 5, 14, 3, 7}};
  ProgramSettings settings;
  LanguageTexts texts;
  SettingsStore store;
  FakeBytePort port;
  MessageLog log;
  Datacom datacom;
  FakeFront screen;
  ProtocolEngine engine;
  std::vector<std::string> lines;  // logged lines without their time stamp
};

// Answers every complete request frame written to the port: reads with the
// value byte(s) of `charValue` / `intValue` / `text`, writes with `writeAnswer`.
struct FakeUnit {
  explicit FakeUnit(FakeBytePort& port) : port(port) {}

  void Respond() {
    while (cursor < port.written.size()) {
      const std::size_t left = port.written.size() - cursor;
      const uint8_t* at = port.written.data() + cursor;
      if (left >= 4 && at[0] == 0x01 && at[1] == 0x01 && at[2] == 0x80 && at[3] == 0x7F) {
        cursor += 4;
        continue;
      }
      if (left < 2 || left < static_cast<std::size_t>(at[1]) + 1) return;
      const Bytes frame(at, at + at[1] + 1);
      cursor += frame.size();
      if (frame.size() > 7) seen.emplace_back(static_cast<char>(frame[5]), frame[7]);
      if (frame.size() > 7 && frame[5] == 'w') {
        const uint8_t item = frame[7];
        if (item >= 150) {
          port.Feed(ItemReply(item, TextBytes(text)));
        } else if (item >= 100) {
          port.Feed(ItemReply(item, {static_cast<uint8_t>(intValue & 0xFF), static_cast<uint8_t>(intValue >> 8)}));
        } else {
          port.Feed(ItemReply(item, {charValue}));
        }
      } else if (frame.size() > 7 && frame[5] == 'W') {
        port.Feed(ReplyFrame(writeAnswer, {'W', 0x1F, frame[7], 0x1E}));
      }
    }
  }

  FakeBytePort& port;
  std::size_t cursor = 0;
  std::vector<std::pair<char, int>> seen;  // ('w', item) reads, ('W', item) writes
  uint8_t charValue = 1;
  int intValue = 1000;
  std::string text = "t";
  uint8_t writeAnswer = 0x06;
};

// The front end's one-shot timer, fired by hand.
struct PendingCalls {
  struct Call {
    int ms;
    std::function<void()> call;
  };
  EngineDriver::Later Later() {
    return [this](int ms, std::function<void()> call) { calls.push_back({ms, std::move(call)}); };
  }
  void FireAll() {
    auto due = std::move(calls);
    calls.clear();
    for (auto& call : due) call.call();
  }
  std::vector<Call> calls;
};

}  // namespace tessaro::testing
