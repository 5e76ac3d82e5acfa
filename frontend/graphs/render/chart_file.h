#pragma once
// Chart files (".tgt"): the chart model as a JSON document, versioned.
//
//   { "format": "tolvar-chart", "version": 1,
//     "chart": { "title": {text, fontSize, colour}, "panelColour", "windowColour",
//                "bottom" | "left" | "right": {automatic, automaticMinimum, automaticMaximum,
//                    minimum, maximum, intervals, increment, gridVisible, gridColour, gridStyle,
//                    axisLineVisible, minorTicksVisible, title, valueFormat, dateTimeFormat,
//                    labelAngle, labelFontSize, labelsVisible, dayOfYear, dayAxisFormat,
//                    customLabels: [{value, text, fontSize}]},
//                "legend": {visible, checkBoxes, fontSize},
//                "series": [{kind (class number), title, colour, onRightAxis, inLegend, shown,
//                    xDates, yDates, fillColour, fillStyle, outlineVisible, outlineColour,
//                    pointer: {visible, shape, width, height, outline, filled},
//                    line: {visible, style, width},
//                    points: [[x, y, label, colour, missing], ...]}] } }
//
// Colours are "#rrggbb". A reader of version 1 refuses a later version, a wrong "format",
// unknown series classes and shapes, and documents larger than kMaxChartFileBytes; it ignores
// members it does not know, so a later version may add members without a new number.

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <string>

#include "frontend/graphs/model/chart.h"

namespace tolvar::graphs {

inline constexpr int kChartFileVersion = 1;
inline constexpr std::size_t kMaxChartFileBytes = 256u << 20;

QByteArray ChartToJson(const Chart& chart);
// False with `error` set when the bytes are no chart file this program reads; `chart` is then
// unchanged.
bool ChartFromJson(const QByteArray& bytes, Chart& chart, std::string& error);

// Written beside the name and put in place when complete.
bool SaveChartFile(const Chart& chart, const QString& path, std::string& error);
bool LoadChartFile(const QString& path, Chart& chart, std::string& error);

}  // namespace tolvar::graphs
