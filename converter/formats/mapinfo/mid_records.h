#pragma once
// The text of MapInfo files: the ".mif" file's non-empty lines, and the ".mid" file's
// records, each a line except where a quoted field runs on over line ends.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tolvar::converter::mapinfo {

// Lines of any length without their line ends (LF, CR LF or CR LF LF).
class LineReader {
 public:
  explicit LineReader(std::string_view text) : text_(text) {}
  // The next line that is not empty; nothing at the end.
  std::optional<std::string_view> NextNonEmpty();
  // The next line, empty or not; nothing at the end.
  std::optional<std::string_view> Next();
  // Where the next line begins.
  std::size_t position() const { return at_; }
  // Where the last line given begins.
  std::size_t lineStart() const { return lineStart_; }
  // Whether the last line given is the file's last and no line end follows it: the file may
  // have been cut inside it.
  bool lastLineOpen() const { return at_ == text_.size() && !text_.empty() && text_.back() != '\n' && text_.back() != '\r'; }
  // Whether, beyond that, the file ends inside a word or number of that line (no blank after it).
  bool endsInsideWord() const { return lastLineOpen() && text_.back() != ' ' && text_.back() != '\t'; }

 private:
  std::string_view text_;
  std::size_t at_ = 0, lineStart_ = 0;
};

// The text of a ".mid" file without the end-of-file mark (0x1A) that may end it, repeated or on
// a line of its own after the last line end: the mark is no record, nor a part of the last one.
// Every line before it is a record, whatever its fields hold.
std::string_view MidText(std::string_view file);

// The next record of a ".mid" file: one line, or more while a quoted field is open.
std::optional<std::string> NextMidRecord(LineReader& lines);

// Whether a record ends inside a quoted field: the file ended before the field's closing quote.
bool EndsInsideQuotes(std::string_view record);

// The fields of a record split at `delimiter` outside quotes; a quoted field loses its
// quotes ("" inside it stands for one).
std::vector<std::string> SplitMidRecord(std::string_view record, char delimiter);

// Whether a record gives a value: a field that holds more than blanks (spaces and tabs).
bool HoldsValues(std::string_view record, char delimiter);

}  // namespace tolvar::converter::mapinfo
