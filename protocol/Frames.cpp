/*
 * Builds the request frames sent to the unit and decodes the values in its replies. Each frame is
 * SOH, a LEN byte, two fixed bytes, STX and the data records, followed by a checksum that brings
 * the byte sum to zero modulo 256. LEN counts the five header bytes plus the data, but not the
 * checksum. Write values are encoded by item kind: a Char is one byte, an Int is two bytes low
 * byte first, and a Text is its raw characters. Replies are decoded from fixed offsets, and only
 * after every offset a value needs has been checked to hold a received byte.
 */
#include "protocol/Frames.h"

#include <cmath>

#include "core/ItemTable.h"
#include "messages/TextFormat.h"

namespace tessaro {
namespace {

// The most a Char item accepts from the unit; larger values become 0.
// -1 for an item whose value is not taken from the unit.
int CharReplyLimit(int item) {
  const ItemInfo* info = FindItem(item);
  // Only Char items have a reply limit; any other kind, or an unknown item, gives -1.
  return info != nullptr && info->kind == ItemKind::Char ? info->replyLimit : -1;
}

bool IsHexDigitCoded(int item) {
  const ItemInfo* info = FindItem(item);
  return info != nullptr && info->coding == CharCoding::HexDigit;
}

constexpr uint8_t kReadRecord = 'w';
constexpr uint8_t kWriteRecord = 'W';
constexpr uint8_t kCallStatus = '2';
constexpr uint8_t kReset = 'R';
// Longest text whose write frame still has a one-byte LEN (k + 12 <= 255).
constexpr std::size_t kMaxTextLength = 243;

// Nearest whole number, halves to even; nullopt when not finite.
std::optional<long long> NearestWhole(double value) {
  // The 1e15 bound keeps the cast below well inside the range of long long.
  if (!std::isfinite(value) || std::fabs(value) > 1e15) return std::nullopt;
  // In the default rounding mode nearbyint rounds halves to even, so 2.5 gives 2 and 3.5 gives 4.
  return static_cast<long long>(std::nearbyint(value));
}

// SOH, LEN, the two fixed bytes and STX, then `data`, then the checksum.
std::optional<std::vector<uint8_t>> Frame(const std::vector<uint8_t>& data) {
  // A read request has four data bytes, so LEN is 9 and the whole frame, with its checksum, is 10
  // bytes.
  const std::size_t length = 5 + data.size();
  if (length > 255) return std::nullopt;
  std::vector<uint8_t> frame = {SOH, static_cast<uint8_t>(length), 0x01, 0x00, STX};
  frame.insert(frame.end(), data.begin(), data.end());
  // The checksum covers every byte before it, SOH and LEN included.
  frame.push_back(ChecksumByte(frame));
  return frame;
}

// The value byte of a Char item; nullopt when it does not fit one byte.
std::optional<uint8_t> CharValueByte(int item, const ItemValue& value) {
  const double number = value.NumberValue();
  if (IsHexDigitCoded(item)) {
    // Stored as list position: 0 = no fixed info, n = hex digit n-1.
    if (!(number < 256)) return std::nullopt;
    const auto position = NearestWhole(number);
    if (!position || *position < 0) return std::nullopt;
    // Position 0 is sent as the byte 0; the decoder maps a 0 byte back to position 0.
    if (*position == 0) return 0;
    return static_cast<uint8_t>(HexText(static_cast<int16_t>(*position - 1)).front());
  }
  const auto whole = NearestWhole(number);
  if (!whole || *whole < 0 || *whole > 255) return std::nullopt;
  return static_cast<uint8_t>(*whole);
}

void AppendRecord(std::string& records, char identifier, const std::string& data) {
  records += identifier;
  records += static_cast<char>(US);
  records += data;
  records += static_cast<char>(RS);
}

// Reply buffer entries are -1 where nothing arrived, so only 0..255 count as received bytes.
bool IsByte(int16_t entry) { return entry >= 0 && entry <= 255; }

}  // namespace

uint8_t ChecksumByte(std::span<const uint8_t> bytes) {
  unsigned sum = 0;
  for (uint8_t byte : bytes) sum += byte;
  // For item 5 the read request bytes sum to 198, so the checksum is 58. The outer modulo turns a
  // sum that is already a multiple of 256 into 0 rather than 256.
  return static_cast<uint8_t>((256 - sum % 256) % 256);
}

std::vector<uint8_t> AttentionFrame() { return {0x01, 0x01, 0x80, 0x7F}; }

std::optional<std::vector<uint8_t>> BuildReadRequest(int item) {
  if (item < 0 || item > LastUnitItem) return std::nullopt;
  // The item fits one byte because it is bounded by LastUnitItem.
  return Frame({kReadRecord, US, static_cast<uint8_t>(item), RS});
}

std::optional<std::vector<uint8_t>> BuildWriteRequest(int item, const ItemValue& value) {
  if (item < 0 || item > LastUnitItem) return std::nullopt;
  // The value is placed after a read record header, so the data reads W US item RS w US value RS.
  std::vector<uint8_t> data = {kWriteRecord, US, static_cast<uint8_t>(item), RS, kReadRecord, US};
  switch (KindOfItem(item)) {
    case ItemKind::Char: {
      const auto byte = CharValueByte(item, value);
      if (!byte) return std::nullopt;
      data.push_back(*byte);
      break;
    }
    case ItemKind::Int: {
      const auto whole = NearestWhole(value.NumberValue());
      if (!whole || *whole < 0 || *whole > 65535) return std::nullopt;
      // Low byte first: 1000 is sent as 0xE8 and then 0x03.
      data.push_back(static_cast<uint8_t>(*whole & 0xFF));
      data.push_back(static_cast<uint8_t>(*whole >> 8));
      break;
    }
    case ItemKind::Text: {
      const std::string text = value.TextValue();
      if (text.size() > kMaxTextLength) return std::nullopt;
      data.insert(data.end(), text.begin(), text.end());
      break;
    }
    case ItemKind::None:
      return std::nullopt;
  }
  data.push_back(RS);
  return Frame(data);
}

std::optional<std::vector<uint8_t>> BuildCallStatusRequest() { return Frame({kCallStatus}); }

std::optional<std::vector<uint8_t>> BuildCallFrame(const std::string& callRecords) {
  return Frame(std::vector<uint8_t>(callRecords.begin(), callRecords.end()));
}

std::optional<std::vector<uint8_t>> BuildResetRequest() { return Frame({kReset}); }

std::string BuildCallRecords(int pagerSequence, const std::string& address,
                             const std::string& message, int16_t bleepCode) {
  std::string records;
  AppendRecord(records, 'A', IntText(pagerSequence));
  // substr also accepts texts shorter than the limit, so a short address or message is sent whole.
  AppendRecord(records, '1', address.substr(0, 10));
  const std::string shownMessage = message.substr(0, 40);
  if (!shownMessage.empty()) AppendRecord(records, '2', shownMessage);
  AppendRecord(records, '3', HexText(bleepCode));
  return records;
}

bool ReplyHoldsOffset(const ReplyBuffer& rxBuffer, int rxLength, int offset) {
  // The RxBufferSize bound keeps the index inside the array even when rxLength is larger.
  return offset >= 0 && offset < rxLength && offset < RxBufferSize &&
         IsByte(rxBuffer[static_cast<std::size_t>(offset)]);
}

bool ReplyAccepted(const ReplyBuffer& rxBuffer, int rxLength) {
  return ReplyHoldsOffset(rxBuffer, rxLength, ReplyAnswerOffset) &&
         rxBuffer[ReplyAnswerOffset] == ACK;
}

int16_t ReplyItem(const ReplyBuffer& rxBuffer) { return rxBuffer[ReplyItemOffset]; }

bool ReplyHoldsValue(int item, const ReplyBuffer& rxBuffer, int rxLength) {
  if (!ReplyHoldsOffset(rxBuffer, rxLength, ReplyItemOffset)) return false;
  switch (KindOfItem(item)) {
    case ItemKind::Char:
      return ReplyHoldsOffset(rxBuffer, rxLength, ReplyValueOffset);
    case ItemKind::Int:
      return ReplyHoldsOffset(rxBuffer, rxLength, ReplyValueOffset) &&
             ReplyHoldsOffset(rxBuffer, rxLength, ReplyValueOffset + 1);
    case ItemKind::Text:
      // With rxLength 16 the text occupies offsets 11 to 14, and each of them must have arrived.
      for (int offset = ReplyValueOffset; offset <= rxLength - 2; ++offset) {
        if (!ReplyHoldsOffset(rxBuffer, rxLength, offset)) return false;
      }
      return true;
    case ItemKind::None:
      return true;  // nothing to read; ParseReplyValue refuses it
  }
  return false;
}

ItemValue ParseReplyValue(int item, const ReplyBuffer& rxBuffer, int rxLength) {
  const ItemValue notAccepted(-1);
  const ItemKind kind = KindOfItem(item);
  if (kind == ItemKind::None || !ReplyHoldsValue(item, rxBuffer, rxLength)) return notAccepted;
  const int b11 = rxBuffer[ReplyValueOffset];
  switch (kind) {
    case ItemKind::Char: {
      if (IsHexDigitCoded(item)) {
        // A 0 byte, or one that never arrived, decodes to position 0, matching the encoder.
        if (b11 <= 0) return ItemValue(IntText(0));
        const std::string digit(1, static_cast<char>(b11));
        // The digit's value plus one restores the list position that CharValueByte encoded.
        return ItemValue(IntText(HexDigitValue(digit) + 1));
      }
      const int limit = CharReplyLimit(item);
      if (limit < 0) return notAccepted;
      // With a limit of 5, a received 9 is shown as "0".
      return ItemValue(IntText(b11 > limit ? 0 : b11));
    }
    case ItemKind::Int: {
      // Unsigned, as the encoder sends 0..65535.
      const int b12 = rxBuffer[ReplyValueOffset + 1];
      // b11 232 and b12 3 decode to 3*256+232 = 1000, returned as " 1000".
      return ItemValue(" " + IntText(b12 * 256 + b11));
    }
    case ItemKind::Text: {
      std::string text;
      // Uses the same offset range that ReplyHoldsValue has already checked, so every byte copied
      // has arrived.
      for (int offset = ReplyValueOffset; offset <= rxLength - 2; ++offset) {
        text += static_cast<char>(rxBuffer[static_cast<std::size_t>(offset)]);
      }
      return ItemValue(text);
    }
    case ItemKind::None:
      break;
  }
  return notAccepted;
}

}  // namespace tessaro
