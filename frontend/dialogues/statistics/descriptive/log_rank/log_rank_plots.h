#pragma once
// The exploratory plot of the log-rank dialogue: the lines that estimate each group's survivor
// function into two free data columns, style and name those columns, plot the two groups over
// each other and remove the columns again. One block, a pure function of its columns:
//
//   restore:warn off
//   kap X1;CENsor X3;pinto X5, X6                     each group's estimate (";into" for log-log)
//   kap X2;CENsor X4;pinto X7, X8
//   line X6 1 1 65:name X5 'time                      line styles 65 and 66; the columns named,
//   par 9 X1;name :par 9 _%p9;left 8:name X6 '%p9'    each function after its data column
//   line X8 1 1 66:par 9 X2;name :par 9 _%p9;left 8:name X8 '%p9'
//   plot X6X5;overlay X8X7;href 0.2 0.5 0.8;title "Kaplan-Meier plot"
//   remove X5, X6X7, X8
//
// The log-log plot takes the logarithm of the times and ln(-ln()) of the functions instead:
//   line X6 1 1 65:line X8 1 1 66:X6= ln(-ln(X6))
//   X5= ln(X5)
//   name X5 'logtime
//   X8= ln(-ln(X8))
//   X7= ln(X7)
//   plot X6X5;overlay X8X7;nol;title "Log-log plot"

#include <string>

namespace tolvar::dialogues::statistics {

enum class SurvivorPlot { kKaplanMeier, kLogLog };

struct LogRankPlot {
  SurvivorPlot kind = SurvivorPlot::kKaplanMeier;
  // Each group's estimate line before its plot columns ("kap X1;CENsor X3").
  std::string estimate1;
  std::string estimate2;
  // Each group's two free data columns ("X5, X6"): the times, then the survivor function.
  std::string columns1;
  std::string columns2;
  // Each group's data column by its reference, whose name the server gives the function's column.
  std::string data1;
  std::string data2;
  bool removeColumns = true;
  // The naming command that gives back the names their removal wipes (NamesGivenBack): a
  // column may be an empty one that bears a user's name when no other was free.
  std::string namesGivenBack{};
};

// The block's lines, CR LF between them (none after the last).
std::string LogRankPlotLines(const LogRankPlot& plot);

}  // namespace tolvar::dialogues::statistics
