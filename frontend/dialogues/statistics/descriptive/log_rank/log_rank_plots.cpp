/*
 * Turns a LogRankPlot into the server lines of the exploratory plot by joining text, without
 * looking at a worksheet. Each group's column list is split into its two names, which the styling,
 * transforming and plotting lines then use, while the estimate and remove lines take the lists
 * whole.
 */
#include "frontend/dialogues/statistics/descriptive/log_rank/log_rank_plots.h"

#include <string_view>
#include <vector>

#include "frontend/dialogues/support/model/command_text.h"
#include "frontend/dialogues/support/model/outside_names.h"

namespace tolvar::dialogues::statistics {
namespace {

// A group's plot columns: A the times, B the survivor function.
struct SurvivorColumns {
  std::string a;
  std::string b;
  int style = 0;  // the server's line style of the group
  // The function comes before the times: "X5, X6" plots as "X6X5".
  std::string Plotted() const { return b + a; }
};

// A list with fewer than two names leaves the absent ones empty instead of reading past the
// vector's end.
SurvivorColumns ColumnsOf(const std::string& list, int style) {
  const std::vector<std::string> names = ElementNames(list);
  return {names.size() > 0 ? names[0] : std::string(), names.size() > 1 ? names[1] : std::string(), style};
}

std::string LineStyle(const SurvivorColumns& c) { return "line " + c.b + " 1 1 " + std::to_string(c.style) + ":"; }

// Names the function's column after the first 8 characters of the group's data column's name.
std::string NamedAfterData(const SurvivorColumns& c, const std::string& data) {
  return "par 9 " + data + ";name :par 9 _%p9;left 8:name " + c.b + " '%p9'";
}

}  // namespace

std::string LogRankPlotLines(const LogRankPlot& plot) {
  const bool kaplanMeier = plot.kind == SurvivorPlot::kKaplanMeier;
  const std::string into = kaplanMeier ? ";pinto " : ";into ";
  const std::string crLf(kCrLf);
  const SurvivorColumns first = ColumnsOf(plot.columns1, 65);
  const SurvivorColumns second = ColumnsOf(plot.columns2, 66);

  std::string text = "restore:warn off" + crLf;
  text += plot.estimate1 + into + plot.columns1 + crLf;
  text += plot.estimate2 + into + plot.columns2 + crLf;
  if (kaplanMeier) {
    text += LineStyle(first) + "name " + first.a + " 'time" + crLf;
    text += NamedAfterData(first, plot.data1) + crLf;
    text += LineStyle(second) + NamedAfterData(second, plot.data2) + crLf;
    text += "plot " + first.Plotted() + ";overlay " + second.Plotted() + ";href 0.2 0.5 0.8;title \"Kaplan-Meier plot\"";
  } else {
    text += LineStyle(first) + LineStyle(second);
    // The columns are overwritten in place, so a function value of 0.5 becomes ln(0.693), about
    // -0.37. This must come after the estimates and before the plot.
    for (const SurvivorColumns* c : {&first, &second}) {
      text += c->b + "= ln(-ln(" + c->b + "))" + crLf;
      text += c->a + "= ln(" + c->a + ")" + crLf;
      if (c == &first) text += "name " + c->a + " 'logtime" + crLf;
    }
    text += "plot " + first.Plotted() + ";overlay " + second.Plotted() + ";nol;title \"Log-log plot\"";
  }
  if (plot.removeColumns) {
    // The lists join without a separator: "X5, X6" and "X7, X8" give "X5, X6X7, X8".
    text += crLf + "remove " + plot.columns1 + plot.columns2;
    // Names go back only after the removal, which would wipe them again.
    if (!plot.namesGivenBack.empty()) text += crLf + plot.namesGivenBack;
  }
  return text;
}

}  // namespace tolvar::dialogues::statistics
