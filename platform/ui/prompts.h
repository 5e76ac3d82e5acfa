#pragma once
// The prompt service: everything that asks the user something goes through one object of this
// interface, passed to whoever needs it. The program uses QtPrompts (real boxes); tests use
// ScriptedPrompts (platform/ui/testing), which records every question and answers from a queue.
//
// A message or input box without a title takes the caption of the active window.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tolvar::ui {

enum class MessageButtons { Ok = 0, OkCancel = 1, AbortRetryIgnore = 2, YesNoCancel = 3, YesNo = 4, RetryCancel = 5 };
enum class MessageIcon { None = 0, Critical = 16, Question = 32, Exclamation = 48, Information = 64 };
// Dismissed: the box was closed by Esc or its close box, not by a button. Only a request that
// asks to tell that apart gets it; every other one gets its escape reply.
enum class Reply { Ok = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7, Dismissed = 8 };

struct MessageRequest {
  std::string text;
  MessageButtons buttons = MessageButtons::Ok;
  MessageIcon icon = MessageIcon::None;
  std::string title;       // empty: the active window's caption
  int defaultButton = 0;   // 0 the first button, 1 the second, 2 the third
  // Esc or the close box answers Reply::Dismissed, not the escape reply (for a question whose
  // No destroys something, so that only the button itself does).
  bool tellDismissed = false;
};

// What Esc and the close box answer on a box of these buttons: Cancel, else No, else OK. A box
// of Abort, Retry and Ignore cannot be escaped; Abort stands for it where an answer is needed.
Reply EscapeReply(MessageButtons buttons);

// A message box from the style number the windows' code gives (buttons + icon + 256 x default
// button, e.g. 4 + 32 for a Yes/No question).
MessageRequest MessageFromStyle(std::string text, int style, std::string title = {});

struct InputRequest {
  std::string prompt;
  std::string title;  // empty: the active window's caption
  std::string defaultText;
};

// Flags of the open and save boxes, with the numbers the windows' code uses.
enum FileFlag : std::uint32_t {
  kFileReadOnlyChecked = 0x1,
  kFileOverwritePrompt = 0x2,
  kFileHideReadOnly = 0x4,
  kFileShowHelp = 0x10,
  kFilePathMustExist = 0x800,
  kFileMustExist = 0x1000,
  kFileCreatePrompt = 0x2000,
  kFileNoReadOnlyReturn = 0x8000,
};

enum class FileMode { Open, Save };

struct FileRequest {
  FileMode mode = FileMode::Open;
  std::string title;
  std::string filter;        // "description|pattern|description|pattern", patterns joined by ";"
  int filterIndex = 1;       // from 1
  std::string initialFolder;
  std::string fileName;      // proposed name ("*.wor" proposes the pattern)
  std::string defaultExtension;  // with or without its "."
  std::uint32_t flags = 0;
  std::int32_t helpContextId = 0;
};

struct FileChoice {
  bool cancelled = true;
  std::string path;          // "" when cancelled
  int filterIndex = 1;       // the filter in use when the box closed
  std::uint32_t flags = 0;   // the request's flags, with the read-only box's state
};

struct FilterEntry {
  std::string description;
  std::vector<std::string> patterns;
};

// The pairs of a filter text; a last description without a pattern is dropped.
std::vector<FilterEntry> ParseFilter(std::string_view filter);

// A wait the user watches and may cancel (another program converting a file, for instance).
struct WaitRequest {
  std::string text;   // what is being waited for
  std::string title;  // empty: the active window's caption
};

struct FolderRequest {
  std::string title;
  std::string startFolder;
};

struct FontChoice {
  std::string name = "Arial";
  double size = 10;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strikethrough = false;
  friend bool operator==(const FontChoice&, const FontChoice&) = default;
};

struct Colour {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;
  // The colour numbers the settings store: red in the lowest byte, then green, then blue.
  static Colour FromNumber(std::uint32_t number);
  std::uint32_t ToNumber() const;
  friend bool operator==(const Colour&, const Colour&) = default;
};

// The print dialogue: which printer, the page range, or printing to a file.
struct PrintRequest {
  std::string title;   // empty: the active window's caption
  int pageCount = 1;   // the pages the document has
};

struct PrintChoice {
  std::string printer;     // the printer's name; "" when none is installed
  bool toFile = false;     // print to a file (a PDF) instead of the printer
  std::string fileName;    // a file already named in the dialogue, else ""
  int fromPage = 0;        // 0: from the first page
  int toPage = 0;          // 0: to the last page
  int copies = 1;
  friend bool operator==(const PrintChoice&, const PrintChoice&) = default;
};

// Paper and margins, as the page-setup dialogue shows them.
struct PageSettings {
  std::string paper = "A4";
  double widthMm = 210, heightMm = 297;  // portrait
  bool landscape = false;
  double leftMm = 15, topMm = 15, rightMm = 15, bottomMm = 15;
  friend bool operator==(const PageSettings&, const PageSettings&) = default;
};

class Prompts {
 public:
  virtual ~Prompts() = default;

  Reply MessageBox(MessageRequest request);
  Reply MessageBox(std::string text, MessageButtons buttons = MessageButtons::Ok,
                   MessageIcon icon = MessageIcon::None, std::string title = {});
  // The typed text; "" when the user cancelled.
  std::string InputBox(InputRequest request);
  std::string InputBox(std::string prompt, std::string title = {}, std::string defaultText = {});
  FileChoice ChooseFile(FileRequest request);
  // The chosen folder; "" when the user cancelled.
  std::string ChooseFolder(FolderRequest request);
  std::optional<FontChoice> ChooseFont(const FontChoice& initial, std::string title = {});
  std::optional<Colour> ChooseColour(const Colour& initial, std::string title = {});
  // Waits while `running()` answers true, handling window events meanwhile; the user sees the
  // text and a Cancel button. True when the wait ended by itself, false when the user
  // cancelled (the caller then stops what it waited for).
  bool WaitWhile(WaitRequest request, const std::function<bool()>& running);
  // The print dialogue; nothing when the user cancelled.
  std::optional<PrintChoice> ChoosePrint(PrintRequest request);
  // The page-setup dialogue; nothing when the user cancelled.
  std::optional<PageSettings> ChoosePageSetup(const PageSettings& initial, std::string title = {});

 protected:
  // The button pressed, or Reply::Dismissed when the box was closed by Esc or its close box
  // (MessageBox turns that into the escape reply unless the request tells it apart).
  virtual Reply AskMessage(const MessageRequest& request) = 0;
  virtual std::optional<std::string> AskInput(const InputRequest& request) = 0;
  virtual FileChoice AskFile(const FileRequest& request) = 0;
  virtual std::optional<std::string> AskFolder(const FolderRequest& request) = 0;
  virtual std::optional<FontChoice> AskFont(const FontChoice& initial, const std::string& title) = 0;
  virtual std::optional<Colour> AskColour(const Colour& initial, const std::string& title) = 0;
  // By default the wait shows nothing and cannot be cancelled.
  virtual bool AskWait(const WaitRequest& request, const std::function<bool()>& running);
  // By default printing is cancelled (a prompt service that cannot ask prints nothing).
  virtual std::optional<PrintChoice> AskPrint(const PrintRequest& request);
  virtual std::optional<PageSettings> AskPageSetup(const PageSettings& initial, const std::string& title);
  // The title of a box that was given none: the active window's caption, else the program's name.
  virtual std::string DefaultTitle() const;
};

}  // namespace tolvar::ui
