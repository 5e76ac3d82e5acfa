#pragma once
// The command of Climatic > Crop > Water Satisfaction Index, built from the dialogue's values
// over the worksheet (crop_form.h names the controls): the server's "CROp" command with its
// options, the crop's water satisfaction index through the season from each year's rainfall
// column, the evaporation, the crop coefficients and the soil's capacity:
//
//   ENTer X30                                  (the irrigation parameters, when written:
//    1  5000  3  .1  500   0                    crop_irrigation.h)
//   <empty line>
//   CROp X1;EVAp 50;COEffs X2;STArt 1 30 1;SURplus 100 3;RES X30
//   ENTer X5;data (1]36):name X5 'Period'      (the graphs of the saved index)
//   LINe X4 1 1  64
//   PLOt X4 'Period;yax 0 101;href 40 60 80 90 100;xax 0  36
//
// Saved into one column per year, one CROp line per year. The preview box shows the CROp line
// (without CR LF), and a text typed there replaces it; the recall list keeps it only when the
// command is one line. Every line ends with CR LF but the server macro call of the stacked
// graphs (@cromplot "X31-X33"  36).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "frontend/dialogues/support/model/dialogue_form.h"

namespace tolvar::dialogues::climatic {

// The members of the start criterion optTotal.
inline constexpr int kCropTotal = 0;
inline constexpr int kCropFraction = 1;
inline constexpr int kCropFixed = 2;
// The members of the graph layout OptGraph.
inline constexpr int kCropSeparate = 0;
inline constexpr int kCropCombined = 1;
inline constexpr int kCropStacked = 2;

// The number of rainfall columns (years) that txtData names, ranges counted out.
std::int32_t CropYears(const ControlValues& v);
// OK can be pressed: rainfall columns, the evaporation, the coefficients and the capacity given.
bool CropOkEnabled(const ControlValues& v);
// The results go into one column per year ("Save all " of several years): the command is one
// line a year, which the preview cannot show, and the graphs take their layout.
bool CropSavesEachYear(const ControlValues& v);
// Saving one year, "Save final value" means nothing and is not offered.
bool CropSavesOneYear(const ControlValues& v);
// How many result columns to propose: none unticked, one for the final values of several
// years, else one per year.
std::int32_t CropIntoCount(const ControlValues& v);
// The soil water never exceeds the capacity: a capacity cut below it takes the capacity's text.
std::optional<std::string> CropSoilWithinCapacity(const ControlValues& v);

// The dialogue's builder.
CommandOutcome CropCommand(const CommandInputs& in);

// The messages of OK (OK only, under the program's name).
inline constexpr std::string_view kCropNoEvaporation = "A column, or a single value is required giving the evaporation";
inline constexpr std::string_view kCropNoCoefficients =
    "A column, giving the crop coefficients, is required giving the evaporation";
inline constexpr std::string_view kCropIntoCounts =
    "When saving into multiple columns you need as many as there are data columns";
inline constexpr std::string_view kCropNoXColumn =
    "A free column is needed for the x-axis for the graphs\r\n"
    "Remove some columns or resize the worksheet and use the dialogue again";

}  // namespace tolvar::dialogues::climatic
