/*
 * Builds the progress and log phrases the engine reports, from the language texts and the item's
 * wording. Each function returns a finished string and keeps no state.
 */
#include "protocol/ReportTexts.h"

#include <cmath>

#include "core/Items.h"
#include "messages/TextFormat.h"

namespace tessaro {
namespace {

std::string Bracketed(const LanguageTexts& texts, int16_t item, const std::string& value) {
  return "[" + texts.Text(slot::Item) + ": " + IntText(item) + " " + texts.Text(slot::Value) + ": " + value + "] ";
}

// The whole number of a value; values beyond int keep their own text.
std::string WholeNumberText(const ItemValue& value) {
  const double number = value.NumberValue();
  // Values that are not finite or whose size exceeds two billion fall back to their text, so the
  // cast to int cannot overflow. Other values are rounded in the current rounding mode, so 3.6
  // gives 4.
  if (!std::isfinite(number) || std::fabs(number) > 2.0e9) return value.TextValue();
  return IntText(static_cast<int>(std::nearbyint(number)));
}

}  // namespace

std::string WriteTag(const LanguageTexts& texts, int16_t item, const ItemValue& value) {
  const bool tekst = KindOfItem(item) == ItemKind::Text;
  return " " + Bracketed(texts, item, tekst ? value.TextValue() : WholeNumberText(value));
}

std::string ReadTag(const LanguageTexts& texts, int16_t replyItem, const ItemValue& decoded) {
  if (KindOfItem(replyItem) == ItemKind::Text) {
    return " [Item: " + IntText(replyItem) + " Waarde: " + decoded.TextValue() + "] ";
  }
  return " " + Bracketed(texts, replyItem, decoded.TextValue());
}

std::string ItemDescription(const LanguageTexts& texts, int16_t item, const ItemWording& wording,
                            const ItemValue& value) {
  // An item with no visible row yields the empty text, so the caller's report begins with the
  // error words alone.
  if (!wording.HasVisibleRow(item)) return {};
  return Bracketed(texts, item, wording.ValueText(item, value));
}

std::string WriteLine(const LanguageTexts& texts, int16_t item, const ItemWording& wording, const ItemValue& value) {
  return texts.Text(slot::WritingOf) + " " + wording.Legend(item) + " " + wording.ValueText(item, value);
}

std::string ReadLineStart(const LanguageTexts& texts, int16_t item) {
  return texts.Text(slot::ReadingOf) + " " + texts.Text(slot::Item) + ": " + IntText(item) + "  ";
}

std::string GiveUpText(const LanguageTexts& texts, bool write) {
  // Two lines joined by CrLf: the error sentence ending in a full stop, then the aborted sentence
  // ending in an exclamation mark.
  if (write) return texts.Text(slot::ErrorWritingSettings) + "." + CrLf + texts.Text(slot::WritingAborted) + "!";
  return texts.Text(slot::ErrorReadingSettings) + "." + CrLf + texts.Text(slot::ReadingAborted) + "!";
}

}  // namespace tessaro
