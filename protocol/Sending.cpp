#include "protocol/ProtocolEngine.h"

namespace tessaro {

void ProtocolEngine::SendAttention() {
  SendFrame(AttentionFrame());
  delayCountdown_ = TicksFromNow(StepDelayTicks);
}

// A byte the port refuses is missing from the frame; its checksum no longer
// fits, so the unit rejects it and the reply's time-out reports it.
void ProtocolEngine::SendFrame(const std::vector<uint8_t>& frame) {
  for (const uint8_t byte : frame) datacom_.SendByte(byte);
}

bool ProtocolEngine::SendRequest(const std::optional<std::vector<uint8_t>>& frame) {
  if (!frame) return false;
  datacom_.FlushInput();
  SendFrame(*frame);
  return true;
}

void ProtocolEngine::AwaitReply(const ReceptionStates& states) {
  receiver_.Start(!inTick_);
  state_ = states.soh;
}

}  // namespace tessaro
