// The web page and RTF table writers: column widths, cell texts, escapes, and the pages read
// by tidy, unrtf and pandoc; and every writer of these families on a full disk.
#include "converter/core/tests/test_support.h"
#include "converter/formats/dbase/dbase_format.h"
#include "converter/formats/excel/tests/excel_test_support.h"
#include "converter/formats/matlab/matlab_format.h"
#include "converter/formats/tables/tables_format.h"

#include <gtest/gtest.h>

#include <fcntl.h>

namespace tolvar::converter {
namespace {

using testing::TestState;
using testing::M;

std::string Write(WriteFunction writer, DataSet& ds, const char* name = "out.html") {
  TestState t;
  MemorySink sink;
  EXPECT_TRUE(writer(t.state, ds, OutputTarget{name, FileType::HtmlTable}, sink));
  EXPECT_TRUE(sink.Close());
  return sink.data();
}

// Two columns whose longest texts have 3 and 7 characters.
DataSet& TwoColumns(TestState& t) {
  DataSet& ds = testing::NewSheet(t, 1);
  testing::Add(ds, ColumnKind::Text, "a").texts.Set(0, "abc");
  testing::Add(ds, ColumnKind::Text, "b").texts.Set(0, "abcdefg");
  return ds;
}

TEST(TableWriters, WidthsAndRows) {
  TestState t;
  DataSet& ds = TwoColumns(t);
  const std::string html = Write(WriteHtmlTable, ds);
  EXPECT_NE(html.find("<TD WIDTH=\"35.7%\""), std::string::npos);
  EXPECT_NE(html.find("<TD WIDTH=\"64.3%\""), std::string::npos);
  // The header row and the one data row, and the table closes after it.
  EXPECT_NE(html.find("<TR><TD WIDTH=\"35.7%\" VALIGN=\"MIDDLE\">\n<P><B>a </B></TD>\n"), std::string::npos);
  EXPECT_NE(html.find("<P>abcdefg </TD>\n</TR>\n</TABLE>\n</CENTER></P>\n\n<FONT SIZE=2></FONT>\n</BODY>\n</HTML>\n"),
            std::string::npos);
  EXPECT_NE(html.find("<TITLE>out.html </TITLE>"), std::string::npos);

  const std::string rtf = Write(WriteRtfTable, ds, "out.rtf");
  EXPECT_EQ(rtf.rfind("{\\rtf\\ansi\\deff\n\\trowd \\trgaph108\\trleft0\n\\trqc \\trhdr \\clvertalc", 0), 0u);
  EXPECT_NE(rtf.find("\\cellx3085\n"), std::string::npos);
  EXPECT_NE(rtf.find("\\cellx8640\n"), std::string::npos);
  EXPECT_NE(rtf.find("{\\b a\\b0\\cell \\b b\\b0\\cell }"), std::string::npos);
  EXPECT_EQ(rtf.substr(rtf.size() - 43), "\\pard\\widctlpar\\intbl\\adjustright {\\row }\n}");
  EXPECT_EQ(rtf.find("\\trhdr", rtf.find("\\row")), std::string::npos);  // the data row is no header
}

// Texts are escaped where the markup needs it; factors show their labels, missing codes nothing.
TEST(TableWriters, CellTexts) {
  TestState t;
  DataSet& ds = testing::NewSheet(t, 3);
  ds.notes = {"Rock & <roll> \"live\""};
  DataColumn& text = testing::Add(ds, ColumnKind::Text, "Name");
  text.texts.Set(0, "a{b}");
  text.texts.Set(1, "x\\y & <z>");
  text.texts.Set(2, "Zürich");
  DataColumn& f = testing::Add(ds, ColumnKind::Factor, "Sex");
  f.numbers = {2, M, 1};
  f.levelKind = LevelKind::TextLabels;
  f.labels = {"female", "male"};
  testing::Add(ds, ColumnKind::Variate, "X").numbers = {1.5, M, 3};

  const std::string rtf = Write(WriteRtfTable, ds, "out.rtf");
  EXPECT_NE(rtf.find("a\\{b\\}\\cell male\\cell 1.5\\cell "), std::string::npos);
  EXPECT_NE(rtf.find("x\\\\y & <z>\\cell \\cell *\\cell "), std::string::npos);
  EXPECT_NE(rtf.find("Z\\'fcrich\\cell female\\cell 3\\cell "), std::string::npos);

  const std::string html = Write(WriteHtmlTable, ds);
  EXPECT_NE(html.find("<TITLE>Rock &amp; &lt;roll&gt; &quot;live&quot; </TITLE>"), std::string::npos);
  EXPECT_NE(html.find("<P>x\\y &amp; &lt;z&gt; </TD>"), std::string::npos);
  EXPECT_NE(html.find("<P>Z&#252;rich </TD>"), std::string::npos);
  EXPECT_NE(html.find("<P>female </TD>"), std::string::npos);
  EXPECT_NE(html.find("\">\n<P> </TD>"), std::string::npos);  // the missing code

  // Other readers: tidy finds no error in the page, unrtf and pandoc read the document's texts.
  testing::TempFolder folder;
  testing::WriteFile(folder / "t.html", html);
  testing::WriteFile(folder / "t.rtf", rtf);
  if (::access("/usr/bin/tidy", X_OK) == 0) {
    const testing::ProcessRun run = testing::RunProcess({"/usr/bin/tidy", "-e", "-q", (folder / "t.html").string()}, ".", true);
    EXPECT_LT(run.exitCode, 2) << run.output;
    EXPECT_EQ(run.output.find("Error"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("<b>"), std::string::npos) << run.output;
  }
  if (::access("/usr/bin/unrtf", X_OK) == 0) {
    const testing::ProcessRun run = testing::RunProcess({"/usr/bin/unrtf", "--text", (folder / "t.rtf").string()});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_NE(run.output.find("a{b}\tmale\t1.5"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("x\\y & <z>"), std::string::npos) << run.output;
  }
  if (::access("/usr/bin/pandoc", X_OK) == 0) {
    const testing::ProcessRun run = testing::RunProcess({"/usr/bin/pandoc", "-f", "rtf", "-t", "plain", (folder / "t.rtf").string()});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_NE(run.output.find("Zürich"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("a{b}"), std::string::npos) << run.output;
  }
}

// A line break inside a text stays one: <BR> in a page (a browser shows a raw one as a blank),
// \line in RTF. The C1 controls, which Windows-1252 has no bytes for, are \u escapes in RTF:
// unrtf drops a cell's letters before a \'81.
TEST(TableWriters, LineBreaksAndControls) {
  TestState t;
  DataSet& ds = testing::NewSheet(t, 3);
  DataColumn& text = testing::Add(ds, ColumnKind::Text, "Note");
  text.texts.Set(0, "line one\nline two");
  text.texts.Set(1, "a\r\nb\rc");
  text.texts.Set(2, "\xC3\x85\xC2\x81\xC3\x83" "d");

  const std::string html = Write(WriteHtmlTable, ds);
  EXPECT_NE(html.find("<P>line one<BR>line two </TD>"), std::string::npos) << html;
  EXPECT_NE(html.find("<P>a<BR>b<BR>c </TD>"), std::string::npos) << html;
  EXPECT_NE(html.find("<P>&#197;&#129;&#195;d </TD>"), std::string::npos) << html;

  const std::string rtf = Write(WriteRtfTable, ds, "out.rtf");
  EXPECT_NE(rtf.find("line one\\line line two\\cell "), std::string::npos) << rtf;
  EXPECT_NE(rtf.find("\\'c5\\u129\\'3f\\'c3d\\cell "), std::string::npos) << rtf;
  if (::access("/usr/bin/unrtf", X_OK) == 0) {
    testing::TempFolder folder;
    testing::WriteFile(folder / "t.rtf", rtf);
    const testing::ProcessRun run = testing::RunProcess({"/usr/bin/unrtf", "--html", (folder / "t.rtf").string()});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_NE(run.output.find("&Aring;&#129;&Atilde;"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("line one<br>"), std::string::npos) << run.output;
  }
}

TEST(TableWriters, NothingToWrite) {
  TestState t;
  DataSet& ds = testing::NewSheet(t, 1);
  MemorySink sink;
  EXPECT_FALSE(WriteHtmlTable(t.state, ds, OutputTarget{"x.html", FileType::HtmlTable}, sink));
  EXPECT_FALSE(WriteRtfTable(t.state, ds, OutputTarget{"x.rtf", FileType::RtfTable}, sink));
  sink.Close();
  EXPECT_TRUE(sink.data().empty());
}

// A full disk is a failed writing, never success (the driver then ends with exit code 6).
TEST(TableWriters, FullDiskFailsEveryWriter) {
  if (::access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full";
  for (const auto& [name, writer] : std::vector<std::pair<const char*, WriteFunction>>{
           {"html", WriteHtmlTable}, {"rtf", WriteRtfTable}, {"dbf", WriteDbfFile}, {"mat", WriteMatlabFile}}) {
    SCOPED_TRACE(name);
    TestState t;
    DataSet& ds = TwoColumns(t);
    FileSink sink(::open("/dev/full", O_WRONLY));
    const bool wrote = writer(t.state, ds, OutputTarget{name, FileType::HtmlTable}, sink);
    EXPECT_FALSE(sink.Close() && wrote);
  }
}

}  // namespace
}  // namespace tolvar::converter
