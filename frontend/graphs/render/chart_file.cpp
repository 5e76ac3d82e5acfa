/*
 * Turns a chart into compact JSON and back, and saves and loads that JSON as a file. What the
 * Write functions put under a key the readers look up by the same key, so the two sides must
 * change together. A reader throws Refusal at a value it will not take, and ChartFromJson turns
 * that into false and a message. Older files are told by the keys they have, as the version number
 * is not passed down to the readers.
 */
#include "frontend/graphs/render/chart_file.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>
#include <stdexcept>

#include "frontend/graphs/model/series_kinds.h"
#include "platform/conventions/atomic_file.h"

namespace tolvar::graphs {
namespace {

constexpr const char* kFormatName = "tolvar-chart";

// Carries the reason from a nested reader up to ChartFromJson, which puts it after "a damaged
// chart file: ", so the text should read on from there.
class Refusal : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Two digits per channel keep the 7 characters ColourFrom asks for: 0, 128, 255 becomes #0080ff.
QString ColourText(Rgb c) { return QString::asprintf("#%02x%02x%02x", c.r, c.g, c.b); }

// Reads the digits as one number and cuts it into bytes: #ff8000 is 0xff8000, giving 255, 128 and
// 0. An absent value reads as empty text and is refused, so callers test for the key first where a
// colour may be missing.
Rgb ColourFrom(const QJsonValue& v) {
  const QString text = v.toString();
  bool ok = text.size() == 7 && text[0] == '#';
  const unsigned value = ok ? text.mid(1).toUInt(&ok, 16) : 0;
  if (!ok) throw Refusal("a colour is not written as #rrggbb");
  return {static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 8), static_cast<std::uint8_t>(value)};
}

QString Text(const std::string& s) { return QString::fromStdString(s); }
std::string Text(const QJsonValue& v) { return v.toString().toStdString(); }

// The fallback stands in only for an absent key; null or a number in quotes is refused.
double Number(const QJsonValue& v, double fallback = 0) {
  if (v.isUndefined()) return fallback;
  if (!v.isDouble()) throw Refusal("a number is not a number");
  return v.toDouble();
}

int Whole(const QJsonValue& v, int low, int high, int fallback) {
  if (v.isUndefined()) return fallback;
  const double d = Number(v);
  // The range is tested before the cast, since converting a double beyond int is undefined;
  // written as a negation, the test also stops NaN. With a range of 1 to 360, 3.0 passes while 2.5
  // and 361 are refused.
  if (!(d >= low && d <= high) || d != std::floor(d)) throw Refusal("a whole number is outside its range");
  return static_cast<int>(d);
}

// More lenient than Number: a value of the wrong type gives the fallback too, so the number 1
// counts as absent.
bool Flag(const QJsonValue& v, bool fallback) { return v.isBool() ? v.toBool() : fallback; }

QJsonObject Write(const Font& f) {
  return {{"face", Text(f.face)},     {"size", f.size},           {"bold", f.bold},
          {"italic", f.italic},       {"underline", f.underline}, {"colour", ColourText(f.colour)}};
}

// A font of version 2, or of version 1: a size under `sizeKey` and a colour beside it.
Font ReadFont(const QJsonObject& o, const QString& key, const char* sizeKey) {
  Font f;
  // In either form an absent size or colour keeps Font's default; the older form leaves the face,
  // bold, italic and underline at theirs as well.
  if (o.contains(key)) {
    const QJsonObject font = o[key].toObject();
    f.face = Text(font["face"]);
    f.size = Whole(font["size"], 1, kMaxFontSize, f.size);
    f.bold = Flag(font["bold"], false);
    f.italic = Flag(font["italic"], false);
    f.underline = Flag(font["underline"], false);
    if (font.contains("colour")) f.colour = ColourFrom(font["colour"]);
    return f;
  }
  f.size = Whole(o[sizeKey], 1, kMaxFontSize, f.size);
  if (o.contains("colour")) f.colour = ColourFrom(o["colour"]);
  return f;
}

QJsonObject Write(const TextStyle& t) { return {{"text", Text(t.text)}, {"font", Write(t.font)}}; }
TextStyle ReadText(const QJsonObject& o) { return {Text(o["text"]), ReadFont(o, "font", "fontSize")}; }

QJsonObject Write(const Axis& a) {
  QJsonArray labels;
  for (const CustomLabel& l : a.customLabels)
    labels.append(QJsonObject{{"value", l.value}, {"text", Text(l.text)}, {"font", Write(l.font)}});
  return {{"automatic", a.automatic},         {"automaticMinimum", a.automaticMinimum},
          {"automaticMaximum", a.automaticMaximum}, {"minimum", a.minimum},
          {"maximum", a.maximum},             {"intervals", a.intervals},
          {"increment", a.increment},         {"gridVisible", a.gridVisible},
          {"gridColour", ColourText(a.gridColour)}, {"gridStyle", a.gridStyle},
          {"axisLineVisible", a.axisLineVisible}, {"minorTicksVisible", a.minorTicksVisible},
          {"title", Write(a.title)},          {"valueFormat", Text(a.valueFormat)},
          {"dateTimeFormat", Text(a.dateTimeFormat)}, {"labelAngle", a.labelAngle},
          {"labelFont", Write(a.labelFont)},  {"labelStyle", CodeOfLabelStyle(a.labelStyle)},
          {"dayOfYear", a.dayOfYear},         {"dayAxisFormat", Text(a.dayAxisFormat)},
          {"customLabels", labels}};
}

// An empty object is read without a refusal, because the colours are looked up only where present.
// ChartFromJson relies on this for a bottom, left or right axis the file lacks.
Axis ReadAxis(const QJsonObject& o) {
  Axis a;
  a.automatic = Flag(o["automatic"], a.automatic);
  a.automaticMinimum = Flag(o["automaticMinimum"], a.automaticMinimum);
  a.automaticMaximum = Flag(o["automaticMaximum"], a.automaticMaximum);
  a.minimum = Number(o["minimum"]);
  a.maximum = Number(o["maximum"]);
  a.intervals = Whole(o["intervals"], 0, 100000, 0);
  a.increment = Number(o["increment"]);
  a.gridVisible = Flag(o["gridVisible"], false);
  if (o.contains("gridColour")) a.gridColour = ColourFrom(o["gridColour"]);
  a.gridStyle = Whole(o["gridStyle"], 0, kPenStyleCount - 1, a.gridStyle);
  a.axisLineVisible = Flag(o["axisLineVisible"], true);
  a.minorTicksVisible = Flag(o["minorTicksVisible"], true);
  a.title = ReadText(o["title"].toObject());
  // An absent key keeps Axis's own format, while an empty text in the file stays empty.
  a.valueFormat = o.contains("valueFormat") ? Text(o["valueFormat"]) : a.valueFormat;
  a.dateTimeFormat = Text(o["dateTimeFormat"]);
  a.labelAngle = Whole(o["labelAngle"], 0, 359, 0);
  a.labelFont = ReadFont(o, "labelFont", "labelFontSize");
  // labelStyle wins when present; labelsVisible counts only without it, and when true leaves
  // Axis's default style. The code passes two tests: Whole limits it to 0 to 4, then
  // LabelStyleOfCode must know it.
  if (o.contains("labelStyle")) {
    const std::optional<AxisLabelStyle> style = LabelStyleOfCode(Whole(o["labelStyle"], 0, 4, 0));
    if (!style) throw Refusal("an unknown label style");
    a.labelStyle = *style;
  } else if (!Flag(o["labelsVisible"], true)) {
    a.labelStyle = AxisLabelStyle::None;  // version 1
  }
  a.dayOfYear = Flag(o["dayOfYear"], false);
  a.dayAxisFormat = Text(o["dayAxisFormat"]);
  for (const QJsonValue& v : o["customLabels"].toArray()) {
    const QJsonObject l = v.toObject();
    a.customLabels.push_back({Number(l["value"]), Text(l["text"]), ReadFont(l, "font", "fontSize")});
  }
  return a;
}

QJsonObject Write(const Pen& pen) { return {{"visible", pen.visible}, {"style", pen.style}, {"width", pen.width}}; }

// A pen; what it lacks is the plain pen's (a symbol's outline before version 4: solid, 1 wide).
Pen ReadPen(const QJsonObject& o) {
  const Pen plain;
  return {Flag(o["visible"], plain.visible), Whole(o["style"], 0, kPenStyleCount - 1, plain.style),
          Whole(o["width"], 0, 100, plain.width)};
}

// Asks the kind table, so a new row in kSeriesKinds loads with no change here, as long as its
// number is within the 0 to 100 ReadSeries allows.
bool KnownKind(int kind) { return FindSeriesKind(kind) != nullptr; }

QJsonObject PointerObject(const Pointer& p) {
  QJsonObject o{{"visible", p.visible},
                {"shape", static_cast<int>(p.shape)},
                {"width", p.width},
                {"height", p.height},
                {"outline", ColourText(p.outline)},
                {"filled", p.filled},
                {"outlinePen", Write(p.outlinePen)}};
  // Left out when the symbol has no fill of its own. Reading then leaves it unset too, so the fill
  // goes on following the outline; writing the outline's colour instead would pin it.
  if (p.fill) o["fill"] = ColourText(*p.fill);
  return o;
}

QJsonObject Write(const Series& s) {
  QJsonArray points;
  // A point's values are known by place alone: ReadSeries expects these five in this order.
  for (const ChartPoint& p : s.points)
    points.append(QJsonArray{p.x, p.y, Text(p.label), ColourText(p.colour), p.missing});
  // The kind and the pointer's shape are saved as enumerator numbers, so renumbering either enum
  // would change what saved files mean.
  return {{"kind", static_cast<int>(s.kind)},
          {"title", Text(s.title)},
          {"colour", ColourText(s.colour)},
          {"onRightAxis", s.onRightAxis},
          {"inLegend", s.inLegend},
          {"shown", s.shown},
          {"xDates", s.xDates},
          {"yDates", s.yDates},
          {"fillColour", ColourText(s.fillColour)},
          {"fillStyle", s.fillStyle},
          {"outlineVisible", s.outlineVisible},
          {"outlineColour", ColourText(s.outlineColour)},
          {"pointer", PointerObject(s.pointer)},
          {"line", Write(s.line)},
          {"box", QJsonObject{{"position", s.box.position},
                              {"width", s.box.width},
                              {"outlinePenWidth", s.box.outlinePenWidth},
                              {"whiskerPenWidth", s.box.whiskerPenWidth},
                              {"medianPenWidth", s.box.medianPenWidth},
                              {"whiskerLength", s.box.whiskerLength},
                              {"mildOutliersVisible", s.box.mildOutliersVisible},
                              {"extremeOutliersVisible", s.box.extremeOutliersVisible}}},
          {"marksVisible", s.marksVisible},
          {"points", points}};
}

Series ReadSeries(const QJsonObject& o) {
  Series s;
  const int kind = Whole(o["kind"], 0, 100, 0);
  // Tested before the cast, so that an unlisted number does not get into a Series, where KindRow
  // would treat it as a line.
  if (!KnownKind(kind)) throw Refusal("a series of an unknown class");
  s.kind = static_cast<SeriesKind>(kind);
  s.title = Text(o["title"]);
  // This colour and the fill, outline and symbol outline colours have no fallback: a series
  // lacking one of them is refused.
  s.colour = ColourFrom(o["colour"]);
  s.onRightAxis = Flag(o["onRightAxis"], false);
  s.inLegend = Flag(o["inLegend"], true);
  s.shown = Flag(o["shown"], true);
  s.xDates = Flag(o["xDates"], false);
  s.yDates = Flag(o["yDates"], false);
  s.fillColour = ColourFrom(o["fillColour"]);
  s.fillStyle = Whole(o["fillStyle"], 0, 100, kSolidFill);
  s.outlineVisible = Flag(o["outlineVisible"], true);
  s.outlineColour = ColourFrom(o["outlineColour"]);
  const QJsonObject pointer = o["pointer"].toObject();
  s.pointer.visible = Flag(pointer["visible"], false);
  s.pointer.shape = static_cast<PointerShape>(Whole(pointer["shape"], 0, kPointerShapeCount - 1, 0));
  s.pointer.width = Whole(pointer["width"], 0, 1000, 4);
  s.pointer.height = Whole(pointer["height"], 0, 1000, 4);
  s.pointer.outline = ColourFrom(pointer["outline"]);
  s.pointer.filled = Flag(pointer["filled"], false);
  s.pointer.outlinePen = ReadPen(pointer["outlinePen"].toObject());
  if (pointer.contains("fill")) s.pointer.fill = ColourFrom(pointer["fill"]);
  s.line = ReadPen(o["line"].toObject());
  const QJsonObject box = o["box"].toObject();
  const BoxStyle plain;
  s.box.position = Number(box["position"], plain.position);
  s.box.width = Whole(box["width"], 0, 1000, plain.width);
  s.box.outlinePenWidth = Whole(box["outlinePenWidth"], 0, 100, plain.outlinePenWidth);
  s.box.whiskerPenWidth = Whole(box["whiskerPenWidth"], 0, 100, plain.whiskerPenWidth);
  s.box.medianPenWidth = Whole(box["medianPenWidth"], 0, 100, plain.medianPenWidth);
  s.box.whiskerLength = Number(box["whiskerLength"], plain.whiskerLength);
  // Number checks only the type, so the sign is tested here; 0 is allowed.
  if (!(s.box.whiskerLength >= 0)) throw Refusal("a whisker length below 0");
  s.box.mildOutliersVisible = Flag(box["mildOutliersVisible"], plain.mildOutliersVisible);
  s.box.extremeOutliersVisible = Flag(box["extremeOutliersVisible"], plain.extremeOutliersVisible);
  s.marksVisible = Flag(o["marksVisible"], false);
  const QJsonArray points = o["points"].toArray();
  s.points.reserve(static_cast<std::size_t>(points.size()));
  for (const QJsonValue& v : points) {
    const QJsonArray p = v.toArray();
    // Tested before indexing; an entry that is not an array becomes an empty one and is refused
    // here too.
    if (p.size() != 5) throw Refusal("a point is not [x, y, label, colour, missing]");
    s.points.push_back({Number(p[0]), Number(p[1]), Text(p[2]), ColourFrom(p[3]), Flag(p[4], false)});
  }
  return s;
}

}  // namespace

// Stamps the current version whatever the chart was loaded from, so saving a chart from an older
// file writes it in the current form.
QByteArray ChartToJson(const Chart& chart) {
  QJsonArray series;
  for (const Series& s : chart.series) series.append(Write(s));
  const QJsonObject body{{"title", Write(chart.title)},
                         {"foot", Write(chart.foot)},
                         {"panelColour", ColourText(chart.panelColour)},
                         {"windowColour", ColourText(chart.windowColour)},
                         {"bottom", Write(chart.bottom)},
                         {"left", Write(chart.left)},
                         {"right", Write(chart.right)},
                         {"top", Write(chart.top)},
                         {"angleIncrement", chart.angleIncrement},
                         {"legend", QJsonObject{{"visible", chart.legend.visible},
                                                {"checkBoxes", chart.legend.checkBoxes},
                                                {"fontSize", chart.legend.fontSize},
                                                {"listsSlices", chart.legend.listsSlices}}},
                         {"series", series}};
  return QJsonDocument(QJsonObject{{"format", kFormatName}, {"version", kChartFileVersion}, {"chart", body}})
      .toJson(QJsonDocument::Compact);
}

// Tests the size, the JSON syntax, the format name and the version before any content is read.
// `error` is written only when the result is false.
bool ChartFromJson(const QByteArray& bytes, Chart& chart, std::string& error) {
  if (static_cast<std::size_t>(bytes.size()) > kMaxChartFileBytes) {
    error = "the chart file is too large";
    return false;
  }
  QJsonParseError parse;
  const QJsonDocument document = QJsonDocument::fromJson(bytes, &parse);
  if (parse.error != QJsonParseError::NoError || !document.isObject()) {
    error = "not a chart file: " + parse.errorString().toStdString();
    return false;
  }
  const QJsonObject root = document.object();
  if (root["format"].toString() != kFormatName) {
    error = "not a chart file";
    return false;
  }
  if (!root["version"].isDouble() || root["version"].toInt() < 1 || root["version"].toInt() > kChartFileVersion) {
    error = "a chart file of a later version (" + QString::number(root["version"].toInt()).toStdString() + ")";
    return false;
  }
  // Only Refusal becomes a message; another exception would pass on to the caller, with `chart`
  // still unchanged.
  try {
    const QJsonObject o = root["chart"].toObject();
    Chart read;
    read.title = ReadText(o["title"].toObject());
    // Guarded, unlike the main title: an absent foot keeps what a new Chart has, where reading an
    // empty object would overwrite it with empty text in a default font. The top axis is guarded
    // likewise.
    if (o.contains("foot")) read.foot = ReadText(o["foot"].toObject());
    read.panelColour = ColourFrom(o["panelColour"]);
    read.windowColour = ColourFrom(o["windowColour"]);
    read.bottom = ReadAxis(o["bottom"].toObject());
    read.left = ReadAxis(o["left"].toObject());
    read.right = ReadAxis(o["right"].toObject());
    if (o.contains("top")) read.top = ReadAxis(o["top"].toObject());
    read.angleIncrement = Whole(o["angleIncrement"], 1, 360, read.angleIncrement);
    const QJsonObject legend = o["legend"].toObject();
    // Filled by position, so the values must stay in the order of the legend's fields.
    read.legend = {Flag(legend["visible"], false), Flag(legend["checkBoxes"], false),
                   Whole(legend["fontSize"], 1, 200, 12), Flag(legend["listsSlices"], false)};
    // One refused series refuses the whole file; a missing list gives a chart without series.
    for (const QJsonValue& v : o["series"].toArray()) read.series.push_back(ReadSeries(v.toObject()));
    // The only write to the caller's chart, placed after the last step that can refuse.
    chart = std::move(read);
    return true;
  } catch (const Refusal& refusal) {
    error = std::string("a damaged chart file: ") + refusal.what();
    return false;
  }
}

bool SaveChartFile(const Chart& chart, const QString& path, std::string& error) {
  const QByteArray bytes = ChartToJson(chart);
  try {
    // The view borrows the buffer of `bytes`, which must stay alive and unchanged until the write
    // returns.
    conv::WriteFileAtomically(path.toStdString(),
                              std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
  } catch (const conv::FileWriteError& failure) {
    error = failure.reason();
    return false;
  }
  return true;
}

bool LoadChartFile(const QString& path, Chart& chart, std::string& error) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    error = file.errorString().toStdString();
    return false;
  }
  // Asked before readAll, so that an oversized file is not pulled into memory. ChartFromJson tests
  // again on the bytes actually read, whose number can differ from the size reported here.
  if (static_cast<std::size_t>(file.size()) > kMaxChartFileBytes) {
    error = "the chart file is too large";
    return false;
  }
  return ChartFromJson(file.readAll(), chart, error);
}

}  // namespace tolvar::graphs
