// The commands that change the elements of the current worksheet: the ones the worksheet
// window sends for typed edits (ENTer with data lines, REMove, NAMe, FACtor, LOCk, UNLock,
// "Xn = Xn", TITle) and those of the worksheet management dialogues (DELete, SORt).
// Each works on a copy and commits it whole, so an error changes nothing.

#include "server/channel.h"
#include "server/data_notation.h"
#include "server/element_list.h"
#include "server/errors.h"
#include "server/server_state.h"
#include "server/text.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace tolvar::standin {
namespace {

using worksheet::Column;
using worksheet::ElementKind;
using worksheet::Worksheet;

constexpr std::size_t kMaximumTitleLength = 80;
constexpr std::size_t kMaximumNameLength = 8;           // what the worksheet window keeps of a name
constexpr std::string_view kNameForbidden = "()+-*/^ '";  // as the worksheet window refuses them

// Only the lowest bit counts: a value of 3 is locked, a value of 2 is not.
bool Locked(std::int32_t lock) { return (lock & 1) != 0; }

// Element numbers start at 1 and the vector at 0, so X3 is columns[2]. The number must already be
// known to exist in the worksheet, since nothing is checked here.
Column& ColumnOf(Worksheet& ws, std::int32_t n) { return ws.columns[static_cast<std::size_t>(n - 1)]; }

void RefuseLockedColumn(const Worksheet& ws, std::int32_t n) {
  if (Locked(ws.columns[static_cast<std::size_t>(n - 1)].lock)) throw CommandError("X" + std::to_string(n) + " is locked");
}

// Drops the links that start at the element; links that lead to it stay.
void RemoveLinksFrom(Worksheet& ws, ElementRef from) {
  std::erase_if(ws.links, [&](const worksheet::Link& l) { return l.from == from; });
}

ElementRef ColumnRef(std::int32_t n) { return {ElementKind::Column, n}; }

// The data lines after a command without ";DATa": one line for a string or a constant,
// otherwise every line up to the first empty one.
std::vector<std::string> ReadDataLines(CommandContext& ctx, bool singleLine) {
  std::vector<std::string> lines;
  // The loop also ends when nextLine yields nothing, so a missing empty line at the end is no
  // error.
  while (auto line = ctx.nextLine()) {
    // A single line is taken as it is, before the test for an empty line, because a string may
    // consist of blanks.
    if (singleLine) {
      lines.push_back(*line);
      break;
    }
    if (Trim(*line).empty()) break;
    lines.push_back(*line);
  }
  return lines;
}

std::string JoinLines(const std::vector<std::string>& lines) {
  std::string joined;
  // The blank after each line keeps the last value of one line apart from the first of the next:
  // "1 2" and "3" become "1 2 3 ".
  for (const std::string& l : lines) joined += l + " ";
  return joined;
}

// A label line as the worksheet window writes it: the text between the first and the last
// double quote (so a label may hold a double quote); unquoted text is taken trimmed.
std::string LabelFromLine(std::string_view line) {
  line = Trim(line);
  // The length test keeps a line of just one double quote from counting that character as both
  // ends. The text between the quotes is trimmed once more, so blanks inside them do not survive
  // at either end.
  if (line.size() >= 2 && line.front() == '"' && line.back() == '"') return std::string(Trim(line.substr(1, line.size() - 2)));
  return std::string(line);
}

// The name ENTer is given alone ('Day' or 'Day left open) when no column carries it yet.
std::optional<std::string> NameNoColumnCarries(std::string_view arguments, const Worksheet& ws) {
  const std::vector<std::string> tokens = Tokenize(arguments);
  if (tokens.size() != 1) return std::nullopt;
  const std::optional<std::string> name = NameOfToken(tokens[0]);
  // ColumnNumberOfName gives 0 when no column has the name. A name in use returns nothing here,
  // and Enter then treats the arguments as a list of existing elements.
  if (!name || ColumnNumberOfName(ws, *name) != 0) return std::nullopt;
  return name;
}

// Returns the name in the form in which it is stored: apostrophes off, cut to length, then
// checked. "'Temperature'" becomes "Temperat". Characters beyond the eighth are dropped before the
// check, so they cannot cause an error. An empty token passes and comes back empty.
std::string CheckedName(std::string token) {
  // The name dialogue may leave a lone apostrophe on either end; both come off.
  if (!token.empty() && token.front() == '\'') token.erase(0, 1);
  // Tests for empty again, because a token of one apostrophe has just lost its only character.
  if (!token.empty() && token.back() == '\'') token.pop_back();
  if (token.size() > kMaximumNameLength) token.resize(kMaximumNameLength);
  for (char c : token) {
    if (kNameForbidden.find(c) != std::string_view::npos) throw CommandError("Invalid character in column name");
    if (static_cast<unsigned char>(c) < 33 || static_cast<unsigned char>(c) > 126)
      throw CommandError("A column name holds letters, digits and signs of plain ASCII only");
  }
  return token;
}

// The lowest free data column (no values, no name, not locked) becomes the column `name`.
std::int32_t NamedFreeColumn(Worksheet& ws, const std::string& name) {
  // Checked before a column is looked for, so a bad name is reported even when no column is free.
  // The name goes into the caller's copy and takes effect only with the commit in Enter.
  const std::string checked = CheckedName(name);
  for (std::size_t i = 0; i < ws.columns.size(); ++i) {
    Column& c = ws.columns[i];
    // Locked columns are passed over, so the lock test that Enter makes later does not refuse the
    // column chosen here.
    if (!c.values.empty() || !c.name.empty() || Locked(c.lock)) continue;
    c.name = checked;
    return static_cast<std::int32_t>(i + 1);
  }
  throw CommandError("No data column is free for the new column '" + name + "'");
}

// Works in a fixed order: take in the data lines, settle the targets, fill the copy according to
// their kind, commit. Data given with ;DATa replaces the data lines, and then no line is read.
void Enter(CommandContext& ctx, const ParsedCommand& cmd) {
  const Option* data = cmd.Find("DATa");
  // Data lines belong to this command even when it fails, so read them first.
  std::vector<std::string> lines;
  if (!data) {
    const std::vector<std::string> tokens = Tokenize(cmd.arguments);
    // A first token that is not an element reference, such as a new column name, leaves this
    // empty, so lines are read up to the first empty one.
    const auto first = tokens.empty() ? std::nullopt : ParseElementReference(tokens[0]);
    const bool single = first && (first->kind == ElementKind::String || first->kind == ElementKind::Constant);
    lines = ReadDataLines(ctx, single);
  }
  // The comparison is by address: only the ;DATa option found above is let through, and a second
  // ;DATa is refused like any other option.
  for (const Option& o : cmd.options)
    if (&o != data) throw CommandError("ENTer has no option ;" + o.word);

  Worksheet ws = ctx.state.worksheet.Current();
  // Must be settled before the list is parsed: a name that no column carries creates its column in
  // the copy, and everything else is parsed as existing elements.
  const std::optional<std::string> newName = NameNoColumnCarries(cmd.arguments, ws);
  const std::vector<ElementRef> targets =
      newName ? std::vector<ElementRef>{ColumnRef(NamedFreeColumn(ws, *newName))} : ParseElementList(cmd.arguments, ws);
  if (targets.empty()) throw CommandError("ENTer needs the element to enter into");
  const ElementKind kind = targets[0].kind;
  // The first target sets the kind for all, and only data columns may come as a list. The cases
  // below can therefore use targets[0] alone, except the one for data columns.
  for (const ElementRef& t : targets)
    if (t.kind != kind || (kind != ElementKind::Column && targets.size() > 1))
      throw CommandError("ENTer takes one string, label column or constant, or a list of data columns");

  ChangeSet changes;
  const std::int32_t n = targets[0].number;
  switch (kind) {
    case ElementKind::String: {
      // Without any data the string becomes empty, which is allowed; the constant below insists on
      // a value.
      const std::string text = data ? data->arguments : (lines.empty() ? std::string() : lines[0]);
      const auto room = static_cast<std::size_t>(ws.entry(ElementKind::String).length);
      if (text.size() > room)
        throw CommandError("S" + std::to_string(n) + " holds at most " + std::to_string(room) + " characters");
      ws.strings[static_cast<std::size_t>(n - 1)] = text;
      break;
    }
    case ElementKind::Constant: {
      const std::string text = data ? data->arguments : (lines.empty() ? std::string() : lines[0]);
      const std::vector<double> values = ParseDataValues(text, ws, 2);
      if (values.size() != 1) throw CommandError("K" + std::to_string(n) + " takes exactly one value");
      ws.constants[static_cast<std::size_t>(n - 1)] = values[0];
      break;
    }
    case ElementKind::LabelColumn: {
      worksheet::LabelColumn& column = ws.labelColumns[static_cast<std::size_t>(n - 1)];
      if (Locked(column.lock)) throw CommandError("L" + std::to_string(n) + " is locked");
      std::vector<std::string> labels;
      if (data) {
        // With ;DATa each token is a label; from data lines each whole line is one, so labels with
        // blanks need no quotes there.
        for (const std::string& token : Tokenize(data->arguments)) labels.push_back(Unquote(token));
      } else {
        for (const std::string& line : lines) labels.push_back(LabelFromLine(line));
      }
      const auto room = static_cast<std::size_t>(ws.entry(ElementKind::LabelColumn).length);
      if (labels.size() > room)
        throw CommandError("L" + std::to_string(n) + " holds at most " + std::to_string(room) + " labels");
      // header[12] limits the length of a single label, while the entry's length above limits how
      // many labels the column holds. Both are compared before the old labels are replaced.
      const auto width = static_cast<std::size_t>(ws.header[12]);
      for (const std::string& label : labels)
        if (label.size() > width)
          throw CommandError("The label \"" + label + "\" is longer than " + std::to_string(width) + " characters");
      column.labels = std::move(labels);
      break;
    }
    case ElementKind::Column: {
      for (const ElementRef& t : targets) RefuseLockedColumn(ws, t.number);
      const auto room = static_cast<std::size_t>(ws.entry(ElementKind::Column).length);
      // The room passed on is that of all targets together: 3 columns of 100 rows give 300. The
      // text of several lines is joined first, so line breaks do not matter for the values.
      const std::vector<double> values =
          ParseDataValues(data ? data->arguments : JoinLines(lines), ws, room * targets.size());
      // An incomplete last row is refused: 7 values for 3 columns leave 1 over. An empty list of
      // values passes and leaves the columns empty.
      if (values.size() % targets.size() != 0)
        throw CommandError(std::to_string(values.size()) + " values do not fill " + std::to_string(targets.size()) +
                           " columns row by row");
      // The division is exact after the test above and gives the number of rows per column.
      if (values.size() / targets.size() > room)
        throw CommandError("A data column holds at most " + std::to_string(room) + " values");
      // Several columns are filled row by row: value i goes to column i modulo their count.
      for (std::size_t c = 0; c < targets.size(); ++c) {
        Column& column = ColumnOf(ws, targets[c].number);
        column.values.clear();
        // With two targets and the values 1 2 3 4, the first column starts at 0 and gets 1 and 3,
        // the second starts at 1 and gets 2 and 4.
        for (std::size_t i = c; i < values.size(); i += targets.size()) column.values.push_back(values[i]);
        // Only an untyped column changes its type; a factor stays one and keeps its degrees of
        // freedom and links.
        if (column.type == worksheet::kUntyped) column.type = worksheet::kVariate;
        changes.Mark(ElementKind::Column, targets[c].number);
      }
      break;
    }
    case ElementKind::Matrix:
      throw CommandError("The matrix V1 cannot be entered");
  }
  // Data columns were marked one by one above; the other kinds have exactly one target.
  if (kind != ElementKind::Column) changes.Mark(kind, n);
  ctx.state.worksheet.Commit(std::move(ws), changes);
}

// Empties the listed elements in the copy. Attached label columns are only collected in the loop
// and are cleared after it, and only with ;LABels.
void Remove(CommandContext& ctx, const ParsedCommand& cmd) {
  bool withLabels = false;
  for (const Option& o : cmd.options) {
    if (!MatchesWord(o.word, "LABels")) throw CommandError("REMove has no option ;" + o.word);
    withLabels = true;
  }
  Worksheet ws = ctx.state.worksheet.Current();
  const std::vector<ElementRef> refs = ParseElementList(cmd.arguments, ws);
  if (refs.empty()) throw CommandError("REMove needs the elements to remove");
  ChangeSet changes;
  std::vector<std::int32_t> attachedLabels;
  for (const ElementRef& r : refs) {
    const auto i = static_cast<std::size_t>(r.number - 1);
    switch (r.kind) {
      case ElementKind::String:
        // Strings and constants have no lock, as SetLocks refuses them, so they are cleared
        // without a test.
        ws.strings[i].clear();
        break;
      case ElementKind::Constant:
        ws.constants[i].reset();
        break;
      case ElementKind::LabelColumn:
        if (Locked(ws.labelColumns[i].lock)) throw CommandError("L" + std::to_string(r.number) + " is locked");
        ws.labelColumns[i].labels.clear();
        break;
      case ElementKind::Column: {
        RefuseLockedColumn(ws, r.number);
        // Asked before RemoveLinksFrom drops the column's links below. A result that is not
        // positive means that no label column is attached.
        if (const std::int32_t label = ws.LabelColumnOf(r.number); label > 0) attachedLabels.push_back(label);
        Column& column = ws.columns[i];
        column.values.clear();
        column.name.clear();
        column.type = worksheet::kVariate;  // an emptied column is a variate again
        column.degreesOfFreedom = 0;
        RemoveLinksFrom(ws, r);
        break;
      }
      case ElementKind::Matrix:
        // The continue goes on to the next element of the list and skips both the lock test and
        // the mark, so removing an empty matrix succeeds even when it is locked.
        if (ws.matrix.order == 0) continue;  // nothing stored: nothing to report
        if (Locked(ws.matrix.lock)) throw CommandError("V1 is locked");
        // The order and the packed values belong together and are reset together; order 0 is what
        // marks the matrix as empty.
        ws.matrix.order = 0;
        ws.matrix.packed.clear();
        break;
    }
    changes.Mark(r.kind, r.number);
  }
  if (withLabels) {
    // Two columns may share a label column; clearing it twice does no harm. A locked label column
    // fails the whole command, removed columns included, because the commit comes last.
    for (std::int32_t label : attachedLabels) {
      auto& column = ws.labelColumns[static_cast<std::size_t>(label - 1)];
      if (Locked(column.lock)) throw CommandError("L" + std::to_string(label) + " is locked");
      column.labels.clear();
      changes.Mark(ElementKind::LabelColumn, label);
    }
  }
  if (!changes.Empty()) ctx.state.worksheet.Commit(std::move(ws), changes);
}

// Reads the token as a general number and then insists on a whole one, so "12" and "1E2" are rows
// while "2.5" is refused. Rows count from 1.
std::int32_t RowNumber(const std::string& token) {
  const auto v = ParseNumber(token);
  if (!v || *v < 1 || *v != static_cast<double>(static_cast<std::int64_t>(*v)) || *v > worksheet::kMaxColumnLength)
    throw CommandError("\"" + token + "\" is not a row number");
  return static_cast<std::int32_t>(*v);
}

void Delete(CommandContext& ctx, const ParsedCommand& cmd) {
  bool insertMissing = false;
  for (const Option& o : cmd.options) {
    if (!MatchesWord(o.word, "MISsing")) throw CommandError("DELete has no option ;" + o.word);
    insertMissing = true;
  }
  const std::vector<std::string> tokens = Tokenize(cmd.arguments);
  if (tokens.size() < 3) throw CommandError("DELete needs the first row, the last row and the columns");
  const std::int32_t first = RowNumber(tokens[0]);
  const std::int32_t last = RowNumber(tokens[1]);
  if (last < first) throw CommandError("The last row comes before the first");
  Worksheet ws = ctx.state.worksheet.Current();
  // The remaining tokens are put back into one text, with blanks between them, because
  // ParseColumnList takes the list as a whole.
  std::string list;
  for (std::size_t i = 2; i < tokens.size(); ++i) list += tokens[i] + " ";
  const std::vector<std::int32_t> columns = ParseColumnList(list, ws, "DELete");
  ChangeSet changes;
  for (std::int32_t n : columns) {
    // The lock is tested before the length, so a locked column is refused even when it is too
    // short to lose any rows.
    RefuseLockedColumn(ws, n);
    std::vector<double>& values = ColumnOf(ws, n).values;
    const auto length = static_cast<std::int32_t>(values.size());
    // A column that ends above the first row stays as it is and is not marked as changed.
    if (first > length) continue;
    // Cuts the range to the column: rows 3 to 10 of a column with 5 values become rows 3 to 5.
    const std::int32_t end = std::min(last, length);
    // Rows turn into missing values only when other rows follow them. In a column of 10, ;MISsing
    // fills rows 3 to 5 but still cuts off rows 8 to 10, because no row below them could shift.
    if (insertMissing && end < length) {
      // Rows inside the column become missing; the rows below stay where they are.
      std::fill(values.begin() + (first - 1), values.begin() + end, ws.missingCodes[0]);
    } else {
      // The end is exclusive: rows 3 to 5 are the offsets 2 to 4, so the range runs from 2 up to,
      // but not including, 5. Rows below move up.
      values.erase(values.begin() + (first - 1), values.begin() + end);
    }
    changes.Mark(ElementKind::Column, n);
  }
  if (!changes.Empty()) ctx.state.worksheet.Commit(std::move(ws), changes);
}

void Sort(CommandContext& ctx, const ParsedCommand& cmd) {
  bool descending = false;
  for (const Option& o : cmd.options) {
    if (!MatchesWord(o.word, "DEScending")) throw CommandError("SORt has no option ;" + o.word);
    descending = true;
  }
  Worksheet ws = ctx.state.worksheet.Current();
  const std::vector<std::int32_t> all = ParseColumnList(cmd.arguments, ws, "SORt");
  // An even count is needed because the list is split in the middle and paired: X1 X2 X3 X4 sorts
  // X1 and X2 into X3 and X4.
  if (all.empty() || all.size() % 2 != 0)
    throw CommandError("SORt needs the columns to sort and as many columns to put them into");
  const std::size_t count = all.size() / 2;
  const std::vector<std::int32_t> sources(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(count));
  const std::vector<std::int32_t> targets(all.begin() + static_cast<std::ptrdiff_t>(count), all.end());
  // A reference into the copy, so the order must be finished before the targets are written: the
  // key column may itself be a target.
  const std::vector<double>& key = ColumnOf(ws, sources[0]).values;
  // The row order found for the key is applied to every source, so a shorter one would be read
  // past its end.
  for (std::int32_t s : sources)
    if (ColumnOf(ws, s).values.size() != key.size())
      throw CommandError("The columns to sort must all have the same length");
  for (std::int32_t t : targets) RefuseLockedColumn(ws, t);

  // The first column is the key; the others follow its order. Missing values go last.
  std::vector<std::size_t> order(key.size());
  // Row indexes are sorted instead of values, so that one order serves all the columns.
  std::iota(order.begin(), order.end(), 0);
  const auto missing = [&](double v) { return ws.MissingCodeOf(v) != 0; };
  // Stable, so rows with equal keys keep their order, with ;DEScending too. With -1 as missing
  // code, the keys 3, -1, 2 give the order 2, 0, 1 ascending and 0, 2, 1 descending.
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    const bool ma = missing(key[a]), mb = missing(key[b]);
    // True only for a present value before a missing one. Two missing values count as equal, as
    // the strict ordering that stable_sort requires demands.
    if (ma || mb) return !ma && mb;
    return descending ? key[a] > key[b] : key[a] < key[b];
  });
  // The sources are read from this snapshot, because a target may be the source of a later pair:
  // sorting X1 X2 into X2 X1 overwrites X2 before its turn comes.
  const std::vector<Column> before = ws.columns;
  // New links wait here until the loop is over, since adding them to ws.links during the scan
  // below would invalidate its iterators.
  std::vector<worksheet::Link> linksOfSources;
  ChangeSet changes;
  for (std::size_t c = 0; c < count; ++c) {
    const Column& source = before[static_cast<std::size_t>(sources[c] - 1)];
    Column& target = ColumnOf(ws, targets[c]);
    target.values.clear();
    for (std::size_t i : order) target.values.push_back(source.values[i]);
    // Type and degrees of freedom travel with the values, whereas the target keeps its own name.
    target.type = source.type;
    target.degreesOfFreedom = source.degreesOfFreedom;
    // A column sorted in place keeps its links. Any other target loses its own and takes over
    // those of its source, so that a factor still leads to its labels.
    if (targets[c] != sources[c]) {
      RemoveLinksFrom(ws, ColumnRef(targets[c]));
      for (const worksheet::Link& l : ws.links)
        if (l.from == ColumnRef(sources[c])) linksOfSources.push_back({ColumnRef(targets[c]), l.to});
    }
    changes.Mark(ElementKind::Column, targets[c]);
  }
  ws.links.insert(ws.links.end(), linksOfSources.begin(), linksOfSources.end());
  ctx.state.worksheet.Commit(std::move(ws), changes);
}


// The column and name pairs of NAMe. A name may follow its column without a blank
// ("Name X13'Pr5"): such a token splits at its first apostrophe.
std::vector<std::string> NamePairTokens(std::string_view arguments) {
  std::vector<std::string> tokens;
  for (std::string& token : Tokenize(arguments)) {
    const std::size_t quote = token.find('\'');
    // Without an apostrophe the token is a column or a plain name; with one at the start it is a
    // quoted name. Neither is split.
    if (quote == std::string::npos || quote == 0) {
      tokens.push_back(std::move(token));
      continue;
    }
    tokens.push_back(token.substr(0, quote));
    // The apostrophe stays on the second part; CheckedName takes it off.
    tokens.push_back(token.substr(quote));
  }
  return tokens;
}

void Name(CommandContext& ctx, const ParsedCommand& cmd) {
  if (!cmd.options.empty()) throw CommandError("NAMe has no option ;" + cmd.options[0].word);
  Worksheet ws = ctx.state.worksheet.Current();
  const std::vector<std::string> tokens = NamePairTokens(cmd.arguments);
  if (tokens.empty() || tokens.size() % 2 != 0) throw CommandError("NAMe needs pairs of a data column and a name");
  ChangeSet changes;
  for (std::size_t i = 0; i < tokens.size(); i += 2) {
    // Looked up in the copy, so a column can be addressed by the name that an earlier pair of the
    // same command gave it.
    const std::vector<std::int32_t> column = ParseColumnList(tokens[i], ws, "NAMe");
    if (column.size() != 1) throw CommandError("NAMe names one data column at a time");
    const std::string name = CheckedName(tokens[i + 1]);
    // Names are compared exactly, and those set by earlier pairs count too, so giving X1 and X2
    // the same name fails. The column itself is skipped, which lets it receive its present name
    // again, and an empty name may occur any number of times.
    for (std::size_t other = 0; other < ws.columns.size(); ++other)
      if (!name.empty() && static_cast<std::int32_t>(other + 1) != column[0] && ws.columns[other].name == name)
        throw CommandError("This column name is not unique: " + name);
    ColumnOf(ws, column[0]).name = name;
    changes.Mark(ElementKind::Column, column[0]);
  }
  ctx.state.worksheet.Commit(std::move(ws), changes);
}

void Factor(CommandContext& ctx, const ParsedCommand& cmd) {
  if (!cmd.options.empty()) throw CommandError("FACtor has no option ;" + cmd.options[0].word);
  Worksheet ws = ctx.state.worksheet.Current();
  const std::vector<std::string> tokens = Tokenize(cmd.arguments);
  if (tokens.size() != 2) throw CommandError("FACtor needs a data column and a label column or a number of levels");
  const std::vector<std::int32_t> column = ParseColumnList(tokens[0], ws, "FACtor");
  const std::int32_t n = column.at(0);
  Column& target = ColumnOf(ws, n);
  // Starts at 0, so a column that is empty or holds only missing values accepts any permitted
  // number of levels. Values are rounded: 2.6 counts as level 3.
  double largest = 0;
  for (double v : target.values)
    if (ws.MissingCodeOf(v) == 0) largest = std::max(largest, std::round(v));

  std::int32_t levels = 0;
  std::int32_t labelColumn = 0;
  if (const auto ref = ParseElementReference(tokens[1]); ref && ref->kind == ElementKind::LabelColumn) {
    // ParseElementReference is not given the worksheet, so the token goes through
    // ParseElementList, which is, before its number serves as an index.
    const std::vector<ElementRef> label = ParseElementList(tokens[1], ws);
    labelColumn = label.at(0).number;
    levels = static_cast<std::int32_t>(ws.labelColumns[static_cast<std::size_t>(labelColumn - 1)].labels.size());
    // Surplus labels are fine, missing ones are not: a largest value of 3 needs at least three
    // labels. A label column without labels is refused even for a column without values.
    if (levels == 0 || levels < largest) throw CommandError("Insufficient number of label values");
  } else {
    const auto v = ParseWhole(tokens[1]);
    // The bound is one above kMaxSmallNumber because levels - 1 is what gets stored below.
    if (!v || *v < 1 || *v > worksheet::kMaxSmallNumber + 1)
      throw CommandError("\"" + tokens[1] + "\" is neither a label column nor a number of levels");
    levels = static_cast<std::int32_t>(*v);
    if (levels < largest) throw CommandError("At least one data value exceeds the number of levels");
  }
  target.type = worksheet::kFactor;
  target.degreesOfFreedom = levels - 1;
  // The former link goes first, so the column does not keep its old labels beside the new ones;
  // given only a number of levels, it ends up without a label column.
  RemoveLinksFrom(ws, ColumnRef(n));
  if (labelColumn > 0) ws.links.push_back({ColumnRef(n), {ElementKind::LabelColumn, labelColumn}});
  ChangeSet changes;
  changes.Mark(ElementKind::Column, n);
  ctx.state.worksheet.Commit(std::move(ws), changes);
}

void SetLocks(CommandContext& ctx, const ParsedCommand& cmd, bool lock) {
  if (!cmd.options.empty()) throw CommandError(cmd.word + " has no option ;" + cmd.options[0].word);
  Worksheet ws = ctx.state.worksheet.Current();
  const std::vector<ElementRef> refs = ParseElementList(cmd.arguments, ws);
  if (refs.empty()) throw CommandError(cmd.word + " needs the columns to " + (lock ? "lock" : "unlock"));
  ChangeSet changes;
  for (const ElementRef& r : refs) {
    // Stays null for strings and constants, which leads to the error below. Elements handled
    // before it have changed only in the copy.
    std::int32_t* value = nullptr;
    if (r.kind == ElementKind::Column) value = &ColumnOf(ws, r.number).lock;
    if (r.kind == ElementKind::LabelColumn) value = &ws.labelColumns[static_cast<std::size_t>(r.number - 1)].lock;
    if (r.kind == ElementKind::Matrix) value = &ws.matrix.lock;
    if (!value) throw CommandError("Only data columns, label columns and the matrix can be locked, not " + ElementName(r));
    // Locking sets the lowest bit; unlocking clears the whole value.
    const std::int32_t next = lock ? (*value | 1) : 0;
    // An element already in the wanted state is not marked, and when that holds for the whole list
    // nothing is committed.
    if (next == *value) continue;
    *value = next;
    changes.Mark(r.kind, r.number);
  }
  if (!changes.Empty()) ctx.state.worksheet.Commit(std::move(ws), changes);
}

void Lock(CommandContext& ctx, const ParsedCommand& cmd) { SetLocks(ctx, cmd, true); }
void Unlock(CommandContext& ctx, const ParsedCommand& cmd) { SetLocks(ctx, cmd, false); }

void Title(CommandContext& ctx, const ParsedCommand& cmd) {
  Worksheet ws = ctx.state.worksheet.Current();
  // Trimmed first, so that quotes around the title stand at its very ends when Unquote looks at
  // it.
  std::string title = Unquote(Trim(cmd.arguments));
  if (title.size() > kMaximumTitleLength)
    throw CommandError("A title holds at most " + std::to_string(kMaximumTitleLength) + " characters");
  ws.title = std::move(title);
  ChangeSet changes;
  // The title belongs to no element, so the change is flagged on the header instead of being
  // marked by kind and number.
  changes.header = true;
  ctx.state.worksheet.Commit(std::move(ws), changes);
}

constexpr CommandEntry kEditCommands[] = {
    {"ENTer", Enter},   {"REMove", Remove},   {"DELete", Delete}, {"SORt", Sort},   {"NAMe", Name},
    {"FACtor", Factor}, {"LOCk", Lock},       {"UNLock", Unlock}, {"TITle", Title},
};

}  // namespace

// The table has static storage, so the returned span stays valid for the whole run.
std::span<const CommandEntry> WorksheetEditCommands() { return kEditCommands; }

// Returns false, with nothing changed, when the text is not a plain copy of one column to another.
// Once both sides have the form of a column, problems are thrown as errors instead.
bool TryColumnCopy(CommandContext& ctx, std::string_view command) {
  const std::size_t equals = command.find('=');
  if (equals == std::string_view::npos) return false;
  const std::string_view left = Trim(command.substr(0, equals));
  const std::string_view right = Trim(command.substr(equals + 1));
  const auto isColumnToken = [](std::string_view t) {
    const auto ref = ParseElementReference(t);
    // Tests the form only. A quoted name must be free of blanks, and the length test keeps a
    // single apostrophe from counting as both quotes.
    return (ref && ref->kind == ElementKind::Column) ||
           (t.size() >= 2 && t.front() == '\'' && t.back() == '\'' && t.find(' ') == std::string_view::npos);
  };
  if (!isColumnToken(left) || !isColumnToken(right)) return false;

  Worksheet ws = ctx.state.worksheet.Current();
  const std::int32_t target = ParseColumnList(left, ws, "A calculation").at(0);
  const std::int32_t source = ParseColumnList(right, ws, "A calculation").at(0);
  RefuseLockedColumn(ws, target);
  Column& column = ColumnOf(ws, target);
  // "X1 = X1" leaves the values alone but still resets type, degrees of freedom and links, which
  // turns a factor back into a variate.
  if (target != source) column.values = ColumnOf(ws, source).values;
  // Set from the values now in the target, not from the source's type: the copy of a factor is a
  // variate, and an empty result is untyped.
  column.type = column.values.empty() ? worksheet::kUntyped : worksheet::kVariate;
  column.degreesOfFreedom = 0;
  RemoveLinksFrom(ws, ColumnRef(target));
  ChangeSet changes;
  changes.Mark(ElementKind::Column, target);
  ctx.state.worksheet.Commit(std::move(ws), changes);
  return true;
}

}  // namespace tolvar::standin
