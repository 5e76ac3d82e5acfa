#pragma once
// Species diversity (Statistics > Summary > Diversity...): diversity indices of species counts
// or presence/absence data ("DIVersity"). A single sample (one column) takes any of seven
// indices; multiple samples take one index, a layout of the data (each column a sample, each
// column a species, or one stacked column indexed by a samples and a species factor), results
// per sample, and a jack-knife estimate with its confidence level and saved pseudo-values.
// Either mode may save the indices. Apply sends and stays open, and moves the two save boxes on
// to fresh empty columns, so that a second Apply saves into new ones.

#include <string_view>

#include "frontend/dialogues/support/model/dialogue_form.h"

namespace tolvar::dialogues::statistics {

extern const DialogueForm kDiversityForm;

// The indices' option words, index for index with ChkIndex and OptIndex.
inline constexpr std::string_view kDiversityIndexTags[] = {";RICh", ";MAR", ";SHA", ";SHE", ";SIM", ";SII", ";BER"};

// The layouts: 0 to 3 the data layouts of multiple samples (OptLayout: samples in columns with
// rows that need not match, samples in columns with a species per row, species in columns,
// stacked); 4 a single sample.
inline constexpr int kDiversityStacked = 3;
inline constexpr int kDiversitySingleSample = 4;
int DiversityLayout(const ControlValues& values);

// The message of the stacked layout without both factors.
inline constexpr std::string_view kDiversityFactorsMessage =
    "With this layout you must give columns containing the species and samples factors";

}  // namespace tolvar::dialogues::statistics
