/*
 * Turns a graph description into a chart by walking its lines once and acting on each line's
 * keyword. Most lines only store colours, names, limits or flags in the interpreter; a DAT or FUN
 * line reads the block after it through the same cursor and adds series with the state stored so
 * far, so the order of lines matters. Once the text is used up, the end steps set the background,
 * histogram look, titles, axes and reference lines. Each line and end step runs guarded, so a
 * broken one is counted and the rest still run.
 */
#include "frontend/graphs/model/graph_interpreter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "frontend/graphs/model/axis_format.h"
#include "frontend/graphs/model/graph_description.h"
#include "frontend/graphs/model/house_style.h"
#include "frontend/graphs/model/series_kinds.h"
#include "platform/conventions/format.h"
#include "platform/conventions/numbers.h"

namespace tolvar::graphs {
namespace {

constexpr float kNoMissingCode = std::numeric_limits<float>::quiet_NaN();  // equals nothing
constexpr float kDefaultMissingCode = -9999.0f;
// Colour codes from here up are relative to a colour of the COL line: 64 is a multiple of 16, so
// 64 gives that colour itself and 65 the next one. With graph colour 3, code 65 gives (65 + 3) %
// 16 = 4.
constexpr int kAutomaticColour = 64;

// The limits are kept even when `fixed` is 0, because a factor axis still takes its range from
// them. `given` matters to the reference lines only.
struct AxisScale {
  bool given = false;  // an XAX or YAX line gave limits that span something
  int fixed = 0;
  double minimum = 0, maximum = 0;
  int intervals = 0;
};

// Gives at least one part, empty for an empty text. A text that starts with a TAB has an empty
// part 0, so "\tLow\tHigh" puts Low at index 1 and High at 2, matching level codes that count from
// 1.
std::vector<std::string> SplitAtTab(std::string_view text) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (;;) {
    const std::size_t tab = text.find('\t', start);
    parts.emplace_back(text.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
    if (tab == std::string_view::npos) return parts;
    start = tab + 1;
  }
}

std::string Trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

int Modulo(int value, int base) { return value % base; }  // keeps the sign, as the runtime's Mod

// A whole number from a computed value, or a broken rule when it does not fit.
int WholeNumber(double value) {
  const double rounded = std::nearbyint(value);
  // Written as a negated test so that NaN, which fails every comparison, is refused too.
  if (!(rounded >= -2147483647.0 && rounded <= 2147483647.0)) throw DescriptionError("a value too large for its use");
  return static_cast<int>(rounded);
}

// Three parallel lists of the block's declared length: entry i of each belongs to point i, and
// `group` holds the code that splits a block into series or, with weights, sets the symbol size.
struct Block {
  std::vector<double> x, y, group;
  bool symbolGiven = false;
};

// Serves one description: flags and texts gathered from the lines are not reset between runs. It
// holds references to the settings and the chart, which must outlive it.
class Interpreter {
 public:
  Interpreter(const std::string& baseCaption, const InterpreterSettings& settings, Chart& chart)
      : base_(baseCaption), settings_(settings), chart_(chart) {
    result_.caption = baseCaption;
  }

  Interpretation Run(std::string_view text) {
    // The defaults go in before the first line, since series blocks change the chart while the
    // text is still being read.
    SetDefaults(chart_, false, settings_.presentationMode);
    DescriptionCursor cursor(text);
    while (std::optional<std::string_view> line = cursor.NextLine()) Guarded([&] { Line(*line, cursor); });
    // The end stage's steps each run even when an earlier one fails.
    Guarded([&] { Background(); });
    // Runs before ReferenceLines, which inserts at the front of the series list; this step expects
    // the bars there.
    Guarded([&] { HistogramStyle(); });
    // Without a HIS or PLO line the chart gets no titles, axis limits or reference lines, and
    // `show` is not set.
    if (result_.kind != "HIS" && result_.kind != "PLO") return result_;
    Guarded([&] { TitlesAndBottomAxis(); });
    Guarded([&] { LeftAxis(); });
    Guarded([&] { ReferenceLines(); });
    return result_;
  }

 private:
  // Counts every failure but keeps only the first 20 texts. Whatever a step changed before it
  // threw stays changed.
  template <typename Step>
  void Guarded(Step step) {
    try {
      step();
    } catch (const std::exception& e) {
      ++result_.errors;
      if (result_.errorTexts.size() < 20) result_.errorTexts.emplace_back(e.what());
    }
  }

  int PresentationSize(int size) const { return size + 4 * settings_.presentationMode; }

  void Line(std::string_view line, DescriptionCursor& cursor) {
    const Fields f(line);
    const std::string keyword = f.Keyword();
    if (keyword == "HIS") {
      result_.kind = "HIS";
      // Only a starting value: a later OVE or LEG line sets the flag again, and each series block
      // applies the flag as it stands then.
      legendFlag_ = 0;
    } else if (keyword == "PLO") {
      result_.kind = "PLO";
    } else if (keyword == "TIT") {
      Title(std::string(f[2]), std::string(f[3]), std::string(f[4]));
    } else if (keyword == "MIS") {
      // A short line leaves the codes it does not give unused rather than 0, which would hide
      // every valid zero.
      for (int k = 0; k < 3; ++k)
        missing_[k] = f.Count() >= static_cast<std::size_t>(k + 2) && !f[k + 2].empty()
                          ? static_cast<float>(NumberField(f[k + 2]))
                          : kNoMissingCode;
    } else if (keyword == "DAT") {
      const int count = IntegerField(f[2]);
      source_ = std::string(f[3]);
      const bool rightOverlay = overlay_ && right_;
      // Overlay blocks for the right axis are not counted, so a graph with one left-hand block
      // still lets that block's column name the left axis.
      if (!rightOverlay) ++dataBlocks_;
      if (dataBlocks_ == 1 && !firstLookedUp_) {
        // The count stays at 1 through right-axis overlays, so this flag keeps the lookup to the
        // first block.
        firstLookedUp_ = true;
        if (!rightOverlay) firstColumn_ = source_;
        LookUpFirstColumn();
      }
      DrawSeries(cursor, count, source_);
    } else if (keyword == "FUN") {
      const int count = IntegerField(f[2]);
      source_ = std::string(f[3]);
      // The empty source means no column format is looked up for y; source_ still gives the series
      // its title.
      DrawSeries(cursor, count, "");
    } else if (keyword == "OVE") {
      overlay_ = true;
      legendFlag_ = 1;
    } else if (keyword == "RIG") {
      right_ = true;
    } else if (keyword == "WEI") {
      weights_ = true;
    } else if (keyword == "XAX" || keyword == "YAX") {
      AxisScale& scale = keyword == "XAX" ? xax_ : yax_;
      // The fields are all converted before the assignment, so a line with an unreadable number
      // leaves the earlier scale in place.
      scale = {false, RoundedField(f[2]), NumberField(f[3]), NumberField(f[4]), RoundedField(f[5])};
      scale.given = scale.maximum > scale.minimum;
    } else if (keyword == "HRE") {
      // Drops the TAB that From keeps, so the first value is part 0. The min covers a line without
      // field 2, where substr(1) on an empty text would throw.
      hre_ = std::string(f.From(2).substr(std::min<std::size_t>(1, f.From(2).size())));
    } else if (keyword == "VRE") {
      vre_ = std::string(f.From(2).substr(std::min<std::size_t>(1, f.From(2).size())));
    } else if (keyword == "COL") {
      std::array<int, 7> c{};
      // All seven are read into a local array first, so one bad field leaves every colour as it
      // was.
      for (std::size_t k = 0; k < c.size(); ++k) c[k] = IntegerField(f[k + 2]);
      fillColour_ = c[0], fillPattern_ = c[1], lineColour_ = c[2], backColour_ = c[3];
      graphSymbolColour_ = c[4], textColour_ = c[5], refColour_ = c[6];
      // Needs the background colour of this same line, hence after the assignments.
      textColour_ = LegibleColour(textColour_, backColour_);
      refColour_ = LegibleColour(refColour_, backColour_);
    } else if (keyword == "LEG") {
      legendFlag_ = IntegerField(f[2]);
    } else if (keyword == "BY") {
      // Further BY lines extend the list. Each piece starts with its TAB, so they join without a
      // separator, and the whole text is split again: "\tLow\tHigh" plus "\tTop" puts Top at index
      // 3.
      byText_ += f.From(4);
      byNames_ = SplitAtTab(byText_);
      by_ = true;
    } else if (keyword == "FAC") {
      factorAxis_ = true;
      facText_ += f.From(3);
      pointLabels_ = SplitAtTab(facText_);
    }
  }

  // The caption wording depends on the kind, so the HIS or PLO line has to come before the TIT
  // line. Names yield and dose in a plot without a title give the base caption plus ": Plot of
  // yield against dose".
  void Title(const std::string& xName, const std::string& yName, const std::string& title) {
    xName_ = xName, yName_ = yName, graphTitle_ = title;
    if (!title.empty()) {
      result_.caption = base_ + ": " + title;
    } else if (result_.kind == "HIS") {
      if (!xName.empty()) result_.caption = base_ + ": Histogram of " + xName;
    } else {
      if (!yName.empty()) result_.caption = base_ + ": Plot of " + yName;
      if (!xName.empty()) result_.caption += " against " + xName;
    }
  }

  void LookUpFirstColumn() {
    if (!settings_.column) return;
    const std::optional<DescribedColumn> column = settings_.column(firstColumn_);
    if (!column || !column->factor) return;
    // A factor's left axis is labelled with its level names instead, so LeftAxis must not fall
    // back on the column name for the title.
    firstColumn_.clear();
    firstFactor_ = true;
    factorPositions_ = column->positions;
    factorNames_ = column->levelNames;
  }

  // Reads a series block's lines; an error leaves the rest of the block to the line loop.
  Block ReadBlock(DescriptionCursor& cursor, int count) {
    Block block;
    // Sized from the declared count, so a block that ends early keeps zeros for its remaining
    // points.
    block.x.assign(static_cast<std::size_t>(count), 0);
    block.y = block.x;
    block.group = block.x;
    std::size_t read = 0;
    while (std::optional<std::string_view> line = cursor.NextLine()) {
      if (line->empty()) {
        // Empty lines ahead of the first data line are skipped; after it, an empty line ends the
        // block. SYM and LIN lines do not count as data.
        if (read > 0) break;
        continue;
      }
      const Fields f(*line);
      const std::string keyword = f.Keyword();
      if (keyword == "SYM") {
        symbolStyle_ = IntegerField(f[2]);
        symbolSize_ = IntegerField(f[3]);
        const int colour = IntegerField(f[4]);
        symbolColour_ = colour >= kAutomaticColour ? (colour + graphSymbolColour_) % 16 : colour;
        block.symbolGiven = true;
      } else if (keyword == "LIN") {
        lineType_ = IntegerField(f[2]);
        lineStyle_ = IntegerField(f[3]);
        const int colour = IntegerField(f[4]);
        blockLineColour_ = colour >= kAutomaticColour ? (colour + lineColour_) % 16 : colour;
      } else if (keyword == "WID") {
        NumberField(f[2]);
      } else if (keyword == "FIL") {
      } else {
        // One line too many drops the whole block, as the throw leaves DrawSeries before a series
        // is added.
        if (read >= block.x.size()) throw DescriptionError("more data lines than the block's count");
        // Data lines carry no keyword, so the numbers start at field 1. A field the line does not
        // have reads as 0, which makes "3\t7" a point in group 0.
        block.x[read] = NumberField(f[1]);
        block.y[read] = NumberField(f[2]);
        block.group[read] = NumberField(f[3]);
        ++read;
      }
    }
    return block;
  }

  void DrawSeries(DescriptionCursor& cursor, int count, const std::string& source) {
    SetLegend(chart_, legendFlag_);
    // -1 stands for no SYM or LIN line in this block, which differs from a given 0: NewSeries
    // turns a symbol style of -1 into no symbol, while a line type of -1 still draws a line. The
    // other look members carry over from the block before.
    symbolStyle_ = -1;
    lineType_ = -1;
    // Checked before the count becomes an unsigned size, where a negative one would turn enormous.
    if (count < 1) throw DescriptionError("a series block of fewer than one point");
    const Block block = ReadBlock(cursor, count);
    if (result_.kind == "HIS") return DrawHistogram(block);
    DrawPlot(block, source, block.symbolGiven);
  }

  void DrawHistogram(const Block& block) {
    chart_.series.push_back(Series{});
    Series& s = chart_.series.back();
    s.kind = SeriesKind::Histogram;
    s.title = source_;
    if (block.x.size() < 2) throw DescriptionError("a histogram needs two points for its bar width");
    // The first two points set the width for every bar. Each x is a bar's left edge and its label
    // the middle: with x at 10 and 15 the width is 5 and the first label stands for 12.5.
    const double w = block.x[1] - block.x[0];
    const Rgb colour = ServerColour(fillColour_);
    for (std::size_t i = 0; i < block.x.size(); ++i) {
      const std::string label = conv::CStr(conv::Val(conv::Format(block.x[i] + w / 2, "###0.##")));
      s.points.push_back({block.x[i], block.y[i], label, colour, false});
    }
  }

  // Called for each drawn point, so where the points of a series lead to different formats, the
  // last one stays on the axis.
  void ApplyLabelFormat(std::string& columnFormat, double value, Axis& axis, bool& dayFlag, bool& dates, bool bottom) {
    if (columnFormat.empty()) {
      if (bottom) axis.valueFormat = "0.###";
      return;
    }
    // Copied before AxisLabelFormat is handed the string itself, so the day axis keeps the format
    // as it was for this point.
    const std::string original = columnFormat;
    LabelValue v = LabelValue::Of(std::nearbyint(value));
    const std::string format = AxisLabelFormat(columnFormat, v);
    if (format == kDayAxisLabelFormat) {
      if (bottom) axis.labelAngle = 90;
      dayFlag = true;
      axis.dayOfYear = true;
      axis.dayAxisFormat = original;
      axis.minorTicksVisible = false;
    } else if (columnFormat.size() >= 4 && columnFormat.compare(columnFormat.size() - 4, 4, "Date") == 0) {
      dates = true;
      axis.dateTimeFormat = format;
    } else if (!format.empty()) {
      axis.valueFormat = format;
    }
  }

  std::string ColumnFormat(const std::string& name) const {
    if (name.empty() || !settings_.column) return {};
    const std::optional<DescribedColumn> column = settings_.column(name);
    return column ? column->format : std::string();
  }

  bool IsMissing(double v) const {
    // The codes are stored as floats, so the value is narrowed as well: -999.9 as a double does
    // not equal its float. Values that differ only beyond float precision match too, such as
    // -9999.0001 and -9999.
    const float f = static_cast<float>(v);
    return f == missing_[0] || f == missing_[1] || f == missing_[2];
  }

  void DrawPlot(const Block& block, const std::string& source, bool symbolGiven) {
    std::string xFormat = ColumnFormat(settings_.plotXColumn);
    std::string yFormat = ColumnFormat(source);
    long current = 0;
    std::string label;
    bool firstGroup = true;
    for (std::size_t i = 0; i < block.x.size(); ++i) {
      const long code = WholeNumber(block.group[i]);
      // A series starts at every change of the rounded code, not once per code: codes 1, 1, 2, 1
      // give three series.
      if (i == 0 || code != current) {
        current = code;
        NewSeries(block.group[i], firstGroup, symbolGiven, i > 0);
        firstGroup = false;
      }
      const double x = block.x[i], y = block.y[i];
      // Skipped only after the series was begun, so a group with nothing but missing values still
      // takes its place in the symbol and colour sequence.
      if (IsMissing(x) || IsMissing(y)) continue;
      Series& s = chart_.series.back();
      ApplyLabelFormat(xFormat, x, chart_.bottom, xDayAxis_, s.xDates, true);
      ApplyLabelFormat(yFormat, y, chart_.left, yDayAxis_, s.yDates, false);
      if (!pointLabels_.empty()) {
        // The label text starts with a TAB, so part 0 is empty and x = 1 takes the first label. A
        // negative index is refused because the cast to an unsigned index would wrap.
        const double index = std::nearbyint(x);
        if (index < 0) throw DescriptionError("a point's x value indexes below the factor labels");
        if (index < static_cast<double>(pointLabels_.size()))
          label = Trimmed(pointLabels_[static_cast<std::size_t>(index)]);
      }
      const Rgb colour = ServerColour(blockLineColour_);
      // Type 2 draws a spike at each point: (3, 7) becomes (3, 0), (3, 7), (3, 0), and the line
      // runs along zero to the next one.
      if (Modulo(lineType_, 6) == 2) s.points.push_back({x, 0, label, colour, false});
      s.points.push_back({x, y, label, colour, false});
      if (Modulo(lineType_, 6) == 2) s.points.push_back({x, 0, label, colour, false});
    }
    if (overlay_ && right_ && !chart_.series.empty()) {
      chart_.series.back().onRightAxis = true;
      chart_.right.title = {source_, SizedFont(PresentationSize(12), ServerColour(textColour_ % 16))};
    }
  }

  // The look members work as a running state: the first group of a block settles the defaults, and
  // later groups step on from the values the group before left behind.
  void NewSeries(double groupCode, bool firstGroup, bool symbolGiven, bool codeChanged) {
    ++drawnSeries_;
    chart_.series.push_back(Series{});
    if (firstGroup) {
      if (lineType_ == 0 && symbolStyle_ == 0) {
        // The counter already includes this series, so with a default type of 3 the first series
        // gets style 3 and the second style 4.
        symbolStyle_ = drawnSeries_ + settings_.defaultSymbolType - 1;
        symbolSize_ = settings_.defaultSymbolSize;
        symbolColour_ = graphSymbolColour_;
      } else if (lineType_ == 0 && !symbolGiven) {
        lineType_ = settings_.defaultLineType;
        lineStyle_ = settings_.defaultLineStyle;
        blockLineColour_ = lineColour_;
      }
      if (symbolStyle_ < 0) symbolStyle_ = 0;
    } else if (by_ && codeChanged) {
      // Steps through styles 1 to 15 and back to 1. Style 0 stays 0, so groups without symbols do
      // not gain them.
      if (symbolStyle_ != 0) symbolStyle_ = symbolStyle_ >= 15 ? 1 : symbolStyle_ + 1;
      blockLineColour_ = NextColourIndex(blockLineColour_, backColour_);
    }
    // The group code serves as the weight, and its root makes the symbol's area rather than its
    // width follow it: weight 20 gives 4, to which the size below adds 2. A weight of 0 or less
    // gives 0.
    if (weights_) symbolSize_ = groupCode > 0 ? WholeNumber(std::floor(std::sqrt(groupCode))) : 0;
    symbolColour_ = LegibleColour(symbolColour_, backColour_);
    blockLineColour_ = LegibleColour(blockLineColour_, backColour_);
    // Style 16 wraps to 0 and so draws no symbol; in the same way line type 6 becomes 0, no line.
    symbolStyle_ = Modulo(symbolStyle_, 16);
    symbolColour_ = Modulo(symbolColour_, 16);
    blockLineColour_ = Modulo(blockLineColour_, 16);
    lineType_ = Modulo(lineType_, 6);

    Series& s = chart_.series.back();
    if (by_ && groupCode != 0 && !overlay_) {
      // Code 2 takes the second level name, as part 0 of the list is the empty text before its
      // first TAB. Code 0 and overlays take the block's source instead.
      const double level = std::nearbyint(groupCode);
      if (level < 0 || level >= static_cast<double>(byNames_.size()))
        throw DescriptionError("a group code beyond the factor's level names");
      s.title = byNames_[static_cast<std::size_t>(level)];
      if (s.title.empty()) s.title = "Level " + conv::CStr(groupCode);
    } else {
      s.title = source_;
    }
    if (symbolStyle_ > 0) {
      const SymbolLook look = SymbolOf(symbolStyle_);
      const int size = symbolSize_ + 2 + 2 * settings_.presentationMode;
      s.pointer = {true, look.shape, size, symbolStyle_ == kDashSymbol ? 1 : size, ServerColour(symbolColour_),
                   look.filled, Pen{}, {}};
    } else {
      s.pointer.visible = false;
    }
    if (lineType_ != 0) {
      if (lineStyle_ == 0) lineStyle_ = 1;
      // Styles count from 1 and pens from 0, so style 3 is pen 2. A style past the last pen is
      // held at the last one.
      s.line = {true, std::clamp(lineStyle_ - 1, 0, kPenStyleCount - 1), 1 + 2 * settings_.presentationMode};
      s.colour = ServerColour(blockLineColour_);
    } else {
      s.line.visible = false;
      s.colour = ServerColour(blockLineColour_);
    }
  }

  // The extent of the drawn data along x or y, for reference lines on automatic axes.
  std::pair<double, double> DataExtent(bool alongX) const {
    // Starting from the infinities lets the first value replace both ends. With no points at all
    // low stays above high, which the check after the loop turns into 0 to 0.
    double low = std::numeric_limits<double>::infinity(), high = -low;
    for (const Series& s : chart_.series) {
      // A bin's x is its left edge, so the extent along x reaches one width further: edges 0, 5
      // and 10 span 0 to 15.
      const bool bins = KindRow(s.kind).placement == SeriesPlacement::Bins;
      const double width = bins && s.points.size() >= 2 ? s.points[1].x - s.points[0].x : 0;
      for (const ChartPoint& p : s.points) {
        const double v = alongX ? p.x : p.y;
        low = std::min(low, v);
        high = std::max(high, alongX ? v + width : v);
      }
    }
    if (low > high) return {0, 0};
    return {low, high};
  }

  void ReferenceLines() {
    if (hre_.empty() && vre_.empty()) return;
    // Where an XAX or YAX line gave limits, values outside them are skipped and lines reach one
    // unit past them; an axis without limits is scaled to the data, so every value is drawn and
    // lines span the data (limits of 0 to 0 would leave only a line at 0).
    const bool xLimits = xax_.given, yLimits = yax_.given;
    // Both extents are taken before the first line is added, so reference lines do not widen one
    // another.
    const auto [xLow, xHigh] = xLimits ? std::pair{xax_.minimum - 1, xax_.maximum + 1} : DataExtent(true);
    const auto [yLow, yHigh] = yLimits ? std::pair{yax_.minimum, yax_.maximum} : DataExtent(false);
    const Rgb colour = ServerColour(refColour_ % 16);
    auto add = [&](ChartPoint a, ChartPoint b) {
      Series s;
      s.line = {true, kDottedPen, 1 + 2 * settings_.presentationMode};
      s.colour = colour;
      s.inLegend = false;
      a.colour = b.colour = colour;
      s.points = {a, b};
      // Inserting at the front shifts the data series up by one each time, so steps that look for
      // data at a fixed position have to run earlier.
      chart_.series.insert(chart_.series.begin(), std::move(s));
      ++drawnSeries_;
    };
    for (const std::string& field : SplitAtTab(hre_)) {
      // The first empty field ends the list, which also covers a graph without an HRE line;
      // "5\t\t7" draws only the line at 5.
      if (field.empty()) break;
      const double v = NumberField(field);
      if (yLimits && (v < yax_.minimum || v > yax_.maximum)) continue;
      add({xLow, v}, {xHigh, v});
    }
    for (const std::string& field : SplitAtTab(vre_)) {
      if (field.empty()) break;
      const double v = NumberField(field);
      if (xLimits && (v < xax_.minimum || v > xax_.maximum)) continue;
      add({v, yLow}, {v, yHigh});
    }
  }

  void Background() {
    const Rgb back = ServerColour(backColour_);
    chart_.panelColour = back;
    chart_.windowColour = back;
    // Setting the top three bits lifts each channel to at least 224, giving a pale tint of the
    // panel colour behind the data: 0, 0, 255 becomes 224, 224, 255.
    if (backColour_ >= 1 && backColour_ <= 6)
      chart_.windowColour = {static_cast<std::uint8_t>(back.r | 224), static_cast<std::uint8_t>(back.g | 224),
                             static_cast<std::uint8_t>(back.b | 224)};
  }

  void HistogramStyle() {
    // Run calls this before its own check of the kind, so plots have to be turned away here.
    if (result_.kind != "HIS") return;
    {
      Axis& left = chart_.left;
      left.automaticMinimum = false;
      left.minimum = 0;
      left.minorTicksVisible = false;
      left.gridVisible = true;
      left.gridColour = ServerColour(refColour_ % 16);
      if (!chart_.series.empty()) {
        Series& bars = chart_.series.front();
        bars.outlineVisible = true;
        bars.outlineColour = ServerColour(lineColour_);
        bars.fillColour = ServerColour(fillColour_);
        // Pattern 1 means unfilled bars, pattern 0 keeps the series' own fill style, and the
        // others are passed on as they are.
        if (fillPattern_ == 1) bars.fillColour = ServerColour(backColour_), bars.fillStyle = kNoFill;
        else if (fillPattern_ != 0) bars.fillStyle = fillPattern_;
      }
    }
  }

  void TitlesAndBottomAxis() {
    const Rgb text = ServerColour(textColour_ % 16);
    chart_.title = {graphTitle_, SizedFont(14, text)};
    chart_.bottom.title = {xName_, SizedFont(PresentationSize(12), text)};
    Axis& bottom = chart_.bottom;
    if (xax_.fixed == 0) {
      bottom.automatic = true;
      if (factorAxis_ && xax_.maximum <= 10) {
        // One unit of room on either side and one interval per level: levels 1 to 4 give an axis
        // from 0 to 5 with 4 - 1 + 2 = 5 intervals.
        bottom.automatic = bottom.automaticMinimum = bottom.automaticMaximum = false;
        bottom.minimum = xax_.minimum - 1, bottom.maximum = xax_.maximum + 1;
        bottom.intervals = WholeNumber(xax_.maximum - xax_.minimum + 2);
      }
    } else {
      bottom.automatic = bottom.automaticMinimum = bottom.automaticMaximum = false;
      bottom.minimum = xax_.minimum, bottom.maximum = xax_.maximum;
      bottom.intervals = factorAxis_ ? WholeNumber(xax_.maximum - xax_.minimum) : xax_.intervals;
    }
    bottom.gridVisible = false;
    // Set last, so an axis range too large for a whole number throws before the graph is marked to
    // be shown.
    result_.show = true;
  }

  void LeftAxis() {
    const bool histogram = result_.kind == "HIS";
    const Rgb text = ServerColour(textColour_ % 16);
    Axis& left = chart_.left;
    std::string yTitle = yName_;
    // Only a single counted block can name the axis. For a factor the name was cleared, which
    // leaves the title empty.
    if (yTitle.empty() && dataBlocks_ == 1) yTitle = firstColumn_;
    left.title = {yTitle, SizedFont(PresentationSize(12), text)};
    if (histogram) {
      // Bars stand on zero, so a histogram ignores the limits of a YAX line and lets only the top
      // follow the data.
      left.automatic = false, left.automaticMaximum = true, left.automaticMinimum = false, left.minimum = 0;
    } else if (yax_.fixed == 0) {
      left.automatic = true;
      if (firstFactor_ && yax_.maximum <= 10) {
        left.automatic = left.automaticMinimum = left.automaticMaximum = false;
        left.minimum = yax_.minimum - 1, left.maximum = yax_.maximum + 1, left.increment = 1;
        left.intervals = WholeNumber(left.maximum - left.minimum);
      }
    } else {
      left.automatic = left.automaticMinimum = left.automaticMaximum = false;
      left.minimum = yax_.minimum, left.maximum = yax_.maximum, left.intervals = yax_.intervals;
      left.gridVisible = false;
    }
    if (firstFactor_) {
      // A factor with a single position has nothing to tell apart, so title and labels are
      // dropped; otherwise position k gets name k - 1, or an empty label where the names run out.
      if (factorPositions_ == 1) {
        left.title.text.clear();
        left.labelStyle = AxisLabelStyle::None;
      } else {
        for (int k = 1; k <= factorPositions_; ++k) {
          const std::size_t index = static_cast<std::size_t>(k - 1);
          left.customLabels.push_back({static_cast<double>(k), index < factorNames_.size() ? factorNames_[index] : "", {}});
        }
      }
    }
  }

  const std::string base_;
  const InterpreterSettings& settings_;
  Chart& chart_;
  Interpretation result_;

  // Used until an MIS line replaces all three codes.
  std::array<float, 3> missing_{kDefaultMissingCode, kDefaultMissingCode, kDefaultMissingCode};
  int legendFlag_ = 1;
  int fillColour_ = 0, fillPattern_ = 0, lineColour_ = 0, backColour_ = 0, graphSymbolColour_ = 0;
  int textColour_ = 0, refColour_ = 0;
  int symbolStyle_ = 0, symbolSize_ = 0, symbolColour_ = 0, lineType_ = 0, lineStyle_ = 0, blockLineColour_ = 0;
  bool overlay_ = false, right_ = false, factorAxis_ = false, by_ = false, weights_ = false;
  std::string byText_, facText_;
  std::vector<std::string> byNames_, pointLabels_;
  // drawnSeries_ counts every series, reference lines included, and drives the default symbol;
  // dataBlocks_ counts DAT blocks outside right-axis overlays.
  int drawnSeries_ = 0, dataBlocks_ = 0;
  bool firstLookedUp_ = false, firstFactor_ = false;
  int factorPositions_ = 0;
  std::vector<std::string> factorNames_;
  std::string firstColumn_, source_, graphTitle_, xName_, yName_;
  std::string hre_, vre_;
  AxisScale xax_, yax_;
  bool xDayAxis_ = false, yDayAxis_ = false;
};

}  // namespace

// Fills the chart in place. The result carries the kind, the caption and the errors, so a partly
// broken description still returns normally with what could be drawn.
Interpretation InterpretGraphDescription(std::string_view text, const std::string& baseCaption,
                                         const InterpreterSettings& settings, Chart& chart) {
  Interpreter interpreter(baseCaption, settings, chart);
  return interpreter.Run(text);
}

}  // namespace tolvar::graphs
