#pragma once
// The server's side of the transfer protocol: it waits for command files A<n>/B<n>,
// answers with output blocks C<c>/D<c> and internal messages E<m>/F<m> (with the graph
// file I<m> before them when a message has one), reads replies G<r>/H<r>, and notices
// the interrupt file "ESCAPE.TRA". Each pair is counted from 1; every data file is
// complete before its marker exists.

#include "server/lifeline.h"
#include "server/messages.h"
#include "server/transfer_folder.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tolvar::standin {

// A command or reply file larger than this is refused rather than read.
inline constexpr std::size_t kMaximumTransferFileSize = 16u << 20;
inline constexpr std::string_view kInterruptFileName = "ESCAPE.TRA";

class Channel {
 public:
  Channel(const TransferFolder& folder, const Lifeline& lifeline) : folder_(folder), lifeline_(lifeline) {}

  // Waits for B<n>, reads A<n> (raw Windows-1252 bytes) and deletes both. Throws
  // TransferError when A<n> cannot be read (the pair is deleted and counted all the same),
  // StopRequested when the server has to stop.
  std::string WaitForCommand();

  // Output is collected and written as blocks; lines end with CR LF.
  void OutputLine(std::string_view utf8);
  // Writes the collected output as one block, when there is any.
  void FlushOutput();
  // The block that ends a command: the collected output followed by TAB CR LF.
  void EndCommand();

  // Flushes the output first, so that output and messages keep their order. A graph
  // description is written as I<m>.tra before the message itself.
  void SendMessage(const Message& message, const std::optional<std::string>& graphDescription = std::nullopt);

  // Waits for H<r>, reads G<r>, deletes both; the reply's text without its line end (UTF-8).
  std::string WaitForReply();

  // True once when "ESCAPE.TRA" exists; the file is deleted.
  bool TakeInterrupt();
  // Deletes a left-over "ESCAPE.TRA" without acting on it.
  void ClearInterrupt();

 private:
  void WritePair(char dataLetter, char markerLetter, std::int32_t number, std::string_view bytes);

  const TransferFolder& folder_;
  const Lifeline& lifeline_;
  std::int32_t commandCounter_ = 1;
  std::int32_t outputCounter_ = 1;
  std::int32_t messageCounter_ = 1;
  std::int32_t replyCounter_ = 1;
  std::string pendingOutput_;  // Windows-1252
};

// "A12.tra" and the like.
std::string TransferFileName(char letter, std::int32_t number);

}  // namespace tolvar::standin
