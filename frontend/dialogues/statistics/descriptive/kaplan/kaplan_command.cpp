/*
 * Builds the Kaplan-Meier command and holds the column checks shared with the log-rank dialogue.
 * KaplanCommand trims the two column texts, refuses a blank data column, passes the pair to
 * SurvivalColumnsProblem and then appends the options. A refusal is returned at the first problem,
 * so no partly built text is sent.
 */
#include "frontend/dialogues/statistics/descriptive/kaplan/kaplan_command.h"

#include <string>

#include "frontend/dialogues/statistics/common/analysis_options.h"
#include "frontend/dialogues/support/model/element_lists.h"
#include "frontend/worksheet/elements/element_references.h"
#include "frontend/worksheet/elements/worksheet_accessors.h"
#include "platform/conventions/blanks.h"
#include "platform/conventions/numbers.h"

namespace tolvar::dialogues::statistics {
namespace {

// With no box given the refusal leaves the focus unset.
CommandOutcome SurvivalRefusal(std::string_view message, std::string_view box = {}) {
  CommandOutcome refusal = CommandOutcome::Refuse(std::string(message), BoxStyle::kInformation);
  if (!box.empty()) refusal.FocusOn(std::string(box));
  return refusal;
}

// The ";Gre" option for the typed level.
std::string GreenwoodOption(std::string_view typed) {
  // The conversion to single precision comes before the range test, so 99.9999999 rounds to 100
  // and falls back to 95. Text without a leading number reads as 0 and ends at 95 too, while "
  // 97.5%" gives 97.5.
  float level = static_cast<float>(LeadingNumber(typed));
  if (level < 1.0f || level >= 100.0f) level = 95.0f;
  if (level == 95.0f) return ";Gre";
  return ";Gre " + conv::CStrSingle(level);
}

}  // namespace

// Blank columns pass every check here, because a blank censoring column is allowed; callers must
// refuse a blank data column first.
std::optional<CommandOutcome> SurvivalColumnsProblem(const WorksheetView& ws, std::span<const SurvivalGroup> groups) {
  for (const SurvivalGroup& g : groups) {
    if (auto problem = TypedTextProblem(g.data, "The data column")) return SurvivalRefusal(*problem, g.dataBox);
    if (auto problem = TypedTextProblem(g.censoring, "The censoring column"))
      return SurvivalRefusal(*problem, g.censoringBox);
  }
  const auto unrecognised = [](std::string_view text) {
    const std::string_view trimmed = conv::TrimBlanks(text);
    return !trimmed.empty() && ElementNumber(trimmed) == 0;
  };
  for (const SurvivalGroup& g : groups) {
    if (unrecognised(g.data)) return SurvivalRefusal(kSurvivalColumnNotRecognised, g.dataBox);
    if (unrecognised(g.censoring)) return SurvivalRefusal(kSurvivalColumnNotRecognised, g.censoringBox);
  }
  const auto length = [&ws](std::int32_t column) { return WsGetElementLength(ws, kColumns, column); };
  for (const SurvivalGroup& g : groups) {
    const std::int32_t data = ElementNumber(conv::TrimBlanks(g.data));
    // The test for a positive number keeps a blank text, which names no column, from being looked
    // up.
    if (data > 0 && length(data) < 1) return SurvivalRefusal(kSurvivalDataColumnEmpty, g.dataBox);
  }
  for (const SurvivalGroup& g : groups) {
    const std::int32_t data = ElementNumber(conv::TrimBlanks(g.data));
    const std::int32_t censoring = ElementNumber(conv::TrimBlanks(g.censoring));
    // Lengths matter only when the censoring column is used: 20 times with 10 censoring values are
    // refused if censored is set and accepted if not.
    if (g.censored && data > 0 && censoring > 0 && length(data) != length(censoring))
      return SurvivalRefusal(kSurvivalLengthsDiffer, g.censoringBox);
  }
  return std::nullopt;
}

bool SurvivalColumnsGiven(const ControlValues& v, std::string_view boxes) {
  bool given = true;
  // Once one box is blank the result stays false, whatever the later boxes hold; an empty list of
  // boxes gives true.
  ui::ForEachName(boxes, [&](std::string_view box) { given = given && !conv::TrimBlanks(v.Text(box)).empty(); });
  return given;
}

CommandOutcome KaplanCommand(const CommandInputs& in) {
  const ControlValues& v = in.values;
  const std::string_view data = conv::TrimBlanks(v.Text("cboData", 0));
  const std::string_view censoring = conv::TrimBlanks(v.Text("cboData", 1));
  // SurvivalColumnsProblem lets blanks through, so the missing data column has to be caught here.
  if (data.empty()) return SurvivalRefusal(kSurvivalColumnNotRecognised, "cboData0");
  const SurvivalGroup group{.data = data, .censoring = censoring, .dataBox = "cboData0", .censoringBox = "cboData1"};
  if (auto problem = SurvivalColumnsProblem(in.worksheet, {&group, 1})) return std::move(*problem);

  std::string text = "KAPlan " + NameFromListItem(data);
  if (!censoring.empty()) text += ";censor " + NameFromListItem(censoring);
  // Comparing with 1 leaves out the greyed state, whose value is 2.
  if (v.Value("chkConfidence") == 1) {
    const std::string& level = v.Text("cboConfidence");
    // The level is checked although only its leading number is used, so "90;QUIt" is refused and
    // not read as 90. The check sits inside the branch so that text left in a hidden box can't
    // stop OK.
    if (auto problem = TypedTextProblem(level, "The confidence level"))
      return SurvivalRefusal(*problem, "cboConfidence");
    text += GreenwoodOption(level);
  }
  if (v.Value("ChkPlot") == 1) text += ";plot";
  return CommandOutcome::Send(std::move(text));
}

}  // namespace tolvar::dialogues::statistics
