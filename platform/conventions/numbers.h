#pragma once
// Number <-> text conversions of the old desktop runtime that worksheet files, command text,
// configuration files and dialogues rely on. All of them give and take "." as the decimal
// point whatever the process locale (except where a text typed by a user may use ",", see
// ParseNumber), and never call locale-dependent C functions.

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace tolvar::conv {

// ---- Number to text -------------------------------------------------------------------

// The plain form: up to 15 significant digits, no leading blank, no trailing zeros, "0"
// before the point ("0.5"), exponent form for magnitudes of 1E+15 and above or below 1E-04
// ("1E+20", "1.5E-07", sign and at least two exponent digits). NaN and infinities give
// "NaN", "Inf" and "-Inf" (the runtime had none).
std::string CStr(double value);

// The same for a single-precision value: up to 7 significant digits, exponent form from
// 1E+07 (12345678 gives "1.234568E+07", 3.14159265 gives "3.141593").
std::string CStrSingle(float value);

// The sign form: CStr with a blank before a value that is not negative and no "0" before
// the point: Str(3) = " 3", Str(-3) = "-3", Str(0.5) = " .5", Str(-0.5) = "-.5".
std::string Str(double value);
std::string StrSingle(float value);

// ---- Text to number -------------------------------------------------------------------

// The leading number of a text: blanks, tabs and line breaks anywhere are skipped, "." is the
// only decimal point, reading stops at the first character that cannot continue the number;
// an exponent may be written E or D ("1e3", "1D3"); "&H1F" and "&O17" read hexadecimal and
// octal whole numbers (up to 4 hex digits as a 16-bit, up to 8 as a 32-bit signed value, so
// "&HFFFF" is -1). No number at the start gives 0: Val("12abc") = 12, Val(" 1 2") = 12,
// Val("abc") = 0. Throws std::overflow_error for a magnitude beyond the double range or a
// "&H"/"&O" number beyond 32 bits, as the runtime raised its overflow error.
double Val(std::string_view text);
// Val, or nothing where Val throws (a magnitude beyond the double range): the leading number of
// a text typed by a user, for callers that refuse or bound such a number themselves.
std::optional<double> ValInRange(std::string_view text);

// The one reading of a number that a user typed into a dialogue box and the front end computes
// with: Val's leading number with "." or "," as its decimal point, so "2,25", "2.25" and " 2.25 "
// are all 2.25 and "2,5e3" is 2500 (never 2, the number that starts the text); "90%" is 90 and
// a text that starts with no number 0. Nothing for a magnitude beyond the double range.
std::optional<double> TypedValue(std::string_view text);
// A number typed into a box as a command carries it: blanks around dropped and the decimal comma
// of its leading number written "." ("2,25" gives "2.25"); any other text as it stands.
std::string TypedValueText(std::string_view text);

// The sign of a number as typed: the "-" or "+" that stands before it, blanks before it allowed
// (" -5" is negative), never a "-" further on ("5E-1" is a half, positive). `rest` is the text
// after that sign as typed ("- 5" leaves " 5"), or the whole text when the number has none.
struct TypedSign {
  bool negative = false;
  std::string_view rest;
};
TypedSign TypedNumberSign(std::string_view text);

// What the runtime accepted as a number, for texts typed by users: blanks and tabs around,
// an optional sign, digits with at most one decimal separator, which may be "." or ","
// ("1.5" and "1,5" are both 1.5; there is no thousands separator, so "1,234.5" is not a
// number), an optional exponent (E or e, optional sign, digits), or "&H"/"&O" whole numbers.
// A magnitude beyond the double range reads as an infinity of its sign, so that range
// checks can refuse it. Nothing for anything else, including the empty text.
std::optional<double> ParseNumber(std::string_view text);
bool IsNumeric(std::string_view text);

// ParseNumber or an error: std::invalid_argument (the runtime's type mismatch) for a text
// that is not a number, std::overflow_error for a magnitude beyond the double range.
double CDbl(std::string_view text);

// ---- Whole numbers and single precision ------------------------------------------------

// Nearest whole number with halves to the even neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2),
// checked against the 16-bit (CInt) or 32-bit (CLng) range: std::overflow_error when the
// rounded value does not fit or the value is NaN. The text forms read the text with CDbl
// first (the runtime's strict conversion, std::invalid_argument for a non-number).
std::int16_t CInt(double value);
std::int32_t CLng(double value);
std::int16_t CInt(std::string_view text);
std::int32_t CLng(std::string_view text);

// The nearest single-precision value; std::overflow_error beyond the single range.
float CSng(double value);

// The runtime's Boolean reading of a text: "True" / "False" in any case, or a number
// (0 is false, anything else true); std::invalid_argument otherwise.
bool CBool(std::string_view text);

}  // namespace tolvar::conv
