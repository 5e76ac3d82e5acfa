// Replace All of the find and replace dialogue on a 10 MB text with 100,000 matches, beside the
// same replacement on a plain QPlainTextEdit done the two usual ways (the whole text replaced
// at once; a cursor stepping from match to match in one edit block). Also one Find Next from
// the start of the text to its last match.
//
//   find_replace_bench [runs]
//
// Prints one line per measure: the name, the median and the best of the runs in milliseconds.
// Run offscreen: QT_QPA_PLATFORM=offscreen bench/find_replace/find_replace_bench 5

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

// Runs `prepare` (not timed) and `measure` (timed) `runs` times; prints median and best.
void Report(const char* name, int runs, const std::function<void()>& prepare, const std::function<void()>& measure) {
  std::vector<double> times;
  for (int run = 0; run < runs; ++run) {
    prepare();
    const auto start = Clock::now();
    measure();
    QApplication::processEvents();  // the layout that follows the change
    times.push_back(Milliseconds(Clock::now() - start));
  }
  std::sort(times.begin(), times.end());
  std::printf("%-58s median %9.1f ms   best %9.1f ms\n", name, times[times.size() / 2], times.front());
}

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  const std::string text = TenMegabytes();
  const QString plain = QString::fromStdString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  std::printf("text: %zu bytes, %d lines, %d matches of \"rain\"\n", text.size(), kLines, kLines);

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
    dialogue.txtFind->SetText("rain");
    dialogue.txtReplace->SetText("snowfall");
  };
  Report("tolvar: Replace All (rich text box, 100,000 matches)", runs, openDialogue,
         [&] { dialogue.cmdReplaceAll->Click(); });
  if (window.box->Text().find("rain") != std::string::npos) std::printf("  (Replace All left a match)\n");
  Report("tolvar: Find Next to the last match (from the caret)", runs,
         [&] {
           openDialogue();
           dialogue.txtFind->SetText(std::to_string(kLines) + "  rain");
         },
         [&] { dialogue.cmdFind->Click(); });

  QPlainTextEdit peer;
  peer.resize(600, 400);
  peer.show();
  Report("QPlainTextEdit: whole text replaced (toPlainText, setPlainText)", runs, [&] { peer.setPlainText(plain); },
         [&] {
           QString all = peer.toPlainText();
           all.replace(QStringLiteral("rain"), QStringLiteral("snowfall"), Qt::CaseInsensitive);
           peer.setPlainText(all);
         });
  Report("QPlainTextEdit: cursor from match to match, one edit block", runs, [&] { peer.setPlainText(plain); },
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
         });
  dialogue.Unload();
  window.Unload();
  return 0;
}
