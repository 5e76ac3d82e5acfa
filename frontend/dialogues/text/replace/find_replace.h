#pragma once
// Find and replace over one text: the search, the replacement of every match at once, and the
// bounds that Find Next, Replace and Replace All keep between presses of the find and replace
// dialogue (dlg_Replace).
//
// Positions count the characters of the target's text (UTF-16 units, a paragraph break one).
// A search covers [search start, search end): the caret to the end and then, wrapping, the start
// to the caret, or only a selection made before the dialogue opened. A replacement moves the
// bounds behind it by the change of length, so the search still ends where the text it covered
// ends, and the next search starts behind the replacement (a replacement that holds the text
// found is not found again).

#include <QString>

#include <vector>

namespace tolvar::dialogues::text {

// The find options of the rich text box: their sum.
inline constexpr int kFindWholeWord = 2;
inline constexpr int kFindMatchCase = 4;

// The first match of `what` starting in [start, end) and ending by `end`; -1 when none. Whole
// word: the characters around the match are no letters, digits or "_".
qsizetype FindInText(const QString& text, const QString& what, qsizetype start, qsizetype end, int options);

// Where every match of `what` in `text` starts, from the first character on, none overlapping
// (each match is `what.size()` characters long); letter case ignored unless `matchCase`. None for
// an empty `what`.
std::vector<qsizetype> MatchStarts(const QString& text, const QString& what, bool matchCase);

// The text the dialogue works on (the rich text box of the window that was active).
class FindTarget {
 public:
  virtual ~FindTarget() = default;
  virtual QString Text() const = 0;
  virtual qsizetype SelStart() const = 0;
  virtual qsizetype SelLength() const = 0;
  virtual QString SelText() const = 0;
  virtual void Select(qsizetype start, qsizetype length) = 0;
  virtual void ReplaceSelection(const QString& text) = 0;
  // Replaces the `length` characters at each of `starts` (ascending, not overlapping) by `with`,
  // all in one undo step, and puts the caret at the start of the text.
  virtual void ReplaceMatches(const std::vector<qsizetype>& starts, qsizetype length, const QString& with) = 0;
  // Whether the text may be changed (a read-only window's may not).
  virtual bool Editable() const = 0;
};

class FindReplaceSearch {
 public:
  // The bounds from the target as the dialogue opens: its selection, else the caret to the end
  // (from the start when the caret is at the end).
  void Begin(const FindTarget& target);

  // Selects the next match and returns true; after the whole area was searched without one,
  // puts the bounds back to the start of the pass and returns false.
  bool FindNext(FindTarget& target, const QString& what, int options, bool toEndOnly);
  // Replaces the selection when it is a match of `what`; else finds the next match, to be
  // replaced by a later press. A read-only target is left as it is.
  enum class ReplaceResult { kReplaced, kFound, kAreaSearched, kReadOnly };
  ReplaceResult Replace(FindTarget& target, const QString& what, const QString& with, int options, bool toEndOnly);
  // Replaces every match in the whole text; the number replaced. The bounds start over.
  qsizetype ReplaceAll(FindTarget& target, const QString& what, const QString& with, bool matchCase);

  qsizetype SearchStart() const { return start_; }
  qsizetype SearchEnd() const { return end_; }
  bool SelectionOnly() const { return selectionOnly_; }
  qsizetype LastMatch() const { return lastMatch_; }

 private:
  // The bounds for a selection of `selLength` at `selStart` in a text of `textLength`.
  void Begin(qsizetype selStart, qsizetype selLength, qsizetype textLength);
  void Replaced(qsizetype at, qsizetype oldLength, qsizetype newLength);

  qsizetype start_ = 0;
  qsizetype end_ = 0;
  qsizetype initialStart_ = 0;
  qsizetype initialEnd_ = 0;
  bool selectionOnly_ = false;
  qsizetype lastMatch_ = -1;
};

}  // namespace tolvar::dialogues::text
