/*
 * Wraps a BytePort as the program's serial link. Settings arrive as list indexes and are turned
 * into baud, parity, data bits and stop bits, with defaults for unknown indexes. Every port call
 * goes through Guarded, so a thrown fault becomes the failure value. Callers then see 0 or 1 for
 * success and -1 for failure. Opening and closing are logged through MessageLog in the current
 * language. Moving a byte raises TxActivity or RxActivity, and the optional CommunicationFrame is
 * told only when a flag goes from down to up.
 */
#include "serial/Datacom.h"

#include "messages/TextFormat.h"

namespace tessaro {
namespace {

constexpr int kSpeeds[] = {300, 1200, 2400, 4800, 9600, 19200};

// Index 4 gives 9600. Any index outside 0..5, such as -1 or 7, also falls back to 9600.
int SpeedOfIndex(int16_t index) { return index >= 0 && index <= 5 ? kSpeeds[index] : 9600; }

// 1 gives 'E', 2 gives 'O', and any other index gives 'N'.
char ParityOfIndex(int16_t index) { return index == 1 ? 'E' : index == 2 ? 'O' : 'N'; }

// Only index 0 gives 7 data bits; every other index gives 8.
int DataBitsOfIndex(int16_t index) { return index == 0 ? 7 : 8; }

// Only index 1 gives 2 stop bits; every other index gives 1.
int StopBitsOfIndex(int16_t index) { return index == 1 ? 2 : 1; }

// A serial layer may report a fault by throwing; callers of Datacom only
// ever see the failure value.
template <class Call, class Result>
Result Guarded(Call call, Result onFault) {
  try {
    return call();
  } catch (...) {
    return onFault;
  }
}

}  // namespace

Datacom::Datacom(BytePort& port, MessageLog& log, const LanguageTexts& texts, CommunicationFrame* frame)
    : port_(port), log_(log), texts_(texts), frame_(frame) {}

std::string Datacom::SettingsText(int16_t speedIndex, int16_t parityIndex, int16_t dataBitsIndex,
                                  int16_t stopBitsIndex) {
  return std::to_string(SpeedOfIndex(speedIndex)) + "," + ParityOfIndex(parityIndex) + "," +
         std::to_string(DataBitsOfIndex(dataBitsIndex)) + "," +
         std::to_string(StopBitsOfIndex(stopBitsIndex));
}

int16_t Datacom::OpenComPort(int16_t portIndex, int16_t speedIndex, int16_t parityIndex,
                             int16_t dataBitsIndex, int16_t stopBitsIndex, int16_t handshakeIndex) {
  // Indexes are zero-based, so index 0 opens port number 1.
  const int portNumber = portIndex + 1;
  LineSettings line;
  line.baud = SpeedOfIndex(speedIndex);
  line.parity = ParityOfIndex(parityIndex);
  line.dataBits = DataBitsOfIndex(dataBitsIndex);
  line.stopBits = StopBitsOfIndex(stopBitsIndex);
  // Handshake index 0 means no RTS and no handshake, and 1 means RTS raised without handshake. Any
  // other value means RTS/CTS handshake with RTS raised.
  line.rtsCtsHandshake = handshakeIndex != 0 && handshakeIndex != 1;
  line.rts = handshakeIndex != 0;
  line.dtr = false;
  // For UnitLine {4, 0, 1, 0, 0} this is "9600,N,8,1".
  const std::string settings = SettingsText(speedIndex, parityIndex, dataBitsIndex, stopBitsIndex);

  // Port numbers below 1 do not exist; the layer below is not asked.
  const bool opened = portNumber >= 1 && Guarded([&] { return port_.Open(portNumber, line); }, false);
  if (!opened) {
    log_.LogMessage(texts_.Text(slot::ErrorOpeningComport) + ":  " + std::to_string(portNumber));
    return -1;
  }
  log_.LogMessage("Com: " + std::to_string(portNumber) + " " + texts_.Text(slot::OpenedWith) + ": " + settings);
  if (frame_ != nullptr) {
    frame_->SetCommunicationCaption("Serial Port: " + IntText(portNumber) + " " + settings);
  }
  return 0;
}

void Datacom::CloseComPort() {
  if (Guarded([&] { return port_.Close(); }, false)) {
    log_.LogMessage(texts_.Text(slot::ComportClosed) + ".");
  } else {
    log_.LogMessage(texts_.Text(slot::ErrorClosingComport) + ".");
  }
}

int16_t Datacom::ReadByte() {
  const int byte = Guarded([&] { return port_.ReadByte(); }, -1);
  // The fault value -1 and any value outside 0..255 both mean no byte; the activity flag is raised
  // only for a real byte.
  if (byte < 0 || byte > 255) return -1;
  RaiseActivity(RxActivity);
  return static_cast<int16_t>(byte);
}

int16_t Datacom::SendByte(int value) {
  if (value < 0 || value > 255) return -1;
  // The flag is raised before the write, so it goes up even when the port then refuses the byte.
  RaiseActivity(TxActivity);
  const bool written = Guarded([&] { return port_.WriteByte(static_cast<uint8_t>(value)); }, false);
  return written ? 0 : -1;
}

void Datacom::RaiseActivity(bool& activity) {
  // LineActive fires only on the rising edge; further bytes stay silent until something clears the
  // flag.
  if (activity) return;
  activity = true;
  if (frame_ != nullptr) frame_->LineActive();
}

void Datacom::FlushInput() {
  // A fault while discarding input is swallowed; FlushInput reports nothing either way.
  Guarded(
      [&] {
        port_.DiscardInput();
        return true;
      },
      false);
}

int16_t Datacom::PortIsOpen() { return Guarded([&] { return port_.IsOpen(); }, false) ? 1 : -1; }

}  // namespace tessaro
