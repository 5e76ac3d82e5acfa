#pragma once
// What a box that holds a number is read by. A box whose number the front end reads (to decide,
// compute or build what it sends) is judged by one rule before anything is sent or applied: a
// text that is not a number, or a number the box cannot take, is refused with a message that
// names the box, the form stays open and the box keeps its text; a number with a decimal comma
// reads as one with a point, and the builder receives the number as read. A blank box passes:
// what it means (a default, an option left out) is its builder's to say. A box only the server
// reads goes as typed; one with a rule of its own for letters (a chart editor's box that reads
// "abc" as 0) is marked so and judged by its own code.
//
// Some boxes give a meaning to more than the bare number: `WithSuffix("%")` takes "95%" (the
// number, then the suffix, blanks allowed between), and `AsTyped()` hands the builder a number
// written with digits, a point and an exponent exactly as typed, blanks included, for a command
// that carries what the user typed; only a decimal comma (or "&H1F") is written as the program
// writes numbers.
//
//   {.name = "txtSmooth", .kind = kTextBox, .at = {...}, .number = ReadWhole("The smoothing", 1, 366)},
//   {.name = "txtMedian", .kind = kTextBox, .at = {...}, .number = ReadNumber("The median").When(Ticked("chkMedian"))},
//   {.name = "txtLimit", .kind = kTextBox, .at = {...}, .number = ServerNumber()},

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/forms/form_rules.h"

namespace tolvar::ui {

class ControlValues;
struct ControlRow;

enum class NumberReader : std::uint8_t {
  kNone,      // not a number box (or not yet said)
  kServer,    // only the server reads it: it goes as typed
  kFrontEnd,  // the front end reads it: judged by the rule above
  kOwnRule,   // the front end reads it by a rule of its own: its builder refuses every text it cannot
              // take with a message of the box's own (a range), or a letter has a meaning there
};

// The largest magnitude a worksheet holds: a number box that nothing else bounds takes no
// larger one.
inline constexpr double kLargestNumber = 3.402823e38;

struct NumberBox {
  NumberReader readBy = NumberReader::kNone;
  std::string_view what = {};  // how the message names the box: "The number of crop stages"
  bool whole = false;          // only whole numbers ("2.0" is one)
  double min = -kLargestNumber;
  double max = kLargestNumber;
  Condition when = {};         // the front end reads it only while this holds (a ticked box)
  std::string_view suffix = {};  // a text the number may carry after it ("%"), which goes with it
  bool asTyped = false;          // the builder receives the number as typed (see above)

  constexpr NumberBox When(Condition condition) const {
    NumberBox box = *this;
    box.when = condition;
    return box;
  }
  constexpr NumberBox WithSuffix(std::string_view text) const {
    NumberBox box = *this;
    box.suffix = text;
    return box;
  }
  constexpr NumberBox AsTyped() const {
    NumberBox box = *this;
    box.asTyped = true;
    return box;
  }
  // Whether the box has bounds of its own (not only the worksheet's largest number).
  constexpr bool HasOwnRange() const { return min > -kLargestNumber || max < kLargestNumber; }
};

constexpr NumberBox ReadNumber(std::string_view what, double min = -kLargestNumber, double max = kLargestNumber) {
  return {NumberReader::kFrontEnd, what, false, min, max};
}
constexpr NumberBox ReadWhole(std::string_view what, double min, double max) {
  return {NumberReader::kFrontEnd, what, true, min, max};
}
constexpr NumberBox ServerNumber() { return {NumberReader::kServer}; }
constexpr NumberBox OwnNumberRule() { return {NumberReader::kOwnRule}; }

// The message that refuses `typed` in the box, or nothing when the box takes it (a blank text
// included). A text that would end the command gets the message every typed text gets.
std::optional<std::string> NumberBoxProblem(const NumberBox& box, std::string_view typed);
// The message that refuses a text the box cannot take as a number: "The harmonic must be a number
// from -5 to 5", for a builder that refuses more than the rule does (a blank box it needs).
std::string NumberBoxRefusal(const NumberBox& box);

// The text the builder receives for a number the box took: blanks around dropped, and a number
// written other than with digits and a point ("0,5", "&H1F") as the program writes numbers. The
// box's suffix stays after the number; a box read as typed keeps a number of digits, a point and
// an exponent exactly as typed, blanks included.
std::string NumberAsRead(std::string_view typed, const NumberBox& box = {});

struct NumberRefusal {
  std::string control;  // its key: "txtSmooth", "txtLevel2"
  std::string message;
};

// Judges the boxes of `rows` that the front end reads, in their order, and puts the number as
// read into `values` for each that takes its text; the first refusal, or nothing. `judged` says
// which rows count now (a form: those shown and enabled); without it every row does. A box
// whose `when` does not hold for the values is not read, and stays as typed.
std::optional<NumberRefusal> ReadNumberBoxes(std::span<const ControlRow> rows, ControlValues& values,
                                             const std::function<bool(const ControlRow&)>& judged = {});

}  // namespace tolvar::ui
