/*
 * Converts text between UTF-8 and 8-bit Windows-1252. Bytes outside 0x80..0x9F stand for the code
 * point of the same number, and that block goes through a 32-entry table in both directions.
 * Decoding UTF-8 puts a '?' in place of each malformed sequence and each code point that has no
 * byte.
 */
#include "core/Cp1252.h"

#include <array>
#include <cstdint>

namespace tessaro {
namespace {

// Code points of the bytes 0x80..0x9F; the undefined ones map to themselves.
constexpr std::array<char32_t, 32> kHighControlBlock = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char32_t CodePointOfByte(unsigned char byte) {
  // The table is indexed by the byte's offset in the block: byte 0x80 reads entry 0 and byte 0x9F
  // reads entry 31.
  if (byte >= 0x80 && byte <= 0x9F) return kHighControlBlock[byte - 0x80];
  return byte;
}

int ByteOfCodePoint(char32_t cp) {
  // Code points below 0x80 and from 0xA0 to 0xFF are their own byte. Any other code point is
  // looked up in the table, and a match at index i gives byte 0x80 + i. For example, 0x20AC at
  // index 0 gives 0x80; no match gives -1.
  if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<int>(cp);
  for (int i = 0; i < 32; ++i) {
    if (kHighControlBlock[i] == cp) return 0x80 + i;
  }
  return -1;
}

void AppendUtf8(std::string& out, char32_t cp) {
  // The encoded length follows the code point's size. For example, 0x20AC takes three bytes:
  // 0xE0|0x2 = E2, then 0x80|0x02 = 82, then 0x80|0x2C = AC.
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

}  // namespace

std::string Utf8ToCp1252(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  std::size_t i = 0;
  while (i < utf8.size()) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    int extra = 0;
    char32_t cp = 0;
    // The lead byte's high bits give the number of continuation bytes. The mask keeps only the
    // payload bits, which the loop below then extends six bits at a time.
    if (lead < 0x80) {
      cp = lead;
    } else if ((lead & 0xE0) == 0xC0) {
      cp = lead & 0x1F;
      extra = 1;
    } else if ((lead & 0xF0) == 0xE0) {
      cp = lead & 0x0F;
      extra = 2;
    } else if ((lead & 0xF8) == 0xF0) {
      cp = lead & 0x07;
      extra = 3;
    } else {
      // A continuation byte, or a byte from 0xF8 up, cannot start a character, so it becomes '?'
      // and only that one byte is consumed.
      out += '?';
      ++i;
      continue;
    }
    bool valid = true;
    for (int k = 1; valid && k <= extra; ++k) {
      // A sequence cut short by the end of the input counts as invalid rather than reading past
      // the view.
      if (i + k >= utf8.size()) {
        valid = false;
        break;
      }
      const auto next = static_cast<unsigned char>(utf8[i + k]);
      if ((next & 0xC0) != 0x80) {
        valid = false;
        break;
      }
      cp = (cp << 6) | (next & 0x3F);
    }
    // On a bad sequence only the lead byte is skipped, so the following bytes are examined again
    // as leads. Each stray continuation byte then gives its own '?'.
    if (!valid) {
      out += '?';
      ++i;
      continue;
    }
    const int byte = ByteOfCodePoint(cp);
    out += byte < 0 ? '?' : static_cast<char>(byte);
    i += static_cast<std::size_t>(extra) + 1;
  }
  return out;
}

std::string Cp1252ToUtf8(std::string_view cp1252) {
  std::string out;
  // Twice the input size is only a first reservation; bytes that become three-byte characters let
  // the string grow further.
  out.reserve(cp1252.size() * 2);
  for (char c : cp1252) AppendUtf8(out, CodePointOfByte(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace tessaro
