#include <optional>
#include <string>

#include "frontend/dialogues/statistics/descriptive/chisquare/chisquare_form.h"
#include "frontend/dialogues/support/model/element_lists.h"

namespace tolvar::dialogues::statistics {
namespace {

constexpr int kChiExpected = 0;
constexpr int kChiCounts = 2;

// The table's data as the layout gives it, or the refusal.
CommandOutcome ChiData(const ControlValues& v, int layout) {
  const std::string& columns = v.Text("txtData");
  const std::string& column = v.Text("cboData");
  const std::string& rows = v.Text("cboFactor");
  const std::string& cols = v.Text("cboFactor2");
  std::optional<std::string> problem;
  switch (layout) {
    case 0:
      if (columns.empty()) return CommandOutcome::Refuse("Data columns must be specified");
      if ((problem = TypedTextProblem(columns, "The data columns"))) break;
      return CommandOutcome::Send(columns);
    case 1:
      if (column.empty() || rows.empty() || cols.empty())
        return CommandOutcome::Refuse("Data column and two factors must be specified");
      if ((problem = TypedTextProblem(column, "The data column")) || (problem = TypedTextProblem(rows, "The row factor")) ||
          (problem = TypedTextProblem(cols, "The column factor")))
        break;
      return CommandOutcome::Send(NameFromListItem(column) + ";FAC " + NameFromListItem(rows) + " " + NameFromListItem(cols));
    case 2:
      if (column.empty()) return CommandOutcome::Refuse("Data column must be specified");
      if ((problem = TypedTextProblem(column, "The data column"))) break;
      return CommandOutcome::Send(NameFromListItem(column));
    default: return CommandOutcome::Refuse("Choose the layout of the data");
  }
  return CommandOutcome::Refuse(*problem);
}

}  // namespace

CommandOutcome ChisquareCommand(const CommandInputs& in) {
  const int layout = ChiLayout(in.values);
  CommandOutcome data = ChiData(in.values, layout);
  if (!data.refusal.empty()) return data;

  // The boxes the layout disables count as unticked, whatever they show.
  ControlValues usable = in.values;
  if (layout != 0)
    for (int i = kChiCounts; i < static_cast<int>(std::size(kChiSaveTags)); ++i) usable.Set(ControlKey("chkStats", i), "0");
  const SaveResult save = SaveOptions(usable, kChiSaveBoxes, ColumnText::kName, false, "chkSave");
  if (save.problem) return CommandOutcome::Refuse(*save.problem);
  if (save.saved.columnMissing) return CommandOutcome::Refuse(std::string(kSaveWhereMessage));

  std::string text = "CHI " + data.text + save.saved.options;
  if (in.values.Ticked("chkContinuity")) text += ";CON";
  CommandOutcome outcome = CommandOutcome::Send(std::move(text));
  const std::string scrollTo = ElementFromListItem(in.values.Text("cboStatInto", kChiExpected)) +
                               ElementFromListItem(in.values.Text("cboStatInto", kChiCounts));
  if (!scrollTo.empty()) outcome.ScrollTo(scrollTo);
  return outcome;
}

}  // namespace tolvar::dialogues::statistics
