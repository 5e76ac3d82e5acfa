/*
 * Turns model terms into the command lines that make their worksheet columns, and keeps the table
 * of fitted terms with the columns each one contributes. BuildTermsCommand gathers the columns of
 * an earlier build, and TermBuilder reserves columns from a ColumnPool as it writes each term's
 * lines and calculated item. The fitted table then finds those calculated items by position, and
 * RowFor works out which levels a term leaves out. Rows have to be made in fitting order, because
 * that choice depends on the rows before it and on constantSpanned.
 */
#include "frontend/dialogues/statistics/regression/glm/glm_terms.h"

#include <algorithm>
#include <charconv>
#include <iterator>

#include "frontend/dialogues/support/model/element_lists.h"
#include "frontend/dialogues/support/model/free_elements.h"
#include "frontend/worksheet/elements/element_references.h"
#include "frontend/worksheet/elements/worksheet_accessors.h"
#include "platform/conventions/blanks.h"

namespace tolvar::dialogues::statistics::glm {
namespace {

std::string Reference(std::int32_t column) { return "X" + std::to_string(column); }

std::int32_t ColumnOf(std::string_view item) { return ElementNumber(item); }

std::string TypeLetter(const WorksheetView& ws, std::string_view item) {
  return WsGetElementType(ws, kColumns, ColumnOf(item));
}

// Blanks are trimmed first because from_chars does not skip them. Text that does not start with a
// number, empty text included, gives 0, and ExpandTermList relies on that for a missing level.
std::int32_t WholeNumber(std::string_view text) {
  std::int32_t n = 0;
  text = conv::TrimBlanks(text);
  std::from_chars(text.data(), text.data() + text.size(), n);
  return n;
}

// A count that cannot be read is 0. Take then returns no columns, and the term fails.
std::int32_t LevelCount(const WorksheetView& ws, std::string_view item) {
  return WholeNumber(WsGetNoOfFactorLevels(ws, ColumnOf(item)));
}

// A single term with no name part (an empty item) gets no columns and no calculated item.
bool PassedOver(std::string_view term) { return !InteractionItems(term) && NameFromListItem(term).empty(); }

std::string RunTogether(const std::vector<std::int32_t>& columns) {
  std::string list;
  for (const std::int32_t c : columns) list += (list.empty() ? "" : ", ") + Reference(c);
  return CompressElementList(list);
}

// The data columns a build may fill: the empty unlocked ones, and the old generated ones
// (the build removes those first). Columns are taken as working columns are (AllWorkingColumns):
// the preferred ones first, in their order, then the free ones without a name and the old ones in
// number order, and an empty column that bears a user's name only when no other is left; none
// twice and none that the exclusion marks.
class ColumnPool {
 public:
  ColumnPool(const WorksheetView& ws, std::vector<std::int32_t> oldGenerated)
      : capacity_(WsGetElementCapacity(ws, kColumns)), oldGenerated_(std::move(oldGenerated)) {
    // One slot more than the capacity, so that a column number, counted from 1, is the index
    // itself.
    std::vector<char> old(static_cast<std::size_t>(capacity_) + 1, 0);
    for (const std::int32_t c : oldGenerated_) old[static_cast<std::size_t>(c)] = 1;
    const auto isOld = [&old](std::int32_t c) { return old[static_cast<std::size_t>(c)] != 0; };
    WorkingColumnTurns turns = AllWorkingColumns(ws);
    std::erase_if(turns.unnamed, isOld);
    std::erase_if(turns.named, isOld);
    std::vector<std::int32_t> oldInOrder;
    for (std::int32_t c = 1; c <= capacity_; ++c)
      if (isOld(c)) oldInOrder.push_back(c);
    std::ranges::merge(oldInOrder, turns.unnamed, std::back_inserter(free_));
    free_.insert(free_.end(), turns.named.begin(), turns.named.end());
  }

  std::int32_t Capacity() const { return capacity_; }

  // `count` columns, or none when fewer are free.
  std::vector<std::int32_t> Take(std::int32_t count, const std::vector<char>& excluded, bool preferOld) const {
    std::vector<std::int32_t> taken;
    if (count <= 0) return taken;
    // Works on a copy, so a call reserves nothing by itself: the caller has to mark what it was
    // given, or the next call may return the same columns.
    std::vector<char> used = excluded;
    const auto offer = [&](std::int32_t c) {
      if (used[static_cast<std::size_t>(c)]) return;
      used[static_cast<std::size_t>(c)] = 1;
      taken.push_back(c);
    };
    // The old columns are also in free_, and `used` keeps them from being taken twice. With old
    // columns 4 and 5, free_ holding 2, 4, 5, 7 and a count of 3, the result is 4, 5, 2.
    if (preferOld)
      for (std::size_t i = 0; i < oldGenerated_.size() && std::ssize(taken) < count; ++i) offer(oldGenerated_[i]);
    for (std::size_t i = 0; i < free_.size() && std::ssize(taken) < count; ++i) offer(free_[i]);
    // A term needs all its columns, so a partial set is given up.
    if (std::ssize(taken) < count) taken.clear();
    return taken;
  }

 private:
  std::int32_t capacity_;
  std::vector<std::int32_t> oldGenerated_;
  std::vector<std::int32_t> free_;
};

// One build's state: the commands so far and the columns the terms and interaction factors took.
class TermBuilder {
 public:
  // The builder keeps references to the worksheet and the request, so both must outlive it. pool_
  // is declared before the two vectors because their size comes from its capacity.
  TermBuilder(const WorksheetView& ws, const TermBuildRequest& request, std::vector<std::int32_t> oldGenerated)
      : ws_(ws),
        request_(request),
        pool_(ws, std::move(oldGenerated)),
        termTaken_(static_cast<std::size_t>(pool_.Capacity()) + 1, 0),
        bothTaken_(termTaken_.size(), 0) {}

  // A factor term: "ind" makes one indicator column per level.
  std::string IndicatorTerm(std::string_view item, TermBuild& build) {
    const std::vector<std::int32_t> columns = TakeForTerm(LevelCount(ws_, item));
    if (columns.empty()) return Failed(build);
    const std::string c = RunTogether(columns);
    build.commands += "ind " + NameFromListItem(item) + " " + c + "\r\n";
    // Each term that succeeds adds exactly one calculated item, in term order; ExpandTermList
    // counts on this to find a term's columns.
    build.calculatedTerms.push_back(c);
    return c;
  }

  // An interaction of two items: a product of variates, a factor by a variate, or two factors.
  std::string DerivedTerm(const TermItems& items, TermBuild& build) {
    const auto [itemA, itemB] = items;
    const std::string a = NameFromListItem(itemA);
    const std::string b = NameFromListItem(itemB);
    const std::string tA = TypeLetter(ws_, itemA);
    const std::string tB = TypeLetter(ws_, itemB);
    enum class Kind { kProduct, kFactorByVariate, kFactors } kind = Kind::kFactors;
    std::int32_t n = 0;
    std::string factorColumn;
    if (tA == "V" && tB == "V") {
      kind = Kind::kProduct;
      n = 1;
    } else if (tB == "V") {
      // This case needs the factor as the first item, the order in which ProposeInteractions
      // writes such terms: the levels are counted on itemA and the variate is taken from itemB.
      kind = Kind::kFactorByVariate;
      n = LevelCount(ws_, itemA);
    } else {
      // The interaction factor's column is kept from the indicator columns only, so a second
      // interaction of factors may take it again: its "int" line runs after the first's "ind".
      const std::vector<std::int32_t> i = pool_.Take(1, termTaken_, false);
      if (i.empty()) return Failed(build);
      // Marked before the indicator columns are taken, so that they cannot include the column the
      // "ind" line reads. termTaken_ stays unmarked, which is what lets a later interaction take
      // this column again.
      bothTaken_[static_cast<std::size_t>(i.front())] = 1;
      factorColumn = Reference(i.front());
      // One column for each pair of levels: factors with 2 and 3 levels need 6.
      n = LevelCount(ws_, itemA) * LevelCount(ws_, itemB);
    }
    const std::vector<std::int32_t> columns = TakeForTerm(n);
    if (columns.empty()) return Failed(build);
    const std::string c = RunTogether(columns);
    if (kind == Kind::kProduct) {
      const std::string product = request_.centreProducts ? "(" + a + "- mean(" + a + "))*(" + b + "- mean(" + b + "))"
                                                          : a + "*" + b;
      build.commands += c + "=" + product + "\r\n" + ProductName(c, itemA, itemB) + "\r\n";
    } else if (kind == Kind::kFactorByVariate) {
      build.commands += "ind " + a + " " + c + ";variate " + b + "\r\n";
    } else {
      // The order of the two lines matters: "int" makes the combined factor that "ind" then
      // spreads over the term's columns.
      build.commands += "int " + a + b + factorColumn + "\r\n" + "ind " + factorColumn + " " + c + "\r\n";
    }
    build.calculatedTerms.push_back(c);
    return c;
  }

  // A variate term stands for itself.
  void MarkTaken(std::int32_t column) {
    // Numbers outside the worksheet, 0 among them, are ignored, which keeps the index inside the
    // vector.
    if (column > 0 && column <= pool_.Capacity()) termTaken_[static_cast<std::size_t>(column)] = 1;
  }

 private:
  // Reserves a term's columns for good. Marking both vectors keeps them from later terms and also
  // from later interaction factors, whose column is chosen against termTaken_ alone.
  std::vector<std::int32_t> TakeForTerm(std::int32_t n) {
    std::vector<std::int32_t> columns = pool_.Take(n, bothTaken_, true);
    for (const std::int32_t c : columns) {
      termTaken_[static_cast<std::size_t>(c)] = 1;
      bothTaken_[static_cast<std::size_t>(c)] = 1;
    }
    return columns;
  }

  // The empty text adds nothing to the column list, and the build goes on with the next term; only
  // the flag tells that a term is missing.
  static std::string Failed(TermBuild& build) {
    build.failed = true;
    return {};
  }

  // The column's name; an unnamed column is named from its reference (X2).
  std::string ColumnName(std::string_view item) const {
    std::string name = WsGetColumnName(ws_, ColumnOf(item));
    return name.empty() ? ElementFromListItem(item) : name;
  }

  // The product's name, left open: 'Hei_Wei, or 'Hei_2 for a square.
  std::string ProductName(const std::string& c, std::string_view itemA, std::string_view itemB) const {
    std::string na = ColumnName(itemA);
    // Leaves one quote, at the front, whether or not the name came quoted. For a short name such
    // as 'ab' this matters: without dropping the closing quote, the first four characters would
    // include it.
    if (na.front() != '\'') na.insert(0, 1, '\'');
    else na.pop_back();
    if (itemA == itemB) return "name " + c + std::string(conv::TrimBlanks(std::string_view(na).substr(0, 4))) + "_2";
    std::string nb = ColumnName(itemB);
    if (nb.front() == '\'') nb.erase(0, 1);
    return "name " + c + " " + na.substr(0, 4) + "_" + nb.substr(0, 3);
  }

  const WorksheetView& ws_;
  const TermBuildRequest& request_;
  ColumnPool pool_;
  std::vector<char> termTaken_;  // TermColumns
  std::vector<char> bothTaken_;  // TermColumns and InteractionFactorColumns
};

// The column a chosen or typed text names (an item, a reference or a quoted name); 0 for none.
std::int32_t NamedColumn(const WorksheetView& ws, std::string_view text) {
  return ElementNumberFromReference(ws, NameFromListItem(conv::TrimBlanks(text)));
}

// RowFor runs before its row is appended, so the rows seen here are those of earlier terms and
// never the term being worked out.
bool IsEarlierTerm(const FittedModel& model, std::string_view term) {
  for (const FittedTerm& row : model.rows)
    if (row.term == term) return true;
  return false;
}

}  // namespace

// Splits at the first "." outside brackets, so a name may contain one: X1(a.b).X2 gives X1(a.b)
// and X2. A closing bracket without an opening one is ignored. The two parts are views into
// `term`, whose text must outlive them.
std::optional<TermItems> InteractionItems(std::string_view term) {
  std::int32_t depth = 0;
  for (std::size_t i = 0; i < term.size(); ++i) {
    if (term[i] == '(') ++depth;
    else if (term[i] == ')' && depth > 0) --depth;
    else if (term[i] == '.' && depth == 0) return TermItems{term.substr(0, i), term.substr(i + 1)};
  }
  return std::nullopt;
}

std::string IndicatorColumns(const WorksheetView& ws) {
  std::string columns;
  const std::int32_t capacity = WsGetElementCapacity(ws, kColumns);
  for (std::int32_t c = 1; c <= capacity; ++c) {
    // Columns with an odd lock value are left out of the list, so a build neither removes nor
    // refills them.
    if (WsGetElementLock(ws, kColumns, c) % 2 != 0) continue;
    const std::string type = WsGetElementType(ws, kColumns, c);
    // Case matters: the lower-case letters mark generated columns, while "V" is the type of a
    // variate that can itself be a term. The references are run together, and ElementNames takes
    // them apart again.
    if (type == "i" || type == "v") columns += Reference(c);
  }
  return columns;
}

TermBuild BuildTermsCommand(const WorksheetView& ws, const TermBuildRequest& request) {
  TermBuild build;
  const std::string response = NameFromListItem(request.response);
  const std::int32_t responseColumn = NamedColumn(ws, request.response);
  // 0 stands for no weights and matches no column, since columns are numbered from 1.
  const std::int32_t weightsColumn = request.weights ? NamedColumn(ws, *request.weights) : 0;

  std::vector<std::int32_t> oldGenerated;
  for (const std::string& r : ElementNames(IndicatorColumns(ws))) {
    const std::int32_t c = ElementNumber(r);
    // A generated column now serving as response or weights is data the model reads. Listing it
    // would have it removed and handed out again for a term.
    if (c == responseColumn || c == weightsColumn) continue;
    oldGenerated.push_back(c);
    build.oldGeneratedColumns += r;
  }

  TermBuilder builder(ws, request, std::move(oldGenerated));
  std::string columns;
  bool responseIsTerm = false;
  for (const std::string& term : request.terms) {
    if (const std::optional<TermItems> items = InteractionItems(term)) {
      columns += builder.DerivedTerm(*items, build);
      continue;
    }
    if (PassedOver(term)) continue;
    // Any single term that is not of type "V" is treated as a factor and gets indicator columns.
    std::string type = TypeLetter(ws, term);
    if (type != "V") {
      columns += builder.IndicatorTerm(term, build);
      continue;
    }
    const std::int32_t column = ColumnOf(term);
    // Two names that both resolve to no column give 0 on each side, and must not count as a match.
    if (column == responseColumn && column != 0) responseIsTerm = true;
    builder.MarkTaken(column);
    build.calculatedTerms.push_back(term);
    columns += "x" + std::to_string(column);
  }
  // The response closes the list unless it is already there as a variate term, so it is not named
  // twice.
  if (!responseIsTerm) columns += " " + response;
  build.termColumns = CompressElementList(columns);
  // Added after the compression, so only the column list goes through it. BuildGlmTermBlock cuts
  // the text at this ";" to count the columns.
  if (request.weights) build.termColumns += ";wei " + NameFromListItem(*request.weights);
  return build;
}

// Factor columns have the type letter I, which is written F here, so a factor by a variate gives
// "F.V". The comparisons in TermLevelColumns and DropTerms depend on these spellings.
std::string TermKind(const WorksheetView& ws, std::string_view term) {
  const std::optional<TermItems> items = InteractionItems(term);
  std::string kind = items ? TypeLetter(ws, items->a) + "." + TypeLetter(ws, items->b) : TypeLetter(ws, term);
  for (char& letter : kind)
    if (letter == 'I') letter = 'F';
  return kind;
}

std::vector<std::string> FittedModel::FittedItems() const {
  std::vector<std::string> items;
  items.reserve(rows.size());
  for (const FittedTerm& row : rows) items.push_back(row.columns);
  return items;
}

// Says which level columns a term leaves out so that it does not repeat what is already fitted.
// Empty text keeps all columns, "2" leaves out the second, "1.3" leaves out level 1 of the first
// factor and level 3 of the second, and "1." or ".3" only one of these. It may set
// constantSpanned, so it has to run once for each term, in fitting order.
std::string TermLevelColumns(const TermContext& context, std::string_view term, FittedModel& model) {
  const std::string kind = TermKind(context.ws, term);
  const bool fitAll = context.level == LevelOption::kFitAll;
  const bool first = context.level == LevelOption::kOmitFirst;
  if (kind == "F") {
    // A full set of indicator columns adds up to a constant column. Without a fitted constant the
    // first factor therefore keeps all its levels and takes the constant's place; the next factor
    // then leaves one out.
    if (fitAll || !model.constantSpanned) {
      model.constantSpanned = true;
      return {};
    }
    return first ? "1" : WsGetNoOfFactorLevels(context.ws, ColumnOf(term));
  }
  const std::optional<TermItems> items = InteractionItems(term);
  if (!items) return {};
  const auto [a, b] = *items;
  if (kind == "F.V") {
    // The columns of a factor by a variate add up to the variate, so one is redundant only when
    // that variate is already in the model.
    if (fitAll || !IsEarlierTerm(model, b)) return {};
    return first ? "1" : std::to_string(LevelCount(context.ws, a));
  }
  if (kind == "F.F") {
    const bool fa = IsEarlierTerm(model, a);
    const bool fb = IsEarlierTerm(model, b);
    // With no constant and neither main effect before it, the interaction keeps all its cells, and
    // these span the constant for the terms that follow.
    if (fitAll || !(model.constantSpanned || fa || fb)) {
      model.constantSpanned = true;
      return {};
    }
    const std::string ka = first ? "1" : std::to_string(LevelCount(context.ws, a));
    const std::string kb = first ? "1" : std::to_string(LevelCount(context.ws, b));
    // With one main effect fitted, the cells leave out a level of the other factor: the fitted
    // factor's levels are already spanned by its own columns (as ~ a + a:b codes it).
    if (fa && fb) return ka + "." + kb;
    if (fa) return "." + kb;
    if (fb) return ka + ".";
    // Only the constant is spanned here, so a single cell goes: the first, or for 2 by 3 levels
    // the sixth. The number has no "." and ExpandTermList reads it as a plain column position.
    return first ? "1" : std::to_string(LevelCount(context.ws, a) * LevelCount(context.ws, b));
  }
  // Products of variates end here: they have no levels to leave out.
  return {};
}

std::string ExpandTermList(const TermContext& context, std::string_view term, std::string_view levels) {
  // The calculated item of a term: terms passed over by the build have none.
  const std::int32_t index = FindListIndex(context.terms, term);
  if (index < 0) return {};
  std::size_t position = 0;
  // Passed-over terms take a place in the term list but have no calculated item, so they are not
  // counted. If the second of three terms is passed over, the third has index 2 but position 1.
  for (std::int32_t i = 0; i < index; ++i)
    if (!PassedOver(context.terms[static_cast<std::size_t>(i)])) ++position;
  // Fewer calculated items than terms, as after a failed build, can leave this term without one;
  // it then gets no columns.
  if (position >= context.calculated.size()) return {};
  const std::string& calculated = context.calculated[position];
  // A variate's calculated item is its list item (X2(Height)): the fit names its reference.
  if (levels.empty()) return CompressElementList(calculated);

  const std::vector<std::string> columns = ElementNames(calculated);
  std::string kept;
  const auto keep = [&](const std::string& r) { kept += (kept.empty() ? "" : ", ") + r; };
  const std::size_t dot = levels.find('.');
  if (dot != std::string_view::npos) {
    // A side left empty reads as 0. Levels count from 1, so ".3" leaves out columns by the second
    // factor alone.
    const std::int32_t pa = WholeNumber(levels.substr(0, dot));
    const std::int32_t pb = WholeNumber(levels.substr(dot + 1));
    const std::optional<TermItems> items = InteractionItems(term);
    const std::int32_t kb = items ? LevelCount(context.ws, items->b) : 0;
    for (std::size_t i = 0; i < columns.size(); ++i) {
      // The second factor's level changes fastest. With 2 by 3 levels, "1.1" drops columns 1 to 3
      // (level 1 of the first factor) and column 4 (level 1 of the second), leaving columns 5 and
      // 6. Without a level count both numbers stay 0, which avoids a division by zero.
      const std::int32_t la = kb > 0 ? static_cast<std::int32_t>(i) / kb + 1 : 0;
      const std::int32_t lb = kb > 0 ? static_cast<std::int32_t>(i) % kb + 1 : 0;
      if (la != pa && lb != pb) keep(columns[i]);
    }
  } else {
    const std::int32_t k = WholeNumber(levels);
    for (std::size_t i = 0; i < columns.size(); ++i)
      if (static_cast<std::int32_t>(i) + 1 != k) keep(columns[i]);
  }
  return CompressElementList(kept);
}

namespace {

FittedTerm RowFor(const TermContext& context, std::string_view term, FittedModel& model) {
  FittedTerm row;
  row.term = std::string(term);
  row.kind = TermKind(context.ws, term);
  // The levels come before the columns, which depend on them, and this call may also change
  // model.constantSpanned for the rows that follow.
  row.levels = TermLevelColumns(context, term, model);
  row.columns = ExpandTermList(context, term, row.levels);
  return row;
}

}  // namespace

void RefreshFittedTerms(const TermContext& context, std::span<const std::string> explanatory, bool constantFitted,
                        FittedModel& model) {
  model.rows.clear();
  // A fitted constant counts as spanned from the start, so even the first factor leaves out a
  // level unless all levels are to be fitted.
  model.constantSpanned = constantFitted;
  for (const std::string& term : explanatory) {
    FittedTerm row = RowFor(context, term, model);
    model.rows.push_back(std::move(row));
  }
}

// Continues the existing table: earlier rows and constantSpanned are kept, so an added term is
// coded against everything fitted before it, including the words before it in `pending`. Only the
// new columns are returned.
std::string UpdateFittedList(const TermContext& context, std::string_view pending, FittedModel& model) {
  const std::string_view words = conv::TrimBlanks(pending);
  std::string collected;
  std::size_t position = 0;
  for (std::int32_t i = CountWords(words); i > 0; --i) {
    const std::string w = NextWord(words, position);
    FittedTerm row = RowFor(context, w, model);
    collected += row.columns + " ";
    model.rows.push_back(std::move(row));
  }
  return CompressElementList(collected);
}

DroppedTerms DropTerms(std::string_view pending, bool warningsOn, FittedModel& model) {
  const std::string_view words = conv::TrimBlanks(pending);
  DroppedTerms dropped;
  // Rows are only marked while the words are matched, so the indexes stay valid; they are taken
  // out together at the end. A word that matches no row changes nothing.
  std::vector<char> drop(model.rows.size(), 0);
  std::size_t position = 0;
  for (std::int32_t i = CountWords(words); i > 0; --i) {
    const std::string w = NextWord(words, position);
    for (std::size_t k = 0; k < model.rows.size(); ++k) {
      const FittedTerm& row = model.rows[k];
      if (row.term != w) continue;
      dropped.columns += row.columns;
      drop[k] = 1;
      if (!warningsOn || row.kind.find('.') != std::string::npos) continue;
      for (std::size_t l = k + 1; l < model.rows.size(); ++l) {
        const FittedTerm& later = model.rows[l];
        if (later.kind != "F.F" && later.kind != "F.V") continue;
        const std::optional<TermItems> items = InteractionItems(later.term);
        if (items && (items->a == w || items->b == w)) {
          ++dropped.warnings;
          // One warning for a dropped row is enough, however many interactions contain it.
          break;
        }
      }
    }
  }
  std::vector<FittedTerm> kept;
  // The rows that stay are moved over unchanged, with the levels and columns they were given when
  // they were fitted.
  for (std::size_t k = 0; k < model.rows.size(); ++k)
    if (!drop[k]) kept.push_back(std::move(model.rows[k]));
  model.rows = std::move(kept);
  return dropped;
}

// Counts blanks, so the callers trim the text first. Two blanks in a row count as an extra word,
// and NextWord returns an empty one there, so the two stay in step.
std::int32_t CountWords(std::string_view text) {
  if (text.empty()) return 0;
  return static_cast<std::int32_t>(std::count(text.begin(), text.end(), ' ')) + 1;
}

std::string NextWord(std::string_view text, std::size_t& position) {
  if (position >= text.size()) return {};
  const std::size_t blank = text.find(' ', position);
  const std::size_t end = blank == std::string_view::npos ? text.size() : blank;
  std::string word(text.substr(position, end - position));
  // Steps over the blank, or stays at the end. In "X1 X2.X3" the first call returns X1 and moves
  // to 3, the second returns X2.X3 and moves to 8, and further calls return empty text.
  position = end == text.size() ? end : end + 1;
  return word;
}

}  // namespace tolvar::dialogues::statistics::glm
