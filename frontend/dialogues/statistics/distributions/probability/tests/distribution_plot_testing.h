#pragma once
// The probability distributions dialogue's values as a plot reads them, and worksheets with
// strings and data columns in use, for the plot's tests.

#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>

#include "frontend/dialogues/statistics/distributions/probability/distribution_plot_values.h"
#include "frontend/worksheet/file/worksheet.h"
#include "platform/forms/control_values.h"

namespace tolvar::dialogues::statistics::testing {

using PlotChanges = std::map<std::string, std::string>;

// The dialogue as it opens (Normal, Plot, nothing ticked, "Difference", "Independent", the
// sample's "Exact", the mixture's "All" and its proportion 0.5) with the changes; keys as the
// controls give them ("txtParam10" for txtParam1(0), "chkGraph3").
inline ui::ControlValues PlotControls(const PlotChanges& changes) {
  ui::ControlValues v{{"cboDisType", "Normal"}, {"txtMix", "0.5"},     {"txtCorr", ""},      {"chkMix", "0"},
                      {"chkCond", "0"},         {"txtSampleSize", ""}, {"optMix0", "1"},     {"optMix1", "0"},
                      {"optNormal0", "0"},      {"optNormal1", "1"},   {"OptNormal20", "1"}, {"OptNormal21", "0"},
                      {"OptSample0", "1"},      {"OptSample1", "0"},   {"OptSample2", "0"},  {"txtCond0", ""},
                      {"txtCond1", ""},         {"txtPlotStringNames", ""}};
  for (int i = 0; i < 3; ++i) {
    v.Set(ui::ControlKey("txtParam1", i), "");
    v.Set(ui::ControlKey("txtParam2", i), "");
  }
  for (int i = 0; i < 5; ++i) v.Set(ui::ControlKey("chkGraph", i), "0");
  for (const auto& [key, value] : changes) {
    if (!v.Find(key)) throw std::logic_error("the plot reads no control " + key);
    v.Set(key, value);
  }
  return v;
}

// The distribution of the list item with its two parameters, and the changes.
inline PlotChanges Dist(std::string item, std::string param1, std::string param2 = {}, PlotChanges changes = {}) {
  changes.emplace("cboDisType", std::move(item));
  changes.emplace("txtParam10", std::move(param1));
  changes.emplace("txtParam20", std::move(param2));
  return changes;
}

// The sampling distribution of the mean of `size` values: 0 exact, 1 normal, 2 both.
inline PlotChanges Sampling(PlotChanges changes, std::string size, int curves) {
  changes.emplace("txtSampleSize", std::move(size));
  changes["OptSample0"] = curves == 0 ? "1" : "0";
  changes["OptSample1"] = curves == 1 ? "1" : "0";
  changes["OptSample2"] = curves == 2 ? "1" : "0";
  return changes;
}

// A worksheet of `strings` strings of which the first `stringsInUse` hold text, and `columns`
// data columns of `columnLength` rows of which the first `columnsInUse` hold data.
inline worksheet::Worksheet PlotWorksheet(std::int32_t stringsInUse = 0, std::int32_t columnsInUse = 0,
                                          std::int32_t strings = 10, std::int32_t columns = 30,
                                          std::int32_t columnLength = 1000) {
  worksheet::WorksheetSizes sizes;
  sizes.strings = strings;
  sizes.columns = columns;
  sizes.columnLength = columnLength;
  worksheet::Worksheet ws = worksheet::NewWorksheet(sizes);
  for (std::int32_t i = 0; i < stringsInUse; ++i) ws.strings[static_cast<std::size_t>(i)] = "text";
  for (std::int32_t i = 0; i < columnsInUse; ++i) {
    auto& column = ws.columns[static_cast<std::size_t>(i)];
    column.values = {1, 2, 3};
    column.type = worksheet::kVariate;
  }
  return ws;
}

}  // namespace tolvar::dialogues::statistics::testing
