#pragma once
// The last four formulas, commands or conditions a dialogue sent, newest first, kept for the
// whole run (the calculator's formula picker, the transformations' earlier commands, the
// selection dialogues' last conditions, the recall list of a form's command preview).

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/conventions/ascii_case.h"

namespace tolvar::dialogues {

class RecentCommands {
 public:
  static constexpr int kLength = 4;

  // The text becomes the newest entry, the oldest dropping out, unless it equals one of the three
  // newest without regard to case (then nothing changes).
  void Remember(std::string_view text) {
    for (int i = 0; i < kLength - 1; ++i)
      if (conv::EqualsIgnoreCase(entries_[i], text)) return;
    Push(std::string(text));
  }
  // The same, comparing exactly: case and blanks count.
  void RememberUnlessRecent(std::string_view text) {
    for (int i = 0; i < kLength - 1; ++i)
      if (entries_[i] == text) return;
    Push(std::string(text));
  }
  // The text becomes the newest entry, the oldest dropping out, whatever it is (also an empty
  // text or one already remembered).
  void Push(std::string text) {
    for (int i = kLength - 1; i > 0; --i) entries_[i] = std::move(entries_[i - 1]);
    entries_[0] = std::move(text);
  }
  const std::string& Newest() const { return entries_[0]; }
  // The entries that hold a text, newest first.
  std::vector<std::string> Entries() const {
    std::vector<std::string> texts;
    for (const std::string& entry : entries_)
      if (!entry.empty()) texts.push_back(entry);
    return texts;
  }

 private:
  std::array<std::string, kLength> entries_;
};

}  // namespace tolvar::dialogues
