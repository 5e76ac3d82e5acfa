/*
 * Searches a text for literal matches and keeps a moving window, start_ to end_, between presses.
 * Begin sets the window from the target and has to run before the first FindNext or Replace.
 * FindNext searches the window through FindInText, selects the match and moves start_ behind it; a
 * later Replace relies on that selection to know what to overwrite, and Replaced then fits the
 * window to the new length. ReplaceAll ignores the window, takes its positions from MatchStarts
 * and sets a fresh one.
 */
#include "frontend/dialogues/text/replace/find_replace.h"

#include <algorithm>

namespace tolvar::dialogues::text {
namespace {

bool IsWordCharacter(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); }

Qt::CaseSensitivity CaseOf(bool matchCase) { return matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive; }

}  // namespace

qsizetype FindInText(const QString& text, const QString& what, qsizetype start, qsizetype end, int options) {
  if (what.isEmpty()) return -1;
  end = std::min(end, text.size());
  start = std::max<qsizetype>(start, 0);
  const Qt::CaseSensitivity cs = CaseOf((options & kFindMatchCase) != 0);
  const bool wholeWord = (options & kFindWholeWord) != 0;
  for (qsizetype at = start; at + what.size() <= end;) {
    at = text.indexOf(what, at, cs);
    if (at < 0 || at + what.size() > end) return -1;
    const qsizetype after = at + what.size();
    if (!wholeWord || ((at == 0 || !IsWordCharacter(text[at - 1])) && (after >= text.size() || !IsWordCharacter(text[after]))))
      return at;
    // Goes on by one character, not by the length of the rejected match, so that a whole word
    // overlapping it is still seen: in "ba a a", "a a" is rejected at 1 and found at 3.
    ++at;
  }
  return -1;
}

std::vector<qsizetype> MatchStarts(const QString& text, const QString& what, bool matchCase) {
  std::vector<qsizetype> starts;
  // indexOf finds an empty string at the very position it starts from, so the loop below would
  // advance by 0 and not end.
  if (what.isEmpty()) return starts;
  const Qt::CaseSensitivity cs = CaseOf(matchCase);
  for (qsizetype at = text.indexOf(what, 0, cs); at >= 0; at = text.indexOf(what, at + what.size(), cs))
    starts.push_back(at);
  return starts;
}

void FindReplaceSearch::Begin(const FindTarget& target) {
  const qsizetype length = target.SelLength();
  Begin(target.SelStart(), length, length == 0 ? target.Text().size() : 0);
}

void FindReplaceSearch::Begin(qsizetype selStart, qsizetype selLength, qsizetype textLength) {
  lastMatch_ = -1;
  if (selLength == 0) {
    selectionOnly_ = false;
    start_ = selStart;
    end_ = textLength;
    if (start_ >= end_) start_ = 0;
  } else {
    selectionOnly_ = true;
    start_ = selStart;
    end_ = start_ + selLength;
  }
  initialStart_ = start_;
  initialEnd_ = end_;
}

bool FindReplaceSearch::FindNext(FindTarget& target, const QString& what, int options, bool toEndOnly) {
  const QString text = target.Text();
  lastMatch_ = FindInText(text, what, start_, end_, options);
  // Wraps once a pass: afterwards end_ equals initialStart_, and that equality keeps the next
  // failing press from wrapping again.
  if (lastMatch_ < 0 && end_ != initialStart_ && !toEndOnly && !selectionOnly_) {
    end_ = initialStart_;  // wrap: the start of the text up to where the pass began
    lastMatch_ = FindInText(text, what, 0, end_, options);
  }
  if (lastMatch_ < 0) {
    start_ = initialStart_;
    end_ = initialEnd_;
    return false;
  }
  target.Select(lastMatch_, what.size());
  start_ = lastMatch_ + what.size();
  return true;
}

FindReplaceSearch::ReplaceResult FindReplaceSearch::Replace(FindTarget& target, const QString& what, const QString& with, int options,
                                bool toEndOnly) {
  // Only a match is replaced: a selection the user made (the area to search, or any other
  // text) is never overwritten by the replacement.
  const qsizetype selected = target.SelLength();
  // Whole word is left out because the selected text comes without its neighbours. A match the
  // user selected by hand counts too.
  const bool isMatch = selected == what.size() && selected > 0 &&
                       FindInText(target.SelText(), what, 0, selected, options & kFindMatchCase) == 0;
  if (!isMatch) return FindNext(target, what, options, toEndOnly) ? ReplaceResult::kFound : ReplaceResult::kAreaSearched;
  if (!target.Editable()) return ReplaceResult::kReadOnly;
  const qsizetype at = target.SelStart();
  target.ReplaceSelection(with);
  Replaced(at, selected, with.size());
  return ReplaceResult::kReplaced;
}

void FindReplaceSearch::Replaced(qsizetype at, qsizetype oldLength, qsizetype newLength) {
  const qsizetype change = newLength - oldLength;
  // A bound inside the replaced text lands at the end of the new text. With `at` 4 and 5
  // characters replaced by 1, a bound of 12 becomes 8, and one of 6 becomes 5, not 2.
  const auto moveBehind = [&](qsizetype& bound) {
    if (bound > at) bound = std::max(at + newLength, bound + change);
  };
  moveBehind(end_);
  moveBehind(initialEnd_);
  // The same rule as for end_, so that after a wrap the two stay equal, as FindNext needs.
  if (initialStart_ > at) initialStart_ = std::max(at + newLength, initialStart_ + change);
  start_ = at + newLength;
}

qsizetype FindReplaceSearch::ReplaceAll(FindTarget& target, const QString& what, const QString& with, bool matchCase) {
  if (!target.Editable()) return 0;
  // Each match replaced where it stands, not the whole text: the text around the matches, with
  // its formats, stays as it is.
  const QString text = target.Text();
  const std::vector<qsizetype> starts = MatchStarts(text, what, matchCase);
  if (starts.empty()) return 0;
  const auto count = static_cast<qsizetype>(starts.size());
  target.ReplaceMatches(starts, what.size(), with);
  Begin(0, 0, text.size() + count * (with.size() - what.size()));  // the caret at the start
  return count;
}

}  // namespace tolvar::dialogues::text
