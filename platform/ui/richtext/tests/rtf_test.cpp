#include "platform/ui/richtext/rtf.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <fstream>
#include <sstream>

#include "platform/ui/richtext/text_file.h"

namespace tolvar::ui::richtext {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

CharFormat Format(std::string font, double size, bool bold = false, bool italic = false, std::uint32_t colour = 0) {
  return {std::move(font), size, bold, italic, colour};
}

// A document with what the output window holds: a banner, an echoed title in a larger bold
// font, columns of output, coloured and italic text, characters inside and outside
// Windows-1252, RTF's own special characters, tabs and a line break inside a paragraph.
RichDocument SampleDocument() {
  const CharFormat plain;
  RichDocument d;
  d.Append("Tolvar+ for Windows - Version 0.1\r\n started on 13/12/2024 at 08:00\r\n\r\n", plain);
  d.Append("Simple Linear Regression", Format("Arial", 14, true));
  d.Append("\r\n\r\n", plain);
  d.Append("  X1     12.5   caf\u00E9 \u20AC {brace} back\\slash\ttab ", plain);
  d.Append("red italic", Format("Courier New", 10, false, true, 0x0000FF));
  d.Append("\r\nline\nbreak \u4E2D \u0416\u0436 \U0001F600 end\r\n", plain);
  return d;
}

TEST(RtfTest, WrittenDocumentsReadBackEqual) {
  const RichDocument documents[] = {
      SampleDocument(),
      RichDocument::FromPlainText(""),
      RichDocument::FromPlainText("\r\n\r\n"),
      RichDocument::FromPlainText("only text", Format("Font {odd} name \u00E9", 7.5, true, true, 0x123456)),
  };
  for (const RichDocument& document : documents) {
    const std::string rtf = WriteRtf(document);
    EXPECT_EQ(ReadRtf(rtf), document) << rtf;
    EXPECT_EQ(ReadRtf(rtf).PlainText(), document.PlainText());
  }
}

TEST(RtfTest, ReadsRichTextAsWordProcessorsWriteIt) {
  // Font table without inner groups, a generator, style sheet and picture to skip, \uN with
  // its stand-in, hex escapes, \b0 and \i0, a colour table with the automatic colour first.
  const std::string rtf =
      "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl\\f0\\fswiss Helvetica;\\f1\\fmodern Courier;}\r\n"
      "{\\colortbl;\\red0\\green128\\blue255;}{\\*\\generator Riched20 10.0;}"
      "{\\stylesheet{\\s0 Normal;}}{\\info{\\title Report}}\r\n"
      "\\viewkind4\\uc1\\pard\\f0\\fs24 Caf\\'e9 \\u8364\\'80 is {\\b bold\\b0 } and {\\i\\cf1 blue}\\par\r\n"
      "{\\pict\\wmetafile8 0102030405}\\f1\\fs18 mono\\tab col\\line next\\par\r\n"
      "}";
  const RichDocument d = ReadRtf(rtf);
  ASSERT_EQ(d.paragraphs.size(), 3u);
  EXPECT_EQ(d.PlainText(), "Caf\u00E9 \u20AC is bold and blue\r\nmono\tcol\nnext\r\n");
  const std::vector<TextRun>& first = d.paragraphs[0].runs;
  ASSERT_EQ(first.size(), 4u);
  EXPECT_EQ(first[0].format.fontName, "Helvetica");
  EXPECT_EQ(first[0].format.size, 12);
  EXPECT_EQ(first[1].text, "bold");
  EXPECT_TRUE(first[1].format.bold);
  EXPECT_EQ(first[3].text, "blue");
  EXPECT_TRUE(first[3].format.italic);
  EXPECT_EQ(first[3].format.colour, 0xFF8000u);  // red 0, green 128, blue 255
  EXPECT_EQ(d.paragraphs[1].runs[0].format.fontName, "Courier");
  EXPECT_EQ(d.paragraphs[1].runs[0].format.size, 9);
}

TEST(RtfTest, RefusesWhatIsNotRichText) {
  for (const std::string& bad : {std::string("plain text"), std::string("{\\rtf1 unclosed {\\b group}"),
                                std::string("{\\rtf1") + std::string(5000, '{')}) {
    EXPECT_THROW(ReadRtf(bad), RtfError) << bad.substr(0, 40);
  }
  // Cut-off escapes at the very end are no reason to crash.
  for (const std::string cut : {"{\\rtf1 a\\'4", "{\\rtf1 a\\u", "{\\rtf1 a\\"}) EXPECT_THROW(ReadRtf(cut), RtfError);
}

TEST(RtfTest, RunsAreUtf8WithoutCrWhateverTheFileSays) {
  // A CR written as \'0d (or \u13) ends the paragraph; what is no Unicode character becomes
  // U+FFFD: beyond U+10FFFF, a low surrogate alone, a high one that no low one follows.
  const std::pair<const char*, const char*> cases[] = {
      {"{\\rtf1 a\\'0db}", "a\r\nb"},
      {"{\\rtf1 a\\u13?b}", "a\r\nb"},
      {"{\\rtf1 a\\u1114112?b}", "a\uFFFDb"},
      {"{\\rtf1 a\\u-9000?b}", "a\uFFFDb"},                  // a low surrogate alone
      {"{\\rtf1 a\\u-10179?b}", "a\uFFFDb"},                 // a high surrogate alone
      {"{\\rtf1 a\\u-10179?\\par b}", "a\uFFFD\r\nb"},
      {"{\\rtf1 a\\u-10179?\\u-10179?\\u-8704?}", "a\uFFFD\U0001F600"},
      {"{\\rtf1 a\\u-10179?}", "a\uFFFD"},
  };
  for (const auto& [rtf, text] : cases) {
    const RichDocument d = ReadRtf(rtf);
    EXPECT_EQ(d.PlainText(), text) << rtf;
    for (const Paragraph& p : d.paragraphs)
      for (const TextRun& run : p.runs) EXPECT_EQ(run.text.find('\r'), std::string::npos) << rtf;
    EXPECT_EQ(ReadRtf(WriteRtf(d)), d) << rtf;  // and it stays so at every save
  }
}

TEST(RtfTest, FontNamesSurviveWritingAndReading) {
  for (const char* name : {"A\tB", " Edge blanks ", "Line\nbreak", "\u4E2D\u6587 Song", "x"}) {
    const RichDocument d = RichDocument::FromPlainText("text", Format(name, 10));
    const std::string rtf = WriteRtf(d);
    EXPECT_EQ(ReadRtf(rtf), d) << rtf;
  }
  // Blanks written as themselves around a name are layout; escaped ones and a \tab belong to it.
  const RichDocument d = ReadRtf("{\\rtf1{\\fonttbl{\\f0  Arial Black ;}{\\f1 A\\'09B\\'20;}{\\f2 C\\tab D;}}"
                                 "\\f0 x\\f1 y\\f2 z}");
  ASSERT_EQ(d.paragraphs[0].runs.size(), 3u);
  EXPECT_EQ(d.paragraphs[0].runs[0].format.fontName, "Arial Black");
  EXPECT_EQ(d.paragraphs[0].runs[1].format.fontName, "A\tB ");
  EXPECT_EQ(d.paragraphs[0].runs[2].format.fontName, "C\tD");
}

TEST(RtfTest, RichTextIsRecognisedByTheFileExtension) {
  EXPECT_TRUE(IsRtfFileName("/home/ann/out/session.RTF"));
  EXPECT_TRUE(IsRtfFileName("notes.rtf"));
  EXPECT_FALSE(IsRtfFileName("/home/ann/rtf.files/session.out"));  // ".rtf" in a folder name
  EXPECT_FALSE(IsRtfFileName("/home/ann/session.rtf.out"));
  EXPECT_FALSE(IsRtfFileName(".rtf"));
}

// The words of each non-empty paragraph and which of them are bold or italic, as pandoc reads
// an RTF file (its JSON form).
struct PandocText {
  std::vector<std::vector<std::string>> paragraphs;
  std::vector<std::string> bold;
  std::vector<std::string> italic;
};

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
      word += node.value("c").toString().toStdString();
    } else if (type == "Space" || type == "SoftBreak" || type == "LineBreak") {
      endWord();
    } else if (type == "Strong" || type == "Emph") {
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
  RichDocument document = SampleDocument();
  // pandoc keeps characters beyond 16 bits apart as two replacement characters.
  document.paragraphs[6].runs[0].text = "line\nbreak \u4E2D \u0416\u0436 end";
  const std::string path = folder.filePath("output.rtf").toStdString();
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
    if (!words.empty()) read.paragraphs.push_back(words);
  }

  std::vector<std::vector<std::string>> expected;
  std::string text = document.PlainText();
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
  EXPECT_THAT(read.bold, ElementsAre("Simple", "Linear", "Regression"));
  EXPECT_THAT(read.italic, ElementsAre("red", "italic"));
}

TEST(TextFileTest, LoadingAndSavingKeepsEveryByte) {
  const std::string files[] = {
      "Windows-1252 with CR LF: caf\xE9\r\nsecond\r\n",
      "UTF-8 with LF: caf\xC3\xA9\nno end",
      "\xEF\xBB\xBFUTF-8 with its mark\r\n",
      "\xEF\xBB\xBF" "A mark before Windows-1252: caf\xE9\r\n",  // the mark's bytes are text too
      "old Mac\rlines\r",
      "CR LF with a lone\nline feed\r\n",
      "",
  };
  for (const std::string& bytes : files) {
    DecodedText decoded = DecodeTextFile(bytes);
    EXPECT_EQ(EncodeTextFile(decoded.text, decoded.format), bytes);
    // Through the document of the windows, three times.
    std::string again = bytes;
    for (int cycle = 0; cycle < 3; ++cycle) {
      TextFileFormat format;
      const RichDocument d = DocumentFromFile("macro.tlv", again, CharFormat{}, &format);
      again = FileFromDocument("macro.tlv", d, format);
    }
    EXPECT_EQ(again, bytes);
  }
  EXPECT_EQ(DecodeTextFile("a\nb").text, "a\r\nb");
  EXPECT_EQ(DecodeTextFile("caf\xE9").text, "caf\u00E9");
  // A new file: Windows-1252 when every character fits, else UTF-8 rather than losing any.
  EXPECT_EQ(EncodeTextFile("caf\u00E9\r\n"), "caf\xE9\r\n");
  EXPECT_EQ(EncodeTextFile("\u4E2D\r\n"), "\u4E2D\r\n");
}

}  // namespace
}  // namespace tolvar::ui::richtext
