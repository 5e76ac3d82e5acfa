#pragma once
// Reading printouts back in tests: the text of a PDF file through pdftotext (poppler-utils),
// cut into its pages, and whether words stand in a text in a given order.

#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/ui/prompts.h"

namespace tolvar::ui::test {

struct ToolRun {
  int exitCode = -1;  // -1: the tool is not installed
  std::string out, err;
};

// Runs an installed tool with an argument list and waits for it.
inline ToolRun RunTool(const char* name, const QStringList& arguments) {
  const QString tool = QStandardPaths::findExecutable(QString::fromLatin1(name));
  if (tool.isEmpty()) return {};
  QProcess process;
  process.start(tool, arguments);
  process.waitForFinished(30000);
  return {process.exitCode(), process.readAllStandardOutput().toStdString(),
          process.readAllStandardError().toStdString()};
}

// The text of a PDF file, its pages separated by form feeds; "" without pdftotext.
inline std::string PdfText(const std::filesystem::path& pdf) {
  return RunTool("pdftotext", {"-layout", QString::fromStdString(pdf.string()), "-"}).out;
}

inline std::vector<std::string> PdfPages(const std::string& text) {
  std::vector<std::string> pages;
  std::size_t start = 0;
  for (std::size_t ff; (ff = text.find('\f', start)) != std::string::npos; start = ff + 1)
    pages.push_back(text.substr(start, ff - start));
  if (start < text.size() && text.find_first_not_of(" \n", start) != std::string::npos) pages.push_back(text.substr(start));
  return pages;
}

// Whether `words` stand in `text` in this order.
inline bool InOrder(const std::string& text, const std::vector<std::string>& words) {
  std::size_t at = 0;
  for (const std::string& word : words) {
    at = text.find(word, at);
    if (at == std::string::npos) return false;
    at += word.size();
  }
  return true;
}

// The print dialogue's answer "print to a file".
inline PrintChoice PrintToFileChoice() {
  PrintChoice choice;
  choice.toFile = true;
  return choice;
}

}  // namespace tolvar::ui::test
