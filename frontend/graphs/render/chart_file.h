#pragma once
// Chart files (".tgt"): the chart model as a JSON document, versioned.
//
//   { "format": "tolvar-chart", "version": 4,
//     "chart": { "title": {text, font}, "foot": {text, font}, "panelColour", "windowColour",
//                "angleIncrement" (1 to 360),
//                "bottom" | "left" | "right" | "top": {automatic, automaticMinimum, automaticMaximum,
//                    minimum, maximum, intervals, increment, gridVisible, gridColour, gridStyle,
//                    axisLineVisible, minorTicksVisible, title, valueFormat, dateTimeFormat,
//                    labelAngle (0 to 359), labelFont, labelStyle (0, 1, 2 or 4; 3 reads as 4),
//                    dayOfYear, dayAxisFormat, customLabels: [{value, text, font}]},
//                "legend": {visible, checkBoxes, fontSize, listsSlices},
//                "series": [{kind (class number), title, colour, onRightAxis, inLegend, shown,
//                    xDates, yDates, fillColour, fillStyle, outlineVisible, outlineColour,
//                    pointer: {visible, shape (0 to 11), width, height, outline, filled,
//                              outlinePen: pen, fill (only when it is not the outline's)},
//                    line: pen,
//                    box: {position, width, outlinePenWidth, whiskerPenWidth, medianPenWidth,
//                          whiskerLength (0 or more), mildOutliersVisible, extremeOutliersVisible},
//                    marksVisible,
//                    points: [[x, y, label, colour, missing], ...]}] } }
//
// A font is {face, size, bold, italic, underline, colour}; an empty face is the house face. A
// pen is {visible, style (0 to 7), width}.
// Colours are "#rrggbb". Version 1 wrote a text's font as "fontSize" and "colour" beside its
// text, an axis's label font as "labelFontSize" (labels in black) and hidden labels as
// "labelsVisible": false; it is read into the same model. Version 2 had no foot title, top
// axis, angle increment, slice legend, box looks or value marks, and version 3 no symbol
// outline pen: they take their defaults (an outline solid and 1 wide, as drawn before). The
// reader refuses a later version, a wrong "format", unknown series classes, shapes and label
// styles, and documents larger than kMaxChartFileBytes; it ignores members it does not know, so
// a later version may add members without a new number.

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <string>

#include "frontend/graphs/model/chart.h"

namespace tolvar::graphs {

inline constexpr int kChartFileVersion = 4;
inline constexpr std::size_t kMaxChartFileBytes = 256u << 20;

QByteArray ChartToJson(const Chart& chart);
// False with `error` set when the bytes are no chart file this program reads; `chart` is then
// unchanged.
bool ChartFromJson(const QByteArray& bytes, Chart& chart, std::string& error);

// Written beside the name and put in place when complete.
bool SaveChartFile(const Chart& chart, const QString& path, std::string& error);
bool LoadChartFile(const QString& path, Chart& chart, std::string& error);

}  // namespace tolvar::graphs
