/*
 * Builds the CHI command from the dialogue's values. ChiData checks the boxes of the chosen layout
 * and returns either the data part of the command or a refusal, which ChisquareCommand passes
 * straight on. Otherwise the save options and then the continuity option are appended to the data
 * part, and the outcome may also carry columns to scroll to.
 */
#include <optional>
#include <string>
#include <tuple>

#include "frontend/dialogues/statistics/descriptive/chisquare/chisquare_form.h"
#include "frontend/dialogues/support/model/element_lists.h"

namespace tolvar::dialogues::statistics {
namespace {

// Indexes into kChiSaveTags; kChiCounts is also the first of the boxes that count only in layout
// 0, so the order of the tags matters.
constexpr int kChiExpected = 0;
constexpr int kChiCounts = 2;

// The table's data as the layout gives it, or the refusal.
CommandOutcome ChiData(const ControlValues& v, int layout) {
  const std::string& columns = v.Text("txtData");
  const std::string& column = v.Text("cboData");
  const std::string& rows = v.Text("cboFactor");
  const std::string& cols = v.Text("cboFactor2");
  switch (layout) {
    case 0:
      if (auto refused = RefuseFirstEmpty(v, "txtData", "Data columns must be specified")) return *refused;
      if (auto refused = TypedRefusal(columns, "The data columns", "txtData")) return *refused;
      return CommandOutcome::Send(columns);
    case 1:
      if (auto refused =
              RefuseFirstEmpty(v, "cboData|cboFactor|cboFactor2", "Data column and two factors must be specified"))
        return *refused;
      // The first box with unacceptable text decides the refusal. The tuples hold pointers, so the
      // texts are not copied.
      for (const auto& [text, what, box] :
           {std::tuple{&column, "The data column", "cboData"}, std::tuple{&rows, "The row factor", "cboFactor"},
            std::tuple{&cols, "The column factor", "cboFactor2"}})
        if (auto refused = TypedRefusal(*text, what, box)) return *refused;
      // "X4(Count)" with factors X2 and X3 gives "'Count';FAC X2 X3".
      return CommandOutcome::Send(NameFromListItem(column) + ";FAC " + NameFromListItem(rows) + " " + NameFromListItem(cols));
    case 2:
      if (auto refused = RefuseFirstEmpty(v, "cboData", "Data column must be specified")) return *refused;
      if (auto refused = TypedRefusal(column, "The data column", "cboData")) return *refused;
      return CommandOutcome::Send(NameFromListItem(column));
    // Reached when no layout is chosen, as ChiLayout then gives -1.
    default: return CommandOutcome::Refuse("Choose the layout of the data");
  }
}

}  // namespace

CommandOutcome ChisquareCommand(const CommandInputs& in) {
  const int layout = ChiLayout(in.values);
  CommandOutcome data = ChiData(in.values, layout);
  if (!data.refusal.empty()) return data;

  // The boxes the layout disables count as unticked, whatever they show.
  ControlValues usable = in.values;
  // Clearing must come before SaveOptions, or a disabled box ticked without a column would refuse
  // the command. In layout 1 with boxes 0, 2, 3 and 4 ticked, only ";FVA" is left.
  if (layout != 0)
    for (int i = kChiCounts; i < static_cast<int>(std::size(kChiSaveTags)); ++i) usable.Set(ControlKey("chkStats", i), "0");
  const SaveResult save = SaveOptions(usable, kChiSaveBoxes, ColumnText::kName, false, "chkSave");
  if (save.refusal) return *save.refusal;
  if (!save.saved.missingColumn.empty())
    return CommandOutcome::Refuse(std::string(kSaveWhereMessage)).FocusOn(save.saved.missingColumn);

  std::string text = "CHI " + data.text + save.saved.options;
  if (in.values.Ticked("chkContinuity")) text += ";CON";
  CommandOutcome outcome = CommandOutcome::Send(std::move(text));
  // The elements are joined without a separator: X5 and X7 give "X5X7".
  const std::string scrollTo = ElementFromListItem(in.values.Text("cboStatInto", kChiExpected)) +
                               ElementFromListItem(in.values.Text("cboStatInto", kChiCounts));
  if (!scrollTo.empty()) outcome.ScrollTo(scrollTo);
  return outcome;
}

}  // namespace tolvar::dialogues::statistics
