/*
 * Turns the dialogue's control values into one DIVersity command line, or into a refusal.
 * DiversityLayout is read first by each of the three public functions, and its number decides
 * which controls count, so text left in a box of another layout is ignored. DiversityCommand
 * checks the typed text before it joins any of it into the command, then gathers the columns being
 * saved for scrolling and for renewing the save boxes.
 */
#include "frontend/dialogues/statistics/descriptive/diversity/diversity_command.h"

#include <iterator>
#include <string>
#include <string_view>

#include "frontend/dialogues/statistics/common/analysis_options.h"
#include "frontend/dialogues/statistics/descriptive/diversity/diversity_form.h"
#include "frontend/dialogues/support/model/element_lists.h"
#include "frontend/worksheet/elements/element_references.h"

namespace tolvar::dialogues::statistics {
namespace {

constexpr int kIndexCount = static_cast<int>(std::size(kDiversityIndexTags));

// The server's own confidence level, which goes without a number.
constexpr double kDefaultLevel = 95;

std::string_view Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  // An empty or all-blank text ends here, since substr from npos would throw.
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

// Tests for empty boxes, not for well-formed text. DiversityCommand does not call it, and with no
// index ticked still builds "DIVersity X1".
bool DiversityReady(const ControlValues& values) {
  const int layout = DiversityLayout(values);
  if (layout == kDiversitySingleSample) {
    if (values.Text("cboData").empty()) return false;
    for (int i = 0; i < kIndexCount; ++i)
      if (values.Value("ChkIndex", i) == 1) return true;
    return false;
  }
  if (layout == kDiversityStacked)
    return !values.Text("cboData").empty() && !values.Text("cboFactor").empty() && !values.Text("cboFactor2").empty();
  return !values.Text("txtData").empty();
}

bool DiversityJackknifeInUse(const ControlValues& values) {
  const int layout = DiversityLayout(values);
  return layout >= 1 && layout <= kDiversityStacked && values.Value("ChkJackknife", 0) == 1;
}

CommandOutcome DiversityCommand(const CommandInputs& in) {
  const ControlValues& v = in.values;
  const int layout = DiversityLayout(v);
  const bool single = layout == kDiversitySingleSample;
  const bool fromCombo = single || layout == kDiversityStacked;
  const std::string& data = fromCombo ? v.Text("cboData") : v.Text("txtData");
  const bool jackknife = !single && DiversityJackknifeInUse(v);
  // The tick and the column can outlast a change of layout, so they count only with the jack-knife
  // in use.
  const bool savePseudoValues = jackknife && v.Value("ChkJackknife", 1) == 1 && !v.Text("cboJackknife").empty();
  const bool saveIndices = v.Value("chkSave") == 1 && !Trimmed(v.Text("cboInto")).empty();

  // Rows are tried in order and the first refusal is returned; boxes not in use are passed over,
  // so their leftovers cannot block the command.
  const struct {
    bool checked;
    const char* box;
    const char* what;
  } kTyped[] = {
      {true, fromCombo ? "cboData" : "txtData", "The data"},
      {layout == kDiversityStacked, "cboFactor", "The samples factor"},
      {layout == kDiversityStacked, "cboFactor2", "The species factor"},
      {jackknife, "cboConfidence", "The confidence level"},
      {savePseudoValues, "cboJackknife", "The column for the estimates"},
      {saveIndices, "cboInto", "The column for the indices"},
  };
  for (const auto& typed : kTyped)
    if (typed.checked)
      if (auto refused = TypedRefusal(v.Text(typed.box), typed.what, typed.box)) return *refused;

  std::string text = "DIVersity " + (fromCombo ? NameFromListItem(data) : data);
  std::string saved;  // the columns the command saves into
  if (single) {
    for (int i = 0; i < kIndexCount; ++i)
      if (v.Value("ChkIndex", i) == 1) text += kDiversityIndexTags[i];
  } else {
    // Stops at the last index without testing it, so the tag lookup stays in range: option 2 gives
    // ";SHA", and no option at all gives ";BER".
    int index = 0;
    while (index + 1 < kIndexCount && !v.Ticked("OptIndex", index)) ++index;
    text += kDiversityIndexTags[index];
    if (jackknife) {
      text += ";JACkknife ";
      const std::string& level = v.Text("cboConfidence");
      // Compared as a number but sent as typed: "95.0" is left out, while "99%" goes as "99% ".
      if (LeadingNumber(level) != kDefaultLevel) text += level + " ";
      if (savePseudoValues) {
        text += NameFromListItem(v.Text("cboJackknife"));
        saved += ElementFromListItem(v.Text("cboJackknife")) + " ";
      }
    }
    if (v.Value("ChkDisplay") == 0) text += ";NODis";
    if (layout == kDiversityStacked) {
      // Both factor boxes offer a blank item. With both empty the focus goes to cboFactor.
      if (CountElements(v.Text("cboFactor2")) == 0 || CountElements(v.Text("cboFactor")) == 0)
        return CommandOutcome::Refuse(std::string(kDiversityFactorsMessage), BoxStyle::kInformation)
            .FocusOn(CountElements(v.Text("cboFactor")) == 0 ? "cboFactor" : "cboFactor2");
      text += ";SAMples " + NameFromListItem(v.Text("cboFactor")) + ";SPEcies " + NameFromListItem(v.Text("cboFactor2"));
    }
    // Layout 1 adds no option. Layout 2 sends ";SPEcies" bare, whereas the stacked layout gives it
    // a column.
    if (layout == 0) text += ";ONEway";
    if (layout == 2) text += ";SPEcies";
  }
  if (saveIndices) {
    text += ";INTo " + NameFromListItem(std::string(Trimmed(v.Text("cboInto"))));
    saved += ElementFromListItem(Trimmed(v.Text("cboInto"))) + " ";
  }

  CommandOutcome outcome = CommandOutcome::Send(std::move(text));
  if (!saved.empty()) {
    outcome.ScrollTo(saved);
    // The save boxes in use move on to columns this command leaves free.
    std::string renewed;
    if (v.Value("chkSave") == 1) renewed = "cboInto";
    if (v.Value("ChkJackknife", 1) == 1) renewed += renewed.empty() ? "cboJackknife" : "|cboJackknife";
    // The columns just named may still be empty in the worksheet, so they are passed along to be
    // left out of the new proposals.
    outcome.FreshColumnsAfterSending(std::move(renewed), saved);
  }
  return outcome;
}

}  // namespace tolvar::dialogues::statistics
