// The search of find and replace as a table of presses over a plain text: each case opens the
// search over a caret or a selection, presses Find Next, Replace or Replace All in turn and
// checks what is selected, the text and the bounds after each press.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/dialogues/text/replace/find_replace.h"

namespace tolvar::dialogues::text {
namespace {

// A text with a selection, as the rich text box has them.
class PlainTarget final : public FindTarget {
 public:
  PlainTarget(QString text, qsizetype start, qsizetype length, bool editable = true)
      : text_(std::move(text)), start_(start), length_(length), editable_(editable) {}
  QString Text() const override { return text_; }
  qsizetype SelStart() const override { return start_; }
  qsizetype SelLength() const override { return length_; }
  QString SelText() const override { return text_.mid(start_, length_); }
  void Select(qsizetype start, qsizetype length) override {
    start_ = start;
    length_ = length;
  }
  // Leaves the caret behind the new text with nothing selected. That is why the table expects
  // "5+0" once "one" at 0 has become "three", and why the next Replace press finds instead of
  // replacing.
  void ReplaceSelection(const QString& text) override {
    text_.replace(start_, length_, text);
    start_ += text.size();
    length_ = 0;
  }
  void ReplaceMatches(const std::vector<qsizetype>& starts, qsizetype length, const QString& with) override {
    // Works from the last start to the first, so that the starts still to come keep their places.
    // For "ab ab" with starts 0 and 3 and "xyz" as the replacement, going forwards would make the
    // second one hit the space at 3 of "xyz ab".
    for (auto at = starts.rbegin(); at != starts.rend(); ++at) text_.replace(*at, length, with);
    start_ = length_ = 0;
  }
  bool Editable() const override { return editable_; }

 private:
  QString text_;
  qsizetype start_, length_;
  bool editable_;
};

enum class Press { kFind, kReplace, kReplaceAll };

struct Step {
  Press press;
  // What follows the press: the selection as "start+length" or "none found", the text when it
  // changed ("" when it did not), and the search end.
  std::string selection;
  // As empty stands for unchanged, a step cannot expect a press to empty the text.
  std::string text = {};
  qsizetype end = -1;  // -1: not checked
};

// One opening of the search and the presses made on it. selStart and selLength are the selection
// at Begin; from then on each press works on what the one before it left, so the order of the
// steps matters. toEndOnly reaches Find Next and Replace but not Replace All, which takes just the
// match case part of the options.
struct Case {
  const char* name;
  const char* text;
  qsizetype selStart, selLength;
  const char* find;
  const char* with;
  int options;
  bool toEndOnly;
  std::vector<Step> steps;
};

std::string SelectionOf(const FindTarget& target) {
  return std::to_string(target.SelStart()) + "+" + std::to_string(target.SelLength());
}

// The first case runs a full pass. With the caret at 3 in 11 characters the bounds are 3 and 11,
// which gives the matches at 3, 6 and 9. The fourth press finds nothing from 11 on, wraps to the
// range 0 to 3 and finds 0. The fifth has only 2 to 3 left, fails and puts the bounds back, so the
// sixth finds 3 again.
TEST(FindReplaceSearchTest, PressesOverATable) {
  // In the case of a longer replacement inside a selection, the bounds begin as 2 and 7. Replacing
  // the "a" at 3 by "aaa" moves the end to 9 and the start to 6; replacing the one at 7 moves them
  // to 11 and 10. Only "]" is left then, and a selection does not wrap, so the "a" behind it is
  // not found.
  const Case cases[] = {
      {"caret in the middle: after it, then wrapped before it, then the message and over again",
       "ab ab ab ab", 3, 0, "ab", "", 0, false,
       {{Press::kFind, "3+2"}, {Press::kFind, "6+2"}, {Press::kFind, "9+2"}, {Press::kFind, "0+2"},
        {Press::kFind, "none found"}, {Press::kFind, "3+2"}}},
      {"a match across the caret is no match of the wrapped part", "ab ab", 4, 0, "ab", "", 0, false,
       {{Press::kFind, "0+2"}, {Press::kFind, "none found"}}},
      {"search to end only: no wrap", "ab ab ab ab", 4, 0, "ab", "", 0, true,
       {{Press::kFind, "6+2"}, {Press::kFind, "9+2"}, {Press::kFind, "none found"}, {Press::kFind, "6+2"}}},
      {"caret at the end starts at the start", "x ab", 4, 0, "ab", "", 0, false,
       {{Press::kFind, "2+2"}, {Press::kFind, "none found"}}},
      {"match case", "Ab ab AB", 0, 0, "AB", "", kFindMatchCase, false,
       {{Press::kFind, "6+2"}, {Press::kFind, "none found"}}},
      {"whole word", "cab ab abc ab", 0, 0, "ab", "", kFindWholeWord, false,
       {{Press::kFind, "4+2"}, {Press::kFind, "11+2"}, {Press::kFind, "none found"}}},
      {"selection at load: only it is searched, never wrapped", "ab [ab ab] ab", 3, 7, "ab", "", 0, false,
       {{Press::kFind, "4+2"}, {Press::kFind, "7+2"}, {Press::kFind, "none found"}}},
      {"replace with nothing selected finds first and replaces on the next press", "one two one", 0, 0, "one",
       "three", 0, false,
       {{Press::kReplace, "0+3", "", 11}, {Press::kReplace, "5+0", "three two one", 13},
        {Press::kReplace, "10+3"}, {Press::kReplace, "15+0", "three two three", 15}}},
      {"a longer replacement inside a selection: the search still ends with the selection",
       "a [a a] a", 2, 5, "a", "aaa", 0, false,
       {{Press::kReplace, "3+1", "", 7}, {Press::kReplace, "6+0", "a [aaa a] a", 9},
        {Press::kReplace, "7+1"}, {Press::kReplace, "10+0", "a [aaa aaa] a", 11},
        {Press::kFind, "none found"}}},
      {"a shorter replacement: the search end follows the text", "xx-xx-xx", 0, 0, "xx", "x", 0, false,
       {{Press::kFind, "0+2"}, {Press::kReplace, "1+0", "x-xx-xx", 7}, {Press::kReplace, "2+2"},
        {Press::kReplace, "3+0", "x-x-xx", 6}, {Press::kReplace, "4+2"}, {Press::kReplace, "5+0", "x-x-x", 5},
        {Press::kFind, "none found"}}},
      {"a replacement holding the text found is not found again", "a b a", 0, 0, "a", "aa", 0, false,
       {{Press::kReplace, "0+1"}, {Press::kReplace, "2+0", "aa b a"}, {Press::kReplace, "5+1"},
        {Press::kReplace, "7+0", "aa b aa"}, {Press::kReplace, "none found"}}},
      {"a selection that is no match is never replaced", "keep this, find that", 0, 9, "that", "it", 0, false,
       {{Press::kReplace, "none found"}}},
      {"replace all ignores letter case and whole word, even inside words", "Cat cat CAT concat", 9, 0, "cat",
       "dog", kFindWholeWord, true, {{Press::kReplaceAll, "0+0", "dog dog dog condog", 18}}},
      {"replace all with match case", "Cat cat CAT", 0, 0, "cat", "dog", kFindMatchCase, false,
       {{Press::kReplaceAll, "0+0", "Cat dog CAT"}}},
      {"replace all with an empty find text leaves the text", "abc", 1, 0, "", "x", 0, false,
       {{Press::kReplaceAll, "1+0"}}},
  };
  // Each case gets its own target and search, so no bounds carry over from one case to the next.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlainTarget target(QString::fromUtf8(c.text), c.selStart, c.selLength);
    FindReplaceSearch search;
    search.Begin(target);
    const QString find = QString::fromUtf8(c.find);
    const QString with = QString::fromUtf8(c.with);
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
      const Step& step = c.steps[i];
      SCOPED_TRACE("press " + std::to_string(i + 1));
      const QString before = target.Text();
      // Stays true for Replace All and for a Replace that returns anything but kAreaSearched.
      // After a press that found nothing, the selection itself is not compared.
      bool found = true;
      if (step.press == Press::kFind) found = search.FindNext(target, find, c.options, c.toEndOnly);
      if (step.press == Press::kReplace)
        found = search.Replace(target, find, with, c.options, c.toEndOnly) !=
                FindReplaceSearch::ReplaceResult::kAreaSearched;
      if (step.press == Press::kReplaceAll) search.ReplaceAll(target, find, with, (c.options & kFindMatchCase) != 0);
      EXPECT_EQ(found ? SelectionOf(target) : "none found", step.selection);
      EXPECT_EQ(target.Text().toStdString(), step.text.empty() ? before.toStdString() : step.text);
      if (step.end >= 0) {
        EXPECT_EQ(search.SearchEnd(), step.end);
      }
    }
  }
}

// The first press selects "ab"; the second meets that match but stops at the Editable check,
// before the text or the bounds change. ReplaceAll returns 0 at the same check, although the text
// holds two matches.
TEST(FindReplaceSearchTest, AReadOnlyTextIsSearchedButNotChanged) {
  PlainTarget target("ab ab", 0, 0, false);
  FindReplaceSearch search;
  search.Begin(target);
  EXPECT_EQ(search.Replace(target, "ab", "x", 0, false), FindReplaceSearch::ReplaceResult::kFound);
  EXPECT_EQ(search.Replace(target, "ab", "x", 0, false), FindReplaceSearch::ReplaceResult::kReadOnly);
  EXPECT_EQ(search.ReplaceAll(target, "ab", "x", false), 0);
  EXPECT_EQ(target.Text(), "ab ab");
}

TEST(FindInTextTest, TheMatchMustEndByTheSearchEnd) {
  // The match covers 2 to 4, so an end of 3 cuts it off and an end of 4 just admits it.
  EXPECT_EQ(FindInText("xxabxx", "ab", 0, 3, 0), -1);
  EXPECT_EQ(FindInText("xxabxx", "ab", 0, 4, 0), 2);
  // The underscore counts as part of a word, which rules out the matches at 0 and 3.
  EXPECT_EQ(FindInText("ab_ab ab", "ab", 0, 8, kFindWholeWord), 6);
  EXPECT_EQ(FindInText(QString::fromUtf8("Straße STRASSE"), QString::fromUtf8("straße"), 0, 14, 0), 0);
  EXPECT_EQ(MatchStarts(QString::fromUtf8("Äpfel äpfel"), QString::fromUtf8("äpfel"), false),
            (std::vector<qsizetype>{0, 6}));
  EXPECT_EQ(MatchStarts("aaaa", "aa", true), (std::vector<qsizetype>{0, 2}));  // matches do not overlap
  EXPECT_EQ(MatchStarts("Aa", "a", true), (std::vector<qsizetype>{1}));
  EXPECT_TRUE(MatchStarts("abc", "", false).empty());
}

}  // namespace
}  // namespace tolvar::dialogues::text
