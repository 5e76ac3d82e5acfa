#include "frontend/dialogues/statistics/distributions/probability/distribution_plot_text.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string_view>
#include <variant>
#include <vector>

#include "frontend/dialogues/statistics/distributions/probability/density_formulas.h"
#include "frontend/dialogues/statistics/distributions/probability/distribution_table.h"
#include "frontend/dialogues/support/model/element_lists.h"
#include "frontend/dialogues/support/model/free_elements.h"
#include "frontend/worksheet/elements/element_references.h"
#include "frontend/worksheet/elements/worksheet_accessors.h"

namespace tolvar::dialogues::statistics {
namespace {

std::string Line(std::string_view text) { return std::string(text) + std::string(kCrLf); }

bool ContinuousMixture(const DistributionPlotRequest& r) { return r.mixture && r.distribution < 6 && r.second; }

// The element is one the plot styles; its default "LINe" line goes unless the user gave styles.
void StyleDistributionCurve(DistributionPlotElements& p, bool defaultStyles, const std::string& element,
                            std::string_view settings) {
  p.styled += (p.styled.empty() ? "" : " ") + element;
  if (defaultStyles) p.lineStyles += Line("LINe " + element + std::string(settings));
}

// One curve's string in the dialogue's record: its name and the fingerprint of the formula a plot
// entered into it.
struct RecordedString {
  std::string name;
  std::string fingerprint;
};

// The fingerprint the record keeps of a formula (64-bit FNV-1a, in hexadecimal): short whatever
// the formula, and the same only for the same text.
std::string FormulaFingerprint(std::string_view formula) {
  std::uint64_t hash = 0xcbf29ce484222325ULL;
  for (const char c : formula) hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001b3ULL;
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text(16, '0');
  for (int i = 15; i >= 0; --i, hash >>= 4) text[static_cast<std::size_t>(i)] = kDigits[hash & 0xF];
  return text;
}

// The earlier plots' strings, by curve ("S8=<fingerprint>|S9=<fingerprint>|"). An entry without
// a fingerprint tells nothing of what its string holds, and is left out.
std::array<RecordedString, 3> EarlierPlotStrings(std::string_view recorded) {
  std::array<RecordedString, 3> strings;
  std::size_t at = 0;
  for (RecordedString& string : strings) {
    const std::size_t bar = std::min(recorded.find('|', at), recorded.size());
    if (at < recorded.size()) {
      const std::string_view entry = recorded.substr(at, bar - at);
      if (const std::size_t equals = entry.find('='); equals != std::string_view::npos && equals + 1 < entry.size())
        string = {std::string(entry.substr(0, equals)), std::string(entry.substr(equals + 1))};
    }
    at = bar + 1;
  }
  return strings;
}

// Whether string `n` still holds the formula an earlier plot entered: a string the user has
// filled since is the user's.
bool HoldsRecordedFormula(const WorksheetView& ws, std::int32_t n, const std::string& fingerprint) {
  const WorksheetValue value = WsGetDataValue(ws, kStrings, n, 1);
  const std::string* text = std::get_if<std::string>(&value);
  return text && !text->empty() && FormulaFingerprint(*text) == fingerprint;
}

// A free string for the curve; when none is free, a string an earlier plot of the dialogue filled
// that still holds its formula, is not locked, not excluded and not taken yet, named in `reused`
// to be cleared first.
bool DistributionPlotString(const WorksheetView& ws, std::string& name, std::string_view exclude,
                            const DistributionPlotRequest& r, std::string& reused) {
  if (FreeElementForName(ws, kStrings, name, exclude)) return true;
  const std::int32_t capacity = WsGetElementCapacity(ws, kStrings);
  for (const RecordedString& earlier : EarlierPlotStrings(r.plotStringNames)) {
    const std::int32_t n = ElementNumber(earlier.name);
    if (earlier.name.empty() || (earlier.name.front() != 'S' && earlier.name.front() != 's') || n < 1 ||
        n > capacity || WsGetElementLock(ws, kStrings, n) != 0 || IsElementInList(exclude, earlier.name) ||
        IsElementInList(reused, earlier.name) || !HoldsRecordedFormula(ws, n, earlier.fingerprint))
      continue;
    name = "S" + std::to_string(n);
    reused += " " + name;
    return true;
  }
  return false;
}

// Two working columns for a discrete curve's x values and their probabilities, outside `exclude`, as
// WorkingColumns takes them: an empty column that bears a user's name only when no other is free,
// since "Remove after fit" would take its name. False when fewer are free: a column that holds data
// is never taken.
bool DistributionPlotColumns(const WorksheetView& ws, std::string& x, std::string& probabilities,
                             std::string_view exclude) {
  const auto columns = WorkingColumnReferences(ws, 2, exclude);
  if (!columns) return false;
  x = (*columns)[0];
  probabilities = (*columns)[1];
  return true;
}

}  // namespace

std::string PlotStringNamesAfter(const WorksheetView& ws, const DistributionPlotRequest& r,
                                 const DistributionPlotElements& p, const std::array<std::string, 3>& formulas) {
  // A curve may have taken a string an earlier plot filled for another curve: each string is kept
  // once, and the earlier strings this plot did not take go to the curves it did not draw, their
  // own first, so that no string the dialogue filled is forgotten while there is room for it. A
  // string this plot took and leaves empty is free for the next; one the user has filled since is
  // the user's, and forgotten.
  const std::array<RecordedString, 3> before = EarlierPlotStrings(r.plotStringNames);
  std::array<RecordedString, 3> after;
  for (std::size_t i = 0; i < after.size(); ++i)
    if (!formulas[i].empty()) after[i] = {p.strings[i], FormulaFingerprint(formulas[i])};
  std::vector<RecordedString> left;
  const auto named = [](const std::string& name) { return [&name](const RecordedString& s) { return s.name == name; }; };
  for (const RecordedString& earlier : before)
    if (!earlier.name.empty() && std::ranges::find(p.strings, earlier.name) == p.strings.end() &&
        std::ranges::none_of(left, named(earlier.name)) &&
        HoldsRecordedFormula(ws, ElementNumber(earlier.name), earlier.fingerprint))
      left.push_back(earlier);
  for (std::size_t i = 0; i < after.size(); ++i)
    if (const auto own = std::ranges::find_if(left, named(before[i].name));
        after[i].name.empty() && !before[i].name.empty() && own != left.end()) {
      after[i] = *own;
      left.erase(own);
    }
  for (RecordedString& string : after)
    if (string.name.empty() && !left.empty()) {
      string = left.front();
      left.erase(left.begin());
    }
  std::string record;
  for (std::size_t i = 0; i < after.size(); ++i) {
    if (i > 0) record += "|";
    if (!after[i].name.empty()) record += after[i].name + "=" + after[i].fingerprint;
  }
  return record;
}

std::optional<DistributionPlotElements> ReserveDistributionPlotElements(const WorksheetView& ws,
                                                                        const DistributionPlotRequest& r,
                                                                        const DistributionPlotEntries& e) {
  DistributionPlotElements p;
  const bool discrete = IsDiscrete(r.distribution);
  const bool styles = !r.givenStyles;
  p.removal = "REMove ";
  p.reused = "REMove ";
  if (discrete) {
    if (!DistributionPlotColumns(ws, p.columns[0], p.columns[1], {})) return std::nullopt;
    std::string columns = p.columns[0] + p.columns[1];
    StyleDistributionCurve(p, styles, p.columns[1], " 2 1 64");
    if (e.sample && r.sampleCurves != 1) {
      if (!DistributionPlotColumns(ws, p.columns[2], p.columns[3], p.columns[0] + p.columns[1])) return std::nullopt;
      columns += p.columns[2] + p.columns[3];
      StyleDistributionCurve(p, styles, p.columns[3], " 2 1 66");
    }
    p.removal = RemovalKeepingNames(ws, p.removal, columns) + std::string(kCrLf);
  } else {
    if (!DistributionPlotString(ws, p.strings[0], {}, r, p.reused)) return std::nullopt;
    p.removal += p.strings[0];
    StyleDistributionCurve(p, styles, p.strings[0], " 1 1 64");
  }
  if (r.withNormal || (r.distribution < 6 && r.second) || e.sample) {
    if (!DistributionPlotString(ws, p.strings[1], p.strings[0], r, p.reused)) return std::nullopt;
    p.removal += (discrete ? "REMove " : "") + p.strings[1];
    StyleDistributionCurve(p, styles, p.strings[1], " 1 1 65");
  }
  if (ContinuousMixture(r) || (r.distribution == kNormal && r.withNormal) || (e.sample && r.sampleCurves != 0)) {
    if (!DistributionPlotString(ws, p.strings[2], p.strings[0] + p.strings[1], r, p.reused)) return std::nullopt;
    p.removal += p.strings[2];
    StyleDistributionCurve(p, styles, p.strings[2], " 1 1 66");
  }
  return p;
}

std::string NoFreeElementsRefusal(const WorksheetView& ws, const DistributionPlotRequest& r,
                                  const DistributionPlotEntries& e) {
  // The strings that hold an earlier curve the record does not name (or no longer names with
  // that formula): a record of them after the record's entries that still hold, taken as the
  // plot would take it, shows whether they make room.
  const std::array<RecordedString, 3> recorded = EarlierPlotStrings(r.plotStringNames);
  std::vector<RecordedString> entries;
  for (const RecordedString& earlier : recorded)
    if (!earlier.name.empty() && HoldsRecordedFormula(ws, ElementNumber(earlier.name), earlier.fingerprint))
      entries.push_back(earlier);
  std::string unknown;
  for (std::int32_t n = 1; n <= WsGetElementCapacity(ws, kStrings); ++n) {
    const WorksheetValue value = WsGetDataValue(ws, kStrings, n, 1);
    const std::string* text = std::get_if<std::string>(&value);
    const std::string name = "S" + std::to_string(n);
    if (!text || !HasPlottedCurveShape(*text) || WsGetElementLock(ws, kStrings, n) != 0 ||
        std::ranges::any_of(recorded, [&](const RecordedString& s) {
          return s.name == name && HoldsRecordedFormula(ws, n, s.fingerprint);
        }))
      continue;
    unknown += " " + name;
    entries.push_back({name, FormulaFingerprint(*text)});
  }
  if (unknown.empty()) return std::string(kNoFreeElementsMessage);
  DistributionPlotRequest taken = r;
  taken.plotStringNames.clear();
  for (std::size_t i = 0; i < entries.size() && i < recorded.size(); ++i)
    taken.plotStringNames += (i > 0 ? "|" : "") + entries[i].name + "=" + entries[i].fingerprint;
  if (!ReserveDistributionPlotElements(ws, taken, e)) return std::string(kNoFreeElementsMessage);
  const std::string strings = CompressElementList(unknown);
  if (CountElements(unknown) == 1)
    return "No free strings for the plot: " + strings +
           " holds a curve of an earlier run that this dialogue no longer knows, so it leaves it alone.\r\n"
           "Remove it if you no longer need it (REMove " + strings + "), and plot again.";
  return "No free strings for the plot: " + strings +
         " hold curves of an earlier run that this dialogue no longer knows, so it leaves them alone.\r\n"
         "Remove the strings you no longer need (REMove " + strings + " removes them all), and plot again.";
}

int DistributionPlotLayout(const DistributionPlotRequest& r, bool sample) {
  int layout = 0;
  if (IsDiscrete(r.distribution)) {
    layout = 5;
    if (r.withNormal || (sample && r.sampleCurves == 1)) layout = 6;
    if (sample && r.sampleCurves == 0) layout = 8;
    if (sample && r.sampleCurves == 2) layout = 9;
    return layout;
  }
  if ((r.second && !r.mixture) || (r.withNormal && r.distribution > kNormal) || (sample && r.sampleCurves == 0))
    layout = 1;
  if (sample && r.sampleCurves == 1) layout = 2;
  if ((r.mixture && r.second && !r.mixtureAlone) || (r.distribution == kNormal && r.withNormal) ||
      (sample && r.sampleCurves == 2))
    layout = 3;
  // The mixture alone only while "Mixture" is ticked: otherwise there is no mixture to draw.
  if (ContinuousMixture(r) && r.mixtureAlone) layout = 4;
  return layout;
}

DistributionPlotLines DistributionPlotText(const DistributionPlotRequest& r, const DistributionPlotValues& v,
                                           const DistributionPlotElements& p) {
  const auto& S = p.strings;
  const auto& X = p.columns;
  const int layout = DistributionPlotLayout(r, v.sample);
  std::string refs;
  if (v.refCount > 0) {
    refs = ";vref";
    for (int k = 0; k < v.refCount; ++k) refs += " " + PlainSingle(v.refLines[static_cast<std::size_t>(k)]);
  }
  const std::string title = r.addTitle ? ";nol;tit \"" + v.title + "\"" : ";nol";

  DistributionPlotLines lines;
  std::string& text = lines.text;
  text = kCrLf;
  if (p.reused.size() > 7) text += Line(p.reused);
  if (!r.givenStyles) text += p.lineStyles;
  auto formula = [&text](const std::string& element, const std::string& density) {
    text += Line("ent " + element + "; data " + density);
  };
  // Curve i's density into its string, which then holds it.
  auto curve = [&](std::size_t i) {
    formula(S[i], v.density[i]);
    lines.formulas[i] = v.density[i];
  };
  auto mixtureFormula = [&] {
    if (v.density[2].size() > 75) {
      // The server's parameter 9 takes the long formula, and the string the parameter's text.
      text += Line("par 9 " + v.density[2]);
      text += Line("ent " + S[2] + "; data %p9");
      lines.formulas[2] = v.density[2];
    } else {
      curve(2);
    }
  };
  auto samplingBlock = [&] {
    formula(X[0], v.xValues);
    text += Line("prob " + X[0] + " " + X[1] + v.distOption);
    formula(X[2], v.sampleXValues);
    text += Line("prob " + X[2] + " " + X[3] + v.sampleDistOption);
    text += Line("REStore:WARn OFF");
    text += Line("CALc " + X[2] + " = " + X[2] + "/" + BlankLedDouble(v.sampleSize));
    text += Line("CALc " + X[3] + " = " + X[3] + "*" + BlankLedDouble(std::sqrt(static_cast<double>(v.sampleSize))));
  };
  auto frequencies = [&] {
    formula(X[0], v.xValues);
    text += Line("freq " + BlankLedDouble(v.percentScale ? 100 : 1) + " " + X[0] + " " + X[1] + v.distOption);
  };

  std::string plotted;
  bool wholeRange = true;  // the range of the plot, else the distribution's own
  switch (layout) {
    case 0:
      curve(0);
      plotted = S[0];
      wholeRange = false;
      break;
    case 1:
      curve(0);
      curve(1);
      plotted = S[0] + " " + S[1];
      break;
    case 2:
      curve(0);
      curve(2);
      plotted = S[0] + " " + S[2];
      break;
    case 3:
      curve(0);
      curve(1);
      mixtureFormula();
      plotted = S[0] + " " + S[1] + " " + S[2];
      break;
    case 4:
      mixtureFormula();
      plotted = S[2];
      break;
    case 5:
      frequencies();
      plotted = X[1] + X[0];
      wholeRange = false;
      break;
    case 6:
      frequencies();
      curve(1);
      plotted = X[1] + S[1] + " " + X[0];
      wholeRange = false;
      break;
    case 8:
      samplingBlock();
      plotted = X[3] + X[2] + ";ove " + X[1] + X[0];
      wholeRange = false;
      break;
    default:  // 9
      curve(1);
      samplingBlock();
      plotted = X[3] + S[1] + " " + X[2] + ";ove " + X[1] + X[0];
      wholeRange = false;
      break;
  }
  const std::size_t range = wholeRange ? 2 : 0;
  text += Line("plot " + plotted + "; xax " + BlankLedSingle(v.lower[range]) + BlankLedSingle(v.upper[range]) + refs +
               title);
  if (r.removeAfter) {
    text += p.removal;
    lines.formulas = {};
  }
  return lines;
}

}  // namespace tolvar::dialogues::statistics
