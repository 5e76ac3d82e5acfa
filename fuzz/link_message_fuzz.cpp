// Feeds arbitrary bytes to the server link as the server's transfer files: the first byte says
// whether the rest is a message file E<m>.tra (read into its record, any of the codes) or an
// output block C<c>.tra (its text, and the end of a command when it is the final block).
// Texts are valid UTF-8; a message fails only with its own errors; the final mark goes.

#include "frontend/core/link/server_messages.h"
#include "frontend/core/link/transfer_files.h"
#include "frontend/core/text/text_files.h"
#include "platform/conventions/codepage.h"

#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <string_view>

using namespace tolvar;
using namespace tolvar::link;

namespace {

void Message(std::string_view bytes) {
  const std::string text = coretext::TextFromFileBytes(bytes);
  if (!conv::IsValidUtf8(text)) std::abort();
  try {
    const ServerMessage message = ParseServerMessage(text);
    if (message.code != MessageCodeOf(message.line) || message.line.find('\r') != std::string::npos) std::abort();
    if (message.code != MessageCode::Unknown && !message.line.starts_with(MessageCodeText(message.code)))
      std::abort();
  } catch (const MessageError&) {
  } catch (const std::overflow_error&) {
  }
}

void OutputBlock(std::string_view bytes) {
  std::string text = coretext::TextFromFileBytes(bytes);
  if (!conv::IsValidUtf8(text)) std::abort();
  if (!text.empty() && !text.ends_with("\r\n")) std::abort();
  if (IsFinalBlock(bytes)) {
    const std::size_t length = text.size();
    if (WithoutFinalMark(std::move(text)).size() >= length) std::abort();  // the mark was found
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  if ((data[0] & 1) == 0)
    Message(bytes);
  else
    OutputBlock(bytes);
  return 0;
}
