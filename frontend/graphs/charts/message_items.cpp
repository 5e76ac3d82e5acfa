/*
 * Splits a message line into items and reads keys, quoted titles, factor labels and column names
 * for the chart makers. The functions keep no state; absent things come back as nullopt or empty
 * values, which the callers judge.
 */
#include "frontend/graphs/charts/message_items.h"

#include "frontend/graphs/charts/chart_context.h"
#include "platform/conventions/ascii_case.h"

namespace tolvar::graphs::charts {

std::vector<std::string> SplitItems(std::string_view line) {
  // Starts with one empty item, so an empty line gives one item and "a;" gives two. An unclosed
  // quote keeps later semicolons inside its item.
  std::vector<std::string> items(1);
  bool quoted = false;
  for (const char c : line) {
    if (c == '"') quoted = !quoted;
    if (c == ';' && !quoted) {
      items.emplace_back();
      continue;
    }
    items.back().push_back(c);
  }
  return items;
}

std::string ItemKey(std::string_view item) {
  return conv::AsciiUpper(TrimBlanks(item).substr(0, 3));
}

std::optional<std::string> QuotedTitle(std::string_view item) {
  const std::size_t open = item.find('"');
  if (open == std::string_view::npos) return std::nullopt;
  const std::size_t close = item.find('"', open + 1);
  if (close == std::string_view::npos) return std::nullopt;
  return std::string(item.substr(open + 1, close - open - 1));
}

std::vector<std::string> FactorLabels(const worksheet::WorksheetView& view, std::int32_t column) {
  std::vector<std::string> labels;
  if (column < 1) return labels;
  const std::string text = view.GetFactorValues(column);
  if (text.empty()) return labels;
  // Labels are separated by CR LF: "low\r\nhigh" gives two, and a trailing pair would add an empty
  // last label.
  for (std::size_t start = 0;;) {
    const std::size_t end = text.find("\r\n", start);
    labels.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) return labels;
    start = end + 2;
  }
}

std::string ColumnNameEx(const worksheet::WorksheetView& view, std::int32_t column) {
  if (column < 1 || view.GetElementLength(3, column) < 1) return {};
  std::string name = view.GetColumnName(column);
  return name.empty() ? "X" + std::to_string(column) : name;
}

std::string CommandErrorMessage(const std::string& reason) { return "An error in the command has caused " + reason; }

}  // namespace tolvar::graphs::charts
