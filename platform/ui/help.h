#pragma once
// The help service. The windows open help files by name (a path such as HelpFolder +
// "Dialogue.hlp" or "Tolvar.chm") at a context id, a page, a keyword or the contents. Help
// files are data installed beside the program; here a help file is the folder of HTML pages
// with its base name ("Dialogue/", "Tolvar/") next to where the file would be:
//   <base>/index.html (or index.htm)  the contents page
//   <base>/<page>                     a named page
//   <base>/contexts.txt               lines "<context id> <page>"
//   <base>/keywords.txt               lines "<keyword><TAB><page>"
// A page that is installed opens in the desktop's viewer; when none is, OnNothingOpened is told
// (the program says so to the user). Every call is recorded, opened or not, so tests can check
// them.

#include <functional>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tolvar::sys {
class Desktop;
}

namespace tolvar::ui {

class Help {
 public:
  enum class Kind { Context, Contents, Topic, Keyword, HelpOnHelp };

  struct Call {
    Kind kind;
    std::string file;
    std::int64_t context = 0;
    std::string topic;   // page or keyword
    std::string opened;  // the local page handed to the viewer; "" when none
  };

  explicit Help(const sys::Desktop& desktop) : desktop_(desktop) {}

  // The application's help file, which F1 in a form opens at the form's context id.
  void SetApplicationHelpFile(std::string file) { applicationHelpFile_ = std::move(file); }
  const std::string& ApplicationHelpFile() const { return applicationHelpFile_; }

  void ShowContext(std::string_view file, std::int64_t contextId);  // unknown ids open the contents
  void ShowContents(std::string_view file);
  void ShowTopic(std::string_view file, std::string_view page);
  void ShowKeyword(std::string_view file, std::string_view keyword);
  void ShowHelpOnHelp(std::string_view file);
  // Whether the help file opens: its contents page is installed.
  bool CanOpen(std::string_view file) const;

  const std::vector<Call>& Calls() const { return calls_; }
  // Runs after a call that found no page to open (the help is not installed).
  std::function<void(const Call& call)> OnNothingOpened;

 private:
  void Record(Call call, const std::string& page);

  const sys::Desktop& desktop_;
  std::string applicationHelpFile_;
  std::vector<Call> calls_;
};

// What the user is told when a call found no page to open: the help is not installed, and the
// folder its pages are looked for in. Every program says it in these words.
std::string HelpNotInstalledText(const Help::Call& call);

}  // namespace tolvar::ui
