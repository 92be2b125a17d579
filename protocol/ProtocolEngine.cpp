/*
 * Runs the engine's state machine. Step serves one timer tick: it lowers every countdown, then
 * runs the current state's handler. Continue and Arrived run a go of several untimed steps through
 * RunGo. RunState sends each state code to its handler, and after each step the receiver is
 * stopped once the state has left the reception states. goDepth_ keeps a go from starting while
 * another step runs. inPortCallback_ marks a go started from the port's callback, so PortStepWaits
 * can defer port changes to the loop's next turn.
 */
#include "protocol/ProtocolEngine.h"

namespace tessaro {
namespace {

// Stops at zero, so a countdown at 0 means none is running.
void CountDown(int16_t& countdown) {
  if (countdown > 0) --countdown;
}

}  // namespace

bool IsReceptionState(EngineStateCode state) {
  for (const ReceptionStates& states : {reception_states::CallStatus, reception_states::Call, reception_states::Reset,
                                        reception_states::Write, reception_states::Read}) {
    if (state == states.soh || state == states.len || state == states.data) return true;
  }
  return false;
}

bool IsEngineState(EngineStateCode state) {
  namespace s = engine_state;
  switch (state) {
    case s::Initial: case s::PortLost: case s::Idle:
    case s::CallStatusSend: case s::CallSend: case s::ResetSend:
    case s::WriteSend: case s::WriteEvaluate: case s::ReadSend: case s::ReadEvaluate:
      return true;
    default:
      return IsReceptionState(state);
  }
}

ProtocolEngine::ProtocolEngine(SettingsStore& store, const ProgramSettings& settings, Datacom& datacom,
                               MessageLog& log, const LanguageTexts& texts, const ItemWording& wording)
    : store_(store), settings_(settings), datacom_(datacom), log_(log), texts_(texts), wording_(wording) {}

void ProtocolEngine::Start() { Step(true); }

void ProtocolEngine::Tick() { Step(false); }

void ProtocolEngine::Step(bool startUp) {
  // Countdowns fall before the state runs. A gap of 1 set during a tick reaches 0 at the next
  // Step, which may then send. A gap set between ticks is 2 and closes only by the second tick.
  CountDown(idleCountdown_);
  CountDown(delayCountdown_);
  CountDown(gapTicks_);
  CountDown(settleTicks_);
  nextTurnDue_ = false;
  // Receive clears this flag when it counts the tick, so the receiver counts at most one tick per
  // Step.
  tickPending_ = true;
  inTick_ = true;
  ++goDepth_;
  RunState(startUp);
  if (!IsReceptionState(state_)) receiver_.Stop();
  --goDepth_;
  tickPending_ = false;
  inTick_ = false;
}

void ProtocolEngine::Continue() {
  if (!Started() || goDepth_ > 0) return;
  nextTurnDue_ = false;
  ++goDepth_;
  RunGo();
  --goDepth_;
}

void ProtocolEngine::Arrived() {
  if (!Started() || goDepth_ > 0) return;
  inPortCallback_ = true;
  Continue();
  inPortCallback_ = false;
}

bool ProtocolEngine::PortStepWaits() {
  if (inPortCallback_) nextTurnDue_ = true;
  return inPortCallback_;
}

void ProtocolEngine::GapEnded() {
  gapTicks_ = 0;
  Continue();
}

void ProtocolEngine::RunGo() {
  // Each step either moves to another state or waits; a step that waits
  // ends the go. The bound only guards against a cycle that never waits.
  constexpr int kMostStepsPerGo = 16;
  for (int step = 0; step < kMostStepsPerGo; ++step) {
    const EngineStateCode before = state_;
    RunState(false);
    if (!IsReceptionState(state_)) receiver_.Stop();
    if (state_ == before) return;
  }
}

void ProtocolEngine::RunState(bool startUp) {
  namespace s = engine_state;
  switch (state_) {
    case s::Initial: return InitialState(startUp);
    case s::PortLost: return PortLostState();
    case s::Idle: return IdleState();
    case s::CallStatusSend: return CallStatusSendState();
    case s::CallStatusSoh: case s::CallStatusLen: case s::CallStatusData: return CallStatusReceiveState();
    case s::CallSend: return CallSendState();
    case s::CallSoh: case s::CallLen: case s::CallData: return CallReceiveState();
    case s::ResetSend: return ResetSendState();
    case s::ResetSoh: case s::ResetLen: case s::ResetData: return ResetReceiveState();
    case s::WriteSend: return WriteSendState();
    case s::WriteSoh: case s::WriteLen: case s::WriteData: return WriteReceiveState();
    case s::WriteEvaluate: return WriteEvaluateState();
    case s::ReadSend: return ReadSendState();
    case s::ReadSoh: case s::ReadLen: case s::ReadData: return ReadReceiveState();
    case s::ReadEvaluate: return ReadEvaluateState();
    // An unknown state code is forced to Idle rather than being run again.
    default:
      state_ = s::Idle;
      return;
  }
}

void ProtocolEngine::InitialState(bool startUp) {
  // Only the Step from Start leaves Initial. A plain Tick before Start keeps the engine not
  // started, while still clearing the line, setting the delay and dropping the batch.
  if (startUp) state_ = engine_state::Idle;
  unitLine_.clear();
  delayCountdown_ = StepDelayTicks;
  batch_.reset();
}

}  // namespace tessaro
