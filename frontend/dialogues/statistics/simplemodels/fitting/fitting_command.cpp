/*
 * Turns the controls of the gamma and extreme-value fitting dialogues into one command text or a
 * refusal. Both go through the same builder, and a constant row per dialogue supplies what
 * differs: the command word, the control names, the layout and the tests for which boxes show. The
 * builder appends the data, distribution, methods, limits, zero value and stored columns in that
 * order to a shared FitText, which also collects the save columns and the first refusal. That
 * refusal is looked at before the optional probability plot is added, since the plot needs the
 * finished list of save columns.
 */
#include "frontend/dialogues/statistics/simplemodels/fitting/fitting_command.h"

#include <optional>
#include <string>
#include <utility>

#include "frontend/dialogues/support/model/element_lists.h"
#include "frontend/dialogues/support/macros/probability_plot.h"
#include "frontend/worksheet/elements/element_references.h"
#include "platform/conventions/blanks.h"

namespace tolvar::dialogues::statistics {
namespace {

// Names the box in a refusal; the save boxes share this wording, and the box name passed beside it
// tells them apart.
constexpr std::string_view kSaveColumn = "The column to save into";

bool Blank(std::string_view text) { return conv::TrimBlanks(text).empty(); }

// The two names of "a|b".
std::pair<std::string_view, std::string_view> PairOf(std::string_view names) {
  // The test for npos matters: npos + 1 wraps to 0, so a text without a bar would otherwise come
  // back whole as the second name too.
  const std::size_t bar = names.find('|');
  return {names.substr(0, bar), bar == std::string_view::npos ? std::string_view() : names.substr(bar + 1)};
}

// What the fit writes, step by step: the text so far, the columns it saves into, the first
// typed text that could alter the command.
class FitText {
 public:
  explicit FitText(const ControlValues& v) : v_(v) {}

  // The box's text as typed, or nothing when it could alter the command (the first such text
  // is the refusal).
  std::optional<std::string> Typed(std::string_view box, std::string_view what) {
    const std::string& text = v_.Text(box);
    if (auto refused = TypedRefusal(text, what, box)) {
      // Later refusals are dropped, so the user hears about the first bad box in the order the
      // command is built.
      if (!refusal_) refusal_ = std::move(refused);
      return std::nullopt;
    }
    return text;
  }
  // A save column: its reference, noted as a column the fit saves into.
  std::optional<std::string> Column(std::string_view box) {
    std::optional<std::string> text = Typed(box, kSaveColumn);
    if (!text) return std::nullopt;
    std::string reference = ElementFromListItem(conv::TrimBlanks(*text));
    // Each reference is followed by a blank, so X5 and X6 leave "X5 X6 ". The same list serves for
    // scrolling and for the columns the plot has to avoid.
    saved_ += reference + " ";
    return reference;
  }
  // A method's option and, while its box shows and holds a column, that column.
  void Method(std::string_view option, std::string_view check, std::string_view box, bool boxShown) {
    // Anything but 0 counts as asked, so a greyed box with the value 2 still sends its option.
    // Whether its column follows is decided separately by boxShown.
    if (v_.Value(check) == 0) return;
    text += option;
    if (!boxShown || Blank(v_.Text(box))) return;
    if (std::optional<std::string> column = Column(box)) text += " " + *column;
  }

  std::string text;
  const std::string& Saved() const { return saved_; }
  std::optional<CommandOutcome>& Refusal() { return refusal_; }

 private:
  // Held by reference, so the control values must outlive this object.
  const ControlValues& v_;
  std::string saved_;
  std::optional<CommandOutcome> refusal_;
};

// ";STO" and its columns: the first pair only when both are given, then the extra pair likewise,
// then the GEV shape column as it is. Gives the first column (the means or locations), or "".
std::string Store(const ControlValues& v, const FittingRow& row, FitText& fit) {
  const auto [first, second] = PairOf(row.stored);
  // With only one of the pair filled in, no ";STO" is written and nothing is refused.
  if (Blank(v.Text(first)) || Blank(v.Text(second))) return {};
  std::string store = ";STO";
  std::string means;
  for (const std::string_view box : {first, second})
    if (std::optional<std::string> column = fit.Column(box)) {
      if (means.empty()) means = *column;
      store += " " + *column;
    }
  if (!row.extra.empty()) {
    const auto [third, fourth] = PairOf(row.extra);
    if (!Blank(v.Text(third)) && !Blank(v.Text(fourth)))
      for (const std::string_view box : {third, fourth})
        if (std::optional<std::string> column = fit.Column(box)) store += " " + *column;
  }
  // The shape column goes out only with the second distribution button, the GEV one. When its box
  // is empty the separating blank is still added, so the option then ends in a blank.
  if (!row.shape2.empty() && row.distribution && v.Ticked("optDistrib", 1)) {
    std::string shape2;
    if (!Blank(v.Text(row.shape2)))
      if (std::optional<std::string> column = fit.Column(row.shape2)) shape2 = *column;
    store += " " + shape2;
  }
  fit.text += store;
  return means;
}

bool Always(const ControlValues&) { return true; }

}  // namespace

int GammaLayout(const ControlValues& v) { return v.Ticked("optMultiple") ? 1 : 0; }
// No column and one column both give layout 0; only two or more give layout 1.
int ExtremeLayout(const ControlValues& v) { return CountElements(v.Text("txtData")) >= 2 ? 1 : 0; }

bool GammaMaxlikeBoxShown(const ControlValues& v) { return GammaLayout(v) == 0 && v.Ticked("chkMaxlike"); }
bool GammaMomentBoxShown(const ControlValues& v) { return GammaLayout(v) == 0 && v.Ticked("chkMoment"); }
// A greyed box hides its save box: only a plain tick shows it.
bool ExtremeMaxlikeBoxShown(const ControlValues& v) {
  return v.Value("chkMaxlike") == 1 && CountElements(v.Text("txtData")) == 1;
}
// Unlike the maximum likelihood box, this one also shows while no data is given, because layout 0
// covers an empty list.
bool ExtremeMomentBoxShown(const ControlValues& v) { return ExtremeLayout(v) == 0 && v.Ticked("chkMoment"); }
bool ExtremePlotShown(const ControlValues& v) { return ExtremeLayout(v) == 0; }
bool GammaDataGiven(const ControlValues& v) { return !Blank(v.Text(GammaLayout(v) == 0 ? "cboData" : "txtData")); }
bool ExtremeDataGiven(const ControlValues& v) { return CountElements(v.Text("txtData")) > 0; }
// Uses the same rule as FitText::Method: a greyed box counts as asked.
bool NoMethodAsked(const ControlValues& v) { return v.Value("chkMaxlike") == 0 && v.Value("chkMoment") == 0; }

// With data X1, a ticked chkMaxlike saving into X5 and limits 1 and 10, the gamma row gives "GAMma
// X1;MAX X5;RES 1 10" and scrolls to X5.
CommandOutcome FittingCommand(const CommandInputs& in, const FittingRow& row) {
  const ControlValues& v = in.values;
  const int layout = row.layout(v);
  const bool singleColumn = layout == row.singleColumnLayout;
  const std::string_view dataBox = singleColumn ? "cboData" : "txtData";
  if (Blank(v.Text(dataBox)))
    return CommandOutcome::Refuse("You must specify the data to be fitted").FocusOn(std::string(dataBox));

  FitText fit(v);
  std::optional<std::string> data = fit.Typed(dataBox, "The data to be fitted");
  // Nothing can be built without the data, so this refusal returns at once; those of the later
  // boxes wait for the common check.
  if (!data) return std::move(*fit.Refusal());
  // A single column is cut down to its reference, while a list from txtData goes out as typed.
  if (singleColumn) data = ElementFromListItem(conv::TrimBlanks(*data));

  fit.text = std::string(row.word) + *data;
  if (row.distribution) fit.text += v.Ticked("optDistrib", 0) ? ";GUMbel" : ";GEV";
  fit.Method(";MAX", "chkMaxlike", "cboMaxlike", row.maxlikeBoxShown(v));
  fit.Method(";MOM", "chkMoment", "cboMoment", row.momentBoxShown(v));
  // The worksheet scrolls to the lowest of the estimates' columns and the first stored one.
  std::string scrollTo = fit.Saved();

  // The lower limit decides: when it is blank the upper one is not read. A lower limit alone gives
  // ";RES 1".
  if (v.Ticked("chkRestrict") && !Blank(v.Text("txtFrom"))) {
    const std::optional<std::string> from = fit.Typed("txtFrom", "The lower limit");
    const std::optional<std::string> to = fit.Typed("txtTo", "The upper limit");
    if (from && to) fit.text += ";RES " + *from + (Blank(*to) ? std::string() : " " + *to);
  }
  if (row.zeroValue && v.Ticked("chkZero") && !Blank(v.Text("txtZero")))
    if (const std::optional<std::string> zero = fit.Typed("txtZero", "The zero value")) fit.text += ";ZER " + *zero;
  // In both rows the methods' save boxes show only in layout 0 and storing needs layout 1, so one
  // command never holds both kinds of column. Store returns just its first column for scrolling
  // but notes each one it saves into for the plot.
  if (layout == row.saveLayout && v.Ticked("chkSave")) scrollTo += Store(v, row, fit);
  // A refused box has left its part out of the text, so the text must not be used before this
  // check.
  if (fit.Refusal()) return std::move(*fit.Refusal());

  CommandOutcome outcome;
  if (v.Ticked("chkProbabilityPlot") && row.plotShown(v)) {
    // The plot's work columns are never the columns the fit has just filled.
    const macros::MacroText plot = macros::DrawProbabilityPlot(
        in.worksheet, *data, row.plotModel, "", true, false, "", "", true, "", "", fit.Saved());
    // A refused plot drops the finished fit text as well, so the fit is not sent without its plot.
    if (plot.refusal) return macros::RefusalOutcome(*plot.refusal, {dataBox});
    fit.text += std::string(kCrLf) + plot.text;
  }
  outcome.text = std::move(fit.text);
  if (!Blank(scrollTo)) outcome.ScrollTo(scrollTo);
  return outcome;
}

namespace {

// The initializers must stay in the order in which FittingRow declares its members. Layout 0 reads
// cboData, and layout 1 reads txtData and allows storing.
constexpr FittingRow kGammaRow = {.word = "GAMma ",
                                  .layout = GammaLayout,
                                  .singleColumnLayout = 0,
                                  .distribution = false,
                                  .maxlikeBoxShown = GammaMaxlikeBoxShown,
                                  .momentBoxShown = GammaMomentBoxShown,
                                  .plotShown = Always,
                                  .saveLayout = 1,
                                  .zeroValue = true,
                                  .stored = "cboMeans|cboKhat",
                                  .extra = "cboPercent|cboNonzero",
                                  .shape2 = "",
                                  .plotModel = 2};

// ExtremeLayout gives only 0 or 1, so a singleColumnLayout of -1 never matches and the data always
// comes from txtData, even for one column.
constexpr FittingRow kExtremeRow = {.word = "EXTreme ",
                                    .layout = ExtremeLayout,
                                    .singleColumnLayout = -1,
                                    .distribution = true,
                                    .maxlikeBoxShown = ExtremeMaxlikeBoxShown,
                                    .momentBoxShown = ExtremeMomentBoxShown,
                                    .plotShown = ExtremePlotShown,
                                    .saveLayout = 1,
                                    .zeroValue = false,
                                    .stored = "cboMeans|cboAhat",
                                    .extra = "",
                                    .shape2 = "cboKhat",
                                    .plotModel = 4};

}  // namespace

CommandOutcome GammaCommand(const CommandInputs& in) { return FittingCommand(in, kGammaRow); }
CommandOutcome ExtremeCommand(const CommandInputs& in) { return FittingCommand(in, kExtremeRow); }

}  // namespace tolvar::dialogues::statistics
