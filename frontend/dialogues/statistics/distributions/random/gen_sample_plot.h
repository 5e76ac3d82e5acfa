#pragma once
// The plot block that follows a "GEN" command for samples from a distribution: it gathers the
// samples into free working columns (and, for the summaries, free constants), computes what is
// drawn and draws it. The block starts with CR LF and does not end with one.
//
// - Data: every sample against its observation number or its sample number, each sample's
//   mean marked ("join", "fac", "stats", "line", "plot"). Columns too short for every sample
//   (fewer than the samples hold of the worksheet's column length) plot the first ones, with a
//   note that says so.
// - Summary: a histogram of each ticked summary (mean, median, standard deviation) over the
//   samples, titled with its mean and standard deviation, and for normal samples their
//   theoretical values; at least 5 samples, and ";num" for fewer than 25.
// - Confidence limits: the server's "@confplot" for normal samples; nothing for others.
//
// Working columns and constants are only ever empty ones: when too few are free the plot is
// refused, nothing is sent and no element holding data is removed.

#include <array>
#include <string>

#include "frontend/dialogues/support/model/command_text.h"
#include "frontend/dialogues/support/model/outside_names.h"

namespace tolvar::dialogues::statistics {

enum class SamplePlot : int { kData, kSummary, kConfidenceLimits };

struct SamplePlotRequest {
  std::string keyword{};           // the distribution's keyword: NORmal
  bool normal = false;             // the normal distribution (the theoretical values, confidence limits)
  SamplePlot plot = SamplePlot::kConfidenceLimits;
  bool bySample = false;           // Data: against the sample number (else the observation number)
  std::array<bool, 3> summaries{};  // Summary: mean, median, standard deviation
  std::array<std::string, 2> labels{};    // the first two parameters' labels, "" past the last
  std::array<std::string, 2> parameters{};  // and their texts as typed
  std::string sampleSize{};        // as typed
  std::string into{};              // the columns receiving the samples, as typed
};

// The block (its text, and the note on short columns) or the refusal. The typed texts are
// the caller's to check (they also go into the "GEN" line); the titles' are checked here.
CommandOutcome BuildSamplePlotCommands(const WorksheetView& ws, const SamplePlotRequest& request);

}  // namespace tolvar::dialogues::statistics
