/*
 * Turns a selection into clipboard content, as plain text or RTF, with runs of blanks optionally
 * made TABs. RunsBetweenColumns finds the runs for both conversions: the plain one copies the text
 * around them, the rich one searches a paragraph's joined text and then rebuilds its runs with
 * their formats. CopySpecialCommand defers the work to a callback, which is given the selection
 * later.
 */
#include "frontend/dialogues/data/copy_special/copy_special_text.h"

#include <cstddef>
#include <utility>
#include <vector>

#include "platform/ui/richtext/rtf.h"

namespace tolvar::dialogues::data {
namespace {

using ui::richtext::Paragraph;
using ui::richtext::RichDocument;
using ui::richtext::TextRun;

// Half open: in "Mean    12.5" the run has first 4 and end 8.
struct BlankRun {
  std::size_t first = 0;
  std::size_t end = 0;  // one past the last blank
};

bool EndsLine(char c) { return c == '\r' || c == '\n'; }

// The runs of two or more blanks that lie between two characters of one line. Positions are
// std::size_t: a selection of any length converts.
std::vector<BlankRun> RunsBetweenColumns(std::string_view text) {
  std::vector<BlankRun> runs;
  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] != ' ') {
      ++i;
      continue;
    }
    std::size_t end = i;
    while (end < text.size() && text[end] == ' ') ++end;
    // In "   12   3" the run at 0 has no character before it and stays, while the run from 5 to 8
    // qualifies.
    const bool afterCharacter = i > 0 && !EndsLine(text[i - 1]);
    const bool beforeCharacter = end < text.size() && !EndsLine(text[end]);
    if (end - i >= 2 && afterCharacter && beforeCharacter) runs.push_back({i, end});
    // Going on from the run's end yields runs in ascending order without overlap, which both
    // converters rely on.
    i = end;
  }
  return runs;
}

Paragraph ConvertParagraph(const Paragraph& paragraph) {
  // The runs are joined first because blanks can cross a format change: "a " followed by " b"
  // holds one run of two.
  std::string joined;
  for (const TextRun& run : paragraph.runs) joined += run.text;
  const std::vector<BlankRun> runs = RunsBetweenColumns(joined);
  if (runs.empty()) return paragraph;

  Paragraph converted;
  // Text of the same format joins the last run, so a TAB does not split a run in two.
  const auto append = [&converted](std::string text, const TextRun& from) {
    if (text.empty()) return;
    if (!converted.runs.empty() && converted.runs.back().format == from.format) converted.runs.back().text += text;
    else converted.runs.push_back({std::move(text), from.format});
  };
  std::size_t position = 0;  // in the joined text
  std::size_t next = 0;      // the next blank run
  for (const TextRun& run : paragraph.runs) {
    std::string kept;
    for (const char c : run.text) {
      // The first blank of a run flushes the text before it and writes the TAB, the others are
      // dropped, and the last one moves on to the next blank run.
      if (next < runs.size() && position >= runs[next].first) {
        if (position == runs[next].first) {
          append(std::exchange(kept, {}), run);
          append("\t", run);
        }
        if (position + 1 == runs[next].end) ++next;
      } else {
        kept += c;
      }
      ++position;
    }
    // Flushed before the next run starts, since its format may differ.
    append(std::move(kept), run);
  }
  return converted;
}

}  // namespace

std::string ConvertSpacesToTabs(std::string_view text) {
  std::string result;
  result.reserve(text.size());
  std::size_t from = 0;
  for (const BlankRun& run : RunsBetweenColumns(text)) {
    result.append(text.substr(from, run.first - from));
    result += '\t';
    from = run.end;
  }
  // The tail after the last blank run, or the whole text if there was none.
  result.append(text.substr(from));
  return result;
}

RichDocument ConvertSpacesToTabs(const RichDocument& document) {
  RichDocument converted;
  converted.paragraphs.reserve(document.paragraphs.size());
  for (const Paragraph& paragraph : document.paragraphs) converted.paragraphs.push_back(ConvertParagraph(paragraph));
  return converted;
}

ClipboardContent CopySpecialContent(const ControlValues& values, const RichDocument& selection) {
  const bool tabs = values.Ticked("chkTab");
  if (values.Ticked("optRTF"))
    return {true, ui::richtext::WriteRtf(tabs ? ConvertSpacesToTabs(selection) : selection)};
  const std::string text = selection.PlainText();
  return {false, tabs ? ConvertSpacesToTabs(text) : text};
}

CommandOutcome CopySpecialCommand(const CommandInputs& in) {
  CommandOutcome outcome = CommandOutcome::InWindowsOnly();
  // The values are copied because the callback outlives this call.
  outcome.clipboard = [values = in.values](const ui::richtext::RichDocument& selection) {
    return CopySpecialContent(values, selection);
  };
  return outcome;
}

}  // namespace tolvar::dialogues::data
