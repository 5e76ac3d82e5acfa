#pragma once
// Climatic > Evaporation > Site: the facts of a weather station that the Penman-Monteith
// calculation needs and that do not change from day to day, written into the column 'Const'
// (latitude, altitude, albedo, the Angstrom coefficients a and b, and the psychrometric
// constant of the altitude), and the column 'Date' of each row's day number in the 366-day
// year: generated for monthly, ten-day or daily data, or an existing column named Date or
// copied into one.
//
//   "remove 'const" / "ent 'Const;data 10.5 1800 0.23 0.25 0.5 0.054403" /
//   "enter 'Date;data (1]366)"
//
// Altitude, albedo, a and b go as the numbers typed ("," read as the decimal point, written
// "."); latitude and constant as the shortest text of their single-precision values.

#include <optional>
#include <string>
#include <string_view>

#include "frontend/dialogues/support/model/dialogue_form.h"

namespace tolvar::dialogues::climatic {

extern const DialogueForm kSiteEvapForm;

// The refusals of values the dialogue computes from, or that must be a fraction.
inline constexpr std::string_view kSiteLatitudeDegreesRange =
    "The degrees of latitude must be from 0 to 90 (South gives the sign), with the minutes at most 90 in all";
inline constexpr std::string_view kSiteLatitudeMinutesRange = "The minutes of latitude must be from 0 to less than 60";
inline std::string SiteFractionRangeMessage(std::string_view what) {
  return std::string(what) + " must be a fraction from 0 to 1";
}

CommandOutcome SiteEvapCommand(const CommandInputs& in);

// What the form says of the entry of its day-number column box (the name the column should
// carry is Date): whether the user chooses between renaming and copying (a column with another
// name), and the note shown under the choice; nothing for a column already called Date.
struct SiteDayColumnNote {
  bool chooseRenameOrCopy = false;
  std::optional<std::string> note;
  friend bool operator==(const SiteDayColumnNote&, const SiteDayColumnNote&) = default;
};
SiteDayColumnNote NoteOfSiteDayColumn(const WorksheetView& ws, std::string_view entry);

}  // namespace tolvar::dialogues::climatic
