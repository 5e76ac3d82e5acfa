#pragma once
// The general linear models dialogue's term engine: model terms (variates, factors and
// interactions of two) become the command lines that make their columns, the argument of
// "TER", the calculated-terms list, and the table of fitted terms that the "FIT", "ADD" and
// "DRO" lines name. Pure and Qt-free: it reads the worksheet view and the dialogue's lists.
//
// A term is a list item (X5, X12(Height)) or two items joined by "." (X5.X2(Height)), the
// factor first when a factor meets a variate. Its kind letters: the column's type letter for a
// single term, "A.B" for an interaction, every "I" read as "F": "V", "F", "V.V", "F.V", "F.F".
//
// The server's "ind" makes one indicator column per level in level order (with ";variate" each
// multiplied by the variate); "int" numbers the cells of two factors with the first factor's
// level changing slowest. The columns an earlier build generated carry the type letters "i" and
// "v": a build removes them ("REM") and takes them before any empty column.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/dialogues/support/model/outside_names.h"

namespace tolvar::dialogues::statistics::glm {

inline constexpr std::string_view kNotEnoughColumnsMessage = "Not enough empty columns in the worksheet";
inline constexpr std::string_view kMainEffectWarning =
    "You are dropping a main effect and leaving an interaction\r\nThe results may be difficult to interpret";

// "Fitting options": which column of a fitted factor term is left out (OptLevel's index).
enum class LevelOption { kOmitFirst = 0, kOmitLast = 1, kFitAll = 2 };

// What a term build reads besides the worksheet.
struct TermBuildRequest {
  std::span<const std::string> terms{};       // lstTerms, in order
  std::string_view response{};                // cboResponse's text (an item or a reference)
  std::optional<std::string_view> weights{};  // CboWeights' text while "Weights" is ticked
  bool centreProducts = false;                // "Centre product terms"
};

struct TermBuild {
  std::string commands;     // TermCommands: the lines that make the columns, each ending CR LF
  std::string termColumns;  // TermColumns: "TER"'s argument (X2, X7-X12, X1;wei X4)
  // OldGeneratedColumns: the generated columns to remove first (X7X8X9); a column the
  // response or the weights name is the model's own and is neither removed nor reused.
  std::string oldGeneratedColumns;
  std::vector<std::string> calculatedTerms;  // lstTerms2: each built term's columns (X2, X7-X9)
  bool failed = false;                       // BuildFailed: kNotEnoughColumnsMessage, send nothing
};

// The two items of an interaction term: the "." that joins them is the first outside the
// parentheses of an item's name, since a column's name may hold "." (X2(Ht.cm).X3 joins
// X2(Ht.cm) and X3). Nothing for a single term.
struct TermItems {
  std::string_view a;
  std::string_view b;
};
std::optional<TermItems> InteractionItems(std::string_view term);

// The generated columns that exist now: unlocked (even lock value) data columns of type "i" or
// "v", run together in number order (X10X11X12).
std::string IndicatorColumns(const WorksheetView& ws);

// The columns of every term of the request. The caller has checked the typed response with
// TypedTextProblem; list items go in as NameFromListItem gives them. A term that does not get
// all its columns gets none and no calculated item; the terms after it are still built. A
// single term with no name part (an empty item) is passed over.
TermBuild BuildTermsCommand(const WorksheetView& ws, const TermBuildRequest& request);

// The kind letters of a term ("V", "F", "V.V", "F.V", "F.F"; "" for an empty item).
std::string TermKind(const WorksheetView& ws, std::string_view term);

// One row of the fitted-terms table, one per item of lstFitted.
struct FittedTerm {
  std::string columns;  // the columns the fit names for the term, as references (X8, X9)
  std::string term;     // the term as the lists hold it
  std::string kind;     // TermKind
  std::string levels;   // the level pattern: "" all columns; "k" all but the k-th; "p.q" for two factors
  friend bool operator==(const FittedTerm&, const FittedTerm&) = default;
};

// FittedTerms and ConstantSpanned: the model fitted so far, as the server holds it. A term
// build leaves it alone: a build that only a new response or weights column asked for keeps
// the fitted terms' columns (old generated columns are reused first), and an Add or Drop that
// follows it must see the rows fitted before. A Fit rebuilds it.
struct FittedModel {
  std::vector<FittedTerm> rows;
  // The fitted model spans the constant (the constant is fitted, or a factor fitted before kept
  // all its levels): a factor fitted next leaves one level out. Set by Apply before a Fit.
  bool constantSpanned = false;

  // lstFitted: each row's columns.
  std::vector<std::string> FittedItems() const;
};

// What the level patterns and a row's columns read: the worksheet, lstTerms, lstTerms2 (as the
// last build gave them) and the level option.
struct TermContext {
  const WorksheetView& ws;
  std::span<const std::string> terms;
  std::span<const std::string> calculated;
  LevelOption level = LevelOption::kOmitFirst;
};

// The level pattern of a term fitted after the rows the model holds (constantSpanned may
// change), and the columns of a term with a pattern.
std::string TermLevelColumns(const TermContext& context, std::string_view term, FittedModel& model);
std::string ExpandTermList(const TermContext& context, std::string_view term, std::string_view levels);

// Fit (and Reset): the rows become those of the explanatory items, in order, worked out from
// the constant as `constantFitted` ("Fit constant") says, so that the table is the one the fit
// was sent with whenever it is rebuilt.
void RefreshFittedTerms(const TermContext& context, std::span<const std::string> explanatory, bool constantFitted,
                        FittedModel& model);
// Add: rows for the pending terms (" X2 X5.X2"); their columns, compressed ("ADD"'s argument).
std::string UpdateFittedList(const TermContext& context, std::string_view pending, FittedModel& model);

struct DroppedTerms {
  std::string columns;  // the dropped rows' columns run together ("DRO"'s argument)
  // How often kMainEffectWarning shows (with warnings on): once for each dropped main effect
  // that a remaining "F.V" or "F.F" row contains. The drop goes on.
  std::int32_t warnings = 0;
};
// Drop: removes the rows of the pending terms.
DroppedTerms DropTerms(std::string_view pending, bool warningsOn, FittedModel& model);

// Blank-separated words: how many (0 for ""; else one more than the blanks), and the word that
// starts at `position` (0-based), up to the next blank or the end; `position` moves past it.
std::int32_t CountWords(std::string_view text);
std::string NextWord(std::string_view text, std::size_t& position);

}  // namespace tolvar::dialogues::statistics::glm
