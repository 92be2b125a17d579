/*
 * Writes each settings row's legend into its legend boxes. The box is looked up per legend item,
 * and items the front end gave no legend box are skipped.
 */
#include "presentation/SettingsLegends.h"

#include "presentation/SettingsLayout.h"

namespace tessaro {

void WriteSettingsLegends(SettingsControls& controls, const LanguageTexts& texts) {
  for (const SettingsRow& row : SettingsRows()) {
    for (int16_t item : row.LegendItems()) {
      // Each legend box gets the text built from its own item's recipe.
      if (TextBoxControl* legend = controls.Legend(item)) legend->SetText(LegendText(item, texts));
    }
  }
}

}  // namespace tessaro
