// The table as a Rich Text Format document: one row definition per row (frame borders around
// the table and under the header row, which repeats on every page), then its cell texts.
#include "converter/formats/tables/tables_format.h"
#include "platform/conventions/markup_text.h"

namespace tolvar::converter {
namespace {

enum Border { kNone = 0, kInner = 1, kFrame = 2 };

const char* BorderStyle(int style) {
  switch (style) {
    case 1: return "\\brdrs\\brdrw15\\brdcf1";
    case 2: return "\\brdrs\\brdrw30\\brdcf1";
    case 3: return "\\brdrdb\\brdrw10\\brdcf1";
    default: return "";
  }
}

// The boundaries are the cells' right edges, measured from the table's left edge. The text
// returned ends with an open brace, which WriteRtfTable closes after the row's cells.
std::string RowDefinition(const std::vector<long>& boundaries, bool header, bool lastRow) {
  std::string out = "\\trowd \\trgaph108\\trleft0\n\\trqc ";
  for (std::size_t k = 0; k < boundaries.size(); ++k) {
    int top = kInner, left = kInner, bottom = kInner, right = kInner;
    if (header) {
      top = bottom = kFrame;
      if (k == 0) out += "\\trhdr ";
    }
    if (k == 0) left = kFrame;
    if (k + 1 == boundaries.size()) right = kFrame;
    // Comes after the header case, so the last row gets the frame below it whether or not it is
    // the header.
    if (lastRow) bottom = kFrame;
    out += "\\clvertalc";
    const std::pair<const char*, int> sides[] = {{"\\clbrdrt", top}, {"\\clbrdrl", left}, {"\\clbrdrb", bottom}, {"\\clbrdrr", right}};
    for (const auto& [keyword, style] : sides)
      if (style != kNone) out += std::string(keyword) + BorderStyle(style);
    // \cellx ends a cell's definition in RTF, so its borders have to be written before it.
    out += "\\cltxlrtb\\cellx" + std::to_string(boundaries[k]) + "\n";
  }
  out += "\\pard\\plain \\nowidctlpar\\intbl\\adjustright\n{";
  return out;
}

}  // namespace

bool WriteRtfTable(ConverterState&, DataSet& dataSet, const OutputTarget&, OutputSink& sink) {
  // An empty table is refused before anything reaches the sink.
  if (dataSet.rowCount <= 0 || dataSet.ColumnCount() <= 0) return false;
  const tables::TableTexts t = tables::CollectTableTexts(dataSet);
  std::vector<long> boundaries;
  long sum = 0;
  for (long m : t.measures) {
    sum += m;
    // Scaling the running sum instead of each measure keeps rounding losses from adding up:
    // measures 1, 1, 1 on a width of 100 would give 33, 66, 100, not 99.
    boundaries.push_back(tables::kTableWidthTwips * sum / t.total);
  }
  sink.Write("{\\rtf\\ansi\\deff\n");
  std::string out;
  for (std::size_t r = 0; r < t.rows.size() && sink.ok(); ++r) {
    const bool bold = r == 0;
    out = RowDefinition(boundaries, bold, r + 1 == t.rows.size());
    for (const std::string& text : t.rows[r]) {
      if (bold) out += "\\b ";
      conv::AppendRtfText(out, text);
      if (bold) out += "\\b0";
      out += "\\cell ";
    }
    out += "}\n\\pard\\widctlpar\\intbl\\adjustright {\\row }\n";
    sink.Write(out);
  }
  // Closes the group opened with {\rtf.
  sink.Write("}");
  return sink.ok();
}

}  // namespace tolvar::converter
