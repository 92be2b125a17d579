/*
 * Holds the seven message templates of each of four languages in one constant table and hands out
 * a language's row by number. Rows follow the language numbers, and within a row the texts fill
 * the struct's fields by position. Moving one line inside a row therefore swaps two messages
 * without any compile error. The texts are UTF-8 with {marks}, and the unit settings file code
 * converts them to Windows-1252 and fills the marks before showing them.
 */
#include "lang/SettingsFileTexts.h"

#include <array>
#include <cstddef>

namespace tessaro {
namespace {

// In the order of the language numbers.
constexpr std::array<SettingsFileTexts, 4> Texts{{
    {
        "Cannot read the settings file {file}.",
        "{file} is not a unit settings file: line {line} is not a setting.",
        "{file} is not a unit settings file: it holds no settings.",
        "{file}, line {line}: item {item} must be a whole number from -32768 to 32767, not \"{value}\".",
        "{file}, line {line}: item {item} holds {value}, which its setting does not offer.",
        "{file} is incomplete: these items have no line: {items}.",
        "Cannot save the settings file {file}.",
    },
    {
        "Kan de instellingen-file {file} niet lezen.",
        "{file} is geen instellingen-file van een unit: regel {line} is geen instelling.",
        "{file} is geen instellingen-file van een unit: er staan geen instellingen in.",
        "{file}, regel {line}: item {item} moet een geheel getal van -32768 tot 32767 zijn, niet \"{value}\".",
        "{file}, regel {line}: item {item} bevat {value}, wat de instelling niet kent.",
        "{file} is onvolledig: deze items hebben geen regel: {items}.",
        "Kan de instellingen-file {file} niet opslaan.",
    },
    {
        "Die Einstellungsdatei {file} kann nicht gelesen werden.",
        "{file} ist keine Einstellungsdatei einer Unit: Zeile {line} ist keine Einstellung.",
        "{file} ist keine Einstellungsdatei einer Unit: sie enthält keine Einstellungen.",
        "{file}, Zeile {line}: Item {item} muss eine ganze Zahl von -32768 bis 32767 sein, nicht \"{value}\".",
        "{file}, Zeile {line}: Item {item} enthält {value}, was die Einstellung nicht anbietet.",
        "{file} ist unvollständig: diese Items haben keine Zeile: {items}.",
        "Die Einstellungsdatei {file} kann nicht gespeichert werden.",
    },
    {
        "Impossible de lire le fichier de paramètres {file}.",
        "{file} n'est pas un fichier de paramètres de l'unité : la ligne {line} n'est pas un paramètre.",
        "{file} n'est pas un fichier de paramètres de l'unité : il ne contient aucun paramètre.",
        "{file}, ligne {line} : l'item {item} doit être un nombre entier de -32768 à 32767, pas \"{value}\".",
        "{file}, ligne {line} : l'item {item} contient {value}, que le paramètre ne propose pas.",
        "{file} est incomplet : ces items n'ont pas de ligne : {items}.",
        "Impossible d'enregistrer le fichier de paramètres {file}.",
    },
}};

}  // namespace

// Negative or too large numbers fall back to row 0, English: language 7 or -1 gets the English
// texts, so callers need no range check of their own.
const SettingsFileTexts& SettingsFileTextsFor(int language) {
  // The bound comes from the table itself, so adding a row widens the accepted range without any
  // other change.
  const bool known = language >= 0 && language < static_cast<int>(Texts.size());
  return Texts[known ? static_cast<std::size_t>(language) : 0];
}

}  // namespace tessaro
