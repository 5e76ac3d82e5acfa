#pragma once
// The prompt service for tests: every question is recorded, and answered from a queue that the
// test fills beforehand. A question the queue does not expect fails the test at once (it is
// answered Cancel, No or OK, whichever the box has, so the code under test goes on and nothing
// ever waits for a user). Answers left over fail the test when the object goes.
//
// With ShowBoxes, every message box is also put up as the program puts it up, a real box that
// takes the activation from the window below it, and answered from inside its modal loop; what
// the program does while a box is up (the window below deactivated, its timers ticking) then
// happens as it does under a user, and a box asked while another is up is counted.
//
//   ScriptedPrompts prompts;
//   prompts.Answer(Reply::Yes, "Do you want to re-open the worksheet");
//   ... run the code ...
//   EXPECT_EQ(prompts.Questions().at(0).title, "Tolvar+ for Windows");

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/prompts.h"

namespace tolvar::ui::test {

class ScriptedPrompts final : public Prompts {
 public:
  enum class Kind { Message, Input, File, Folder, Font, Colour, Wait, Print, PageSetup };

  struct Question {
    Kind kind;
    std::string text;   // the message or the input prompt
    std::string title;  // after the default title was filled in
    MessageButtons buttons = MessageButtons::Ok;
    MessageIcon icon = MessageIcon::None;
    FileRequest file;   // for Kind::File
    FontChoice font{};  // for Kind::Font: what the dialogue was opened with
    Colour colour{};    // for Kind::Colour: what the chooser was opened with
  };

  ScriptedPrompts() = default;
  ~ScriptedPrompts() override;

  // The next message box gets `reply`; with `expected`, its text must contain that.
  // Reply::Dismissed closes it with Esc or the close box.
  ScriptedPrompts& Answer(Reply reply, std::string expected = {});
  // The next input box gets `text` (nothing: the user cancelled).
  ScriptedPrompts& AnswerInput(std::optional<std::string> text, std::string expected = {});
  // The next file box chooses `path` (nothing: cancelled).
  ScriptedPrompts& AnswerFile(std::optional<std::string> path, int filterIndex = 1);
  ScriptedPrompts& AnswerFolder(std::optional<std::string> folder);
  ScriptedPrompts& AnswerFont(std::optional<FontChoice> font);
  ScriptedPrompts& AnswerColour(std::optional<Colour> colour);
  // While the question last scripted is up, before it is answered, `action` runs: what the user
  // does elsewhere meanwhile (frees room on a disk, say).
  ScriptedPrompts& Meanwhile(std::function<void()> action);
  // Waits are recorded as questions but need no answer: they last until what runs has ended.
  // This makes the next wait end at once as if the user pressed Cancel (`expected` as above).
  ScriptedPrompts& CancelWait(std::string expected = {});
  // The next print dialogue chooses `choice` (nothing: cancelled).
  ScriptedPrompts& AnswerPrint(std::optional<PrintChoice> choice);
  // The next page-setup dialogue chooses `settings` (nothing: cancelled).
  ScriptedPrompts& AnswerPageSetup(std::optional<PageSettings> settings);

  // From now on every message box is shown as a real box until its scripted answer is given, once
  // it has the activation. With `pictures`, each box is saved as it is answered, as `pictures`
  // followed by its number among the questions (from 1) and ".png".
  ScriptedPrompts& ShowBoxes(std::string pictures = {});
  // The most boxes shown at one time (with ShowBoxes): 1 when each box was answered before the
  // next came up.
  std::size_t MostBoxesAtOnce() const { return mostBoxesUp_; }

  // The title given to boxes without one; by default the active window's caption.
  void SetDefaultTitle(std::string title) { defaultTitle_ = std::move(title); }

  const std::vector<Question>& Questions() const { return questions_; }
  std::size_t Unanswered() const { return answers_.size(); }

 protected:
  Reply AskMessage(const MessageRequest& request) override;
  std::optional<std::string> AskInput(const InputRequest& request) override;
  FileChoice AskFile(const FileRequest& request) override;
  std::optional<std::string> AskFolder(const FolderRequest& request) override;
  std::optional<FontChoice> AskFont(const FontChoice& initial, const std::string& title) override;
  std::optional<Colour> AskColour(const Colour& initial, const std::string& title) override;
  bool AskWait(const WaitRequest& request, const std::function<bool()>& running) override;
  std::optional<PrintChoice> AskPrint(const PrintRequest& request) override;
  std::optional<PageSettings> AskPageSetup(const PageSettings& initial, const std::string& title) override;
  std::string DefaultTitle() const override;

 private:
  struct Scripted {
    Kind kind;
    std::string expected;
    Reply reply = Reply::Ok;
    std::optional<std::string> text;
    int filterIndex = 1;
    std::optional<FontChoice> font;
    std::optional<Colour> colour;
    std::optional<PrintChoice> print;
    std::optional<PageSettings> page;
    std::function<void()> meanwhile;
  };
  // The answer for `question`, or nothing when none was scripted for it (the test has failed).
  std::optional<Scripted> Take(const Question& question);
  // Shows the box of `request` and gives it `reply` (ShowBoxes); the box's answer.
  Reply ShowBox(const MessageRequest& request, Reply reply);

  std::deque<Scripted> answers_;
  std::vector<Question> questions_;
  std::optional<std::string> defaultTitle_;
  bool showBoxes_ = false;
  std::string pictures_;
  std::size_t boxesUp_ = 0;
  std::size_t mostBoxesUp_ = 0;
};

}  // namespace tolvar::ui::test
