/*
 * Builds the RTF text in two passes over the document. The first gives each font name and each
 * colour other than 0 a number, and the second writes the runs, which refer to them by those
 * numbers; the tables stand ahead of the text, so they have to be complete before it starts. A
 * format is written where it changes from one run to the next.
 */
#include <cmath>
#include <cstdio>
#include <map>
#include <vector>

#include "platform/conventions/ascii_case.h"
#include "platform/conventions/codepage.h"
#include "platform/conventions/markup_text.h"
#include "platform/ui/richtext/rtf.h"

namespace tolvar::ui::richtext {
namespace {

// A font name as the font table holds it: ";" ends the name, so it cannot be in it; control
// characters and the blanks at either end, which readers drop as layout, are written as \'hh.
std::string FontTableName(std::string_view name) {
  // Removed first, so that a blank which then stands at the end is treated as one: "A ;" becomes
  // "A\'20".
  std::string kept;
  for (char c : name)
    if (c != ';') kept += c;
  std::string result;
  std::size_t plain = 0;  // start of the text not yet written
  for (std::size_t i = 0; i < kept.size(); ++i) {
    const auto c = static_cast<unsigned char>(kept[i]);
    if (c >= 0x20 && !(c == ' ' && (i == 0 || i + 1 == kept.size()))) continue;
    conv::AppendRtfText(result, std::string_view(kept).substr(plain, i - plain));
    conv::AppendRtfHexByte(result, c);
    plain = i + 1;
  }
  conv::AppendRtfText(result, std::string_view(kept).substr(plain));
  return result;
}

}  // namespace

std::string WriteRtf(const RichDocument& document) {
  std::vector<std::string> fonts;
  std::map<std::string, std::size_t> fontIndex;
  std::vector<std::uint32_t> colours;
  std::map<std::uint32_t, std::size_t> colourIndex;
  const auto noteFormat = [&](const CharFormat& format) {
    if (fontIndex.emplace(format.fontName, fonts.size()).second) fonts.push_back(format.fontName);
    // Numbers start at 1, as the lone ";" that opens the colour table is entry 0; colour 0 gets no
    // entry.
    if (format.colour != 0 && colourIndex.emplace(format.colour, colours.size() + 1).second)
      colours.push_back(format.colour);
  };
  const CharFormat defaults;
  // Noted first, so the default font is number 0, which \deff0 names.
  noteFormat(defaults);
  for (const Paragraph& paragraph : document.paragraphs)
    for (const TextRun& run : paragraph.runs) noteFormat(run.format);

  std::string out = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\r\n{\\fonttbl";
  for (std::size_t i = 0; i < fonts.size(); ++i)
    out += "{\\f" + std::to_string(i) + "\\fnil\\fcharset0 " + FontTableName(fonts[i]) + ";}";
  out += "}\r\n{\\colortbl;";
  for (std::uint32_t colour : colours)
    out += "\\red" + std::to_string(colour & 0xFF) + "\\green" + std::to_string((colour >> 8) & 0xFF) + "\\blue" +
           std::to_string((colour >> 16) & 0xFF) + ";";
  out += "}\r\n\\pard";

  bool haveFormat = false;
  CharFormat current;
  for (std::size_t p = 0; p < document.paragraphs.size(); ++p) {
    for (const TextRun& run : document.paragraphs[p].runs) {
      if (!haveFormat || !(run.format == current)) {
        const CharFormat& f = run.format;
        // \plain clears the earlier format, so only what is on has to be written. Sizes go out in
        // half points, 7.5 as \fs15.
        out += "\\plain\\f" + std::to_string(fontIndex[f.fontName]) + "\\fs" +
               std::to_string(static_cast<long>(std::lround(f.size * 2)));
        if (f.bold) out += "\\b";
        if (f.italic) out += "\\i";
        if (f.colour != 0) out += "\\cf" + std::to_string(colourIndex[f.colour]);
        // The blank ends the control word; a run that begins with a digit would otherwise lengthen
        // its number.
        out += " ";
        current = f;
        haveFormat = true;
      }
      conv::AppendRtfText(out, run.text);
    }
    // The reader begins with one paragraph, so the last gets no \par.
    if (p + 1 < document.paragraphs.size()) out += "\\par\r\n";
  }
  out += "}\r\n";
  return out;
}

bool IsRtfFileName(std::string_view path) {
  const std::size_t slash = path.find_last_of('/');
  const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  return name.size() >= 5 && conv::EndsWithIgnoreCase(name, ".rtf");
}

}  // namespace tolvar::ui::richtext
