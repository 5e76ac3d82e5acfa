#pragma once
// The transformations dialogue's expression builder: from the dialogue's choices, the one
// command line that transforms the From column into the Into column.
//
//   X5 = sqr(X1+0.5)                       square root with the constant 0.5
//   X5 = 1/(X1)^(1/2)                      inverse of the power -2
//   X5 = ln((X1 + 0.5)/(100 + 0.5-X1))     logit of percentages, adjustment 0.5
//   X5 = sin(4*pi*X1/365)                  circular, second harmonic of a 365-day cycle
//   X5=('Height' - MEA('Height'))/SDE('Height')
//   LAG X1 X5;lag 3
//
// Columns go in by reference, a named column by its name in apostrophes. The numbers typed into
// the boxes go in as typed, except that a number written with "," as its decimal separator is
// written with "."; a box's value is the number it holds ("0,5" is 0.5) or else the number at
// its start. A number's sign is the one before it, blanks before it allowed (" -1" is negative,
// "5E-1" a half); an adjustment is taken without its sign. The form refuses a box that holds no
// number before OK builds, and the builder judges each box it reads by the same rule (the preview
// builds from the boxes as they stand), naming the box. It also refuses a power that is neither a
// number nor a root such as "1/3" or "-1/3" (a root of 0 is none), a number too large for the
// program or one that reads as 0 only by being too small ("1E400", "1E-400"; "0E-400" is 0), a
// power whose reciprocal the command takes (a root, or the inverse of a power) and the program
// cannot hold ("1/4.9E-324" without Inverse; with it the command writes "^4.9E-324"), and an
// empty harmonic or cycle length, which every circular command needs, a harmonic twice which
// rounds to 0 ("0.2"), a cycle length of 0, and one so near 0 that its reciprocal is beyond what
// the program holds ("1E-320", said to be too small).

#include <optional>
#include <string>

#include "frontend/dialogues/support/model/dialogue_form.h"
#include "platform/forms/number_boxes.h"

namespace tolvar::dialogues::manage {

// The number boxes as the form reads them at OK: each goes into the command as typed (a decimal
// comma written "."). The harmonic is read to write twice it as a whole number, so it stays
// within what a whole number is written as, digit by digit (twice 5E14 is 1000000000000000).
inline constexpr ui::NumberBox kConstantBox = ui::ReadNumber("The constant").AsTyped();
inline constexpr ui::NumberBox kAdjustmentBox = ui::ReadNumber("The adjustment").AsTyped();
inline constexpr ui::NumberBox kHarmonicBox = ui::ReadNumber("The harmonic", -5e14, 5e14);
inline constexpr ui::NumberBox kCycleBox = ui::ReadNumber("The cycle length").AsTyped();
inline constexpr ui::NumberBox kLagBox = ui::ReadNumber("The lag").AsTyped();
// A cycle length that is not 0 but divides as 0 does.
inline constexpr std::string_view kCycleTooSmall = "The cycle length is too small: the program cannot divide by it";
// The power has a reading of its own ("1/3" is a root, an empty box the natural log).
inline constexpr std::string_view kPowerWhat = "The power";

struct TransformExpression {
  std::string command{};   // "" when the choice builds nothing (the hidden option "Not used")
  std::string refusal{};   // why a typed text cannot go into a command; "" when it can
  std::string focus{};     // the key of the box the refusal names ("txttrans1")
  // The adjustment box's text after the build: an adjustment typed with "-" is taken without it
  // and the box shows what was taken. Nothing when the box stays as it is.
  std::optional<std::string> adjustment{};
};

// From the values of the dialogue's controls (optBlock, OptDataType, optTrans, optTransp,
// OptType1, optCircular, chkInverse, cboFrom, cboInto, txttrans, txttransp, txtLag, txtHarmonic,
// cboCycle).
TransformExpression BuildTransformExpression(const ControlValues& values);

}  // namespace tolvar::dialogues::manage
