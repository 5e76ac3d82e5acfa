#include "frontend/dialogues/graphics/catalogue.h"

#include "frontend/dialogues/graphics/probability/dlg_probability_plot.h"

namespace tolvar::dialogues::graphics {

std::span<const CatalogueEntry> GraphicsDialogues() {
  static const CatalogueEntry kDialogues[] = {
      Catalogued<dlg_ProbabilityPlot>("mnuGraphicsProbability"),
  };
  return kDialogues;
}

}  // namespace tolvar::dialogues::graphics
