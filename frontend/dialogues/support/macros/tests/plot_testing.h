#pragma once
// For the tests of TolvarPlot: worksheets written as real worksheet files and read back through
// a WorksheetFileView, the object's whole state as one text (to see that a refused call changed
// nothing), and the private operations.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/dialogues/support/macros/tolvar_plot.h"
#include "frontend/dialogues/support/testing/worksheet_file_view.h"
#include "frontend/dialogues/support/tests/sample_worksheets.h"
#include "frontend/worksheet/file/worksheet.h"

namespace tolvar::dialogues::macros {

struct TolvarPlotInternals {
  static const std::vector<std::string>& DataItems(const TolvarPlot& p) { return p.dataItems_; }
  static const std::vector<std::string>& ExtraDataItems(const TolvarPlot& p) { return p.extraDataItems_; }
  static std::string LineCommandForOption(const TolvarPlot& p, std::string_view column, std::int16_t colour) {
    return p.LineCommandForOption(column, colour);
  }
  static void JoinFactorsCommand(std::string& command, std::string_view sources, std::string_view target,
                                 std::string_view factor) {
    TolvarPlot::JoinFactorsCommand(command, sources, target, factor);
  }
  static void RecodeCommand(std::string& command, std::string_view source, std::string_view target,
                            std::string_view spec) {
    TolvarPlot::RecodeCommand(command, source, target, spec);
  }
  static std::string SedLsdLines(TolvarPlot& p) { return p.SedLsdLines(); }
  static void SetExtraData(TolvarPlot& p, std::vector<std::string> items) { p.extraDataItems_ = std::move(items); }
};

// Every member of the object, one per line, for comparing states.
inline std::string PlotState(const TolvarPlot& p) {
  std::string s;
  const auto add = [&s](std::string_view key, const std::string& value) { s += std::string(key) + "=" + value + "\n"; };
  const auto num = [](auto v) { return std::to_string(v); };
  add("LineOption", num(p.LineOption));
  add("Plotline", p.Plotline);
  add("Tint", p.Tint);
  add("RemoveStart", p.RemoveStart);
  add("RemoveEnd", p.RemoveEnd);
  add("AddCommand", p.AddCommand);
  add("IntoColumn", p.IntoColumn);
  add("LabelColumn", p.LabelColumn);
  add("FactorLabel1", p.FactorLabel1);
  add("FactorLabel2", p.FactorLabel2);
  add("FactorLevel1", num(p.FactorLevel1));
  add("FactorLevel2", num(p.FactorLevel2));
  add("Maxfactorlevels", num(p.Maxfactorlevels));
  add("ConfidenceLevel", p.ConfidenceLevel);
  add("DataLayout", num(p.DataLayout));
  add("DataLength", num(p.DataLength));
  add("NumberofSamples", num(p.NumberofSamples));
  add("TypeofGraph", num(p.TypeofGraph));
  add("Model", num(p.Model));
  add("Flags", num(p.PairedColumns) + num(p.PredictionLimits) + num(p.SummaryLimits) + num(p.ExactLimits) +
                   num(p.NormalLimits) + num(p.SimpleLimits) + num(p.SignificanceTest) + num(p.RemoveAtEnd) +
                   num(p.OneToOneLine) + num(p.UseXaxis) + num(p.Error) + num(p.ErrorinPlot));
  add("NumberofPercentPoints", num(p.NumberofPercentPoints));
  add("PercentagePoints", p.PercentagePoints);
  add("Yrange", p.Yrange);
  add("Ylow", p.Ylow);
  add("Yhigh", p.Yhigh);
  add("IntoColumns", p.IntoColumns);
  for (const std::string& d : TolvarPlotInternals::DataItems(p)) add("Data", d);
  for (const std::string& e : TolvarPlotInternals::ExtraDataItems(p)) add("Extra", e);
  for (const std::string& l : p.LimitEntries()) add("Limit", l);
  return s;
}

// A data column of a test worksheet: `values` values 1, 2, ...; a factor of `levels` levels
// (values cycling 1 to levels, `values` of them) labelled by label column `label` when above 0.
struct SheetColumn {
  std::string name;
  std::int32_t values = 0;
  std::int32_t lock = 0;
  std::int32_t levels = 0;
  std::int32_t label = 0;
};

struct SheetLayout {
  std::vector<SheetColumn> columns;
  std::int32_t labelColumns = 2;
  std::vector<std::int32_t> usedLabelColumns;    // hold labels
  std::vector<std::int32_t> lockedLabelColumns;  // empty but locked
  std::int32_t strings = 3;
  std::vector<std::int32_t> usedStrings;
};

inline worksheet::Worksheet MakeSheet(const SheetLayout& layout) {
  worksheet::WorksheetSizes sizes;
  sizes.strings = layout.strings;
  sizes.labelColumns = layout.labelColumns;
  sizes.constants = 4;
  sizes.columns = static_cast<std::int32_t>(layout.columns.size());
  sizes.columnLength = 30;
  for (const SheetColumn& c : layout.columns) sizes.columnLength = std::max(sizes.columnLength, c.values);
  worksheet::Worksheet ws = worksheet::NewWorksheet(sizes);
  for (std::size_t i = 0; i < layout.columns.size(); ++i) {
    const SheetColumn& spec = layout.columns[i];
    worksheet::Column& column = ws.columns[i];
    column.name = spec.name;
    column.lock = spec.lock;
    for (std::int32_t v = 1; v <= spec.values; ++v)
      column.values.push_back(spec.levels > 0 ? 1 + (v - 1) % spec.levels : v);
    if (spec.values > 0) column.type = spec.levels > 0 ? worksheet::kFactor : worksheet::kVariate;
    if (spec.levels > 0) column.degreesOfFreedom = spec.levels - 1;
    if (spec.label > 0)
      ws.links.push_back({{worksheet::ElementKind::Column, static_cast<std::int32_t>(i) + 1},
                          {worksheet::ElementKind::LabelColumn, spec.label}});
  }
  for (std::int32_t l : layout.usedLabelColumns) ws.labelColumns[static_cast<std::size_t>(l) - 1].labels = {"a", "b"};
  for (std::int32_t l : layout.lockedLabelColumns) ws.labelColumns[static_cast<std::size_t>(l) - 1].lock = 1;
  for (std::int32_t s : layout.usedStrings) ws.strings[static_cast<std::size_t>(s) - 1] = "text";
  return ws;
}

// A worksheet file opened in a view, as the plot object reads it.
class PlotSheet {
 public:
  explicit PlotSheet(const SheetLayout& layout) { Open(MakeSheet(layout)); }
  explicit PlotSheet(const worksheet::Worksheet& ws) { Open(ws); }
  const worksheet::WorksheetView& View() const { return view_; }

 private:
  void Open(const worksheet::Worksheet& ws) { files_.Open(view_, ws); }
  dialogues::testing::WorksheetFiles files_;
  dialogues::testing::WorksheetFileView view_;
};

}  // namespace tolvar::dialogues::macros
