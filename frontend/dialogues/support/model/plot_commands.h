#pragma once
// Command lines for plots that dialogues append to their own commands: a line setting, a
// symbol setting and a plot command. Element arguments may be references or list item texts;
// a named column is written as its name in apostrophes (NameFromListItem).
// A probability plot's macro is DrawProbabilityPlot's, in frontend/dialogues/support/macros/probability_plot.h.

#include <cstdint>
#include <string>
#include <string_view>

#include "frontend/core/config/configuration.h"

namespace tolvar::dialogues {

// The most characters the title box of a plot dialogue takes.
inline constexpr int kPlotTitleLength = 80;

// The current line and symbol defaults of graphs (configuration section "Graph").
struct GraphDefaults {
  std::int32_t lineType = 1;
  std::int32_t lineStyle = 1;
  std::int32_t symbolType = 1;
  std::int32_t symbolSize = 2;
  friend bool operator==(const GraphDefaults&, const GraphDefaults&) = default;
};

// The configuration's current defaults: as start-up read them, or as the Options dialogue left them.
GraphDefaults GraphDefaultsOf(const config::Configuration& configuration);

// "LINe " and the element, then " type style colour" unless the type is 0, then CR LF.
// -1 stands for the default line type, the default line style and colour 1.
std::string BuildLineCommand(std::string_view element, std::int32_t lineType, std::int32_t lineStyle,
                             std::int32_t colour, const GraphDefaults& defaults);
// "SYMbol " likewise; -1 stands for the default symbol type and size and colour 9.
std::string BuildSymbolCommand(std::string_view element, std::int32_t symbolType, std::int32_t symbolSize,
                               std::int32_t colour, const GraphDefaults& defaults);
// The same with the size as the text the dialogue checked, which goes as it is ("2.5", " 3"; an
// empty one leaves nothing between the type and the colour).
std::string BuildSymbolCommand(std::string_view element, std::int32_t symbolType, std::string_view symbolSize,
                               std::int32_t colour, const GraphDefaults& defaults);

// The parts of a "PLOt " command; empty parts are left out.
struct PlotCommandParts {
  std::string y{};  // written as given (it may name several columns)
  std::string x{};
  std::string by{};
  std::string weight{};
  std::string xLow{}, xHigh{};  // ";XAX " only when both are given
  std::string yLow{}, yHigh{};  // ";YAX " only when both are given
  std::string hRef{}, vRef{};
  std::string overlayY{}, overlayX{};  // overlayX only with overlayY
  bool legend = true;              // false: ";NOL"
  std::string title{};               // between double quotes, then CR LF
};

// "PLOt y x;BY by;WEI w;XAX lo hi;YAX lo hi;HREf h;VREf v;ove oy ox;NOL;TITle"title"" CR LF.
// Without a title there is no line end. Throws std::invalid_argument for a title that
// QuotedTextProblem refuses (the dialogue checks it first and says so).
std::string BuildPlotCommand(const PlotCommandParts& parts);

}  // namespace tolvar::dialogues
