// The help service: every call is recorded; an installed page opens in the desktop's viewer.

#include <gtest/gtest.h>

#include <QUrl>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "testing/locales.h"
#include "platform/system/desktop.h"
#include "platform/ui/controls_text.h"
#include "platform/ui/form.h"
#include "platform/ui/help.h"
#include "platform/ui/testing/qt_application.h"
#include "platform/ui/testing/user_actions.h"
#include "testing/scratch_folder.h"

namespace tolvar::ui::test {
namespace {

using testkit::ScratchFolder;

namespace fs = std::filesystem;

// Checks how Help turns a help file name with a context number, keyword or topic into a page on
// disk. The fixture writes pages and two map files into a scratch folder, and gives Help a Desktop
// whose opener notes the path instead of starting a viewer. Tests compare viewed, the pages
// opened, with help.Calls(), which also records requests that opened nothing. HelpForm adds the
// way from the F1 key through a form to the same service.
class HelpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Help/Dialogue/ holds the pages of Dialogue.hlp; Tolvar.chm is not installed.
    fs::create_directories(folder.Path() / "Dialogue");
    Write("Dialogue/index.html", "<p>contents</p>");
    Write("Dialogue/regression.html", "<p>regression</p>");
    // Each line maps a number to a page, here with CRLF endings and uneven spacing that the reader
    // must accept. Page missing.html is never written.
    Write("Dialogue/contexts.txt", "8808279 regression.html\r\n42  missing.html\r\n");
    Write("Dialogue/keywords.txt", "REGression\tregression.html\n");
  }
  // The temporary stream closes at the end of the statement, so the text is on disk when Help
  // reads it. Writing a name again replaces the file.
  void Write(const std::string& name, const std::string& text) { std::ofstream(folder.Path() / name) << text; }
  std::string File(const std::string& name) const { return (folder.Path() / name).string(); }
  std::string Page(const std::string& name) const { return (folder.Path() / "Dialogue" / name).string(); }

  ScratchFolder folder;
  std::vector<std::string> viewed;
  // The lambda fills viewed and help is built on desktop, so the three stay declared in this
  // order.
  sys::Desktop desktop{[this](const QUrl& url) {
    viewed.push_back(url.toLocalFile().toStdString());
    return true;
  }};
  Help help{desktop};
};

TEST_F(HelpTest, InstalledPagesOpenAndEveryCallIsRecorded) {
  help.ShowContext(File("Dialogue.hlp"), 8808279);
  help.ShowContext(File("DIALOGUE.HLP"), 42);  // the page it names is missing: the contents
  // The start of a keyword is enough: "reg" finds REGression.
  help.ShowKeyword(File("Dialogue.hlp"), "reg");
  help.ShowTopic(File("Dialogue.chm"), "../../etc/passwd");
  help.ShowContents(File("Tolvar.chm"));
  // Five calls open three pages, since the topic and the file that is not installed open none.
  EXPECT_EQ(viewed, (std::vector<std::string>{Page("regression.html"), Page("index.html"), Page("regression.html")}));
  ASSERT_EQ(help.Calls().size(), 5u);
  EXPECT_EQ(help.Calls()[0].kind, Help::Kind::Context);
  EXPECT_EQ(help.Calls()[0].context, 8808279);
  EXPECT_EQ(help.Calls()[2].topic, "reg");
  EXPECT_EQ(help.Calls()[3].opened, "") << "no page outside the help file's folder";
  EXPECT_EQ(help.Calls()[4].file, File("Tolvar.chm"));
  EXPECT_EQ(help.Calls()[4].opened, "") << "nothing installed, nothing shown";
}

TEST_F(HelpTest, NoPageOutsideTheHelpFilesFolderWhateverItsMapsOrTheCallerName) {
  Write("outside.html", "<p>not help</p>");
  Write("Dialogue/contexts.txt", "7 " + File("outside.html") + "\n");
  Write("Dialogue/keywords.txt", "OUTside\t" + File("outside.html") + "\n");
  // File gives an absolute path, which replaces the folder when std::filesystem joins the two, so
  // joining alone would not keep the page inside.
  help.ShowTopic(File("Dialogue.hlp"), File("outside.html"));
  help.ShowContext(File("Dialogue.hlp"), 7);  // the contents instead
  help.ShowKeyword(File("Dialogue.hlp"), "out");
  // Both pages come from the context and keyword calls, which fall back to the contents; the topic
  // call opens nothing.
  EXPECT_EQ(viewed, (std::vector<std::string>{Page("index.html"), Page("index.html")}));
  EXPECT_EQ(help.Calls()[0].opened, "");
}

TEST_F(HelpTest, FileNamesAndKeywordsIgnoreLetterCaseWhateverTheLocale) {
  testkit::UnderEachLocale([&] {
    // The body runs once for each locale, so pages from the previous round must go.
    viewed.clear();
    help.ShowContext(File("DIALOGUE.HLP"), 8808279);
    help.ShowKeyword(File("dialogue.hlp"), "REGRESSI");
    EXPECT_EQ(viewed, (std::vector<std::string>{Page("regression.html"), Page("regression.html")}));
  });
}

class HelpForm final : public Form {
 public:
  HelpForm() : Form("dlg_Distributions") {}

 protected:
  void CreateControls() override {
    SetHelpContextID(8808279);
    Add<TextBox>("txtSingle");
  }
};

TEST_F(HelpTest, F1OpensTheApplicationHelpFileAtTheFormsContext) {
  help.SetApplicationHelpFile(File("Dialogue.hlp"));
  HelpForm form;
  form.AttachHelp(&help);
  ShowAndActivate(form);
  // With the focus in a child control, F1 has to find its way to the form's context.
  form.FindControl("txtSingle")->SetFocus();
  PressKey(Qt::Key_F1);
  ASSERT_EQ(help.Calls().size(), 1u);
  EXPECT_EQ(help.Calls()[0].context, 8808279);
  EXPECT_EQ(help.Calls()[0].opened, Page("regression.html"));
  // The fixture does not know this local form, so the test closes it itself.
  form.Unload();
}

}  // namespace
}  // namespace tolvar::ui::test
