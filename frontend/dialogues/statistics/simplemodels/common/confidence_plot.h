#pragma once
// The plot of the data with their confidence limits that six simple-model dialogues (normal,
// proportion and Poisson, one and two samples) offer beside their analysis. The dialogue builds
// its analysis command line and hands it here; what comes back is the whole text to send: the
// command with ";INTo " and the results column when there is one, and with "Plot" ticked the
// lines that clear the working columns, the plot macro the plot class writes after the command,
// and (unless "Keep columns" is ticked) the removal of the working columns. The six dialogues
// differ only in the settings of their row.

#include <cstdint>
#include <string>
#include <string_view>

#include "frontend/dialogues/support/model/command_text.h"
#include "frontend/dialogues/support/model/dialogue_form.h"
#include "platform/forms/form_rules.h"

namespace tolvar::dialogues::statistics {

// The items of each dialogue's layout list (cboLayout), in order: the plot reads the layout as
// the chosen item's position among them.
inline constexpr std::string_view kNormal1Layouts =
    "Single data column|Data column and factor level|Summary values|Summary Values (following ANOVA)";
inline constexpr std::string_view kNormal2Layouts =
    "Two data columns|Data column and two factor levels|Summary values|Summary Values (following ANOVA)|"
    "Summary Values (following general ANOVA)";
inline constexpr std::string_view kBinomial1Layouts = "Single data column|Data column and factor level|Summary values";
inline constexpr std::string_view kBinomial2Layouts =
    "Two data columns|Data column and two factor levels|Summary values";
inline constexpr std::string_view kPoisson1Layouts =
    "Single data column|Data column and factor level|Summary values|Frequencies ";
inline constexpr std::string_view kPoisson2Layouts = kBinomial2Layouts;

// What one dialogue gives the plot class. Layouts as bits (ui::Layouts): bit L is the layout
// list's item L. Check boxes by key ("chkMethod0"); "" for a setting the dialogue does not have
// (the plot class keeps its default: false or 0).
struct ConfidencePlotRow {
  std::string_view layouts = {};    // the items of cboLayout, "a|b|c"
  std::int16_t model = 0;           // 0 normal, 1 Poisson, 2 binomial one sample; 3, 4, 5 two samples
  std::int16_t samples = 1;         // 1 or 2
  bool addsSecondColumn = false;    // layout 0: the second column's length is added to the first's
  std::uint32_t byObservation = 0;  // layouts in which "By observation" may plot one point per value
  std::string_view exactBox = {};   // the method boxes whose tick (value 1) asks for each kind of limits
  std::string_view normalBox = {};
  std::string_view simpleBox = {};
  bool percentagePoints = false;        // "Estimate % Points" (cboPercents, at most 4 in a plot)
  std::string_view predictionBox = {};  // prediction limits
  std::string_view summaryBox = {};     // summary limits
  std::string_view pairedBox = {};      // layout 0: paired columns
  std::uint32_t dataLayouts = 0;        // layouts whose data columns (and factor) the plot is given
  // Layouts of summary values that the plot class has no number for: drawn as its layout 3
  // (summary values), with no data.
  std::uint32_t summaryAfterAnova = 0;
  bool yRange = false;  // "Give Y range" (ChkYaxis, txtYaxis(0..1))
};

inline constexpr ConfidencePlotRow kNormal1PlotRow{.layouts = kNormal1Layouts,
                                                   .model = 0,
                                                   .samples = 1,
                                                   .byObservation = ui::Layouts({0, 1}),
                                                   .percentagePoints = true,
                                                   .predictionBox = "chkPred0",
                                                   .summaryBox = "chkPred1",
                                                   .dataLayouts = ui::Layouts({0, 1})};
// Layout 4 (summary values after a general analysis of variance) hides the two column boxes:
// it is drawn as summary values, not as the paired differences of those hidden columns.
inline constexpr ConfidencePlotRow kNormal2PlotRow{.layouts = kNormal2Layouts,
                                                   .model = 3,
                                                   .samples = 2,
                                                   .addsSecondColumn = true,
                                                   .byObservation = ~0u,
                                                   .summaryBox = "chkPred",
                                                   .pairedBox = "chkPaired",
                                                   .dataLayouts = ui::Layouts({0, 1}),
                                                   .summaryAfterAnova = ui::Layouts({4})};
inline constexpr ConfidencePlotRow kBinomial1PlotRow{.layouts = kBinomial1Layouts,
                                                     .model = 2,
                                                     .samples = 1,
                                                     .byObservation = ~ui::Layouts({2}),
                                                     .exactBox = "chkMethod0",
                                                     .normalBox = "chkMethod1",
                                                     .simpleBox = "chkMethod2",
                                                     .dataLayouts = ui::Layouts({0, 1}),
                                                     .yRange = true};
inline constexpr ConfidencePlotRow kBinomial2PlotRow{.layouts = kBinomial2Layouts,
                                                     .model = 5,
                                                     .samples = 2,
                                                     .addsSecondColumn = true,
                                                     .byObservation = ~ui::Layouts({2}),
                                                     .exactBox = "chkMethod0",
                                                     .simpleBox = "chkMethod1",
                                                     .pairedBox = "chkPaired0",
                                                     .dataLayouts = ui::Layouts({0, 1}),
                                                     .yRange = true};
inline constexpr ConfidencePlotRow kPoisson1PlotRow{.layouts = kPoisson1Layouts,
                                                    .model = 1,
                                                    .samples = 1,
                                                    .byObservation = ~ui::Layouts({2}),
                                                    .exactBox = "chkMethod0",
                                                    .normalBox = "chkMethod1",
                                                    .simpleBox = "chkMethod2",
                                                    .dataLayouts = ui::Layouts({0, 1, 3})};
inline constexpr ConfidencePlotRow kPoisson2PlotRow{.layouts = kPoisson2Layouts,
                                                    .model = 4,
                                                    .samples = 2,
                                                    .addsSecondColumn = true,
                                                    .byObservation = ~0u,
                                                    .dataLayouts = ui::Layouts({0, 1})};

// The messages of the plot's own refusals.
inline constexpr std::string_view kTooManyPercentPointsMessage =
    "Maximum of 4 percentage points when constructing the plot";
// The number of values the plot can take (its counts are 16-bit).
inline constexpr std::int32_t kMostPlottedValues = 32767;
std::string TooManyValuesMessage(std::int32_t values);

// The text to send for `command` (the analysis line without its CR LF), read from the dialogue's
// controls by the row's settings; or the refusal (the plot class's own message) that keeps the
// dialogue open with nothing sent. The results column (cboInto) counts only while "Save" is
// ticked; with "Plot" ticked and none given the plot class chooses a free one. Only the plot
// reads the plot's controls, so the dialogue's golden rows without "Plot" need none of them.
CommandOutcome BuildConfidencePlot(const CommandInputs& in, std::string_view command, const ConfidencePlotRow& row);

}  // namespace tolvar::dialogues::statistics
