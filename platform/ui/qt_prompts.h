#pragma once
// The prompt service with real boxes: Qt's message, input, file, folder, font and colour
// dialogues and its print and page-setup dialogues, owned by the active window. The only code of the program that shows them.

#include "platform/ui/prompts.h"

namespace tolvar::ui {

class QtPrompts final : public Prompts {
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
};

}  // namespace tolvar::ui
