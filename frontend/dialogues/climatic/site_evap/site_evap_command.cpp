/*
 * Turns the values of the site dialogue into one macro that enters the column 'Const and sees to a
 * column 'Date, or into a refusal that puts the focus on the box at fault. SiteEvapCommand checks
 * the free columns first, then latitude, altitude and the three fractions, and leaves the day
 * numbers to DateCommands; the first failure ends the work, so nothing is sent in part.
 * NoteOfSiteDayColumn tells the user beforehand what will become of the chosen column, using the
 * same test of its role as DateCommands. Nothing is kept between calls.
 */
#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "frontend/dialogues/climatic/common/column_roles.h"
#include "frontend/dialogues/climatic/site_evap/site_evap_constants.h"
#include "frontend/dialogues/climatic/site_evap/site_evap_form.h"
#include "frontend/dialogues/support/model/new_worksheet_frame.h"
#include "frontend/dialogues/support/model/element_lists.h"
#include "frontend/worksheet/elements/worksheet_accessors.h"
#include "platform/conventions/blanks.h"
#include "platform/conventions/numbers.h"
#include "platform/forms/number_boxes.h"

namespace tolvar::dialogues::climatic {
namespace {

constexpr std::string_view kDayColumnMissing = "The column containing the day numbers must be given";

// The values are the indices of the "Optday" option buttons.
enum DayNumbers { kDaysInColumn = 0, kDailyDays = 1, kSiteEvapDecadalDays = 2, kSiteEvapMonthlyDays = 3 };

// Days in a column are the fallback, so this also holds when no button is ticked.
DayNumbers DayNumbersOf(const ControlValues& v) {
  for (const DayNumbers kind : {kDailyDays, kSiteEvapDecadalDays, kSiteEvapMonthlyDays})
    if (v.Ticked("Optday", kind)) return kind;
  return kDaysInColumn;
}

// A typed number ("." or "," as the decimal point), or nothing.
std::optional<double> TypedNumber(std::string_view typed) {
  const std::optional<double> number = conv::ParseNumber(typed);
  // Infinity and not-a-number are turned away here because later range tests such as "below 0 or
  // above 1" are false for not-a-number and would let it through.
  if (!number || !std::isfinite(*number)) return std::nullopt;
  return number;
}

// The number typed into the box as the command carries it, exactly as typed (a decimal comma
// written "." since it is read here), or the refusal naming it, with the focus on the box.
std::variant<std::string, CommandOutcome> NumberAsTyped(const ControlValues& v, const std::string& box,
                                                        std::string_view what) {
  const std::string& typed = v.Text(box);
  // A text result therefore means that the box holds a finite number, which lets the callers read
  // it again with TypedNumber and dereference the answer without a test.
  if (TypedNumber(typed)) return ui::NumberAsRead(typed, ReadNumber(what).AsTyped());
  return CommandOutcome::Refuse(NotANumberIn(what)).FocusOn(box);
}

// The commands that make the column 'Date', or the refusal.
std::variant<std::string, CommandOutcome> DateCommands(const CommandInputs& in) {
  const ControlValues& v = in.values;
  const DayNumbers kind = DayNumbersOf(v);
  if (kind == kDaysInColumn) {
    const std::string& entry = v.Text("cboDay");
    // Must come first, as the entry becomes part of the command text below.
    if (auto refused = TypedRefusal(entry, "The column of day numbers", "cboDay")) return *refused;
    const std::string item(conv::TrimBlanks(entry));
    switch (RoleOfColumnEntry(in.worksheet, item, "Date")) {
      case ColumnRole::kBlank:
      case ColumnRole::kNotAColumn: return CommandOutcome::Refuse(std::string(kDayColumnMissing)).FocusOn("cboDay");
      // Empty text is a success: the column already has its name and no command is needed.
      case ColumnRole::kNamedAsExpected: return std::string();
      case ColumnRole::kNamedOtherwise:
        // OptChange member 0 copies the column into a new 'Date and leaves the original as it is;
        // otherwise control falls through and the column is renamed like an unnamed one.
        if (v.Ticked("OptChange", 0)) return "ent 'Date;data " + ElementFromListItem(item);
        [[fallthrough]];
      case ColumnRole::kUnnamed: return "name " + NameFromListItem(item) + " 'Date'";
    }
  }
  // Calendar months from the one chosen (January when none is), for a whole number of months.
  const int chosen = ChoiceAmong(v, "cboMonth", kMonthItems);
  // List positions count from 0 and months from 1, so position 3 is month 4; a negative position
  // means no choice.
  const int first = chosen < 0 ? 1 : chosen + 1;
  // Only whole months have a meaning: a fraction is refused, never rounded.
  const double typed = TypedNumber(v.Text("TxtMonths")).value_or(0);
  const std::string kMonthsRefusal = "The number of months must be a whole number from 1 to 12";
  if (!(typed >= 1 && typed <= 12 && typed == std::floor(typed)))
    return CommandOutcome::Refuse(kMonthsRefusal).FocusOn("TxtMonths");
  const int months = static_cast<int>(typed);
  std::optional<std::string> text = kind == kDailyDays     ? DailyDateCommand(first, months)
                                    : kind == kSiteEvapDecadalDays ? DecadalDateCommand(first, months)
                                                       : MonthlyDateCommand(first, months);
  if (!text) return CommandOutcome::Refuse(kMonthsRefusal).FocusOn("TxtMonths");
  return std::move(*text);
}

}  // namespace

// The choice between renaming and copying is offered only for a column with another name, the one
// case where DateCommands looks at OptChange.
SiteDayColumnNote NoteOfSiteDayColumn(const WorksheetView& ws, std::string_view entry) {
  const std::string item(conv::TrimBlanks(entry));
  switch (RoleOfColumnEntry(ws, item, "Date")) {
    // Without a note the dialogue hides the label.
    case ColumnRole::kNamedAsExpected: return {};
    case ColumnRole::kNamedOtherwise:
      return {.chooseRenameOrCopy = true,
              .note = "The column of day numbers is called " + NameFromListItem(item) +
                      "\r\nIt should be called 'Date. You may choose to change its name or to make a copy of the column."};
    default: return {.note = "This column will be given the name 'Date'"};
  }
}

// The order of the checks decides which refusal the user sees when several boxes are wrong.
CommandOutcome SiteEvapCommand(const CommandInputs& in) {
  const ControlValues& v = in.values;
  // The Penman-Monteith dialogue needs 25 free columns after the two this one may add.
  const std::int32_t capacity = WsGetElementCapacity(in.worksheet, kColumns);
  const std::int32_t used = WsGetElementsInUse(in.worksheet, kColumns);
  const std::string counts =
      "Worksheet has " + std::to_string(capacity) + " columns of which " + std::to_string(used) + " have data";
  // Two columns are the least that 'Const and 'Date can need. With 30 columns and 29 in use the
  // command is refused; with 10 in use, 20 are free and it is sent with the note at the end.
  if (capacity - used < 2)
    return CommandOutcome::Refuse(
        counts + "\r\nUse Manage => Resize and/or Manage => Remove (Clear) to give at least 27 free columns",
        BoxStyle::kInformation);

  // Latitude: blank minutes are none; "10,5" degrees are ten and a half. The hemisphere gives
  // the sign, so degrees run from 0 to 90 and minutes from 0 to under 60, at most 90 degrees in all.
  const std::optional<double> degrees = TypedNumber(v.Text("TxtLatDegrees"));
  if (!degrees) return CommandOutcome::Refuse(NotANumberIn("The degrees of latitude")).FocusOn("TxtLatDegrees");
  if (*degrees < 0 || *degrees > 90)
    return CommandOutcome::Refuse(std::string(kSiteLatitudeDegreesRange)).FocusOn("TxtLatDegrees");
  const std::string& minutesText = v.Text("txtLatMinutes");
  // Only a blank box counts as 0 minutes; text that is no number stays empty and is refused on the
  // next line.
  std::optional<double> minutes = conv::TrimBlanks(minutesText).empty() ? 0.0 : TypedNumber(minutesText);
  if (!minutes) return CommandOutcome::Refuse(NotANumberIn("The minutes of latitude")).FocusOn("txtLatMinutes");
  if (*minutes < 0 || *minutes >= 60)
    return CommandOutcome::Refuse(std::string(kSiteLatitudeMinutesRange)).FocusOn("txtLatMinutes");
  // Each part can be in range while the sum is not: 90 degrees and 30 minutes make 90.5.
  if (*degrees + *minutes / 60.0 > 90)
    return CommandOutcome::Refuse(std::string(kSiteLatitudeDegreesRange)).FocusOn("TxtLatDegrees");
  const std::optional<float> latitude = SiteLatitude(*degrees, *minutes, v.Ticked("OptLat", 1));
  if (!latitude) return CommandOutcome::Refuse("The latitude is out of range").FocusOn("TxtLatDegrees");

  auto altitude = NumberAsTyped(v, "TxtAltitude", "The altitude");
  if (auto* refusal = std::get_if<CommandOutcome>(&altitude)) return *refusal;
  // Safe to dereference, since NumberAsTyped has just accepted the same text.
  const double metres = *TypedNumber(v.Text("TxtAltitude"));
  if (metres > kSiteHighestAltitude)
    return CommandOutcome::Refuse("The altitude must be at most " +
                                  std::to_string(static_cast<int>(kSiteHighestAltitude)) + " metres")
        .FocusOn("TxtAltitude");
  const std::optional<float> gamma = PsychrometricConstant(metres);
  if (!gamma) return CommandOutcome::Refuse("The altitude is out of range").FocusOn("TxtAltitude");
  // An existing column is removed before the new one is entered. The values go by position:
  // latitude, altitude, albedo, Angstrom a and b, and last the psychrometric constant, so the
  // order of `kNumbers` is part of the result.
  std::string constants = "remove 'const\r\nent 'Const;data " + ShortestSingleText(*latitude) + " " +
                          std::get<std::string>(altitude);
  // Fractions of the radiation: the reflected part, and the parts reaching the ground.
  const struct {
    const char* box;
    int index;
    const char* what;
  } kNumbers[] = {{"cboAlbedo", ui::kNotInArray, "The albedo"},
                  {"txtangstrom", 0, "The Angstrom coefficient a"},
                  {"txtangstrom", 1, "The Angstrom coefficient b"}};
  for (const auto& number : kNumbers) {
    const std::string box = ControlKey(number.box, number.index);
    auto text = NumberAsTyped(v, box, number.what);
    if (auto* refusal = std::get_if<CommandOutcome>(&text)) return *refusal;
    const double fraction = *TypedNumber(v.Text(box));
    // Both ends are allowed: exactly 0 and exactly 1 pass.
    if (fraction < 0 || fraction > 1) return CommandOutcome::Refuse(SiteFractionRangeMessage(number.what)).FocusOn(box);
    constants += " " + std::get<std::string>(text);
  }
  constants += " " + ShortestSingleText(*gamma) + "\r\n";

  auto date = DateCommands(in);
  if (auto* refusal = std::get_if<CommandOutcome>(&date)) return *refusal;
  CommandOutcome outcome = CommandOutcome::Send(constants + std::get<std::string>(date));
  // 27 is the 25 columns the next dialogue needs and the two used here. The note goes along with
  // the macro and does not hold it back.
  if (capacity - used < 27)
    outcome.Note(counts +
                     ".\r\nThis dialogue can be executed, then use Manage => Resize and/or Manage => Remove (Clear) to "
                     "give at least 25 free columns",
                 BoxStyle::kInformation);
  return outcome;
}

}  // namespace tolvar::dialogues::climatic
