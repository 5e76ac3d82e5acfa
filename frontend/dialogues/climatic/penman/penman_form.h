#pragma once
// Climatic > Evaporation > Penman: the weather columns of a climatic worksheet made ready for the
// server's Penman-Monteith macro "pencalc", which reads radiation as 'suh' (hours of sunshine) or
// 'mjo' (MJ/m2), wind as 'msc' (metres per second), the mean temperature as 'tmean' and the
// actual vapour pressure as 'ed' (kPa), with the site columns Const and Date the site dialogue
// leaves. Each quantity's form (option) gives its line: a server calculation into the named
// column, or the chosen column given the name ("Change names") or copied under it ("Copy
// Columns"); the macro runs last when asked:
//
//   "restore:warn off" / "name X3 'suh'" / "'msc='Wind'*0.011574" / "'tmean=('Tmx' + 'Tmn')/2" /
//   "'ed'=0.611*exp(17.27*'Tmean/('Tmean+237.3))*('RHx'+'RHn')/200" / "@pencalc 1"
//
// Every box in use must name a data column, all of one length with the Date column. The columns
// go in as the worksheet knows them (their name in apostrophes, or Xn for a column without
// one), whatever the box's item text says.

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "frontend/dialogues/support/model/dialogue_form.h"

namespace tolvar::dialogues::climatic {

extern const DialogueForm kPenmanForm;

CommandOutcome PenmanCommand(const CommandInputs& in);

// The four quantities, in the order of the form's frames.
enum PenmanQuantity : int { kPenmanRadiation, kPenmanWind, kPenmanTemperature, kPenmanHumidity };
inline constexpr int kPenmanQuantities = 4;

// One form in which a quantity may be recorded: the option that chooses it, the names of the
// columns its boxes look for (empty past the boxes it uses), and the line it becomes: the name
// the chosen column is given (`renameTo`, or `copyTo` in "ent '...;data Xn" when copied) or a
// calculation whose {0}..{3} stand for the columns of boxes 0 to 3 (lines joined by "\n").
struct PenmanConversion {
  PenmanQuantity quantity;
  int option;
  std::array<std::string_view, 4> looksFor;
  std::string_view renameTo = {};
  std::string_view copyTo = {};
  std::string_view calculation = {};
};
// Every option of every quantity: the conversions as the one table.
std::span<const PenmanConversion> PenmanConversions();
// The option array and the box name (an array for temperature and humidity) of a quantity.
std::string_view PenmanOptionArray(PenmanQuantity quantity);
// The boxes of a quantity: the control's name, the index of box k (kNotInArray for the single
// radiation and wind boxes) and its key ("cboRad", "cboTemp0", ...).
std::string_view PenmanBoxName(PenmanQuantity quantity);
int PenmanBoxIndex(PenmanQuantity quantity, int box);
std::string PenmanBoxKey(PenmanQuantity quantity, int box);
// The form the values choose for the quantity.
const PenmanConversion& PenmanChosen(const ControlValues& v, PenmanQuantity quantity);
// How many boxes the form uses.
int PenmanBoxesInUse(const PenmanConversion& form);

// Every box in use holds more than blanks (OK and "Run Penman-Monteith" are enabled so).
bool PenmanReady(const ControlValues& v);
// Per quantity: its form renames a column and the column chosen has another name, so the Names
// frame ("Change names" or "Copy Columns") matters.
std::array<bool, kPenmanQuantities> PenmanRenameNeeded(const ControlValues& v, const WorksheetView& ws);

// The host test of the Names frame (dlg_Penman_M answers it with PenmanRenameNeeded).
inline constexpr int kPenmanNamesToChange = 53106;

// The dialogue's refusals.
inline constexpr std::string_view kPenmanSiteColumnsMessage =
    "The columns giving day numbers and site constants must be present\r\nRun the Evaporation => Site dialogue first";
inline constexpr std::string_view kPenmanLengthsMessage = "Data columns must contain data and all be the same length";
inline constexpr std::string_view kPenmanDateLengthMessage = "The date column must be the same length as the data columns";
// "Worksheet has C columns of which U have data" and how to free 25.
std::string PenmanFreeColumnsMessage(std::int32_t capacity, std::int32_t inUse);

}  // namespace tolvar::dialogues::climatic
