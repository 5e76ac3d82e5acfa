#include "server/channel.h"

#include "server/text.h"

namespace tolvar::standin {

std::string TransferFileName(char letter, std::int32_t number) {
  return std::string(1, letter) + std::to_string(number) + ".tra";
}

std::string Channel::WaitForCommand() {
  const std::string marker = TransferFileName('B', commandCounter_);
  while (!folder_.Exists(marker)) lifeline_.Sleep(kPollInterval);
  const std::string data = TransferFileName('A', commandCounter_);
  ++commandCounter_;
  std::optional<TransferError> failure;
  std::string text;
  try {
    text = folder_.Read(data, kMaximumTransferFileSize);
  } catch (const TransferError& e) {
    failure = e;
  }
  folder_.Remove(data);
  folder_.Remove(marker);
  if (failure) throw *failure;
  return text;
}

void Channel::OutputLine(std::string_view utf8) {
  // A block ending TAB CR LF ends a command, so no line of output may end with a TAB.
  while (!utf8.empty() && (utf8.back() == '\t' || utf8.back() == '\r' || utf8.back() == '\n')) utf8.remove_suffix(1);
  pendingOutput_ += ToTransferText(utf8);
  pendingOutput_ += kCrLf;
}

void Channel::FlushOutput() {
  if (pendingOutput_.empty()) return;
  WritePair('C', 'D', outputCounter_++, pendingOutput_);
  pendingOutput_.clear();
}

void Channel::EndCommand() {
  // The front end knows the end of a command by a block longer than two bytes whose
  // third-last character is TAB.
  pendingOutput_ += "\t";
  pendingOutput_ += kCrLf;
  WritePair('C', 'D', outputCounter_++, pendingOutput_);
  pendingOutput_.clear();
}

void Channel::SendMessage(const Message& message, const std::optional<std::string>& graphDescription) {
  FlushOutput();
  if (graphDescription) folder_.Write(TransferFileName('I', messageCounter_), *graphDescription);
  // The front end reads only the first line: a line end inside a field would cut it short.
  std::string line = ToTransferText(message.line);
  for (char& c : line)
    if (c == '\r' || c == '\n') c = ' ';
  WritePair('E', 'F', messageCounter_++, line + std::string(kCrLf));
}

std::string Channel::WaitForReply() {
  FlushOutput();
  const std::string marker = TransferFileName('H', replyCounter_);
  while (!folder_.Exists(marker)) lifeline_.Sleep(kPollInterval);
  const std::string data = TransferFileName('G', replyCounter_);
  ++replyCounter_;
  std::string reply;
  try {
    reply = folder_.Read(data, kMaximumTransferFileSize);
  } catch (const TransferError&) {
    reply.clear();  // an unreadable reply counts as an empty one
  }
  folder_.Remove(data);
  folder_.Remove(marker);
  while (!reply.empty() && (reply.back() == '\n' || reply.back() == '\r')) reply.pop_back();
  return FromTransferText(reply);
}

bool Channel::TakeInterrupt() {
  if (!folder_.Exists(kInterruptFileName)) return false;
  ClearInterrupt();
  return true;
}

void Channel::ClearInterrupt() {
  try {
    folder_.Remove(kInterruptFileName);
  } catch (const TransferError&) {
    // Something that cannot be deleted under that name (a folder): the request still counts.
  }
}

void Channel::WritePair(char dataLetter, char markerLetter, std::int32_t number, std::string_view bytes) {
  folder_.Write(TransferFileName(dataLetter, number), bytes);
  folder_.Write(TransferFileName(markerLetter, number), "");
}

}  // namespace tolvar::standin
