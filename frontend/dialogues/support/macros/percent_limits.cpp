// Percentlimits: which rows of a simple-model analysis's result column the plot draws, at which
// x positions, in which groups and under which group labels (LimitEntries 0 to 3, in the
// server's data-entry notation: "3(.9)" is .9 three times, "3(1]3)" the groups 1 to 3 three
// times each).

#include <initializer_list>

#include "frontend/core/text/text_utils.h"
#include "frontend/dialogues/support/macros/model_result_positions.h"
#include "frontend/dialogues/support/macros/simple_model_support.h"
#include "frontend/dialogues/support/macros/tolvar_plot.h"
#include "frontend/worksheet/elements/element_references.h"
#include "frontend/worksheet/elements/worksheet_accessors.h"

namespace tolvar::dialogues::macros {

namespace {

constexpr int kLimitDataColumns = 3;

// `value` in the bare form followed by one blank, `count` times: "5 5 5 " for 5 and 3.
std::string RepeatNumberText(std::int16_t value, int count = 1) {
  std::string text;
  for (int i = 0; i < count; ++i) text += BareForm(value) + " ";
  return text;
}

// Each position in the bare form followed by one blank.
std::string NumericListText(std::initializer_list<std::int16_t> positions) {
  std::string text;
  for (const std::int16_t position : positions) text += RepeatNumberText(position);
  return text;
}

std::string SignedLimit(int value) { return SignForm(value); }

}  // namespace

// Writes the layout into a copy of the plot object (`p_`).
class LimitLayoutWriter {
 public:
  explicit LimitLayoutWriter(TolvarPlot& work) : p_(work), L_(work.limitEntries_), maxLevels_(work.Maxfactorlevels) {}

  PlotStatus Write() {
    if (p_.Model < 0 || p_.Model >= static_cast<int>(ModelResultPositions.size()))
      return PlotRefusal{"There are no result positions for the simple model " + BareForm(p_.Model) +
                         " (the models are 0 to 5), so its limits cannot be plotted"};
    pos_ = &ModelResultPositions[static_cast<std::size_t>(p_.Model)];
    if (PlotStatus refusal = p_.Model >= 3 ? TwoSamples() : OneSample()) return refusal;
    return texts_.Problem();
  }

 private:
  // A text that goes into a label list.
  const std::string& Label(const std::string& label, std::string_view what) { return texts_.Typed(label, what); }
  std::string ColumnName(std::size_t index) { return texts_.Column(p_.GetData(index)); }
  // The confidence level as the labels carry it.
  std::string C() { return std::string(TrimBlanks(Label(p_.ConfidenceLevel, "The confidence level"))); }

  // The number of values of the data column in entry `index` of the data list.
  std::int32_t ColumnLength(std::size_t index) const {
    return worksheet::WsGetElementLength(p_.ws_, kLimitDataColumns, worksheet::ElementNumber(p_.GetData(index)));
  }

  // Maxfactorlevels from the factor column in entry 1 of the data list.
  PlotStatus TakeFactorLevelCount() {
    const std::string& factor = p_.GetData(1);
    const std::string count =
        worksheet::WsGetNoOfFactorLevels(p_.ws_, worksheet::ElementNumber(factor));
    const std::optional<double> levels = conv::ParseNumber(count);
    if (!levels || *levels < 0 || *levels > 32767)
      return PlotRefusal{"The number of levels of the factor column " + dialogues::ElementFromListItem(factor) +
                         " cannot be read"};
    maxLevels_ = conv::CInt(*levels);
    return std::nullopt;
  }

  PlotStatus TwoSamples() {
    const ModelResultPosition& p = *pos_;
    const int layout = p_.DataLayout;
    if (layout < 0 || layout > 4) return std::nullopt;  // no layout of its own: nothing changes

    if (layout == 2 || layout == 3) {  // summary values
      int k = 4;
      if (!p_.SummaryLimits) {
        L_[0] = NumericListText({p.Limits1Pos2, p.Estimate1Pos, p.Limits1Pos1, p.Limits2Pos2, p.Estimate2Pos,
                                 p.Limits2Pos1, p.ConfPos2, p.EstimatePos, p.ConfPos1});
        L_[1] = "3(1) 3(2) 3(0.1)";
        L_[2] = "3(1]3)";
        L_[3] = "1st 2nd Diff.";
      } else {
        L_[0] = NumericListText(
            {p.Estimate1Pos, p.Estimate2Pos, p.ConfPos2, p.EstimatePos, p.ConfPos1, p.SummPos1, p.SummPos2});
        L_[1] = "1 2 3(0.1) 2(0.3)";
        L_[2] = "1 2 3(3) 4 4";
        L_[3] = "Mean1 Mean2 Diff. Range" + C();
        k = 5;
      }
      maxLevels_ = 2;
      if (p_.SignificanceTest) {
        L_[0] += NumericListText({p.TestPos});
        L_[1] += " 0.1 ";
        L_[2] += " " + SignedLimit(k);
        L_[3] += " H0";
      }
      return std::nullopt;
    }

    if (p_.TypeofGraph != 0) {  // one x position per sample; the tested value is always drawn
      std::string first, second;
      if (layout == 1) {
        if (auto refusal = TakeFactorLevelCount()) return refusal;
        first = Label(p_.FactorLabel1, "The label of the first factor level");
        second = Label(p_.FactorLabel2, "The label of the second factor level");
      } else {
        maxLevels_ = 2;
        first = ColumnName(0);
        second = ColumnName(1);
      }
      const std::string a = layout == 1 ? BareForm(p_.FactorLevel1 + 0.1) : "1.1";
      const std::string b = layout == 1 ? BareForm(p_.FactorLevel2 + 0.1) : "2.1";
      if (p_.SummaryLimits) {
        L_[0] = NumericListText({p.Estimate1Pos, p.Estimate2Pos, p.ConfPos2, p.EstimatePos, p.ConfPos1, p.TestPos,
                                 p.SummPos1, p.SummPos2});
        L_[1] = a + " " + b + " 4(0.1) 2(0.3)";
        L_[2] = "1 2 3 3 3 4 5 5";
        L_[3] = first + " " + second + " Diff H0 Range" + C();
      } else {
        L_[0] = NumericListText({p.Limits1Pos2, p.Estimate1Pos, p.Limits1Pos1, p.Limits2Pos2, p.Estimate2Pos,
                                 p.Limits2Pos1, p.ConfPos2, p.EstimatePos, p.ConfPos1, p.TestPos});
        L_[1] = "3(" + a + ") 3(" + b + ") 4(0.1)";
        L_[2] = "1 1 1 2 2 2 3 3 3 4";
        L_[3] = first + " " + second + " Diff H0";
      }
      return std::nullopt;
    }

    // x axis by observation number: the strokes run across the data; groups and labels stay
    int k = ColumnLength(0);
    if (layout == 0) k *= 2;  // two data columns of that length
    if (p_.SummaryLimits) {
      L_[0] = NumericListText({p.Estimate1Pos, p.Estimate2Pos}) + RepeatNumberText(p.SummPos1, 3) +
              RepeatNumberText(p.SummPos2, 3) + RepeatNumberText(p.ConfPos2, 3) + RepeatNumberText(p.ConfPos1, 3) +
              RepeatNumberText(p.EstimatePos, 3) + RepeatNumberText(p.TestPos, 2);
      L_[1] = "0 0 0 " + SignedLimit(k - 1) + " 0 0 " + SignedLimit(k - 1) + " 0 0 " + SignedLimit(k) + " 0 0 " + SignedLimit(k) + " 0 0 " +
              SignedLimit(k) + " 0 0 " + SignedLimit(k - 2);
    } else {
      L_[0] = NumericListText({p.Limits1Pos2, p.Estimate1Pos, p.Estimate1Pos, p.Estimate1Pos, p.Limits1Pos1}) +
              NumericListText({p.Limits2Pos2, p.Estimate2Pos, p.Estimate2Pos, p.Estimate2Pos, p.Limits2Pos1}) +
              RepeatNumberText(p.ConfPos2, 3) + RepeatNumberText(p.EstimatePos, 3) +
              RepeatNumberText(p.ConfPos1, 3) + RepeatNumberText(p.TestPos, 2);
      L_[1] = "0 0 1 4(0) 1 3(0) " + SignedLimit(k) + " 2(0) " + SignedLimit(k - 2) + " 2(0) " + SignedLimit(k) + " 2(0) " + SignedLimit(2);
    }
    return std::nullopt;
  }

  PlotStatus OneSample() {
    const ModelResultPosition& p = *pos_;
    // Where the estimate's group starts (x0) and ends (x1), and the step between the sets of
    // limits, in single precision as the server reads them.
    float x0 = 0, x1 = 0, d = 0;
    if (p_.TypeofGraph != 0) {
      if (p_.DataLayout == 1) {
        if (auto refusal = TakeFactorLevelCount()) return refusal;
        x0 = static_cast<float>(p_.FactorLevel1 - 0.1);
        x1 = static_cast<float>(p_.FactorLevel1 - 0.04);
        d = -0.04F;
      } else {
        const bool summary = p_.DataLayout == 2 || (p_.DataLayout == 3 && p_.Model == 0);
        const int s = summary ? 1 : 0;
        x0 = static_cast<float>(0.9 + 0.1 * s);
        x1 = static_cast<float>(0.92 + 0.1 * s);
        d = -0.02F;
      }
    } else {
      x0 = 0.5F;
      d = 0.5F;
      x1 = static_cast<float>(ColumnLength(0));
    }
    const float end = x1 + d;

    int g = 0;
    if (p_.ExactLimits || (p_.Model == 0 && p_.NumberofPercentPoints == 0)) {
      L_[0] = NumericListText({p.ConfPos1, p.ConfPos2, p.EstimatePos, p.EstimatePos});
      L_[1] = "3(" + BareFormSingle(x0) + ") " + SignFormSingle(end) + " ";
      L_[2] = "2 2 1 1 ";
      L_[3] = "Mean C" + C() + " ";
      g = 2;
    } else {
      L_[0] = NumericListText({p.EstimatePos, p.EstimatePos});
      L_[1] = SignFormSingle(x0) + " " + SignFormSingle(end) + " ";
      L_[2] = "1 1 ";
      L_[3] = "Mean ";
      g = 1;
    }
    // A further set of limits: the estimate and the two limits at one x position.
    const auto addLimits = [&](std::int16_t pos1, std::int16_t pos2, float x, const char* word) {
      ++g;
      L_[0] += NumericListText({p.EstimatePos, pos1, pos2});
      L_[1] += "3(" + BareFormSingle(x) + ") ";
      L_[2] += " 1" + SignedLimit(g) + " " + SignedLimit(g);
      L_[3] += word + C() + " ";
    };
    if (p_.SummaryLimits || p_.SimpleLimits)
      addLimits(p.SummPos1, p.SummPos2, x1 + 2 * d, p_.SimpleLimits ? "Simp" : "Summ");
    if (p_.PredictionLimits || p_.NormalLimits)
      addLimits(p.PredPos1, p.PredPos2, x1 + 3 * d, p_.NormalLimits ? "Norm" : "Pred");
    if (p_.SignificanceTest) {
      ++g;
      L_[0] += NumericListText({p.TestPos, p.TestPos});
      L_[1] += SignFormSingle(end) + " " + SignFormSingle(x0);
      L_[2] += SignedLimit(g) + " " + SignedLimit(g);
      L_[3] += "H0";
    }
    if (p_.NumberofPercentPoints >= 1 && p_.DataLayout != 1) {
      std::int32_t position = 1;
      for (int j = 1; j <= p_.NumberofPercentPoints; ++j) {
        const int e = 14 + 4 * (j - 1);
        ++g;
        const std::string word = Label(coretext::NextToken(p_.PercentagePoints, position, " "), "A percentage point");
        L_[0] += SignedLimit(e) + " " + SignedLimit(e) + " " + SignedLimit(e + 1) + " " + SignedLimit(e + 2);
        L_[1] += SignFormSingle(x0) + " 3(" + BareFormSingle(end) + ")";
        L_[2] += " " + SignedLimit(g) + " " + SignedLimit(g) + " " + SignedLimit(g) + " " + SignedLimit(g);
        L_[3] += " " + word + "%";
      }
    }
    return std::nullopt;
  }

  const TolvarPlot& p_;
  std::vector<std::string>& L_;
  std::int16_t& maxLevels_;
  const ModelResultPosition* pos_ = nullptr;
  MacroTextChecks texts_;
};

PlotStatus TolvarPlot::Percentlimits() {
  return KeepIfWritten(*this, [](TolvarPlot& work) { return LimitLayoutWriter(work).Write(); });
}

}  // namespace tolvar::dialogues::macros
