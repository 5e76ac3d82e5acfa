#pragma once
// A new worksheet for daily climatic records (Climatic > Manage > New Worksheet): by default 100
// data columns of 366 rows, one column per year, one row per day of the climatic year, with the
// codes for a missing value, a trace of rain and the 29th of February of a year without one.
//
//   "CREate @rain.wor;TITle ;MIS 9999 8888 9988;COL 100 366:DED ON"
//   "CREate @rain.wor;LIKe @old.wor;TITle \"Rain at Kisumu\";NOT;ONL;MIS 9999"
//
// The file goes in the server's form of its path (".wor" added to a name without "."); a file
// that exists already is asked about before it is replaced. The codes go as typed, numbers with
// "," written with "."; an empty box stands for the code of the box before it, so a code after
// an empty box is refused (the server would take it for the one before). The size options are
// the kinds whose requested sizes differ from the server's default sizes.

#include <array>
#include <string>
#include <string_view>

#include "frontend/dialogues/support/model/dialogue_form.h"
#include "frontend/worksheet/view/size_exchange.h"

namespace tolvar::dialogues::climatic {

extern const DialogueForm kNewClimaticForm;

// The command with the size options given (the form's own builder sends none).
CommandOutcome NewClimaticCommand(const CommandInputs& in, std::string_view sizeOptions);
// The form's builder: the requested sizes are the server's default sizes.
CommandOutcome NewClimaticCommandOfDefaultSizes(const CommandInputs& in);

// ";STR n;LAB n len;CON n;COL n len;SSP n" for the kinds whose number or length differs.
std::string NewClimaticSizeOptions(const worksheet::SizeRecord& requested, const worksheet::SizeRecord& serverDefault);

// The code boxes at opening, from the climatic codes in force and the worksheet missing value:
// all empty when no climatic code differs from it; a box whose code equals the one before it
// stays empty.
std::array<std::string, 3> NewClimaticCodeTexts(const std::array<double, 3>& climatic, double worksheetMissing);

inline constexpr std::string_view kNewClimaticCodesOutOfOrder =
    "The missing value codes are read in order: fill the boxes before the one you have filled, "
    "or empty it";
inline constexpr std::string_view kNewClimaticNoName = "Give the name of the new worksheet";

}  // namespace tolvar::dialogues::climatic
