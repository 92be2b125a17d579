/*
 * Holds the device picker's texts in four languages and builds the Com port list entries.
 * PortTextIn picks one column of a text's row by language number, falling back to English, and
 * ComPortEntry uses it to mark a present port that has no description.
 */
#include "ui/PortTexts.h"

#include <array>
#include <string>

namespace tessaro {
namespace {

// English, Dutch, German, French: the text table's order.
using Row = std::array<const char*, 4>;
constexpr Row Device = {"Device", "Apparaat", "Gerät", "Périphérique"};
constexpr Row Standard = {"standard", "standaard", "Standard", "standard"};
constexpr Row Absent = {"absent", "afwezig", "nicht vorhanden", "absent"};
constexpr Row Present = {"present", "aanwezig", "vorhanden", "présent"};
constexpr Row ProgramFolder = {"Program folder", "Programmamap", "Programmordner", "Dossier du programme"};

const Row& RowOf(PortText text) {
  switch (text) {
    case PortText::Device: return Device;
    case PortText::Standard: return Standard;
    case PortText::Absent: return Absent;
    case PortText::Present: return Present;
    case PortText::ProgramFolder: return ProgramFolder;
  }
  // Reached only for a value outside the enum, which then gets the Device row.
  return Device;
}

}  // namespace

QString PortTextIn(PortText text, int16_t language) {
  const Row& row = RowOf(text);
  // A language outside 0..3, such as -1 or 7, takes column 0, the English text.
  return QString::fromUtf8(row[language >= 0 && language < 4 ? static_cast<std::size_t>(language) : 0]);
}

QString ComPortEntry(int portNumber, const std::vector<PresentPort>& present, int16_t language) {
  const QString name = QStringLiteral("Com") + QString::number(portNumber);
  // The entry shows "Com3", but the present port is looked up by its upper-case name "COM3".
  const PresentPort* port = FindPresentPort(present, "COM" + std::to_string(portNumber));
  if (port == nullptr) return name;
  // A port that is absent gives the bare "Com3". A present one without a description gives "Com3
  // (present)" in the chosen language, and one with a description gives "Com3  " followed by it.
  if (port->description.empty()) return name + QStringLiteral("  (") + PortTextIn(PortText::Present, language) + QLatin1Char(')');
  return name + QStringLiteral("  ") + QString::fromStdString(port->description);
}

}  // namespace tessaro
