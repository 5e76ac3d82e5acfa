/*
 * Builds the option text of the simple-model commands from the dialogue's controls and, for factor
 * levels, the worksheet. Builders that can refuse return a variant of the finished text or the
 * refusal, and the first refusal ends the work, so no half-built option reaches the caller.
 * SimpleTestOptions joins confidence level, test and factor piece in that order; FactorPiece
 * supplies the last and has Level turn the typed level into its number.
 */
#include "frontend/dialogues/statistics/simplemodels/common/simple_options.h"

#include <array>

#include "frontend/dialogues/statistics/common/analysis_options.h"
#include "frontend/dialogues/support/model/element_lists.h"
#include "platform/conventions/blanks.h"

namespace tolvar::dialogues::statistics {
namespace {

using Built = std::variant<std::string, CommandOutcome>;

// The number of the level in the box, or the refusal when it is none of the factor's labels.
std::variant<std::int32_t, CommandOutcome> Level(const CommandInputs& in, std::string_view factor,
                                                 std::string_view box) {
  const std::string& level = in.values.Text(box);
  const std::int32_t number = LevelNumber(in.worksheet, factor, level);
  // A level of no factor: the factor box is the one to mend.
  if (number <= 0)
    return CommandOutcome::Refuse(UnknownLevelMessage(level, factor))
        .FocusOn(FactorLevels(in.worksheet, factor) ? std::string(box) : std::string("cboFactor"));
  return number;
}

// An empty text means that no factor option is written, which is no refusal. With kTwoLevels,
// X3(grp) and the labels in first and third place, the piece is ";for 'grp' 1 3".
Built FactorPiece(const CommandInputs& in, SimpleFactor kind) {
  const ControlValues& v = in.values;
  if (kind == SimpleFactor::kNone) return std::string();
  const std::string& factor = v.Text("cboFactor");
  if (factor.empty()) return std::string();
  if (auto refused = TypedRefusal(factor, "The factor", "cboFactor")) return *refused;
  const std::string& first = v.Text("cboFactorValue");
  const std::string name = NameFromListItem(factor);
  if (kind == SimpleFactor::kOneLevel) {
    // The factor is dropped as well when its single level is empty, since ";for" needs a number
    // after the name.
    if (first.empty()) return std::string();
    auto number = Level(in, factor, "cboFactorValue");
    if (auto* refused = std::get_if<CommandOutcome>(&number)) return *refused;
    return ";for " + name + " " + std::to_string(std::get<std::int32_t>(number));
  }
  const std::string& second = v.Text("cboFactorValue2");
  // Without a second level the whole factor is named with ";by", whatever the first box holds.
  if (second.empty()) return ";by " + name;
  auto a = Level(in, factor, "cboFactorValue");
  if (auto* refused = std::get_if<CommandOutcome>(&a)) return *refused;
  auto b = Level(in, factor, "cboFactorValue2");
  if (auto* refused = std::get_if<CommandOutcome>(&b)) return *refused;
  return ";for " + name + " " + std::to_string(std::get<std::int32_t>(a)) + " " +
         std::to_string(std::get<std::int32_t>(b));
}

}  // namespace

std::optional<CommandOutcome> FirstEmptySummary(const ControlValues& v, std::initializer_list<SummaryBox> boxes,
                                                std::string_view missing) {
  for (const SummaryBox& box : boxes)
    if (v.Text(box.Key()).empty()) return CommandOutcome::Refuse(std::string(missing)).FocusOn(box.Key());
  return std::nullopt;
}

std::variant<std::vector<std::string>, CommandOutcome> SummaryTexts(const ControlValues& v,
                                                                    std::initializer_list<SummaryBox> boxes,
                                                                    std::string_view missing) {
  // All boxes are tested for emptiness before any text is checked, so an empty last box is
  // reported ahead of a bad first one.
  if (auto refused = FirstEmptySummary(v, boxes, missing)) return *refused;
  std::vector<std::string> texts;
  for (const SummaryBox& box : boxes) {
    const std::string& text = v.Text(box.Key());
    if (auto refused = TypedRefusal(text, box.what, box.Key())) return *refused;
    texts.push_back(text);
  }
  return texts;
}

std::string UnknownLevelMessage(std::string_view level, std::string_view factorItem) {
  return "\"" + std::string(level) + "\" is not one of the levels of the factor " + NameFromListItem(factorItem);
}

Built SimpleTestOptions(const CommandInputs& in, SimpleFactor factor, EmptyTestValue emptyTest) {
  const ControlValues& v = in.values;
  std::string options;
  // The number the level starts with decides whether it goes; it goes as the form read it.
  const std::string& confidence = v.Text("cboConfidence");
  if (LeadingNumber(confidence) != 95) options += ";con " + confidence;
  const std::string& value = v.Text("txtValue");
  // ";one" belongs to the test and is written only with it: value 0 with chk2sided unticked gives
  // ";test 0;one", and without a test chk2sided has no effect.
  if (v.Ticked("chkSigTest") && (!value.empty() || emptyTest == EmptyTestValue::kWritten)) {
    if (auto refused = TypedRefusal(value, "The test value", "txtValue")) return *refused;
    options += ";test " + value;
    if (!v.Ticked("chk2sided")) options += ";one";
  }
  // The factor comes last; a refusal here discards the options gathered so far.
  Built piece = FactorPiece(in, factor);
  if (auto* refused = std::get_if<CommandOutcome>(&piece)) return *refused;
  return options + std::get<std::string>(piece);
}

Built SuccessOption(const ControlValues& v, bool trim, std::string_view emptyMessage) {
  static constexpr std::array<std::string_view, 3> kKeywords{";SUCcess ", ";GREater ", ";LESS "};
  // The index ties each keyword to its option button and its value box. The first ticked button
  // decides, and only its box is read.
  for (int i = 0; i < static_cast<int>(kKeywords.size()); ++i) {
    if (!v.Ticked("optSuccess", i)) continue;
    const std::string box = ControlKey("txtSuccess", i);
    const std::string& typed = v.Text(box);
    // `trim` governs only what is sent. A text of blanks alone counts as empty either way.
    const std::string value(trim ? conv::TrimBlanks(typed) : std::string_view(typed));
    if (conv::TrimBlanks(value).empty()) return CommandOutcome::Refuse(std::string(emptyMessage)).FocusOn(box);
    if (auto refused = TypedRefusal(value, "The value of a success", box)) return *refused;
    return std::string(kKeywords[i]) + value;
  }
  return std::string();
}

// The methods are independent boxes, written from the highest index down: 0 and 2 ticked give
// ";SIMple;EXAct". Comparing with 1 leaves out a grayed box, whose value is 2.
std::string MethodOptions(const ControlValues& v) {
  std::string options;
  if (v.Value("chkMethod", 2) == 1) options += ";SIMple";
  if (v.Value("chkMethod", 1) == 1) options += ";NORmal";
  if (v.Value("chkMethod", 0) == 1) options += ";EXAct";
  return options;
}

}  // namespace tolvar::dialogues::statistics
