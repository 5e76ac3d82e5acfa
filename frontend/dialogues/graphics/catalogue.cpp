#include "frontend/dialogues/graphics/catalogue.h"

#include "frontend/dialogues/graphics/probability/dlg_probability_plot.h"
#include "frontend/dialogues/graphics/factor_chart/dlg_factor_chart.h"
#include "frontend/dialogues/graphics/boxplot/dlg_boxplot.h"
#include "frontend/dialogues/graphics/scatter/dlg_scatter.h"
#include "frontend/dialogues/graphics/windrose/dlg_windrose_chart.h"
#include "frontend/dialogues/graphics/histogram/dlg_histogram.h"
#include "frontend/dialogues/graphics/linesymbol/dlg_plot_line_symbol.h"
#include "frontend/dialogues/graphics/plot/dlg_plot.h"

namespace tolvar::dialogues::graphics {

std::span<const CatalogueEntry> GraphicsDialogues() {
  static const CatalogueEntry kDialogues[] = {
      Catalogued<dlg_ProbabilityPlot>("mnuGraphicsProbability"),
      Catalogued<dlg_FrequencyChart>("mnuFrequencyChart"),
      Catalogued<dlg_SummaryChart>("mnuGraphicsSummaryChart"),
      Catalogued<dlg_Boxplot>("mnuGraphicsBoxplot"),
      Catalogued<dlg_Dotplot>("mnuGraphicsDotPlot"),
      Catalogued<dlg_WindroseChart>("mnuGraphicsWindrose"),
      Catalogued<dlg_Scatter>("mnuGraphicsScatterplot"),
      Catalogued<dlg_StemLeaf>("mnuGraphicsStem"),
      Catalogued<dlg_Histogram>("mnuGraphicsHistogram"),
      Catalogued<dlg_Plot>("mnuGraphicsPlot"),
      // Opened by another dialogue's button (the distributions dialogue's line styles).
      Catalogued<dlg_PlotLineSymbol>(""),
  };
  return kDialogues;
}

}  // namespace tolvar::dialogues::graphics
