// Replace All of the find and replace dialogue on a 10 MB text with 100,000 lines and matches,
// beside the same replacement on a plain QPlainTextEdit done the two usual ways (a cursor stepping
// from match to match in one edit block; the whole text replaced in one edit block), the runs of
// the three taking turns. Also one Find Next from the start of the text to its last match.
//
//   find_replace_bench [runs]
//
// Prints one line per measure: the name, the median and the best of the runs in milliseconds,
// and the median against the first line's. Each time includes the layout that follows the change.
// Run offscreen: QT_QPA_PLATFORM=offscreen bench/find_replace/find_replace_bench 7

#include <QApplication>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "frontend/dialogues/text/replace/dlg_replace.h"
#include "platform/ui/controls_buttons.h"
#include "platform/ui/controls_text.h"
#include "platform/ui/form.h"
#include "platform/ui/prompts.h"
#include "platform/ui/richtext/rich_text_box.h"

namespace {

using namespace tolvar;
using Clock = std::chrono::steady_clock;

constexpr int kLines = 100000;  // one match per line, about 100 characters a line

// Lines like an output listing: "   12  rain  0.345  ...", CR LF between them.
std::string TenMegabytes() {
  std::string text;
  text.reserve(kLines * 102);
  for (int line = 0; line < kLines; ++line) {
    std::string row = std::to_string(line + 1) + "  rain ";
    while (row.size() < 100) row += " " + std::to_string((line * 7919 + static_cast<int>(row.size())) % 1000);
    row.resize(100);
    text += row;
    if (line + 1 < kLines) text += "\r\n";
  }
  return text;
}

class TextWindow final : public ui::Form {
 public:
  TextWindow() : Form("frmText") {}
  ui::RichTextBox* box = nullptr;

 protected:
  void CreateControls() override {
    box = &Add<ui::RichTextBox>("rtbText");
    box->Move(0, 0, 9000, 6000);
    Move(0, 0, 9000, 6000);
  }
};

// Answers every question with OK (a Find Next that finds nothing would ask).
class QuietPrompts final : public ui::Prompts {
 public:
  ui::Reply AskMessage(const ui::MessageRequest&) override { return ui::Reply::Ok; }
  std::optional<std::string> AskInput(const ui::InputRequest&) override { return std::nullopt; }
  ui::FileChoice AskFile(const ui::FileRequest&) override { return {}; }
  std::optional<std::string> AskFolder(const ui::FolderRequest&) override { return std::nullopt; }
  std::optional<ui::FontChoice> AskFont(const ui::FontChoice&, const std::string&) override { return std::nullopt; }
  std::optional<ui::Colour> AskColour(const ui::Colour&, const std::string&) override { return std::nullopt; }
};

double Milliseconds(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// One thing measured: `prepare` (not timed), then `measure` and the layout that follows it.
struct Measure {
  const char* name;
  std::function<void()> prepare;
  std::function<void()> measure;
  std::vector<double> times = {};
};

// Runs the measures in turn, `runs` rounds (so that a slow spell of the machine falls on all of
// them alike), and prints each one's median and best, and its median beside the first one's.
void RunAlternating(std::vector<Measure>& measures, int runs) {
  for (int run = 0; run < runs; ++run)
    for (Measure& m : measures) {
      m.prepare();
      QApplication::processEvents();
      const auto start = Clock::now();
      m.measure();
      QApplication::processEvents();  // the layout that follows the change
      m.times.push_back(Milliseconds(Clock::now() - start));
    }
  const auto median = [](std::vector<double> times) {
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
  };
  const double first = median(measures.front().times);
  for (const Measure& m : measures)
    std::printf("%-62s median %8.1f ms   best %8.1f ms   %5.2f x the first\n", m.name, median(m.times),
                *std::min_element(m.times.begin(), m.times.end()), median(m.times) / first);
}

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
  const std::string text = TenMegabytes();
  const QString plain = QString::fromStdString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  std::printf("text: %zu bytes, %d lines, %d matches of \"rain\"; medians of %d alternating runs\n", text.size(),
              kLines, kLines, runs);

  QuietPrompts prompts;
  TextWindow window;
  window.Show();
  dialogues::text::dlg_Replace dialogue(prompts);
  const auto openDialogue = [&] {
    if (dialogue.IsLoaded()) dialogue.Unload();
    window.box->SetText(text);
    window.box->SetSelStart(0);
    dialogue.SetTarget(*window.box);
    dialogue.cmdRepOptn_Click();
    dialogue.Find<ui::TextBox>("txtFind")->SetText("rain");
    dialogue.Find<ui::TextBox>("txtReplace")->SetText("snowfall");
  };

  QPlainTextEdit peer;
  peer.resize(600, 400);
  peer.show();
  std::vector<Measure> replaceAll;
  replaceAll.push_back({"tolvar: Replace All (text window's rich text box)", openDialogue,
                        [&] { dialogue.Find<ui::CommandButton>("cmdReplaceAll")->Click(); }});
  replaceAll.push_back({"QPlainTextEdit: cursor from match to match, one edit block", [&] { peer.setPlainText(plain); },
                        [&] {
                          QTextDocument* document = peer.document();
                          QTextCursor edit(document);
                          edit.beginEditBlock();
                          QTextCursor found = document->find(QStringLiteral("rain"));
                          while (!found.isNull()) {
                            edit.setPosition(found.selectionStart());
                            edit.setPosition(found.selectionEnd(), QTextCursor::KeepAnchor);
                            edit.insertText(QStringLiteral("snowfall"));
                            found = document->find(QStringLiteral("rain"), edit.position());
                          }
                          edit.endEditBlock();
                        }});
  replaceAll.push_back({"QPlainTextEdit: whole text replaced in one edit block", [&] { peer.setPlainText(plain); },
                        [&] {
                          QString all = peer.document()->toPlainText();
                          all.replace(QStringLiteral("rain"), QStringLiteral("snowfall"), Qt::CaseInsensitive);
                          QTextCursor edit(peer.document());
                          edit.beginEditBlock();
                          edit.select(QTextCursor::Document);
                          edit.insertText(all);
                          edit.endEditBlock();
                        }});
  RunAlternating(replaceAll, runs);
  if (window.box->Text().find("rain") != std::string::npos) std::printf("  (Replace All left a match)\n");

  std::vector<Measure> findNext;
  findNext.push_back({"tolvar: Find Next to the last match (from the caret)",
                      [&] {
                        openDialogue();
                        dialogue.Find<ui::TextBox>("txtFind")->SetText(std::to_string(kLines) + "  rain");
                      },
                      [&] { dialogue.Find<ui::CommandButton>("cmdFind")->Click(); }});
  RunAlternating(findNext, runs);
  dialogue.Unload();
  window.Unload();
  return 0;
}
