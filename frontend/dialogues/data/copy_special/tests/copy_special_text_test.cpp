// What Copy Special puts on the clipboard: the blanks-to-TAB conversion of plain and rich text,
// and the choice of format, under the C locale and under a locale with "," as the decimal
// separator.

#include <gtest/gtest.h>

#include "frontend/dialogues/data/copy_special/copy_special_form.h"
#include "frontend/dialogues/data/copy_special/copy_special_text.h"
#include "frontend/dialogues/support/testing/golden.h"
#include "frontend/dialogues/support/tests/comma_locale.h"
#include "platform/ui/richtext/rtf.h"

namespace tolvar::dialogues::data {
namespace {

using ui::richtext::CharFormat;
using ui::richtext::RichDocument;

TEST(CopySpecialText, RunsOfBlanksBetweenColumnsBecomeOneTab) {
  const std::pair<std::string, std::string> cases[] = {
      {"Mean    12.5   3.25", "Mean\t12.5\t3.25"},
      {"words with single blanks", "words with single blanks"},
      // Blanks that start or end a line stay: a grid trims them, where a TAB would shift the cells.
      {"   12   3", "   12\t3"},
      {"  12  3", "  12\t3"},
      {"12  3   ", "12\t3   "},
      {"  X1    X2\r\n   1.5   2.25\r\n  10.0  -3.00\r\n", "  X1\tX2\r\n   1.5\t2.25\r\n  10.0\t-3.00\r\n"},
      {"a  b\nc  d\re  f", "a\tb\nc\td\re\tf"},
      {"", ""},
      {"Caf\xC3\xA9  1", "Caf\xC3\xA9\t1"},
  };
  testing::UnderCAndCommaLocale([&] {
    for (const auto& [text, converted] : cases) EXPECT_EQ(ConvertSpacesToTabs(text), converted) << text;
  });
}

// Positions are not 16-bit: a selection far beyond 32,767 characters converts all through.
TEST(CopySpecialText, LongSelectionsConvertThroughout) {
  std::string text;
  std::string expected;
  for (int row = 0; row < 5000; ++row) {
    text += "  " + std::to_string(row) + "    " + std::to_string(row * 2) + "\r\n";
    expected += "  " + std::to_string(row) + "\t" + std::to_string(row * 2) + "\r\n";
  }
  ASSERT_GT(text.size(), 65536u);
  EXPECT_EQ(ConvertSpacesToTabs(text), expected);
}

TEST(CopySpecialText, RichTextKeepsItsFormatsAroundTheTabs) {
  CharFormat bold;
  bold.bold = true;
  RichDocument document;
  document.Append("Site", bold);
  document.Append("   north  ", {});
  document.Append("  12\r\n   Mean  ", {});
  document.Append("3.5", bold);
  const RichDocument converted = ConvertSpacesToTabs(document);
  EXPECT_EQ(converted.PlainText(), "Site\tnorth\t12\r\n   Mean\t3.5");
  ASSERT_EQ(converted.paragraphs.size(), 2u);
  ASSERT_EQ(converted.paragraphs[0].runs.size(), 2u);
  EXPECT_EQ(converted.paragraphs[0].runs[0].text, "Site");
  EXPECT_TRUE(converted.paragraphs[0].runs[0].format.bold);
  EXPECT_EQ(converted.paragraphs[0].runs[1].text, "\tnorth\t12");
  EXPECT_EQ(converted.paragraphs[1].runs.back().text, "3.5");
  EXPECT_TRUE(converted.paragraphs[1].runs.back().format.bold);
}

TEST(CopySpecialText, ContentFollowsTheChosenFormat) {
  const RichDocument selection = RichDocument::FromPlainText("Mean    12.5\r\n");
  const auto values = [](const char* text, const char* rtf, const char* tab) {
    return dialogues::testing::ValuesFrom(kCopySpecialForm, {{"optText", text}, {"optRTF", rtf}, {"chkTab", tab}});
  };
  testing::UnderCAndCommaLocale([&] {
    EXPECT_EQ(CopySpecialContent(values("1", "0", "0"), selection), (ClipboardContent{false, "Mean    12.5\r\n"}));
    EXPECT_EQ(CopySpecialContent(values("1", "0", "1"), selection), (ClipboardContent{false, "Mean\t12.5\r\n"}));
    // RTF is the program's own writer's text of the selection, TABs written as \tab.
    const ClipboardContent rich = CopySpecialContent(values("0", "1", "0"), selection);
    EXPECT_TRUE(rich.richText);
    EXPECT_EQ(rich.text, ui::richtext::WriteRtf(selection));
    const ClipboardContent richTabs = CopySpecialContent(values("0", "1", "1"), selection);
    EXPECT_NE(richTabs.text.find("Mean\\tab 12.5"), std::string::npos) << richTabs.text;
    EXPECT_EQ(ui::richtext::ReadRtf(richTabs.text).PlainText(), "Mean\t12.5\r\n");
    EXPECT_EQ(CopySpecialContent(values("1", "0", "1"), RichDocument{}), (ClipboardContent{false, ""}));
  });
}

}  // namespace
}  // namespace tolvar::dialogues::data
