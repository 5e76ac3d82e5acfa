/*
 * Builds the LINe, SYMbol and PLOt command texts of a graph. For the line and symbol commands -1
 * means "not chosen" and is replaced, by the configured default or by a fixed colour, before
 * Setting writes the line. Those lines always end with a line end, while a PLOt command has one
 * only when it carries a title.
 */
#include "frontend/dialogues/support/model/plot_commands.h"

#include <stdexcept>

#include "frontend/dialogues/support/model/command_text.h"
#include "frontend/dialogues/support/model/element_lists.h"

namespace tolvar::dialogues {
namespace {

constexpr std::string_view kLineEnd = "\r\n";

// Type 0 writes the element alone, without size and colour. It is tested after the defaults are
// filled in, so a configured type of 0 has the same effect.
std::string Setting(std::string_view word, std::string_view element, std::int32_t type, std::string_view size,
                    std::int32_t colour) {
  std::string line = std::string(word) + NameFromListItem(element);
  if (type != 0) line += " " + std::to_string(type) + " " + std::string(size) + " " + std::to_string(colour);
  return line + std::string(kLineEnd);
}

}  // namespace

GraphDefaults GraphDefaultsOf(const config::Configuration& c) {
  return {.lineType = c.graphLineType.current,
          .lineStyle = c.graphLineStyle.current,
          .symbolType = c.graphSymbolType.current,
          .symbolSize = c.graphSymbolSize.current};
}

std::string BuildLineCommand(std::string_view element, std::int32_t lineType, std::int32_t lineStyle,
                             std::int32_t colour, const GraphDefaults& defaults) {
  // With default type 2, a call with type -1, style 3 and colour -1 writes " 2 3 1" after the
  // element.
  return Setting("LINe ", element, lineType == -1 ? defaults.lineType : lineType,
                 std::to_string(lineStyle == -1 ? defaults.lineStyle : lineStyle), colour == -1 ? 1 : colour);
}

std::string BuildSymbolCommand(std::string_view element, std::int32_t symbolType, std::int32_t symbolSize,
                               std::int32_t colour, const GraphDefaults& defaults) {
  // Only this overload replaces a size of -1; the one taking text writes the size as given.
  return BuildSymbolCommand(element, symbolType, std::to_string(symbolSize == -1 ? defaults.symbolSize : symbolSize),
                            colour, defaults);
}

std::string BuildSymbolCommand(std::string_view element, std::int32_t symbolType, std::string_view symbolSize,
                               std::int32_t colour, const GraphDefaults& defaults) {
  return Setting("SYMbol ", element, symbolType == -1 ? defaults.symbolType : symbolType, symbolSize,
                 colour == -1 ? 9 : colour);
}

std::string BuildPlotCommand(const PlotCommandParts& p) {
  std::string c = "PLOt " + p.y + " " + NameFromListItem(p.x);
  if (!p.by.empty()) c += ";BY " + NameFromListItem(p.by);
  if (!p.weight.empty()) c += ";WEI " + NameFromListItem(p.weight);
  // An axis range is written only when both ends are given; a single limit is dropped without a
  // message.
  if (!p.xLow.empty() && !p.xHigh.empty()) c += ";XAX " + p.xLow + " " + p.xHigh;
  if (!p.yLow.empty() && !p.yHigh.empty()) c += ";YAX " + p.yLow + " " + p.yHigh;
  if (!p.hRef.empty()) c += ";HREf " + p.hRef;
  if (!p.vRef.empty()) c += ";VREf " + p.vRef;
  if (!p.overlayY.empty()) {
    c += ";ove " + NameFromListItem(p.overlayY);
    // An overlay x counts only together with an overlay y.
    if (!p.overlayX.empty()) c += " " + NameFromListItem(p.overlayX);
  }
  if (!p.legend) c += ";NOL";
  if (!p.title.empty()) {
    // The title is written between double quotes, so one that QuotedTextProblem objects to stops
    // the whole command with std::invalid_argument, which the caller must be ready to catch. The
    // title stays last because its line end closes the command.
    if (const auto problem = QuotedTextProblem(p.title, "The title")) throw std::invalid_argument(*problem);
    c += ";TITle\"" + p.title + "\"" + std::string(kLineEnd);
  }
  return c;
}

}  // namespace tolvar::dialogues
