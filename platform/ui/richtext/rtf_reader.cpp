/*
 * Turns RTF bytes into a RichDocument in one forward pass. Read looks at the next byte: braces
 * push and pop a GroupState, a backslash goes to ControlSequence, and other bytes except line
 * breaks go to Byte. Characters from bytes, escapes and control words meet in Text, which asks the
 * top state whether to drop them, add them to a font name or append them to the last paragraph.
 * Fonts and colours are looked up when \f and \cf are met, so their tables have to come before the
 * text that uses them.
 */
#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "platform/conventions/codepage.h"
#include "platform/ui/richtext/rtf.h"

namespace tolvar::ui::richtext {
namespace {

// Deeper nesting than any real document; a file that goes beyond it is refused.
constexpr std::size_t kMaximumGroupDepth = 1000;

// Destinations whose text is not part of the document.
const std::set<std::string, std::less<>> kSkippedDestinations = {
    "author", "buptim", "comment", "creatim", "doccomm", "footer", "footerf", "footerl", "footerr", "footnote",
    "ftncn", "ftnsep", "ftnsepc", "generator", "header", "headerf", "headerl", "headerr", "info", "keywords",
    "listoverridetable", "listtable", "object", "operator", "pict", "printim", "private", "revtim", "rsidtbl",
    "stylesheet", "subject", "title", "xmlnstbl", "themedata", "colorschememapping", "latentstyles",
    "datastore", "filetbl", "revtbl", "pgdsctbl", "fldinst", "bkmkstart", "bkmkend"};

enum class Destination { Text, Skip, FontTable, ColourTable };

// Opening a group copies the state around it and closing drops the copy, so a change inside a
// group ends with it: in "{\b x}y" the y is not bold.
struct GroupState {
  CharFormat format;
  Destination destination = Destination::Text;
  int unicodeSkip = 1;  // characters that stand in for each \u character
  int fontNumber = -1;  // inside the font table: the font being named
};

constexpr char32_t kReplacement = 0xFFFD;

bool IsHighSurrogate(char32_t unit) { return unit >= 0xD800 && unit < 0xDC00; }
bool IsLowSurrogate(char32_t unit) { return unit >= 0xDC00 && unit < 0xE000; }

// A character that is no Unicode scalar value (a surrogate, beyond U+10FFFF) gives U+FFFD.
std::string Utf8Of(char32_t code) {
  if (code > 0x10FFFF || IsHighSurrogate(code) || IsLowSurrogate(code)) code = kReplacement;
  std::string out;
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
  return out;
}

class Reader {
 public:
  explicit Reader(std::string_view rtf) : rtf_(rtf) {}

  RichDocument Read() {
    if (rtf_.substr(0, 5) != "{\\rtf") throw RtfError("This is not a rich text file");
    document_.paragraphs.emplace_back();
    while (pos_ < rtf_.size()) {
      const char c = rtf_[pos_];
      if (c == '{') {
        ++pos_;
        if (stack_.size() >= kMaximumGroupDepth) throw RtfError("The rich text is nested too deeply");
        stack_.push_back(stack_.empty() ? GroupState{} : stack_.back());
        ignorableNext_ = false;
      } else if (c == '}') {
        ++pos_;
        EndGroup();
        if (stack_.empty()) return Finish();
      } else if (c == '\\') {
        ++pos_;
        ControlSequence();
      } else if (c == '\r' || c == '\n') {
        ++pos_;
      } else {
        ++pos_;
        Byte(static_cast<unsigned char>(c), true);
      }
    }
    throw RtfError("The rich text ends before its last group is closed");
  }

 private:
  // Finish runs when the last group is gone, and a high surrogate still waiting then goes through
  // Text; it needs a state, and a fresh one gives the default format.
  GroupState& State() {
    if (stack_.empty()) stack_.push_back({});
    return stack_.back();
  }

  void EndGroup() {
    if (stack_.empty()) throw RtfError("The rich text closes more groups than it opens");
    if (stack_.back().destination == Destination::FontTable) fontBlanks_ = 0;  // blanks at a name's end
    stack_.pop_back();
  }

  RichDocument Finish() {
    EndSurrogate();
    // Runs are merged where the format did not change.
    for (Paragraph& paragraph : document_.paragraphs) {
      std::vector<TextRun> merged;
      for (TextRun& run : paragraph.runs) {
        if (run.text.empty()) continue;
        if (!merged.empty() && merged.back().format == run.format)
          merged.back().text += run.text;
        else
          merged.push_back(std::move(run));
      }
      paragraph.runs = std::move(merged);
    }
    return std::move(document_);
  }

  void ControlSequence() {
    if (pos_ >= rtf_.size()) return;
    const char c = rtf_[pos_];
    if (!IsLetter(c)) {
      ++pos_;
      switch (c) {
        case '\\': case '{': case '}': Byte(static_cast<unsigned char>(c)); break;
        case '\'': HexByte(); break;
        case '~': Text("\u00A0"); break;
        case '_': Text("\u2011"); break;
        // Holds until the next control word takes it or a group opens.
        case '*': ignorableNext_ = true; break;
        // With CR LF after the backslash the CR makes the paragraph and Read drops the LF, so
        // there is one paragraph, not two.
        case '\r': case '\n': NewParagraph(); break;
        default: break;  // \- optional hyphen and the like
      }
      return;
    }
    const std::size_t start = pos_;
    while (pos_ < rtf_.size() && IsLetter(rtf_[pos_])) ++pos_;
    const std::string word(rtf_.substr(start, pos_ - start));
    bool hasNumber = false;
    long number = 0;
    if (pos_ < rtf_.size() && (rtf_[pos_] == '-' || IsDigit(rtf_[pos_]))) {
      // At most 11 characters, the sign included, make up the number; further digits are read as
      // text. A "-" without digits counts as 0.
      const std::size_t numberStart = pos_;
      if (rtf_[pos_] == '-') ++pos_;
      while (pos_ < rtf_.size() && IsDigit(rtf_[pos_]) && pos_ - numberStart < 11) ++pos_;
      number = std::strtol(std::string(rtf_.substr(numberStart, pos_ - numberStart)).c_str(), nullptr, 10);
      hasNumber = true;
    }
    // One blank ends the control word and belongs to it; a second one is text.
    if (pos_ < rtf_.size() && rtf_[pos_] == ' ') ++pos_;
    ControlWord(word, hasNumber, number);
  }

  void ControlWord(const std::string& word, bool hasNumber, long number) {
    GroupState& state = State();
    const bool ignorable = std::exchange(ignorableNext_, false);
    if (word == "fonttbl") { state.destination = Destination::FontTable; return; }
    if (word == "colortbl") {
      state.destination = Destination::ColourTable;
      colours_.clear();
      pendingColour_ = 0;
      return;
    }
    if (ignorable || kSkippedDestinations.count(word) != 0) {
      state.destination = Destination::Skip;
      return;
    }
    if (state.destination == Destination::FontTable) {
      if (word == "f" && hasNumber) {
        state.fontNumber = static_cast<int>(number);
        fonts_[state.fontNumber].clear();
        fontNameClosed_ = false;
        fontBlanks_ = 0;
      } else if (word == "tab") {
        Text("\t");
      } else if (word == "uc" && hasNumber) {
        state.unicodeSkip = static_cast<int>(std::clamp(number, 0L, 1000L));
      } else if (word == "u" && hasNumber) {
        Unicode(number);
      }
      return;
    }
    if (state.destination == Destination::ColourTable) {
      const auto part = [&](int shift) {
        // Colours are packed as 0xBBGGRR: green 128 with blue 255 gives 0xFF8000. The old part is
        // masked out first, so a repeated \red replaces the earlier one.
        pendingColour_ = (pendingColour_ & ~(0xFFu << shift)) | ((static_cast<std::uint32_t>(number) & 0xFF) << shift);
      };
      if (word == "red") part(0);
      else if (word == "green") part(8);
      else if (word == "blue") part(16);
      return;
    }
    if (state.destination == Destination::Skip) return;

    // f is the top state's format, so a change lasts until the group closes. It holds the font's
    // name and the colour's value, not their numbers. \fs counts half points, \fs18 being 9
    // points, and \cf0 or a number outside the table gives colour 0.
    CharFormat& f = state.format;
    const bool on = !hasNumber || number != 0;
    if (word == "par" || word == "sect" || word == "page") NewParagraph();
    else if (word == "line") Text("\n");
    else if (word == "row") NewParagraph();
    else if (word == "cell") Text("\t");
    else if (word == "tab") Text("\t");
    else if (word == "emdash") Text("\u2014");
    else if (word == "endash") Text("\u2013");
    else if (word == "bullet") Text("\u2022");
    else if (word == "lquote") Text("\u2018");
    else if (word == "rquote") Text("\u2019");
    else if (word == "ldblquote") Text("\u201C");
    else if (word == "rdblquote") Text("\u201D");
    else if (word == "plain") f = PlainFormat();
    else if (word == "deff" && hasNumber) defaultFont_ = static_cast<int>(number);
    else if (word == "f" && hasNumber) f.fontName = FontName(static_cast<int>(number));
    else if (word == "fs" && hasNumber) f.size = number > 0 ? static_cast<double>(number) / 2 : 12;
    else if (word == "b") f.bold = on;
    else if (word == "i") f.italic = on;
    else if (word == "cf" && hasNumber) f.colour = number > 0 && static_cast<std::size_t>(number) < colours_.size() ? colours_[number] : 0;
    else if (word == "uc" && hasNumber) state.unicodeSkip = static_cast<int>(std::clamp(number, 0L, 1000L));
    else if (word == "u" && hasNumber) Unicode(number);
  }

  // \deff may come before the font table, as it does in what WriteRtf produces, so only its number
  // is kept and the name is looked up at each \plain.
  CharFormat PlainFormat() const {
    CharFormat f;
    f.fontName = FontName(defaultFont_);
    f.size = 12;
    return f;
  }

  std::string FontName(int number) const {
    const auto it = fonts_.find(number);
    return it == fonts_.end() || it->second.empty() ? CharFormat().fontName : it->second;
  }

  // \u: a signed 16-bit unit; a pair of surrogates makes one character, a surrogate without
  // its partner and a number beyond Unicode give U+FFFD.
  void Unicode(long number) {
    // -10179 becomes 55357, which is 0xD83D. A number still negative after this gives U+FFFD.
    if (number < 0) number += 65536;
    const char32_t unit = number >= 0 && number <= 0x10FFFF ? static_cast<char32_t>(number) : kReplacement;
    skipCharacters_ = 0;  // the stand-ins of an earlier \u end here
    if (IsHighSurrogate(unit)) {
      EndSurrogate();
      highSurrogate_ = unit;
    } else if (IsLowSurrogate(unit) && highSurrogate_) {
      // Cleared before Text, which would otherwise write U+FFFD for it. 0xD83D and 0xDE00 give
      // 0x10000 + 0xF400 + 0x200 = 0x1F600.
      const char32_t high = std::exchange(highSurrogate_, 0);
      Text(Utf8Of(0x10000 + ((high - 0xD800) << 10) + (unit - 0xDC00)));
    } else {
      Text(Utf8Of(unit));
    }
    skipCharacters_ = State().unicodeSkip;
  }

  // A high surrogate that no low one followed.
  void EndSurrogate() {
    if (highSurrogate_ == 0) return;
    highSurrogate_ = 0;
    const int skip = std::exchange(skipCharacters_, 0);
    Text(Utf8Of(kReplacement));
    skipCharacters_ = skip;
  }

  void HexByte() {
    if (pos_ + 2 > rtf_.size()) return;
    const std::string hex(rtf_.substr(pos_, 2));
    pos_ += 2;
    char* end = nullptr;
    const long value = std::strtol(hex.c_str(), &end, 16);
    // strtol has to use both characters, otherwise the escape gives no text, though both are
    // consumed: "\'4g" leaves nothing.
    if (end != hex.c_str() + 2) return;
    Byte(static_cast<unsigned char>(value));
  }

  // A byte of text; `literal` when it stood in the file as itself (not as \'hh).
  void Byte(unsigned char byte, bool literal = false) {
    GroupState& state = State();
    if (state.destination == Destination::FontTable) {
      if (byte == ';') {
        fontNameClosed_ = true;
      } else if (literal && byte == ' ') {
        // Blanks written as themselves around a name are layout: they count only between letters.
        if (state.fontNumber >= 0 && !fontNameClosed_ && !fonts_[state.fontNumber].empty()) ++fontBlanks_;
      } else {
        Text(conv::Cp1252ToUtf8(std::string(1, static_cast<char>(byte))));
      }
      return;
    }
    if (state.destination == Destination::ColourTable) {
      if (byte == ';') {
        // Each ";" closes an entry, even an empty one: in "{\colortbl;\red0\green128\blue255;}"
        // the first gives colour 0 at index 0, so \cf1 is the first colour written out.
        colours_.push_back(pendingColour_);
        pendingColour_ = 0;
      }
      return;
    }
    if (state.destination == Destination::Skip) return;
    Text(conv::Cp1252ToUtf8(std::string(1, static_cast<char>(byte))));
  }

  // Text of the document or of a font's name. A CR ends the paragraph, as in the plain text.
  void Text(const std::string& text) {
    GroupState& state = State();
    if (state.destination != Destination::Text && state.destination != Destination::FontTable) return;
    if (skipCharacters_ > 0) {  // the stand-ins of the last \u character
      --skipCharacters_;
      return;
    }
    if (highSurrogate_ != 0) EndSurrogate();
    if (state.destination == Destination::FontTable) {
      FontText(state, text);
      return;
    }
    if (text == "\r") {
      NewParagraph();
      return;
    }
    std::vector<TextRun>& runs = document_.paragraphs.back().runs;
    if (!runs.empty() && runs.back().format == state.format)
      runs.back().text += text;
    else
      runs.push_back({text, state.format});
  }

  // ";" ends a name (the writer leaves it out), and a CR has no place in one.
  void FontText(const GroupState& state, const std::string& text) {
    if (state.fontNumber < 0 || fontNameClosed_) return;
    std::string& name = fonts_[state.fontNumber];
    // The blanks go in once a further character proves them to be inside the name: in " Arial
    // Black ;" the first is not counted, the second is written before the B and the last is
    // dropped.
    name.append(std::exchange(fontBlanks_, 0), ' ');
    for (char c : text)
      if (c != ';' && c != '\r') name += c;
  }

  void NewParagraph() {
    // A backslash before a line break leads here even inside tables and skipped groups, where it
    // must not add a paragraph.
    if (State().destination != Destination::Text) return;
    EndSurrogate();
    skipCharacters_ = 0;
    document_.paragraphs.emplace_back();
  }

  static bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
  static bool IsDigit(char c) { return c >= '0' && c <= '9'; }

  std::string_view rtf_;
  std::size_t pos_ = 0;
  std::vector<GroupState> stack_;
  RichDocument document_;
  std::map<int, std::string> fonts_;
  int defaultFont_ = 0;
  std::vector<std::uint32_t> colours_;
  std::uint32_t pendingColour_ = 0;
  bool ignorableNext_ = false;
  bool fontNameClosed_ = false;
  int fontBlanks_ = 0;  // blanks written as themselves after the font name so far
  int skipCharacters_ = 0;
  char32_t highSurrogate_ = 0;
};

}  // namespace

RichDocument ReadRtf(std::string_view rtf) { return Reader(rtf).Read(); }

}  // namespace tolvar::ui::richtext
