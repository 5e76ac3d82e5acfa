/*
 * Plays the user's part for the prompt service. The Answer methods, CancelWait and Meanwhile fill
 * a queue in advance; each Ask override then describes its box as a Question and hands it to Take,
 * which records it and removes the front answer if the kind fits. Answers are matched strictly in
 * the order asked, so a test must script them in that order. Message boxes can also go through
 * ShowBox, which puts up a real one and presses its button from a timer, while a wait with no
 * cancel scripted is passed to the base class.
 */
#include "platform/ui/testing/scripted_prompts.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <chrono>

#include "platform/ui/qt_prompts.h"

namespace tolvar::ui::test {
namespace {

// The switch has no default, so a compiler can warn when a new Kind lacks a name; the last return
// serves a value outside the enumerators.
const char* KindName(ScriptedPrompts::Kind kind) {
  switch (kind) {
    case ScriptedPrompts::Kind::Message: return "message box";
    case ScriptedPrompts::Kind::Input: return "input box";
    case ScriptedPrompts::Kind::File: return "file box";
    case ScriptedPrompts::Kind::Folder: return "folder box";
    case ScriptedPrompts::Kind::Font: return "font box";
    case ScriptedPrompts::Kind::Colour: return "colour box";
    case ScriptedPrompts::Kind::Wait: return "wait";
    case ScriptedPrompts::Kind::Print: return "print dialogue";
    case ScriptedPrompts::Kind::PageSetup: return "page-setup dialogue";
  }
  return "box";
}

// How long a shown box may wait for the activation before it is answered all the same.
constexpr std::chrono::seconds kActivationBound{15};

// Dismissed has no button of its own: NoButton makes the lookup in ShowBox come back null, and the
// box then gets Esc.
QMessageBox::StandardButton ButtonOf(Reply reply) {
  switch (reply) {
    case Reply::Ok: return QMessageBox::Ok;
    case Reply::Cancel: return QMessageBox::Cancel;
    case Reply::Abort: return QMessageBox::Abort;
    case Reply::Retry: return QMessageBox::Retry;
    case Reply::Ignore: return QMessageBox::Ignore;
    case Reply::Yes: return QMessageBox::Yes;
    case Reply::No: return QMessageBox::No;
    case Reply::Dismissed: break;
  }
  return QMessageBox::NoButton;
}

}  // namespace

// ADD_FAILURE does not leave the function, so each leftover answer is reported, not just the
// first.
ScriptedPrompts::~ScriptedPrompts() {
  for (const Scripted& left : answers_)
    ADD_FAILURE() << "A scripted answer for a " << KindName(left.kind) << " was never asked for"
                  << (left.expected.empty() ? "" : " (expected \"" + left.expected + "\")");
}

// The initialisers here and in the methods below go by position in Scripted: a field added before
// the last one shifts them all.
ScriptedPrompts& ScriptedPrompts::Answer(Reply reply, std::string expected) {
  answers_.push_back({Kind::Message, std::move(expected), reply, {}, 1, {}, {}, {}, {}, {}});
  return *this;
}

// No text means cancelled, while an empty string is an answer of its own: OK with nothing typed.
ScriptedPrompts& ScriptedPrompts::AnswerInput(std::optional<std::string> text, std::string expected) {
  answers_.push_back({Kind::Input, std::move(expected), Reply::Ok, std::move(text), 1, {}, {}, {}, {}, {}});
  return *this;
}

// The filter index reaches the caller only with a path; a cancelled box returns the index of the
// request.
ScriptedPrompts& ScriptedPrompts::AnswerFile(std::optional<std::string> path, int filterIndex) {
  answers_.push_back({Kind::File, {}, Reply::Ok, std::move(path), filterIndex, {}, {}, {}, {}, {}});
  return *this;
}

ScriptedPrompts& ScriptedPrompts::AnswerFolder(std::optional<std::string> folder) {
  answers_.push_back({Kind::Folder, {}, Reply::Ok, std::move(folder), 1, {}, {}, {}, {}, {}});
  return *this;
}

ScriptedPrompts& ScriptedPrompts::AnswerFont(std::optional<FontChoice> font) {
  answers_.push_back({Kind::Font, {}, Reply::Ok, {}, 1, std::move(font), {}, {}, {}, {}});
  return *this;
}

ScriptedPrompts& ScriptedPrompts::AnswerColour(std::optional<Colour> colour) {
  answers_.push_back({Kind::Colour, {}, Reply::Ok, {}, 1, {}, colour, {}, {}, {}});
  return *this;
}

// A Wait entry at the front of the queue is itself the cancel: AskWait returns false on finding it
// there.
ScriptedPrompts& ScriptedPrompts::CancelWait(std::string expected) {
  answers_.push_back({Kind::Wait, std::move(expected), Reply::Cancel, {}, 1, {}, {}, {}, {}, {}});
  return *this;
}

// Only the front entry counts. With a message answer queued before a CancelWait, a wait asked now
// runs to its end, and the cancel is kept for a wait after that message.
bool ScriptedPrompts::AskWait(const WaitRequest& request, const std::function<bool()>& running) {
  const Question question{Kind::Wait, request.text, request.title, MessageButtons::Ok, MessageIcon::None, {}};
  if (!answers_.empty() && answers_.front().kind == Kind::Wait) {
    Take(question);  // the user cancels at once
    return false;
  }
  // Take records the question itself, so this path, which does not call it, has to record it here.
  questions_.push_back(question);
  return Prompts::AskWait(request, running);
}

// An optional, so that a test can also set an empty title, distinct from none set.
std::string ScriptedPrompts::DefaultTitle() const { return defaultTitle_ ? *defaultTitle_ : Prompts::DefaultTitle(); }

std::optional<ScriptedPrompts::Scripted> ScriptedPrompts::Take(const Question& question) {
  // Recorded before any check, so unexpected questions appear in Questions() too, and ShowBox can
  // use the count as this box's number.
  questions_.push_back(question);
  const std::string asked = std::string(KindName(question.kind)) + " \"" + question.title + "\": " + question.text;
  if (answers_.empty()) {
    ADD_FAILURE() << "Unexpected " << asked;
    return std::nullopt;
  }
  // The answer that does not fit stays in the queue: it may still serve a later question of its
  // kind, else the destructor reports it.
  if (answers_.front().kind != question.kind) {
    ADD_FAILURE() << "Expected a " << KindName(answers_.front().kind) << " but got the " << asked;
    return std::nullopt;
  }
  // Taken off the queue before the action runs, since that action may ask a question itself and
  // must then find the next answer at the front.
  Scripted answer = std::move(answers_.front());
  answers_.pop_front();
  if (answer.meanwhile) answer.meanwhile();
  // A wrong text fails the test, but the answer is still given so that the code under test goes
  // on. An empty `expected` accepts any text.
  if (!answer.expected.empty() && question.text.find(answer.expected) == std::string::npos)
    ADD_FAILURE() << "Expected a " << KindName(question.kind) << " saying \"" << answer.expected << "\" but got the "
                  << asked;
  return answer;
}

// A box with no fitting answer gets the reply Esc would give. With ShowBoxes even that box is put
// up, and the result is what the real box returned.
Reply ScriptedPrompts::AskMessage(const MessageRequest& request) {
  const auto answer = Take({Kind::Message, request.text, request.title, request.buttons, request.icon, {}});
  const Reply reply = answer ? answer->reply : EscapeReply(request.buttons);  // nothing happens
  return showBoxes_ ? ShowBox(request, reply) : reply;
}

ScriptedPrompts& ScriptedPrompts::ShowBoxes(std::string pictures) {
  showBoxes_ = true;
  pictures_ = std::move(pictures);
  return *this;
}

// MessageBox blocks in its modal loop, so the answer must come from a timer that ticks inside that
// loop. The lambda uses this call's locals by reference; they outlive the loop because MessageBox
// returns first.
Reply ScriptedPrompts::ShowBox(const MessageRequest& request, Reply reply) {
  // Read before the box goes up: questions asked meanwhile lengthen the list and would change the
  // picture's number.
  const std::size_t number = questions_.size();
  const QString text = QString::fromStdString(request.text);
  const auto shown = std::chrono::steady_clock::now();
  bool tookActivation = false;
  QTimer answering;
  answering.setInterval(1);
  QObject::connect(&answering, &QTimer::timeout, [&] {
    // This box, not while a box above it is up, and once it has had the activation (the window
    // below has lost it then; a box that came up above it took it from this one).
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    const bool above = box && box->text() != text;
    tookActivation = tookActivation || above || QApplication::activeWindow() == box;
    if (!box || above) return;
    if (!tookActivation) {
      // Until the bound has passed, a tick just tries again later; after it the test fails but the
      // box is still answered, so the run cannot hang here.
      if (std::chrono::steady_clock::now() - shown < kActivationBound) return;
      ADD_FAILURE() << "The box never took the activation: " << request.text;
    }
    // Stopped before the click, so that no further tick answers the box again.
    answering.stop();
    if (!pictures_.empty()) box->grab().save(QString::fromStdString(pictures_ + std::to_string(number) + ".png"));
    // Null for Dismissed and for a reply whose button the box lacks; both end in the Esc below.
    QAbstractButton* button = box->button(ButtonOf(reply));
    if (button) button->click();
    if (!button) QTest::keyClick(box, Qt::Key_Escape);
  });
  answering.start();
  // A box asked while another is up raises the count from 1 to 2, and the maximum keeps that 2
  // after both have closed.
  mostBoxesUp_ = std::max(mostBoxesUp_, ++boxesUp_);
  QtPrompts real;
  const Reply answered = real.MessageBox(request);
  --boxesUp_;
  return answered;
}

std::optional<std::string> ScriptedPrompts::AskInput(const InputRequest& request) {
  const auto answer = Take({Kind::Input, request.prompt, request.title, MessageButtons::OkCancel, MessageIcon::None, {}});
  return answer ? answer->text : std::nullopt;
}

FileChoice ScriptedPrompts::AskFile(const FileRequest& request) {
  const auto answer = Take({Kind::File, {}, request.title, MessageButtons::OkCancel, MessageIcon::None, request});
  FileChoice choice;
  choice.flags = request.flags;
  choice.filterIndex = request.filterIndex;
  // Without a path the choice keeps the request's flags and filter index and is not marked as
  // chosen.
  if (answer && answer->text) {
    choice.cancelled = false;
    choice.path = *answer->text;
    choice.filterIndex = answer->filterIndex;
  }
  return choice;
}

std::optional<std::string> ScriptedPrompts::AskFolder(const FolderRequest& request) {
  const auto answer =
      Take({Kind::Folder, request.startFolder, request.title, MessageButtons::OkCancel, MessageIcon::None, {}});
  return answer ? answer->text : std::nullopt;
}

// The question's text is the font's name, and the whole initial choice is kept in its font field.
std::optional<FontChoice> ScriptedPrompts::AskFont(const FontChoice& initial, const std::string& title) {
  const auto answer = Take({Kind::Font, initial.name, title, MessageButtons::OkCancel, MessageIcon::None, {}, initial});
  return answer ? answer->font : std::nullopt;
}

std::optional<Colour> ScriptedPrompts::AskColour(const Colour& initial, const std::string& title) {
  const auto answer = Take({Kind::Colour, {}, title, MessageButtons::OkCancel, MessageIcon::None, {}, {}, initial});
  return answer ? answer->colour : std::nullopt;
}

// Belongs to the answer queued last, so call it straight after that one; a second call replaces
// the first action.
ScriptedPrompts& ScriptedPrompts::Meanwhile(std::function<void()> action) {
  if (answers_.empty()) ADD_FAILURE() << "Meanwhile needs a scripted answer";
  else answers_.back().meanwhile = std::move(action);
  return *this;
}

ScriptedPrompts& ScriptedPrompts::AnswerPrint(std::optional<PrintChoice> choice) {
  // The choice is set by field name below, as `print` and `page` stand near the end of the
  // positional list.
  Scripted answer{Kind::Print, {}, Reply::Ok, {}, 1, {}, {}, {}, {}, {}};
  answer.print = std::move(choice);
  answers_.push_back(std::move(answer));
  return *this;
}

ScriptedPrompts& ScriptedPrompts::AnswerPageSetup(std::optional<PageSettings> settings) {
  Scripted answer{Kind::PageSetup, {}, Reply::Ok, {}, 1, {}, {}, {}, {}, {}};
  answer.page = std::move(settings);
  answers_.push_back(std::move(answer));
  return *this;
}

// The question's text is the page count, such as "3 pages", which lets a test check it through
// Questions().
std::optional<PrintChoice> ScriptedPrompts::AskPrint(const PrintRequest& request) {
  const auto answer = Take({Kind::Print, std::to_string(request.pageCount) + " pages", request.title,
                            MessageButtons::OkCancel, MessageIcon::None, {}});
  return answer ? answer->print : std::nullopt;
}

std::optional<PageSettings> ScriptedPrompts::AskPageSetup(const PageSettings& initial, const std::string& title) {
  const auto answer = Take({Kind::PageSetup, initial.paper, title, MessageButtons::OkCancel, MessageIcon::None, {}});
  return answer ? answer->page : std::nullopt;
}

}  // namespace tolvar::ui::test
