// The table as a web page. Texts are written as character references where HTML needs them
// and for every character outside ASCII, so the page reads the same whatever its code page;
// a line break inside a cell's text as <BR>, which a browser shows as one.
#include "converter/core/text_format.h"
#include "converter/formats/tables/tables_format.h"
#include "platform/conventions/markup_text.h"

#include <algorithm>
#include <cmath>

namespace tolvar::converter {
namespace {

std::string HtmlText(std::string_view text) {
  const std::string escaped = conv::EscapeHtml(text);
  std::string out;
  out.reserve(escaped.size());
  for (std::size_t i = 0; i < escaped.size();) {
    if (static_cast<unsigned char>(escaped[i]) < 0x80) {
      out += escaped[i++];
      continue;
    }
    out += Sprintf("&#%u;", static_cast<unsigned>(conv::NextCodePoint(escaped, i)));
  }
  return out;
}

// A cell's text: a line break (CR LF, LF or CR) as <BR>, not the blank a browser makes of it.
std::string HtmlCellText(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t end = std::min(text.find_first_of("\r\n", i), text.size());
    out += HtmlText(text.substr(i, end - i));
    if (end == text.size()) break;
    out += "<BR>";
    i = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
  }
  return out;
}

// Each column's share of the table width in tenths of a percent, the last taking the rest.
std::vector<std::string> Percentages(const tables::TableTexts& t) {
  std::vector<std::string> out;
  double sum = 0;
  for (std::size_t k = 0; k < t.measures.size(); ++k) {
    double p = 0;
    if (k + 1 < t.measures.size()) {
      p = std::max(0.5, std::trunc(static_cast<double>(t.measures[k]) * 1000.0 / static_cast<double>(t.total)) * 0.1);
      sum += p;
    } else {
      p = 100.0 - sum;
    }
    out.push_back(Sprintf("%.1f", p));
  }
  return out;
}

}  // namespace

bool WriteHtmlTable(ConverterState&, DataSet& dataSet, const OutputTarget& target, OutputSink& sink) {
  if (dataSet.rowCount <= 0 || dataSet.ColumnCount() <= 0) return false;
  const tables::TableTexts t = tables::CollectTableTexts(dataSet);
  const std::vector<std::string> widths = Percentages(t);
  const std::string title = dataSet.notes.empty() ? target.path.string() : dataSet.notes.front();
  std::string out = "<HTML>\n<HEAD>\n";
  out += "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=windows-1252\">\n";
  out += "<META NAME=\"Generator\" CONTENT=\"MorVask for Windows\">\n<TITLE>";
  out += HtmlText(title) + " </TITLE>\n</HEAD>\n<BODY>\n";
  out += "<P ALIGN=\"CENTER\"><CENTER><TABLE BORDER CELLSPACING=2 CELLPADDING=9 WIDTH=" +
         std::to_string(tables::kTableWidthTwips / 12) + ">\n";
  sink.Write(out);
  for (std::size_t r = 0; r < t.rows.size() && sink.ok(); ++r) {
    const bool bold = r == 0;
    out = "<TR>";
    for (std::size_t k = 0; k < t.rows[r].size(); ++k) {
      out += "<TD WIDTH=\"" + widths[k] + "%\" VALIGN=\"MIDDLE\">\n";
      // Bold inside the paragraph: a <B> around a <P> is closed by it and makes nothing bold.
      out += bold ? "<P><B>" : "<P>";
      out += HtmlCellText(t.rows[r][k]) + (bold ? " </B></TD>\n" : " </TD>\n");
    }
    out += "</TR>\n";
    sink.Write(out);
  }
  sink.Write("</TABLE>\n</CENTER></P>\n\n<FONT SIZE=2></FONT>\n</BODY>\n</HTML>\n");
  return sink.ok();
}

}  // namespace tolvar::converter
