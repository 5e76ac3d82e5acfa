/*
 * Completes each request, passes it to the box that asks it, and turns the outcome into the
 * caller's answer. The public methods of Prompts call the matching Ask method, which a derived
 * class supplies; message, input, wait, print and page-setup requests first get a title if they
 * lack one. Cancelling comes back as an empty string, an escape reply or no value. The free
 * functions turn style numbers and filter texts into typed values, and Colour converts to and from
 * its number.
 */
#include "platform/ui/prompts.h"

#include <QApplication>
#include <QWidget>

#include "platform/ui/waiting.h"

namespace tolvar::ui {

MessageRequest MessageFromStyle(std::string text, int style, std::string title) {
  MessageRequest request;
  request.text = std::move(text);
  request.title = std::move(title);
  const int buttons = style & 0x7;
  // Three bits can also hold 6 and 7, which name no button set and become Ok. A style of 291 (256
  // + 32 + 3) gives YesNoCancel, Question and the second button.
  request.buttons = buttons <= 5 ? static_cast<MessageButtons>(buttons) : MessageButtons::Ok;
  switch (style & 0x70) {
    case 16: request.icon = MessageIcon::Critical; break;
    case 32: request.icon = MessageIcon::Question; break;
    case 48: request.icon = MessageIcon::Exclamation; break;
    case 64: request.icon = MessageIcon::Information; break;
    default: request.icon = MessageIcon::None; break;
  }
  // Two bits allow 3 as well, one past the third button, so whoever shows the box must check the
  // range.
  request.defaultButton = (style & 0x300) >> 8;
  return request;
}

Reply EscapeReply(MessageButtons buttons) {
  switch (buttons) {
    case MessageButtons::OkCancel:
    case MessageButtons::YesNoCancel:
    case MessageButtons::RetryCancel: return Reply::Cancel;
    case MessageButtons::YesNo: return Reply::No;
    case MessageButtons::AbortRetryIgnore: return Reply::Abort;
    case MessageButtons::Ok: break;
  }
  return Reply::Ok;
}

std::vector<FilterEntry> ParseFilter(std::string_view filter) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  // A bar at the very end adds no part, but an empty part between two bars is kept, so that
  // descriptions and patterns stay paired.
  while (start < filter.size()) {
    const std::size_t bar = filter.find('|', start);
    const std::size_t end = bar == std::string_view::npos ? filter.size() : bar;
    parts.emplace_back(filter.substr(start, end - start));
    start = end + 1;
  }
  std::vector<FilterEntry> entries;
  // Testing i + 1 rather than size() - 1 keeps an empty list from wrapping around.
  for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
    FilterEntry entry{parts[i], {}};
    std::string_view patterns = parts[i + 1];
    std::size_t from = 0;
    while (from <= patterns.size()) {
      const std::size_t semicolon = patterns.find(';', from);
      const std::size_t to = semicolon == std::string_view::npos ? patterns.size() : semicolon;
      std::string_view pattern = patterns.substr(from, to - from);
      while (!pattern.empty() && pattern.front() == ' ') pattern.remove_prefix(1);
      while (!pattern.empty() && pattern.back() == ' ') pattern.remove_suffix(1);
      if (!pattern.empty()) entry.patterns.emplace_back(pattern);
      if (semicolon == std::string_view::npos) break;
      from = semicolon + 1;
    }
    // An entry without patterns is kept too: filterIndex counts entries, and dropping one would
    // shift those after it.
    entries.push_back(std::move(entry));
  }
  return entries;
}

// 0x030201 gives red 1, green 2, blue 3. The top byte is ignored, so ToNumber does not bring it
// back.
Colour Colour::FromNumber(std::uint32_t number) {
  return {static_cast<std::uint8_t>(number & 0xFF), static_cast<std::uint8_t>((number >> 8) & 0xFF),
          static_cast<std::uint8_t>((number >> 16) & 0xFF)};
}

std::uint32_t Colour::ToNumber() const {
  return static_cast<std::uint32_t>(red) | (static_cast<std::uint32_t>(green) << 8) |
         (static_cast<std::uint32_t>(blue) << 16);
}

std::string Prompts::DefaultTitle() const {
  // A modal window with an empty title leads straight to the application's name; the active window
  // is not tried then.
  if (const QWidget* window = QApplication::activeModalWidget() ? QApplication::activeModalWidget()
                                                                 : QApplication::activeWindow())
    if (!window->windowTitle().isEmpty()) return window->windowTitle().toStdString();
  return QApplication::applicationDisplayName().toStdString();
}

bool Prompts::WaitWhile(WaitRequest request, const std::function<bool()>& running) {
  if (request.title.empty()) request.title = DefaultTitle();
  return AskWait(request, running);
}

// The condition is tested before the first pause, so a wait that is already over returns at once.
bool Prompts::AskWait(const WaitRequest& /*request*/, const std::function<bool()>& running) {
  while (running()) Pause(std::chrono::milliseconds(20));
  return true;
}

Reply Prompts::MessageBox(MessageRequest request) {
  if (request.title.empty()) request.title = DefaultTitle();
  const Reply reply = AskMessage(request);
  // Esc on a YesNo box gives No, or Dismissed if the request asked for it.
  return reply == Reply::Dismissed && !request.tellDismissed ? EscapeReply(request.buttons) : reply;
}

Reply Prompts::MessageBox(std::string text, MessageButtons buttons, MessageIcon icon, std::string title) {
  // Values go in by position, so this must follow the field order of MessageRequest; the last two
  // are defaultButton and tellDismissed.
  return MessageBox(MessageRequest{std::move(text), buttons, icon, std::move(title), 0, false});
}

std::string Prompts::InputBox(InputRequest request) {
  if (request.title.empty()) request.title = DefaultTitle();
  // An empty text that was accepted looks the same as a cancelled box.
  return AskInput(request).value_or(std::string());
}

std::string Prompts::InputBox(std::string prompt, std::string title, std::string defaultText) {
  return InputBox(InputRequest{std::move(prompt), std::move(title), std::move(defaultText)});
}

// The title goes on as given, even when empty, as it does for folders, fonts and colours.
FileChoice Prompts::ChooseFile(FileRequest request) { return AskFile(request); }

std::string Prompts::ChooseFolder(FolderRequest request) { return AskFolder(request).value_or(std::string()); }

std::optional<FontChoice> Prompts::ChooseFont(const FontChoice& initial, std::string title) {
  return AskFont(initial, title);
}

std::optional<Colour> Prompts::ChooseColour(const Colour& initial, std::string title) {
  return AskColour(initial, title);
}

std::optional<PrintChoice> Prompts::ChoosePrint(PrintRequest request) {
  if (request.title.empty()) request.title = DefaultTitle();
  return AskPrint(request);
}

std::optional<PageSettings> Prompts::ChoosePageSetup(const PageSettings& initial, std::string title) {
  if (title.empty()) title = DefaultTitle();
  return AskPageSetup(initial, title);
}

std::optional<PrintChoice> Prompts::AskPrint(const PrintRequest& /*request*/) { return std::nullopt; }

std::optional<PageSettings> Prompts::AskPageSetup(const PageSettings& /*initial*/, const std::string& /*title*/) {
  return std::nullopt;
}

}  // namespace tolvar::ui
