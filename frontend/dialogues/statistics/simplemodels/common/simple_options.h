#pragma once
// The option pieces that the simple-model dialogues (normal, proportion and Poisson, one and two
// samples) write in one fixed order after the start of their command:
//   ";con" level, ";test" value with ";one", ";for" factor and level(s) or ";by" factor,
// then their own pieces: the success keyword with its value (proportions), the methods
// ";SIMple;NORmal;EXAct" (one-sample proportion and Poisson). Each typed text passes
// TypedTextProblem first; a refusal keeps the dialogue open with nothing sent.

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "frontend/dialogues/support/model/command_text.h"
#include "frontend/dialogues/support/model/dialogue_form.h"

namespace tolvar::dialogues::statistics {

// The confidence level box of every simple model: the number it starts with decides whether
// ";con" goes ("95", "95.0" and "95%" are 95), and the level goes as typed ("99%" as "99%",
// " 99" with its blank); a decimal comma is written as a point.
inline constexpr NumberBox kConfidenceLevelBox = ReadNumber("The confidence level").WithSuffix("%").AsTyped();

// How the factor of the data-column-and-factor layout is written.
enum class SimpleFactor {
  kNone,       // not the factor layout: nothing
  kOneLevel,   // ";for f n" from cboFactorValue, when factor and level are given
  kTwoLevels,  // ";for f a b" from cboFactorValue and cboFactorValue2 when the second is given, else ";by f"
};

// A box of summary values (a sample size, a mean): its array member and its name in messages.
struct SummaryBox {
  std::string_view name;
  int index;
  std::string_view what;
  std::string Key() const { return ControlKey(name, index); }
};

// The refusal `missing`, with the focus on the first of the boxes that is empty; nothing when
// none is.
std::optional<CommandOutcome> FirstEmptySummary(const ui::ControlValues& v, std::initializer_list<SummaryBox> boxes,
                                                std::string_view missing);

// The boxes' texts in their order: the refusal `missing` when one is empty, else each checked
// as TypedRefusal.
std::variant<std::vector<std::string>, CommandOutcome> SummaryTexts(const ui::ControlValues& v,
                                                                    std::initializer_list<SummaryBox> boxes,
                                                                    std::string_view missing);

// The message when a typed level is not one of the factor's levels (the server would take
// level 0).
std::string UnknownLevelMessage(std::string_view level, std::string_view factorItem);

// Whether a test asked for with an empty value box is written (";test " with nothing after it)
// or left out.
enum class EmptyTestValue {
  kLeftOut,
  kWritten,
};

// Each refusal puts the focus on its box.
// ";con <level as typed>" unless the number cboConfidence starts with is 95 (kConfidenceLevelBox;
// an empty box writes ";con ").
// ";test <txtValue>" while chkSigTest is ticked and the value is not empty (or, as `emptyTest`
// says, also when it is), then ";one" while chk2sided is unticked.
// The factor piece as `factor` says. Levels are numbered from 1 by their place among the
// factor's labels.
std::variant<std::string, CommandOutcome> SimpleTestOptions(const CommandInputs& in, SimpleFactor factor,
                                                            EmptyTestValue emptyTest = EmptyTestValue::kLeftOut);

// The success keyword and value of optSuccess(0..2)/txtSuccess(0..2): ";SUCcess ", ";GREater ",
// ";LESS " and the value (trimmed when `trim`); "Larger value" (optSuccess3) writes nothing. An
// empty value is the refusal `emptyMessage`.
std::variant<std::string, CommandOutcome> SuccessOption(const ui::ControlValues& v, bool trim,
                                                       std::string_view emptyMessage);

// ";SIMple", ";NORmal", ";EXAct" for chkMethod2, chkMethod1, chkMethod0 ticked (value 1), in this order.
std::string MethodOptions(const ui::ControlValues& v);

}  // namespace tolvar::dialogues::statistics
