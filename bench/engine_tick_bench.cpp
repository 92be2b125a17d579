// The cost of one engine tick in the states it spends most ticks in, over a
// port that never answers. The window calls it every 25 ms on the UI thread.

#include <benchmark/benchmark.h>

#include <optional>
#include <vector>

#include "bench/EngineBenchWorld.h"
#include "core/Items.h"
#include "tests/support/FakeBytePort.h"

namespace {

using namespace tessaro;
using tessaro::bench::EngineBenchWorld;

// Idle, nothing pending: the full scan of items 0..249 (each asking whether
// the port is open), the progress count, the listen for unit text.
void BM_IdleTickNothingPending(benchmark::State& state) {
  testing::FakeBytePort port;
  EngineBenchWorld world(port);
  if (!world.Start()) {
    state.SkipWithError("fake port did not open");
    return;
  }
  for (auto _ : state) {
    world.engine.Tick();
    benchmark::DoNotOptimize(world.engine.State());
  }
  if (world.engine.State() != engine_state::Idle || !port.written.empty()) {
    state.SkipWithError("the engine left the idle state");
  }
}
BENCHMARK(BM_IdleTickNothingPending);

// The tick that picks the next request out of those pending, on a quiet
// line (so its attention frame goes out too). Each iteration starts from a
// freshly started engine, reached by commands outside the timing; the
// pause costs more than the tick, so the figure is an upper bound.
void PickTick(benchmark::State& state, const std::vector<int16_t>& items) {
  struct Rig {
    testing::FakeBytePort port;
    EngineBenchWorld world{port};
  };
  std::optional<Rig> rig;
  EngineBenchWorld* world = nullptr;
  for (auto _ : state) {
    state.PauseTiming();
    rig.reset();
    rig.emplace();
    world = &rig->world;
    const bool started = world->Start();
    for (int16_t item : items) world->engine.ReadItem(item);
    state.ResumeTiming();
    if (!started) break;
    world->engine.Tick();
    benchmark::DoNotOptimize(world->engine.ItemInService());
  }
  if (world == nullptr || world->engine.State() != engine_state::ReadSend || world->engine.ItemInService() != items.front()) {
    state.SkipWithError("the tick did not pick the first request");
  }
}

// With the 32 requests of a read-all pending: the first is picked at once.
void BM_PickTickReadAllPending(benchmark::State& state) {
  std::vector<int16_t> items;
  for (int16_t item = 0; item <= LastUnitItem; ++item) {
    if (IsReadableItem(item) >= 0) items.push_back(item);
  }
  PickTick(state, items);
}
BENCHMARK(BM_PickTickReadAllPending)->Iterations(20000);

// The last request of a read-all: the scan runs up to item 154 first.
void BM_PickTickLastOfBatchPending(benchmark::State& state) { PickTick(state, {154}); }
BENCHMARK(BM_PickTickLastOfBatchPending)->Iterations(20000);

// A read waiting for the SOH of a reply that does not come: the tick of
// most of a transaction's life. A read that times out is started again
// outside the timing.
void BM_WaitingForReplyTick(benchmark::State& state) {
  testing::FakeBytePort port;
  EngineBenchWorld world(port);
  if (!world.Start()) {
    state.SkipWithError("fake port did not open");
    return;
  }
  world.engine.ReadItem(21);
  // Picks item 21, wakes the line and sends the request.
  for (int tick = 0; tick < 20 && world.engine.State() != engine_state::ReadSoh; ++tick) world.engine.Tick();
  if (world.engine.State() != engine_state::ReadSoh) {
    state.SkipWithError("the read did not start");
    return;
  }
  for (auto _ : state) {
    world.engine.Tick();
    benchmark::DoNotOptimize(world.engine.State());
    if (world.engine.State() != engine_state::ReadSoh) {
      // Timed out: the read is tried again, untimed. Before a third failure
      // the count starts afresh (a read-all does that, cancelled at once),
      // so the engine never gives up.
      state.PauseTiming();
      if (world.engine.FailuresInARow() >= FailLimit - 1) {
        world.engine.Cancel();
        world.engine.ReadAll();
        world.engine.Tick();
        world.engine.Cancel();
        world.engine.ReadItem(21);
      }
      for (int tick = 0; tick < 20 && world.engine.State() != engine_state::ReadSoh; ++tick) world.engine.Tick();
      state.ResumeTiming();
    }
  }
  if (world.engine.State() != engine_state::ReadSoh) state.SkipWithError("the wait ended");
}
BENCHMARK(BM_WaitingForReplyTick);

}  // namespace

BENCHMARK_MAIN();
