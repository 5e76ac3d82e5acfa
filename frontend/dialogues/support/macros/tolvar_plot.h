#pragma once
// TolvarPlot: writes, as server command text, the macro of the standard plot that goes with an
// analysis (data with confidence limits, means, fitted values, residuals, probability plots).
// It computes nothing and sends nothing: a caller makes one object per command, sets its
// members and data list, reserves work columns, calls one plot method, takes the text and
// drops the object. It never shows a message either: where a plot cannot be written the call
// returns a PlotRefusal, which the caller hands to its frame; a refused call leaves the object
// as it was. No Qt.
//
// Texts: lines end with CR LF. Element lists are written back to back (X12X13'rain'). Numbers
// take the sign form (a blank before a number that is zero or positive: " 12") or the bare form
// ("12"); a fraction between -1 and 1 has no zero before its point (.9); "." whatever the locale.

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/dialogues/support/model/command_text.h"
#include "frontend/worksheet/view/worksheet_view.h"

namespace tolvar::dialogues::macros {

// A plot that cannot be written: the message the caller shows, and how.
struct PlotRefusal {
  std::string message;
  dialogues::BoxStyle style = dialogues::BoxStyle::kValidation;
  int dataItem = -1;  // the data item (SetData's index) whose text it refuses; -1: none of them
  int limit = -1;     // the limit of the data axis (0 low, 1 high) whose text it refuses; -1: neither
  friend bool operator==(const PlotRefusal&, const PlotRefusal&) = default;
};
// Nothing when the step succeeded.
using PlotStatus = std::optional<PlotRefusal>;

// The refusal as a dialogue's outcome; one about a data item or an axis limit puts the focus on
// the box the caller took it from (`dataBoxes` by the items' indexes, `limitBoxes` low then
// high; "" or none: no box).
inline CommandOutcome RefusalOutcome(const PlotRefusal& refusal, std::initializer_list<std::string_view> dataBoxes = {},
                                     std::initializer_list<std::string_view> limitBoxes = {}) {
  CommandOutcome outcome = CommandOutcome::Refuse(refusal.message, refusal.style);
  const auto focus = [&](int index, std::initializer_list<std::string_view> boxes) {
    if (index >= 0 && static_cast<std::size_t>(index) < boxes.size())
      if (const std::string_view box = boxes.begin()[index]; !box.empty()) outcome.FocusOn(std::string(box));
  };
  focus(refusal.dataItem, dataBoxes);
  focus(refusal.limit, limitBoxes);
  return outcome;
}

// A macro's text, or why there is none.
struct MacroText {
  std::string text;
  PlotStatus refusal;
};

// An optional argument of SetColumnforPlot and MakeTolvarPlot: empty counts as not given.
using PlotArgument = std::string_view;

class TolvarPlot {
 public:
  explicit TolvarPlot(const worksheet::WorksheetView& worksheet) : ws_(worksheet) {}

  // ---- public members, as the analysis dialogues set and read them ----
  std::int16_t LineOption = 0;
  std::string Plotline;
  std::string Tint;
  std::string RemoveStart;
  std::string RemoveEnd;
  std::string AddCommand;
  std::string IntoColumn;
  std::string LabelColumn;
  std::string FactorLabel1;
  std::string FactorLabel2;
  std::int16_t FactorLevel1 = 0;
  std::int16_t FactorLevel2 = 0;
  std::int16_t Maxfactorlevels = 0;
  std::string ConfidenceLevel;
  std::int16_t DataLayout = 0;
  std::int16_t DataLength = 0;
  std::int16_t NumberofSamples = 0;
  std::int16_t TypeofGraph = 0;
  std::int16_t Model = 0;
  bool PairedColumns = false;
  std::int16_t NumberofPercentPoints = 0;
  std::string PercentagePoints;
  bool PredictionLimits = false, SummaryLimits = false, ExactLimits = false, NormalLimits = false,
       SimpleLimits = false;
  bool SignificanceTest = false;
  bool RemoveAtEnd = false;
  std::string Yrange;
  std::string Ylow, Yhigh;
  bool OneToOneLine = false, UseXaxis = false;
  bool Error = false;
  bool ErrorinPlot = false;  // an analysis plot failed: the one member its refusal changes
  std::string IntoColumns;

  // ---- shared operations ----
  // Appends the lines that fill, name and style one column (X a reference or a parameter such
  // as "%9"); an empty argument gives no line.
  void SetColumnforPlot(std::string_view x, PlotArgument enterOrCalc = {}, PlotArgument name = {},
                        PlotArgument line = {}, PlotArgument symbol = {}, PlotArgument factor = {});
  // Appends one "PLOt" line to `command`.
  static void MakeTolvarPlot(std::string& command, std::string_view y, PlotArgument x, PlotArgument by,
                             PlotArgument xaxis, PlotArgument yaxis, PlotArgument overlay, PlotArgument href,
                             PlotArgument vref, PlotArgument title, PlotArgument weight, PlotArgument fac,
                             PlotArgument nolegend);
  // The result, label and work columns of a simple-model plot. Never takes a column that holds
  // data or is locked.
  PlotStatus FindFreeStructures(std::int16_t numDataCol);
  PlotStatus FindFreeStructuresAnova(std::int16_t numDataCols, bool means, bool resids, bool ses = false);
  // RemoveStart, Tint, Plotline and, when RemoveAtEnd, RemoveEnd.
  std::string Extracommands() const;
  const std::string& GetExtraData(std::size_t index) const;  // std::out_of_range outside
  const std::string& GetData(std::size_t index) const;       // std::out_of_range outside
  void SetData(std::string data, std::size_t index);          // std::out_of_range outside
  void DimData(std::size_t size);

  // ---- plot methods ----
  PlotStatus Plot();
  PlotStatus Percentlimits();
  PlotStatus PlotAnova(std::string_view whichOne);
  PlotStatus PlotMeansAnova(bool data, bool line, std::string_view se, bool addMeanSE);
  PlotStatus PlotmeansAnova2(bool line, bool addMeanSE);
  PlotStatus PlotResidsAnova(bool otherX, bool standardised, std::string_view typeX);
  MacroText ProbabilityPlot(std::string line, std::string symbol);

  // The entries Percentlimits writes for Plot (0 results into parameter 9, 1 x positions, 2
  // group codes, 3 group labels).
  const std::vector<std::string>& LimitEntries() const { return limitEntries_; }

 private:
  std::string LineCommandForOption(std::string_view column, std::int16_t colour) const;
  static void JoinFactorsCommand(std::string& command, std::string_view sources, std::string_view target,
                                 std::string_view factor);
  static void RecodeCommand(std::string& command, std::string_view source, std::string_view target,
                            std::string_view spec);

  // A reference that copies and assigns, so that a method can work on a copy of the object and
  // keep it only when it succeeds.
  std::reference_wrapper<const worksheet::WorksheetView> ws_;
  std::vector<std::string> dataItems_;
  std::vector<std::string> extraDataItems_;
  std::vector<std::string> limitEntries_ = std::vector<std::string>(4);

  // ---- shared operations: tests reach the private ones through this ----
  friend struct TolvarPlotInternals;

  // ---- analysis-of-variance plots ----
  // The lines of the sed and lsd bars in extra columns 2 and 3; those two columns back to back,
  // or "" when the bars cannot be written.
  std::string SedLsdLines();

  // ---- simple-model plot (simple_model_plot.cpp, percent_limits.cpp): writers that work on a
  // copy of the object, which the method takes over only when the whole text could be written
  friend class SimpleModelPlotWriter;
  friend class LimitLayoutWriter;
};

}  // namespace tolvar::dialogues::macros
