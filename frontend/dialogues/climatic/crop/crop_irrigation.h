#pragma once
// The irrigation and reservoir parameters of the crop performance index (the "Irrigation" tab of
// dlg_Crop): a data column whose rows 1 to 5 hold the cropped area (ha), the reservoir's volume
// (cu. metres), the catchment area that fills it (ha), the leakage (fraction of the contents per
// period) and the initial contents (cu. metres), and whose row 6, when there, holds the code of
// the rainfall on reservoir and crop (0 "Same", 1 "None on crop", 2 "None in reservoir", 3
// "Different"; five values mean 0).
//
// The lines that write the column, put in front of the CROp line:
//   ENTer X30
//    1  5000  3  .1  500   0
//   <empty line>
// and, for a column that is edited, "REStore" and "WARn off" before them. Qt-free.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/dialogues/support/model/dialogue_form.h"

namespace tolvar::dialogues::climatic {

// The members of optNew: write a new column, or edit one that holds the parameters.
inline constexpr int kCropIrrigationNew = 0;
inline constexpr int kCropIrrigationEdit = 1;

// The five parameters' boxes (txtIrrigate0 to txtIrrigate4), their labels, units and defaults.
struct CropIrrigationParameter {
  std::string_view label;
  std::string_view units;
  std::string_view value;
};
inline constexpr std::array<CropIrrigationParameter, 5> kCropIrrigationParameters = {{
    {"Cropped area", "ha", "1"},
    {"Reservoir volume", "cu. metres", "5000"},
    {"Catchment area for reservoir", "ha", "3"},
    {"Leakage (fraction of contents)", "per period", "0.1"},
    {"Initial contents of reservoir", "cu. metres", "500"},
}};

// What a parameter column holds, as the boxes show it: the five values (a leakage above 0 and
// below 0.1 with three decimals, "0.050") and the rainfall code.
struct CropIrrigationValues {
  std::array<std::string, 5> boxes;
  int rainfallCode = 0;
};

// The values of the column that the text names (X7, X7(irrig)); nothing when it names no data
// column. A sixth value rounded (halves to even) is the code; a code outside 0 to 3 is 0.
std::optional<CropIrrigationValues> CropIrrigationValuesOf(const WorksheetView& ws, std::string_view column);

// The columns "Edit existing" offers: those of 6 values, then those of 5.
std::vector<std::string> CropIrrigationColumnItems(const WorksheetView& ws);

// Whether OK writes the parameter column: "Include irrigation" ticked, and "Create new " or
// "Edit existing" chosen, or, with neither, a parameter typed that differs from its default.
bool CropIrrigationWritten(const ControlValues& v);

// The lines that write the column, from the Irrigation tab's values, as the text of a command
// outcome; or the refusal (a blank parameter, one that is not a number, no column, a column
// box that could alter the command). The parameters go blank-signed with "." whatever the
// locale ("0,1" typed is .1); the column goes by its reference (X30 of "X30(irrig)").
CommandOutcome CropIrrigationLines(const ControlValues& v);

// The messages.
inline constexpr std::string_view kCropIrrigationBlank = "All 5 parameters must be supplied";
inline constexpr std::string_view kCropIrrigationNoColumn = "You must specify a column to save the irrigation parameters";
// A parameter that is not a number: its label and this.
inline constexpr std::string_view kCropIrrigationNotANumber = " must be a number";

}  // namespace tolvar::dialogues::climatic
