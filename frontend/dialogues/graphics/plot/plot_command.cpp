#include "frontend/dialogues/graphics/plot/plot_command.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "frontend/dialogues/graphics/typed_columns.h"
#include "frontend/dialogues/support/macros/probability_plot.h"
#include "frontend/dialogues/support/model/element_lists.h"
#include "frontend/dialogues/support/model/plot_commands.h"
#include "frontend/worksheet/elements/element_references.h"
#include "frontend/worksheet/elements/worksheet_accessors.h"
#include "platform/conventions/ascii_case.h"
#include "platform/conventions/blanks.h"

namespace tolvar::dialogues::graphics {

namespace {

std::int32_t Wrapped(std::int32_t value, std::int32_t count) { return ((value % count) + count) % count; }

bool Blank(std::string_view text) { return conv::TrimBlanks(text).empty(); }

CommandOutcome Refusal(std::string message, std::string_view control) {
  return CommandOutcome::Refuse(std::move(message)).FocusOn(std::string(control));
}

// A whole number as a cell of a settings grid holds it.
std::optional<std::int32_t> WholeNumber(std::string_view text) {
  const std::string_view digits = conv::TrimBlanks(text);
  std::int32_t value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  return value;
}

// Whether a reference (X3, S1, K2, 'Height') names an element of the worksheet of one of the
// kinds the letters allow ("XSK"); a name in apostrophes names a data column.
bool NamesElement(const WorksheetView& ws, std::string_view reference, std::string_view kinds) {
  if (reference.empty()) return false;
  const char letter = conv::AsciiUpper(reference.front());
  if (letter == '\'' || letter == 'X')
    return kinds.find('X') != std::string_view::npos && TypedColumn(ws, reference) > 0;
  const int kind = letter == 'S' ? kStrings : letter == 'K' ? kConstants : -1;
  if (kind < 0 || kinds.find(letter) == std::string_view::npos) return false;
  const std::int32_t number = ElementNumber(reference);
  return HasWorksheet(ws) && number > 0 && number <= WsGetElementCapacity(ws, kind);
}

// A typed list of elements of the kinds allowed.
std::optional<CommandOutcome> ElementsProblem(const WorksheetView& ws, std::string_view text, std::string_view kinds,
                                              std::string_view what, std::string_view control) {
  if (auto problem = TypedTextProblem(text, what)) return Refusal(*problem, control);
  const std::vector<std::string> names = ElementNames(text);
  const bool known = !names.empty() &&
                     std::ranges::all_of(names, [&](const std::string& name) { return NamesElement(ws, name, kinds); });
  if (!known)
    return Refusal(std::string(what) + ", \"" + std::string(text) + "\", names no element of the worksheet", control);
  return std::nullopt;
}

// One chosen or typed column (X4, X4(Dir), 'Dir'); the name in a list item must be the column's.
std::optional<CommandOutcome> ColumnProblem(const WorksheetView& ws, std::string_view text, std::string_view what,
                                            std::string_view control) {
  if (auto problem = TypedColumnsProblem(ws, text, what)) return Refusal(*problem, control);
  if (text.find('(') != std::string_view::npos && text != ListItemText(ws, kColumns, TypedColumn(ws, text)))
    return Refusal(std::string(what) + ", \"" + std::string(text) + "\", names no column of the worksheet", control);
  return std::nullopt;
}

// Reference lines: numbers or constants and columns, separated by blanks. They go as typed,
// blanks and all; only a number's decimal comma is written as a point.
std::optional<CommandOutcome> ReferencesText(const WorksheetView& ws, std::string_view text, std::string_view what,
                                             std::string_view control, std::string& written) {
  if (auto problem = TypedTextProblem(text, what)) return Refusal(*problem, control);
  written.assign(text);
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t start = text.find_first_not_of(' ', at);
    if (start == std::string_view::npos) break;
    const std::size_t end = std::min(text.find(' ', start), text.size());
    const std::string_view token = text.substr(start, end - start);
    if (macros::PlotNumberText(token)) {
      std::replace(written.begin() + static_cast<std::ptrdiff_t>(start),
                   written.begin() + static_cast<std::ptrdiff_t>(end), ',', '.');
    } else if (ElementNames(token).size() != 1 || !NamesElement(ws, ElementNames(token).front(), "XK")) {
      return Refusal(
          std::string(what) + ", \"" + std::string(token) + "\", is neither a number nor an element of the worksheet",
          control);
    }
    at = end;
  }
  return std::nullopt;
}

// The position of `text` among the items; nothing for no item.
std::optional<std::int32_t> ItemIndex(std::string_view items, std::string_view text) {
  std::int32_t index = 0;
  for (std::size_t at = 0; at <= items.size(); ++index) {
    const std::size_t bar = std::min(items.find('|', at), items.size());
    if (items.substr(at, bar - at) == text) return index;
    at = bar + 1;
  }
  return std::nullopt;
}

// "COL r t;GRA b l" for the colours changed from the settings; "" when none was.
std::string ColourLine(const ControlValues& v, const std::array<std::int32_t, 7>& p) {
  // A list that shows no colour (a setting beyond it) keeps the setting.
  const std::int32_t reference = ItemIndex(kPlotColourItems, v.Text("cboRefline")).value_or(p[kPlotReferenceColour]);
  const std::int32_t text = ItemIndex(kPlotTextColourItems, v.Text("cboText")).value_or(p[kPlotTextColour]);
  const std::int32_t back = ItemIndex(kPlotColourItems, v.Text("cboBack")).value_or(p[kPlotBackground]);
  std::string c;
  if (reference != p[kPlotReferenceColour] || text != p[kPlotTextColour])
    c += " " + std::to_string(reference) + " " + std::to_string(text);
  if (back != p[kPlotBackground]) c += ";GRA " + std::to_string(back) + " " + std::to_string(p[kPlotLineColour]);
  return c.empty() ? c : "COL" + c + "\r\n";
}

// What the settings columns of the line and the symbol grid hold, as a refusal names them.
constexpr std::array<std::string_view, 3> kLineSettings = {"line type", "line style", "line colour"};
constexpr std::array<std::string_view, 3> kSymbolSettings = {"symbol type", "symbol size", "symbol colour"};

// The "LINe" or "SYMbol" lines of one grid; its settings go while `shown` and its type is not 0.
// Cells go as they stand (the symbol size as typed, "," read as "."); a cell that holds no number
// is refused by its setting and element, and takes the focus.
std::optional<CommandOutcome> SettingsLines(const ControlValues& v, std::string_view grid, std::string_view word,
                                            bool shown, bool sizeColumn, std::string& lines) {
  const std::array<std::string_view, 3>& settings = sizeColumn ? kSymbolSettings : kLineSettings;
  for (std::int32_t row = 1; row < v.Rows(grid); ++row) {
    const std::string& element = v.Cell(grid, row, 0);
    if (auto refused =
            TypedRefusal(element, "The plotted element", std::string(grid) + "[" + std::to_string(row) + ",0]"))
      return *refused;
    lines += std::string(word) + " " + element;
    const auto refused = [&](std::int32_t column, std::string_view number) {
      return CommandOutcome::Refuse("The " + std::string(settings[column - 1]) + " of " + element + " must be " +
                                    std::string(number))
          .FocusOn(std::string(grid) + "[" + std::to_string(row) + "," + std::to_string(column) + "]");
    };
    if (shown) {
      const std::optional<std::int32_t> type = WholeNumber(v.Cell(grid, row, 1));
      if (!type) return refused(1, "a whole number");
      if (*type != 0) {
        std::optional<std::string> middle;
        if (sizeColumn) middle = SymbolSizeText(v.Cell(grid, row, 2));
        else if (const auto style = WholeNumber(v.Cell(grid, row, 2))) middle = std::to_string(*style);
        if (!middle) return refused(2, sizeColumn ? "a number" : "a whole number");
        const std::optional<std::int32_t> colour = WholeNumber(v.Cell(grid, row, 3));
        if (!colour) return refused(3, "a whole number");
        lines += " " + std::to_string(*type) + " " + *middle + " " + std::to_string(*colour);
      }
    }
    lines += "\r\n";
  }
  return std::nullopt;
}

}  // namespace

std::vector<SettingsRow> LineSettingsRows(std::string_view plotted, std::int32_t firstLineColour) {
  std::vector<SettingsRow> rows;
  std::int32_t i = 0;
  for (const std::string& element : ElementNames(plotted)) {
    ++i;
    rows.push_back({element, "1", "1", std::to_string(Wrapped(i + firstLineColour - 1, 16))});
  }
  return rows;
}

std::vector<SettingsRow> SymbolSettingsRows(std::string_view plotted, std::int32_t firstSymbolColour) {
  std::vector<SettingsRow> rows;
  std::int32_t j = 0;
  for (const std::string& element : ElementNames(plotted)) {
    ++j;
    rows.push_back(
        {element, std::to_string((j + 10) % 15), "2", std::to_string(Wrapped(j + firstSymbolColour - 1, 16))});
  }
  return rows;
}

namespace {

// The data columns with data that pass the filters, none chosen by the refill, what a combo box
// reads kept.
std::optional<ListOffer> ColumnsOffer(const CommandInputs& in, ElementFilters filters) {
  filters.withData = true;
  return ListOffer{.items = CollectElementNames(in.worksheet, kColumns, filters)};
}

// The length of the first Y element when it is a data column; 0 (any length) otherwise.
std::int32_t FirstYLength(const CommandInputs& in) {
  const std::vector<std::string> names = ElementNames(in.values.Text("txtYvar"));
  if (names.empty() || !conv::AsciiUpper(names.front()).starts_with('X')) return 0;
  return WsGetElementLength(in.worksheet, kColumns, ElementNumber(names.front()));
}

std::string XAndY(const CommandInputs& in) { return in.values.Text("cboXvar") + " " + in.values.Text("txtYvar"); }

// The item of the chart colour list `items` that the setting numbers; "" beyond the list.
std::string ColourItem(const CommandInputs& in, PlotSetting setting, std::string_view items) {
  const std::int32_t index = in.program.graphTableSettings[setting];
  std::string item;
  std::int32_t at = 0;
  ui::ForEachName(items, [&](std::string_view each) {
    if (at++ == index) item = each;
  });
  return item;
}

}  // namespace

std::optional<ListOffer> PlotYItems(const CommandInputs& in) {
  std::optional<ListOffer> offer = ColumnsOffer(in, {});
  for (std::string& item : CollectElementNames(in.worksheet, kStrings, {.withData = true}))
    offer->items.push_back(std::move(item));
  return offer;
}

std::optional<ListOffer> PlotXItems(const CommandInputs& in) {
  return ColumnsOffer(in, {.length = FirstYLength(in), .exclude = in.values.Text("txtYvar")});
}

std::optional<ListOffer> PlotFactorItems(const CommandInputs& in) {
  return ColumnsOffer(in, {.length = FirstYLength(in), .factor = true, .exclude = XAndY(in)});
}

std::optional<ListOffer> PlotWeightItems(const CommandInputs& in) {
  return ColumnsOffer(in, {.length = FirstYLength(in), .exclude = XAndY(in)});
}

std::optional<ListOffer> PlotOverlayYItems(const CommandInputs& in) { return ColumnsOffer(in, {.exclude = XAndY(in)}); }

std::optional<ListOffer> PlotOverlayXItems(const CommandInputs& in) {
  const std::int32_t column = TypedColumn(in.worksheet, in.values.Text("cboOYvar"));
  std::string named;
  for (std::string_view box : {"cboXvar", "txtYvar", "cboBy", "cboWeight", "cboOYvar"})
    named += in.values.Text(box) + " ";
  return ColumnsOffer(in, {.length = column > 0 ? WsGetElementLength(in.worksheet, kColumns, column) : 0,
                           .exclude = named});
}

std::string PlotBackgroundItem(const CommandInputs& in) { return ColourItem(in, kPlotBackground, kPlotColourItems); }
std::string PlotTextColourItem(const CommandInputs& in) { return ColourItem(in, kPlotTextColour, kPlotTextColourItems); }
std::string PlotReferenceColourItem(const CommandInputs& in) {
  return ColourItem(in, kPlotReferenceColour, kPlotColourItems);
}

std::optional<std::string> LegendBoxValue(const ControlValues& v) { return LegendWanted(v) ? "1" : "0"; }

bool CanPlot(const ControlValues& v) {
  const std::string y = conv::AsciiUpper(v.Text("txtYvar"));
  const bool x = !v.Text("cboXvar").empty();
  if (y.find('X') != std::string::npos) return x;
  if (y.find('S') != std::string::npos) return x || (!v.Text("txtXaxisL").empty() && !v.Text("txtXaxisH").empty());
  return false;
}

bool LegendWanted(const ControlValues& v) {
  return CountElements(v.Text("txtYvar")) > 1 || (v.Ticked("chkBy") && !v.Text("cboBy").empty());
}

CommandOutcome PlotCommand(const CommandInputs& in) {
  const ControlValues& v = in.values;
  const WorksheetView& ws = in.worksheet;
  PlotCommandParts plot{.y = v.Text("txtYvar"), .x = v.Text("cboXvar")};
  if (auto refused = ElementsProblem(ws, plot.y, "XS", "The Y-variables", "txtYvar")) return *refused;
  if (!plot.x.empty())
    if (auto refused = ColumnProblem(ws, plot.x, "The X-variable", "cboXvar")) return *refused;
  if (v.Ticked("chkBy") && !v.Text("cboBy").empty()) {
    plot.by = v.Text("cboBy");
    if (auto refused = ColumnProblem(ws, plot.by, "The factor", "cboBy")) return *refused;
  }
  if (v.Ticked("chkWeight") && !v.Text("cboWeight").empty()) {
    plot.weight = v.Text("cboWeight");
    if (auto refused = ColumnProblem(ws, plot.weight, "The weights", "cboWeight")) return *refused;
  }
  // The limits of an axis go as a pair; the form judged them as numbers.
  const auto limits = [&](std::string_view low, std::string_view high, std::string& lowText, std::string& highText) {
    if (Blank(v.Text(low)) || Blank(v.Text(high))) return;
    lowText = v.Text(low);
    highText = v.Text(high);
  };
  limits("txtXaxisL", "txtXaxisH", plot.xLow, plot.xHigh);
  limits("txtYaxisL", "txtYaxisH", plot.yLow, plot.yHigh);
  if (!Blank(v.Text("txtHref")))
    if (auto refused = ReferencesText(ws, v.Text("txtHref"), "The horizontal reference line", "txtHref", plot.hRef))
      return *refused;
  if (!Blank(v.Text("txtVref")))
    if (auto refused = ReferencesText(ws, v.Text("txtVref"), "The vertical reference line", "txtVref", plot.vRef))
      return *refused;
  if (!v.Text("cboOYvar").empty()) {
    plot.overlayY = v.Text("cboOYvar");
    if (auto refused = ColumnProblem(ws, plot.overlayY, "The overlay's Y-variable", "cboOYvar")) return *refused;
    plot.overlayX = v.Text("cboOXvar");
    if (!plot.overlayX.empty())
      if (auto refused = ColumnProblem(ws, plot.overlayX, "The overlay's X-variable", "cboOXvar")) return *refused;
  }
  plot.legend = v.Ticked("chkLegend");  // grey counts as ticked
  if (!Blank(v.Text("txtTitle"))) {
    plot.title = v.Text("txtTitle");
    if (auto problem = QuotedTextProblem(plot.title, "The title")) return Refusal(*problem, "txtTitle");
  }

  std::string text;
  if (auto refused = SettingsLines(v, "fg0", "LINe", v.Ticked("chkLine"), false, text)) return *refused;
  if (auto refused = SettingsLines(v, "fg1", "SYMbol", v.Ticked("chkSymbol"), true, text)) return *refused;
  text += ColourLine(v, in.program.graphTableSettings);
  return CommandOutcome::Send(text + BuildPlotCommand(plot));
}

}  // namespace tolvar::dialogues::graphics
