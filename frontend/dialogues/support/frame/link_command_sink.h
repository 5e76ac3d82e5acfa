#pragma once
// Dialogues' commands to the server link: the program's CommandSink. Whoever uses it links the
// server link (target server_link).

#include <string_view>

#include "frontend/core/link/server_link.h"
#include "frontend/dialogues/support/frame/dialogue_services.h"

namespace tolvar::dialogues {

class LinkCommandSink final : public CommandSink {
 public:
  explicit LinkCommandSink(link::ServerLink& link) : link_(link) {}
  // The link writes the command file and its marker; it throws (nothing sent) when it cannot.
  void SendCommand(std::string_view text) override { link_.SendCommand(text); }

 private:
  link::ServerLink& link_;
};

}  // namespace tolvar::dialogues
