// The RTF writer's output as another reader, pandoc, reads it. Qt for running pandoc and
// reading its JSON.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <fstream>
#include <sstream>

#include "platform/ui/richtext/rtf.h"
#include "platform/ui/richtext/tests/sample_document.h"
#include "platform/ui/richtext/text_file.h"

namespace tolvar::ui::richtext {
namespace {

using ::testing::ElementsAre;
using test::SampleDocument;

// The words of each non-empty paragraph and which of them are bold or italic, as pandoc reads
// an RTF file (its JSON form).
struct PandocText {
  std::vector<std::vector<std::string>> paragraphs;
  std::vector<std::string> bold;
  std::vector<std::string> italic;
};

// Walks pandoc's tree of inlines and gathers the words. styles is a set of bits, 1 for bold and 2
// for italic, and a nested node adds its own, so a word in Emph inside Strong goes into both
// lists.
void CollectInlines(const QJsonArray& inlines, std::string& word, std::vector<std::string>& words, PandocText& result,
                    int styles) {
  const auto endWord = [&] {
    if (word.empty()) return;
    if (styles & 1) result.bold.push_back(word);
    if (styles & 2) result.italic.push_back(word);
    words.push_back(word);
    word.clear();
  };
  for (const QJsonValue& value : inlines) {
    const QJsonObject node = value.toObject();
    const QString type = node.value("t").toString();
    if (type == "Str") {
      // Not ended here, as neighbouring Str nodes can be parts of one word.
      word += node.value("c").toString().toStdString();
    } else if (type == "Space" || type == "SoftBreak" || type == "LineBreak") {
      endWord();
    } else if (type == "Strong" || type == "Emph") {
      // Ends the word before the styled part, so that it keeps the outer styles.
      endWord();
      CollectInlines(node.value("c").toArray(), word, words, result, styles | (type == "Strong" ? 1 : 2));
      endWord();
    } else if (node.value("c").isArray()) {
      CollectInlines(node.value("c").toArray(), word, words, result, styles);
    }
  }
  endWord();
}

std::vector<std::string> Words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

TEST(RtfTest, PandocReadsTheSameText) {
  const QString pandoc = QStandardPaths::findExecutable("pandoc");
  if (pandoc.isEmpty()) GTEST_SKIP() << "pandoc is not installed (scripts/setup installs it)";
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  // Paragraph 6 below is the last one with text; its new words also get into the expected text,
  // which is taken from the changed document.
  RichDocument document = SampleDocument();
  // pandoc keeps characters beyond 16 bits apart as two replacement characters.
  document.paragraphs[6].runs[0].text = "line\nbreak \u4E2D \u0416\u0436 end";
  // The .rtf ending makes FileFromDocument choose WriteRtf.
  const std::string path = folder.filePath("output.rtf").toStdString();
  // The stream is a temporary that closes at the end of the statement, so the file is complete
  // before pandoc starts.
  std::ofstream(path, std::ios::binary) << FileFromDocument(path, document);

  QProcess process;
  process.start(pandoc, {"-f", "rtf", "-t", "json", QString::fromStdString(path)});
  ASSERT_TRUE(process.waitForFinished(30000));
  ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
  const QJsonDocument json = QJsonDocument::fromJson(process.readAllStandardOutput());
  PandocText read;
  for (const QJsonValue& block : json.object().value("blocks").toArray()) {
    std::vector<std::string> words;
    std::string word;
    CollectInlines(block.toObject().value("c").toArray(), word, words, read, 0);
    // Empty paragraphs are left out here and in the expected text, so blank lines do not matter to
    // the comparison.
    if (!words.empty()) read.paragraphs.push_back(words);
  }

  std::vector<std::vector<std::string>> expected;
  std::string text = document.PlainText();
  // The last line has no line end, so end becomes the text's size and start moves past it:
  // "a\r\nb" is cut at 0 and 3, and start 6 ends the loop.
  for (std::size_t start = 0; start <= text.size();) {
    std::size_t end = text.find("\r\n", start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    for (char& c : line)
      if (c == '\n' || c == '\t') c = ' ';
    if (!Words(line).empty()) expected.push_back(Words(line));
    start = end + 2;
  }
  EXPECT_EQ(read.paragraphs, expected);
  // ElementsAre wants these words and no others, so a style that runs on past its run fails too.
  EXPECT_THAT(read.bold, ElementsAre("Simple", "Linear", "Regression"));
  EXPECT_THAT(read.italic, ElementsAre("red", "italic"));
}

}  // namespace
}  // namespace tolvar::ui::richtext
