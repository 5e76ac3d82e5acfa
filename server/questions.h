#pragma once
// Questions to the front end: an ERR or EXI message, then, when the front end answers it,
// a wait for the reply file. The reply is echoed into the output ("Reply: " and its text)
// so tests can see what came back.

#include "server/messages.h"
#include "server/server_state.h"

#include <optional>
#include <string>
#include <string_view>

namespace tolvar::standin {

// Whether the front end answers this message: ERR at an odd level (negative levels count
// by their lowest bit too), EXI at a level other than 0 with a prompt that is not empty.
// Any other message is not a question.
bool ExpectsReply(std::string_view messageLine);

// Writes the worksheet's pending changes (the front end refreshes before it asks), sends
// the message and, when it expects one, waits for the reply and returns it.
std::optional<std::string> Ask(CommandContext& ctx, const Message& question);

}  // namespace tolvar::standin
