#include "platform/ui/richtext/rtf.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/ui/richtext/tests/sample_document.h"
#include "platform/ui/richtext/text_file.h"

namespace tolvar::ui::richtext {
namespace {

using test::Format;
using test::SampleDocument;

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

// What the program writes reads back as the same text: Windows-1252 bytes that are also valid
// UTF-8 ("\xD7\xB1" is both "×±" and "ױ") are written as UTF-8 instead, and bytes that fit
// both codes are read as UTF-8.
TEST(TextFileTest, WhatTheProgramWritesReadsBackAsTheSameText) {
  const std::string texts[] = {
      "5\u00D7\u00B1 2\r\n",             // Windows-1252 D7 B1 is UTF-8 too
      "caf\u00E9 and \u20AC\r\n",         // Windows-1252 only
      "\u00EF\u00BB\u00BFthree letters",   // Windows-1252 EF BB BF is the UTF-8 mark
      "\uFEFFa mark as text",
      "\u03B1 and \u00D7\r\nsecond line",
      "plain",
  };
  for (const std::string& text : texts)
    for (const TextFileFormat& format : {TextFileFormat{}, TextFileFormat{true, false, "\n"},
                                         TextFileFormat{false, false, "\r"}, TextFileFormat{true, true, "\r\n"}}) {
      const std::string bytes = EncodeTextFile(text, format);
      const DecodedText decoded = DecodeTextFile(bytes);
      EXPECT_EQ(decoded.text, text);
      EXPECT_EQ(EncodeTextFile(decoded.text, decoded.format), bytes) << text;
    }
  EXPECT_EQ(EncodeTextFile("5\u00D7\u00B1 2"), "5\xC3\x97\xC2\xB1 2");
  EXPECT_EQ(DecodeTextFile("5\xC3\x97\xC2\xB1 2").text, "5\u00D7\u00B1 2");
}

}  // namespace
}  // namespace tolvar::ui::richtext
