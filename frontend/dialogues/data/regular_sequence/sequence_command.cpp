/*
 * Turns the boxes of the dialogue into one ENTer command, or into a list of values for the
 * preview. Both paths fill blank boxes through CompletedEntries, then get the start row and
 * available length from ReadSettings, then let SequenceData build the data. Helpers that can
 * refuse return either their value or a finished refusal, which callers pass straight up, so the
 * first bad box met decides the message. Steps of constant length, weeks included, use the compact
 * notation, while months, quarters and years are listed date by date. No state is kept between
 * calls.
 */
#include "frontend/dialogues/data/regular_sequence/sequence_command.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <optional>
#include <stdexcept>
#include <variant>

#include "frontend/dialogues/support/model/element_lists.h"
#include "frontend/worksheet/elements/worksheet_accessors.h"
#include "platform/conventions/dates.h"
#include "platform/conventions/format.h"
#include "platform/conventions/numbers.h"
#include "platform/conventions/typed_whole_number.h"
#include "platform/forms/number_boxes.h"

namespace tolvar::dialogues::data {
namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kPreviewDateFormat = "Medium Date";
// February always counts 28 days when a date steps by months.
constexpr std::array<int, 12> kMonthLengths = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
// These years bound both the dates read from the pickers and the dates reached by stepping, so a
// stepped sequence stops at the edge instead of leaving the range.
constexpr int kFirstYear = 100;
constexpr int kLastYear = 9999;
// As the server counts the values of n(a]b!s): a last value missed by rounding still counts.
constexpr double kSequenceTolerance = 1e-9;

constexpr std::string_view kNoTarget = "You must specify the column to fill";
constexpr std::string_view kTargetWhat = "The column to fill";
constexpr std::string_view kBadStep = "The step between the dates must lie between -32768 and 32767 days or months";
constexpr std::string_view kTooLarge = "The numbers of the sequence are too large";

// The numbers are the indexes of the OptWhere buttons that WhereOf tests.
enum class FillFrom { kTop = 0, kRow = 2, kAppend = 3 };

// A value read from the boxes, or the message that refuses them.
template <class T>
using Read = std::variant<T, CommandOutcome>;

bool IsBlank(std::string_view text) {
  return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

// With neither of the tested buttons ticked, the action falls back to the plain sequence.
SequenceAction ActionOf(const ControlValues& v) {
  if (v.Ticked("optAction", 1)) return SequenceAction::kSingleValue;
  if (v.Ticked("optAction", 2)) return SequenceAction::kDates;
  return SequenceAction::kSequence;
}

FillFrom WhereOf(const ControlValues& v) {
  if (v.Ticked("OptWhere", 2)) return FillFrom::kRow;
  if (v.Ticked("OptWhere", 3)) return FillFrom::kAppend;
  return FillFrom::kTop;
}

// Walks the "|" separated list and returns the position of the matching item as the enum value, so
// the order of kDateStepItems and of DateStep must stay the same. "Quarters" is found after three
// bars, at index 3. A text that is not in the list counts as days.
DateStep StepTypeOf(const ControlValues& v) {
  const std::string& text = v.Text("cboStepType");
  int index = 0;
  for (std::size_t start = 0;; ++index) {
    const std::size_t bar = kDateStepItems.find('|', start);
    // For the last item bar is npos, and the oversized length simply takes the rest of the list.
    if (kDateStepItems.substr(start, bar - start) == text) return static_cast<DateStep>(index);
    if (bar == std::string_view::npos) return DateStep::kDays;
    start = bar + 1;
  }
}

// A typed whole number to the nearest, halves to the even one.
std::optional<double> WholeNumber(std::string_view text) {
  const std::optional<double> value = conv::TypedValue(text);
  if (!value) return std::nullopt;
  return std::nearbyint(*value);
}

// A repeat count: the number to the nearest whole one, halves to the even one; a count of 1 or
// less means once. Refused, naming the box, when the box refuses its text.
Read<std::int32_t> RepeatCount(const ControlValues& v, std::string_view name, int index, const ui::NumberBox& box) {
  const std::string& text = v.Text(name, index);
  // The box rule runs before the conversion, so the number cast below already lies within 16 bits.
  if (std::optional<std::string> problem = ui::NumberBoxProblem(box, text))
    return CommandOutcome::Refuse(std::move(*problem)).FocusOn(ControlKey(name, index));
  // "2.5" gives 2, "3.5" gives 4, and "0" or "-4" gives 1, so the loops over repeats run at least
  // once.
  return static_cast<std::int32_t>(std::max(1.0, std::nearbyint(conv::TypedValue(text).value_or(1))));
}

// How often each value and the whole run are repeated.
struct Repeats {
  std::int32_t values = 1;
  std::int32_t sequence = 1;
};
// Boxes 3 and 4 of txtregular are read in that order; when both are bad, the message is about box
// 3.
Read<Repeats> RepeatsOf(const ControlValues& v) {
  Read<std::int32_t> values = RepeatCount(v, "txtregular", 3, kRepeatValuesBox);
  if (auto* refused = std::get_if<CommandOutcome>(&values)) return std::move(*refused);
  Read<std::int32_t> sequence = RepeatCount(v, "txtregular", 4, kRepeatSequenceBox);
  if (auto* refused = std::get_if<CommandOutcome>(&sequence)) return std::move(*refused);
  return Repeats{std::get<std::int32_t>(values), std::get<std::int32_t>(sequence)};
}

// The row to start from as typed; a decimal comma is written ".".
constexpr ui::NumberBox kStartRowAsTyped = ui::OwnNumberRule().AsTyped();

// A box holding no start row: blank, or a number of value 0 (the Row option then fills from the
// top, as Top does).
bool NoStartRow(std::string_view text) {
  // Must be asked before StartRow, whose range begins at 1 and which would refuse a 0.
  if (IsBlank(text)) return true;
  const std::optional<double> value = conv::ParseNumber(text);
  return value && *value == 0;
}

// The row to start from: a whole number from 1 to the column length.
std::optional<std::int32_t> StartRow(std::string_view text, std::int32_t columnLength) {
  // A fraction is refused here rather than rounded, unlike the repeat counts.
  return conv::TypedWholeNumber(text, 1, columnLength, {.refuseFractions = true});
}

// The message allows 0 because NoStartRow takes it as no start row.
CommandOutcome BadStartRow(std::int32_t columnLength) {
  return CommandOutcome::Refuse("The row to start from must be empty or a whole number from 0 to " +
                                std::to_string(columnLength))
      .FocusOn(ControlKey("txtRow", 1));
}

// A date picker's value, yyyy-mm-dd, as its day number.
std::optional<double> DayNumber(std::string_view text) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  // Reads a fixed stretch of digits; the end must be reached exactly, so "1x" is refused even
  // though from_chars would accept its leading 1.
  const auto part = [&](std::size_t at, std::size_t length) -> std::optional<int> {
    int value = 0;
    const char* begin = text.data() + at;
    const auto [end, error] = std::from_chars(begin, begin + length, value);
    if (error != std::errc() || end != begin + length) return std::nullopt;
    return value;
  };
  const auto year = part(0, 4), month = part(5, 2), day = part(8, 2);
  // The month is checked before DaysInMonth is called with it, so keep this order. 2023-02-29 is
  // refused, 2024-02-29 is accepted.
  if (!year || !month || !day || *year < kFirstYear || *year > kLastYear || *month < 1 || *month > 12 || *day < 1 ||
      *day > conv::DaysInMonth(*year, *month))
    return std::nullopt;
  return conv::DateSerial(*year, *month, *day);
}

std::string ValueText(double value, std::string_view format) {
  if (format.empty()) return conv::CStr(value);
  // A number too large for the format is written as a plain number, so one such value does not
  // stop the whole list.
  try {
    return conv::Format(value, format);
  } catch (const std::overflow_error&) {
    return conv::CStr(value);
  }
}

// Writes values up to a limit.
class ValueWriter {
 public:
  // The format is held as a view, so its text must outlive the writer.
  ValueWriter(std::string_view format, std::int32_t limit) : format_(format), limit_(limit) {}
  // False once the limit is reached.
  bool Write(double value) {
    // This guard matters for a limit of 0 or less, where even the first value must not be written.
    if (out_.count >= limit_) return false;
    out_.text += ValueText(value, format_);
    out_.text += kLineEnd;
    // The value that fills the list is written and still returns false: with a limit of 3 the
    // third call stores its value and tells the caller to stop.
    return ++out_.count < limit_;
  }
  // Moves the list out, so the writer is finished after this call.
  ListedValues Take() { return std::move(out_); }

 private:
  std::string_view format_;
  std::int32_t limit_;
  ListedValues out_;
};

// The dates by months or years, each once, at most `limit` of them.
std::vector<double> SteppedDates(double first, double last, std::int32_t step, DateStep type, std::int32_t limit) {
  std::vector<double> dates;
  if (limit <= 0) return dates;
  // The day of the first date is kept for the whole run and shortened month by month, so it does
  // not drift: 31 January is followed by 28 February and then 31 March.
  const int day = conv::Day(first);
  int month = conv::Month(first);
  int year = conv::Year(first);
  const int months = type == DateStep::kQuarters ? step * 3 : step;
  for (double current = first;;) {
    dates.push_back(current);
    // The first date is already in the list, so a step of 0 gives that date alone; without this
    // test the loop would add it again until the limit.
    if (step == 0 || static_cast<std::int32_t>(dates.size()) >= limit) break;
    if (type == DateStep::kYears) {
      year += step;
    } else {
      month += months;
      // Month 0 is December of the year before, month 13 January of the year after.
      const int zeroBased = month - 1;
      // Rounds down for negative months too. One month back from January gives month 0, zeroBased
      // -1 and yearsOver -1, so the month becomes 12 of the year before; plain division would give
      // 0 years and an invalid month.
      const int yearsOver = zeroBased >= 0 ? zeroBased / 12 : -((-zeroBased + 11) / 12);
      year += yearsOver;
      month = zeroBased - yearsOver * 12 + 1;
    }
    // Checked before DateSerial so that it gets no year outside the range.
    if (year < kFirstYear || year > kLastYear) break;
    const double next = conv::DateSerial(year, month, std::min(day, kMonthLengths[static_cast<std::size_t>(month - 1)]));
    // The direction of the step decides which side of the last date is too far; a date equal to
    // the last one is kept.
    if ((step > 0 && next > last) || (step < 0 && next < last)) break;
    current = next;
  }
  return dates;
}

struct Settings {
  std::int32_t columnLength = 0;
  // How many values fit from the chosen start; it limits the preview and sets the completed To
  // value.
  std::int32_t available = 0;
  std::optional<std::int32_t> startRow;  // with Row chosen and a row typed
  std::string startRowText;              // that row as the command carries it: as typed
};

// The column length, the start row and the available length; refused for a start row that is
// no row of the columns.
Read<Settings> ReadSettings(const ControlValues& v, const WorksheetView& ws) {
  Settings s;
  s.columnLength = WsGetKindLength(ws, kColumns);
  s.available = s.columnLength;
  switch (WhereOf(v)) {
    case FillFrom::kRow:
      // Leaves startRow unset and the whole column available, just as for Top.
      if (NoStartRow(v.Text("txtRow", 1))) break;
      s.startRow = StartRow(v.Text("txtRow", 1), s.columnLength);
      if (!s.startRow) return BadStartRow(s.columnLength);
      s.startRowText = ui::NumberAsRead(v.Text("txtRow", 1), kStartRowAsTyped);
      // The start row itself counts: row 5 of a column of 1000 leaves 996 rows.
      s.available = s.columnLength - *s.startRow + 1;
      break;
    case FillFrom::kAppend:
      // A column of 1000 rows that already holds 990 values leaves 10; the result never goes below
      // 0.
      s.available = std::max(0, s.columnLength - CommonColumnLength(ws, v.Text("cboInto")));
      break;
    case FillFrom::kTop: break;
  }
  return s;
}

// Works on a copy, so the caller's own values stay as they were typed.
ControlValues WithCompletions(const ControlValues& v, const std::vector<Completion>& completions) {
  ControlValues completed = v;
  for (const Completion& c : completions) completed.Set(ControlKey(c.name, c.index), c.text);
  return completed;
}

// The data text of the command (one value per line for dates by months), or with `preview` the
// values one per line, at most `limit`.
Read<ListedValues> SequenceData(const ControlValues& v, const Settings& s, bool preview) {
  // For the command the limit is one above the column length, so a list that is too long can be
  // told from one that just fits: with 1000 rows the writer stops at 1001, which the check on the
  // count then refuses.
  const std::int32_t limit = preview ? s.available : s.columnLength + 1;
  switch (ActionOf(v)) {
    case SequenceAction::kSequence: {
      const auto from = conv::TypedValue(v.Text("txtregular", 0)), to = conv::TypedValue(v.Text("txtregular", 1)),
                 step = conv::TypedValue(v.Text("txtregular", 2));
      if (!from || !to || !step) {
        const int box = !from ? 0 : !to ? 1 : 2;  // the first box beyond the number range
        return CommandOutcome::Refuse(std::string(kTooLarge)).FocusOn(ControlKey("txtregular", box));
      }
      Read<Repeats> repeats = RepeatsOf(v);
      if (auto* refused = std::get_if<CommandOutcome>(&repeats)) return std::move(*refused);
      const Repeats& r = std::get<Repeats>(repeats);
      if (preview) return ExpandSequence(*from, *to, *step, r.values, r.sequence, "", limit);
      // The count stays 0 because the notation is one line whose values are not counted here.
      return ListedValues{SequenceNotation(*from, *to, *step, r.values, r.sequence), 0};
    }
    case SequenceAction::kSingleValue: {
      const auto value = conv::TypedValue(v.Text("txtValue", 0));
      if (!value) return CommandOutcome::Refuse(std::string(kTooLarge)).FocusOn(ControlKey("txtValue", 0));
      Read<std::int32_t> times = RepeatCount(v, "txtValue", 1, kRepeatValueBox);
      if (auto* refused = std::get_if<CommandOutcome>(&times)) return std::move(*refused);
      if (preview) return ListedValues{};
      // A step of 0 makes the notation leave out the last value, so 5 repeated 40 times becomes
      // "40(5)".
      return ListedValues{SequenceNotation(*value, *value, 0, std::get<std::int32_t>(times), 1), 0};
    }
    case SequenceAction::kDates: break;
  }
  Read<Repeats> repeats = RepeatsOf(v);
  if (auto* refused = std::get_if<CommandOutcome>(&repeats)) return std::move(*refused);
  const auto [repeatValues, repeatSequence] = std::get<Repeats>(repeats);
  const DateStep type = StepTypeOf(v);
  const std::optional<double> typedStep = WholeNumber(v.Text("txtregular", 2));
  // The limit applies to the step after conversion to days or months: 4681 weeks are 32767 days
  // and pass, 4682 weeks are 32774 and are refused. Years are checked as typed.
  const double factor = type == DateStep::kWeeks ? 7 : type == DateStep::kQuarters ? 3 : 1;
  if (!typedStep || *typedStep * factor < kSmallestCount || *typedStep * factor > kLargestCount)
    return CommandOutcome::Refuse(std::string(kBadStep)).FocusOn(ControlKey("txtregular", 2));
  // The cast is in range only because of the check above.
  const auto step = static_cast<std::int32_t>(*typedStep);
  const std::optional<double> first = DayNumber(v.Text("dtFrom")), last = DayNumber(v.Text("dtTo"));
  if (!first || !last) return CommandOutcome::Refuse(std::string(kInvalidDates), BoxStyle::kInformation);

  if (type == DateStep::kDays || type == DateStep::kWeeks) {
    // Weeks become days here, so 2 weeks is a step of 14, which the notation can carry. Months
    // differ in length and have to be listed.
    const double days = step * factor;
    if (preview) return ExpandSequence(*first, *last, days, repeatValues, repeatSequence, kPreviewDateFormat, limit);
    return ListedValues{SequenceNotation(*first, *last, days, repeatValues, repeatSequence), 0};
  }
  ListedValues dates = DateSequenceText(*first, *last, step, type, repeatValues, repeatSequence,
                                        preview ? kPreviewDateFormat : std::string_view(), limit);
  // Only the command is refused for length; the preview is simply cut at its limit.
  if (!preview && dates.count > s.columnLength)
    return CommandOutcome::Refuse("The dates make more values than the " + std::to_string(s.columnLength) +
                                  " rows of a column");
  return dates;
}

}  // namespace

std::string SequenceNotation(double from, double to, double step, std::int32_t repeatValues,
                             std::int32_t repeatSequence) {
  std::string line;
  if (repeatValues > 1) line += std::to_string(repeatValues);
  line += "(" + conv::CStr(from);
  if (step != 0) {
    line += "]" + conv::CStr(to);
    if (step != 1) line += "!" + conv::CStr(step);
  }
  line += ")";
  if (repeatSequence > 1) line += std::to_string(repeatSequence);
  return line + std::string(kLineEnd);
}

ListedValues ExpandSequence(double from, double to, double step, std::int32_t repeatValues,
                            std::int32_t repeatSequence, std::string_view format, std::int32_t limit) {
  // The runs, values and repeats nest as in the notation: 2(1]2)2 gives 1 1 2 2 1 1 2 2.
  ValueWriter writer(format, limit);
  if (limit <= 0) return writer.Take();
  // Values per run; a step of 0 stands for the first value alone, as in the notation.
  double perRun = 1;
  if (step != 0) {
    // From 0 to 0.3 by 0.1 the quotient comes out just under 3; the tolerance lifts it, so the run
    // has 4 values and not 3. A last value on the wrong side of the first gives 0 or less, hence
    // no values.
    perRun = std::floor((to - from) / step + kSequenceTolerance) + 1;
    // Written as a negated test so that a quotient that is not a number also ends as 0.
    if (!(perRun > 0)) perRun = 0;
  }
  // Each value is computed from its index instead of by adding the step repeatedly, so rounding
  // errors do not build up. The writer ends all three loops at the limit, however large perRun is.
  for (std::int32_t run = 0; run < repeatSequence; ++run)
    for (double i = 0; i < perRun; ++i)
      for (std::int32_t r = 0; r < repeatValues; ++r)
        if (!writer.Write(from + i * step)) return writer.Take();
  return writer.Take();
}

ListedValues DateSequenceText(double first, double last, std::int32_t step, DateStep type,
                              std::int32_t repeatValues, std::int32_t repeatSequence, std::string_view format,
                              std::int32_t limit) {
  ValueWriter writer(format, limit);
  // The same limit serves for the distinct dates, since with repeat counts of at least 1 no more
  // of them could be written.
  const std::vector<double> dates = SteppedDates(first, last, step, type, limit);
  for (std::int32_t run = 0; run < repeatSequence; ++run)
    for (const double date : dates)
      for (std::int32_t r = 0; r < repeatValues; ++r)
        if (!writer.Write(date)) return writer.Take();
  return writer.Take();
}

std::int32_t AvailableLength(const ControlValues& values, const WorksheetView& worksheet) {
  // A bad start row is not reported here. The full column length stands in, so the entries can
  // still be completed, and the later ReadSettings gives the refusal.
  const Read<Settings> settings = ReadSettings(values, worksheet);
  if (const Settings* s = std::get_if<Settings>(&settings)) return s->available;
  return WsGetKindLength(worksheet, kColumns);
}

std::vector<Completion> CompletedEntries(const ControlValues& values, const WorksheetView& worksheet) {
  std::vector<Completion> completions;
  // Looks at the values as typed, not at the completions gathered so far, so the order of the
  // calls below does not change the result.
  const auto empty = [&](std::string_view name, int index) { return IsBlank(values.Text(name, index)); };
  const auto complete = [&](std::string_view name, int index, std::string text) {
    if (empty(name, index)) completions.push_back({name, index, std::move(text)});
  };
  switch (ActionOf(values)) {
    case SequenceAction::kSequence: {
      complete("txtregular", 0, "1");
      complete("txtregular", 2, "1");
      if (empty("txtregular", 1)) {
        // A blank From or step counts as 1 here, matching the completions above.
        const auto from = conv::TypedValue(empty("txtregular", 0) ? "1" : values.Text("txtregular", 0));
        const auto step = conv::TypedValue(empty("txtregular", 2) ? "1" : values.Text("txtregular", 2));
        if (from && step) {
          // The first value takes one place, hence the minus 1: with 996 rows free, From 1 and
          // step 2, To becomes 1 + 995 * 2 = 1991.
          const double to = *from + (AvailableLength(values, worksheet) - 1.0) * *step;
          // If the product overflows, To is left blank rather than filled with infinity.
          if (std::isfinite(to)) complete("txtregular", 1, conv::CStr(to));
        }
      }
      complete("txtregular", 3, "1");
      complete("txtregular", 4, "1");
      break;
    }
    case SequenceAction::kSingleValue:
      complete("txtValue", 0, "1");
      complete("txtValue", 1, std::to_string(AvailableLength(values, worksheet)));
      break;
    case SequenceAction::kDates:
      complete("txtregular", 2, "1");
      complete("txtregular", 3, "1");
      complete("txtregular", 4, "1");
      break;
  }
  return completions;
}

CommandOutcome RegularSequenceCommand(const CommandInputs& inputs) {
  const ControlValues& values = inputs.values;
  const WorksheetView& worksheet = inputs.worksheet;
  // Completion comes first, so everything below reads the filled boxes.
  const ControlValues v = WithCompletions(values, CompletedEntries(values, worksheet));
  const std::string& typed = v.Text("cboInto");
  if (IsBlank(typed)) return CommandOutcome::Refuse(std::string(kNoTarget)).FocusOn("cboInto");
  // The target is checked before it is joined into the command text, where a text that could end
  // the command would do harm.
  if (auto refusal = TypedRefusal(typed, kTargetWhat, "cboInto")) return *refusal;
  // A column chosen from the list, X2(Rain), goes in by its reference.
  const std::string target = ElementFromListItem(typed);
  const Read<Settings> settings = ReadSettings(v, worksheet);
  if (const auto* refused = std::get_if<CommandOutcome>(&settings)) return *refused;
  const Settings& s = std::get<Settings>(settings);
  const Read<ListedValues> data = SequenceData(v, s, false);
  if (const auto* refused = std::get_if<CommandOutcome>(&data)) return *refused;

  std::string command = "ENTer ";
  if (s.startRow) command += s.startRowText + " ";
  command += target + std::string(kLineEnd);
  // The first data line names the column itself: the server keeps its values and adds the new.
  if (WhereOf(v) == FillFrom::kAppend) command += target + std::string(kLineEnd);
  // The data already ends its last line, so this second line end makes the empty line that closes
  // the data.
  command += std::get<ListedValues>(data).text + std::string(kLineEnd);
  return CommandOutcome::Send(std::move(command)).ScrollTo(target, 1);
}

SequencePreview RegularSequencePreview(const ControlValues& values, const WorksheetView& worksheet) {
  SequencePreview preview;
  // Returns before any box is read, so a single value shows neither values nor a refusal in the
  // preview.
  if (ActionOf(values) == SequenceAction::kSingleValue) return preview;
  // The same completion as for the command, so both work from the same entries.
  const ControlValues v = WithCompletions(values, CompletedEntries(values, worksheet));
  const Read<Settings> settings = ReadSettings(v, worksheet);
  // SequenceData runs only with valid settings; otherwise the refusal of the start row is passed
  // on in its place.
  Read<ListedValues> data = std::holds_alternative<Settings>(settings)
                                ? SequenceData(v, std::get<Settings>(settings), true)
                                : Read<ListedValues>(std::get<CommandOutcome>(settings));
  if (auto* refused = std::get_if<CommandOutcome>(&data)) {
    preview.refusal = refused->refusal;
    preview.refusalStyle = refused->refusalStyle;
    preview.focus = refused->focus;
  } else {
    preview.values = std::move(std::get<ListedValues>(data));
  }
  return preview;
}

}  // namespace tolvar::dialogues::data
