#pragma once
// What the sources of TolvarPlot share beside the class: the line end, refusals, the checks of
// texts that go into a macro, and the rule that a refused call leaves the object as it was.

#include <string>
#include <string_view>

#include "frontend/dialogues/support/macros/tolvar_plot.h"

namespace tolvar::dialogues::macros {

inline constexpr std::string_view kCrLf = "\r\n";

inline PlotRefusal Refusal(std::string message, dialogues::BoxStyle style = dialogues::BoxStyle::kValidation) {
  return PlotRefusal{std::move(message), style};
}

// A text written as a column name after an opening apostrophe ("name X5 'Height"): refused when
// it holds an apostrophe (which would end the name) or what TypedTextProblem refuses inside one.
PlotStatus ColumnNameProblem(std::string_view name, std::string_view what);
// A text written between the double quotes of a title: QuotedTextProblem.
PlotStatus TitleTextProblem(std::string_view text, std::string_view what);
// A column reference or a name in apostrophes written into the macro: TypedTextProblem.
PlotStatus ReferenceProblem(std::string_view reference, std::string_view what);

// The first `count` characters of UTF-8 text (never half a character).
std::string LeftCharacters(std::string_view text, std::size_t count);

// Runs `write` on a copy of `plot` and keeps the copy only when it gives no refusal, so that a
// refused call (or one that throws) leaves the object as it was.
template <typename Write>
PlotStatus KeepIfWritten(TolvarPlot& plot, Write write) {
  TolvarPlot work = plot;
  if (PlotStatus refusal = write(work)) return refusal;
  plot = std::move(work);
  return std::nullopt;
}

}  // namespace tolvar::dialogues::macros
