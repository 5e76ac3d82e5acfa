// Appending output to the output window when it already holds a long session's output.
//
//   output_window_bench [megabytes] [appends]
//
// Fills the output window (offscreen, shown in its main window) with lines of output up to 1,
// 5 and 10 MB (or up to `megabytes`), and at each size times `appends` appends of 1 kB of
// output lines, as the server link hands them over, each followed by the repaint the user sees.
// The same appends on a plain QPlainTextEdit holding the same text are timed beside it.
// Prints one line per size: the milliseconds per appended kB, median and worst, for both.

#include <QApplication>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextCursor>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "frontend/core/config/configuration.h"
#include "frontend/dialogues/support/frame/file_choosers.h"
#include "frontend/shell/frm_output.h"
#include "frontend/shell/window_families.h"
#include "platform/system/desktop.h"
#include "platform/ui/help.h"
#include "platform/ui/mdi.h"
#include "platform/ui/qt_prompts.h"
#include "platform/ui/richtext/rich_text_box.h"

namespace {

using namespace tolvar;
using Clock = std::chrono::steady_clock;

class MainFrame final : public ui::MdiFrame {
 public:
  MainFrame() : MdiFrame("frmMain") {}

 protected:
  void CreateControls() override { Move(0, 0, 19200, 14400); }
};

// About 1 kB of output lines with CR LF, as the server writes a table of results.
std::string OutputKilobyte(int serial) {
  std::string text;
  int line = 0;
  while (text.size() < 1024) {
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "%6d  X%-3d  %12.4f  %12.4f  %10.3f  estimate\r\n", serial, ++line,
                  serial * 0.731 + line, line * 1.5 - serial * 0.01, 0.001 * serial * line);
    text += buffer;
  }
  return text;
}

struct Times {
  double median = 0;
  double worst = 0;
};

Times Measure(int appends, const std::function<void(int)>& append) {
  std::vector<double> ms;
  for (int i = 0; i < appends; ++i) {
    const auto start = Clock::now();
    append(i);
    QApplication::processEvents();  // the repaint
    ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
  }
  std::sort(ms.begin(), ms.end());
  return {ms[ms.size() / 2], ms.back()};
}

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  const int largest = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
  const int appends = argc > 2 ? std::max(1, std::atoi(argv[2])) : 50;

  ui::QtPrompts prompts;
  sys::Desktop desktop;
  ui::Help help(desktop);
  dialogues::FileChoosers files(prompts, [] { return std::string("/tmp/"); });
  shell::WindowFamilies families;
  config::Configuration config;
  config.saveOutputOnExit.current = false;
  MainFrame frame;
  frame.Show();
  shell::frmOutput output(frame, {prompts, help, files, families, config, "/nonexistent/", {}, {}});
  output.Show();
  QPlainTextEdit plain;
  plain.resize(1200, 800);
  plain.setLineWrapMode(QPlainTextEdit::NoWrap);
  plain.show();
  const QFont font("Courier New", 10);
  plain.setFont(font);
  QApplication::processEvents();

  std::printf("%-10s %24s %24s\n", "holding", "output window ms/kB", "QPlainTextEdit ms/kB");
  std::printf("%-10s %12s %11s %12s %11s\n", "", "median", "worst", "median", "worst");
  std::size_t held = 0;
  int serial = 0;
  std::vector<int> sizes{0, 1, 5, 10};
  sizes.erase(std::remove_if(sizes.begin(), sizes.end(), [&](int mb) { return mb > largest; }), sizes.end());
  if (sizes.back() != largest) sizes.push_back(largest);
  for (const int megabytes : sizes) {
    // Filled in 64 kB pieces, each as the server link would append it.
    const std::size_t target = static_cast<std::size_t>(megabytes) << 20;
    while (held < target) {
      std::string piece;
      while (piece.size() < 65536) piece += OutputKilobyte(++serial);
      output.AppendText(piece);
      QString qt = QString::fromStdString(piece);
      qt.replace(QLatin1String("\r\n"), QLatin1String("\n"));
      if (qt.endsWith(QLatin1Char('\n'))) qt.chop(1);
      plain.appendPlainText(qt);
      held += piece.size();
    }
    QApplication::processEvents();
    const Times ours = Measure(appends, [&](int i) { output.AppendText(OutputKilobyte(1'000'000 + i)); });
    const Times theirs = Measure(appends, [&](int i) {
      QString qt = QString::fromStdString(OutputKilobyte(1'000'000 + i));
      qt.replace(QLatin1String("\r\n"), QLatin1String("\n"));
      qt.chop(1);
      plain.appendPlainText(qt);
      plain.verticalScrollBar()->setValue(plain.verticalScrollBar()->maximum());
    });
    std::printf("%4d MB    %12.2f %11.2f %12.2f %11.2f\n", megabytes, ours.median, ours.worst, theirs.median,
                theirs.worst);
    std::fflush(stdout);
  }
  output.Unload(ui::UnloadMode::AppWindows);
  return 0;
}
