#include "frontend/dialogues/manage/transform/transform_expression.h"

#include <cmath>
#include <cstdint>

#include "frontend/dialogues/support/model/command_text.h"
#include "frontend/dialogues/support/model/element_lists.h"
#include "platform/conventions/blanks.h"
#include "platform/conventions/numbers.h"

namespace tolvar::dialogues::manage {
namespace {

enum DataType { kNonNegative = 0, kPercentage = 1, kProportion = 2, kCircular = 3 };
enum Common { kSquareRoot = 0, kLogNatural = 1, kLog10 = 2, kPower = 3 };
enum Percent { kAngular = 0, kLogit = 1, kProbit = 2 };
enum Other { kRank = 0, kNormalScore = 1, kStandardise = 2, kNotUsed = 3, kSort = 4, kLag = 5, kDifference = 6 };

// The chosen member of an array of option buttons; `none` when none is chosen.
int Chosen(const ControlValues& values, std::string_view array, int count, int none = 0) {
  for (int i = 0; i < count; ++i)
    if (values.Ticked(array, i)) return i;
  return none;
}

// A box's value: the number it holds, with "." or "," as the decimal separator, or else the
// number at its start; 0 without one.
double Value(std::string_view typed) {
  if (const auto number = conv::ParseNumber(typed)) return *number;
  return conv::TypedValue(typed).value_or(0);
}

// The text as it goes into the command: a number written with "," is written with ".".
std::string Written(std::string_view typed) {
  std::string text(typed);
  if (text.find(',') != std::string::npos && conv::ParseNumber(text))
    for (char& c : text)
      if (c == ',') c = '.';
  return text;
}

// The number a text holds, or nothing when it holds none or one the program cannot hold: beyond
// the largest ("1E400"), or read as 0 only by being too small ("1E-400", where a digit before the
// exponent is not 0; "0E-400" is 0).
std::optional<double> HeldNumber(std::string_view typed) {
  const std::optional<double> value = conv::ParseNumber(typed);
  if (!value || std::isinf(*value)) return std::nullopt;
  const std::string_view digits = typed.substr(0, typed.find_first_of("eE"));
  if (*value == 0 && digits.find_first_of("123456789") != std::string_view::npos) return std::nullopt;
  return value;
}

// Nearest whole number, a half going to the even one.
double Rounded(double value) { return std::nearbyint(value); }

// Whether the program holds 1/value: not for 0, nor for a number so near it that 1/value is
// beyond the largest (4.9E-324).
bool ReciprocalHeld(double value) { return std::isfinite(1 / value); }

// A power as its box reads it: a number, or a root "1/3", either with a sign before it; blanks
// around are no part of it. Nothing for any other text, for a number the program cannot hold,
// and for a root of 0. A root of a number so near 0 that the root is beyond what the program
// holds is read: the inverse of a root writes the number itself.
struct Power {
  bool reciprocal = false;  // a negative power: 1/(F)^p
  bool root = false;        // "1/" before the number
  std::string number;       // as typed, a decimal comma written "."
  double value = 0;         // the number's value, without the sign before it
};
std::optional<Power> ReadPower(std::string_view typed) {
  const conv::TypedSign sign = conv::TypedNumberSign(typed);
  const std::string_view power = conv::TrimBlanks(sign.rest);
  const bool root = power.starts_with("1/");
  const std::string_view number = root ? power.substr(2) : power;
  const std::optional<double> value = HeldNumber(root ? number : typed);
  if (!value || (root && *value == 0)) return std::nullopt;
  return Power{sign.negative, root, Written(number), std::fabs(*value)};
}

class Builder {
 public:
  explicit Builder(const ControlValues& values)
      : v_(values),
        inverse_(values.Ticked("chkInverse")),
        percentage_(values.Ticked("OptDataType", kPercentage)),
        from_(NameFromListItem(values.Text("cboFrom"))),
        into_(NameFromListItem(values.Text("cboInto"))),
        prefix_(into_ + " = ") {
    Check(values.Text("cboFrom"), "The column to transform", "cboFrom");
    Check(values.Text("cboInto"), "The column to receive the result", "cboInto");
  }

  TransformExpression Build() {
    std::string command;
    if (!v_.Ticked("optBlock", 1)) {
      switch (Chosen(v_, "OptDataType", 4)) {
        case kNonNegative: command = NonNegative(); break;
        case kCircular: command = Circular(); break;
        default: command = PercentagesAndProportions(); break;
      }
    } else {
      command = OtherTransformation();
    }
    if (!refusal_.empty()) return {.refusal = refusal_, .focus = focus_};
    return {.command = std::move(command), .adjustment = adjustment_};
  }

 private:
  // The first refusal wins; the focus goes to the box it names.
  void Refuse(std::string reason, std::string control) {
    if (!refusal_.empty()) return;
    refusal_ = std::move(reason);
    focus_ = std::move(control);
  }
  void Check(std::string_view typed, std::string_view what, std::string control) {
    if (auto problem = TypedTextProblem(typed, what)) Refuse(*problem, std::move(control));
  }
  // A number box's text as typed, judged by the box's rule as OK judges it (the preview builds from
  // the boxes as they stand); a number the program cannot hold is refused as well, and so is a
  // blank box that the command cannot do without.
  enum Blank { kBlankTaken, kBlankRefused };
  const std::string& Number(const ui::NumberBox& box, std::string_view key, int index = kNotInArray,
                            Blank blank = kBlankTaken) {
    const std::string& typed = v_.Text(key, index);
    if (auto problem = ui::NumberBoxProblem(box, typed)) {
      Refuse(*problem, ControlKey(key, index));
    } else if (conv::TrimBlanks(typed).empty() ? blank == kBlankRefused : !HeldNumber(typed)) {
      Refuse(ui::NumberBoxRefusal(box), ControlKey(key, index));
    }
    return typed;
  }

  // Z, the zero adjustment or constant, with the number's own sign ("5E-1" is positive).
  std::string ZeroAdjustment() {
    const std::string t = Written(Number(kConstantBox, "txttrans", 0));
    if (t.empty() || Value(t) == 0) return {};
    const conv::TypedSign sign = conv::TypedNumberSign(t);
    if (!inverse_) return sign.negative ? t : "+" + std::string(sign.rest);
    return (sign.negative ? "+" : "-") + std::string(sign.rest);
  }

  // E, the exponent of a power.
  std::string Exponent(const Power& p) const {
    if (!p.root && p.value == 1) return {};
    if (!inverse_) return p.root ? "^(1/" + p.number + ")" : "^" + p.number;
    return p.root ? "^" + p.number : "^(1/" + p.number + ")";
  }

  // A, the adjustment of percentages and proportions: taken without its sign, and a negative one
  // without it in the box too.
  std::string Adjustment() {
    const conv::TypedSign sign = conv::TypedNumberSign(Number(kAdjustmentBox, "txttransp"));
    if (sign.negative) adjustment_ = sign.rest;
    if (Value(sign.rest) == 0) return {};
    return Written(sign.rest);
  }

  std::string NonNegative() {
    const std::string& f = from_;
    switch (Chosen(v_, "optTrans", 4)) {
      case kSquareRoot: {
        const std::string z = ZeroAdjustment();
        return inverse_ ? prefix_ + f + " * " + f + " " + z : prefix_ + "sqr(" + f + z + ")";
      }
      case kLog10: {
        const std::string z = ZeroAdjustment();
        return inverse_ ? prefix_ + "exp(" + f + " * ln(10)) " + z : prefix_ + "log(" + f + z + ")";
      }
      case kPower: {
        const std::string& typed = v_.Text("txttrans", 1);
        Check(typed, kPowerWhat, "txttrans1");
        // An empty power, like 0, is the natural log.
        if (conv::TrimBlanks(typed).empty()) return LogNatural();
        const std::optional<Power> p = ReadPower(typed);
        if (!p) {
          Refuse(NotANumberIn(kPowerWhat), "txttrans1");
          return {};
        }
        if (!p->root && p->value == 0) return LogNatural();
        // A root takes its number's reciprocal, and so does the inverse of a power; the inverse
        // of a root writes the number itself.
        if (inverse_ != p->root && !ReciprocalHeld(p->value)) {
          Refuse(NotANumberIn(kPowerWhat), "txttrans1");
          return {};
        }
        const std::string reciprocal = p->reciprocal ? "1/" : "";
        const std::string z = ZeroAdjustment();
        const std::string e = Exponent(*p);
        return inverse_ ? prefix_ + reciprocal + "(" + f + ")" + e + " " + z
                        : prefix_ + reciprocal + "(" + f + z + ")" + e;
      }
      default: return LogNatural();
    }
  }

  std::string LogNatural() {
    const std::string z = ZeroAdjustment();
    return inverse_ ? prefix_ + "exp(" + from_ + ") " + z : prefix_ + "ln(" + from_ + z + ")";
  }

  std::string PercentagesAndProportions() {
    const std::string& f = from_;
    const std::string s = percentage_ ? "100*" : "";
    const std::string d = percentage_ ? "/100" : "";
    const std::string whole = percentage_ ? "100" : "1";
    switch (Chosen(v_, "optTransp", 3)) {
      case kLogit: {
        const std::string a = Adjustment();
        if (!inverse_) {
          if (a.empty()) return prefix_ + "ln((" + f + ")/(" + whole + " - " + f + "))";
          return prefix_ + "ln((" + f + " + " + a + ")/(" + whole + " + " + a + "-" + f + "))";
        }
        if (a.empty())
          return percentage_ ? prefix_ + "(100" + "* exp(" + f + "))/(1 + exp(" + f + "))"
                             : prefix_ + "exp(" + f + ")/(1 + exp(" + f + "))";
        return prefix_ + "((" + (percentage_ ? "100+" : "1 + ") + a + ")* exp(" + f + ") - " + a + ")/(1 + exp(" + f +
               "))";
      }
      case kProbit: {
        if (inverse_) return prefix_ + s + "npr(" + f + ")";
        const std::string a = Adjustment();
        if (a.empty()) return prefix_ + "nde(" + f + (percentage_ ? "/100 )" : ")");
        return prefix_ + "nde(" + f + (percentage_ ? "/100" : "") + " +" + a + "* (" + f + "= " + whole + " ) -" + a +
               "* (" + f + "= 0 ))";
      }
      default: return inverse_ ? prefix_ + s + "(sin(rad(" + f + ")))^2" : prefix_ + "deg(asn(sqr(" + f + d + ")))";
    }
  }

  // A harmonic whose double rounds to 0 makes every value 0, and a cycle length of 0, or one whose
  // reciprocal the program cannot hold, divides by 0.
  std::string Circular() {
    // The box's rule bounds the harmonic, so that twice it is a whole number of at most 16 digits.
    const double harmonic = Rounded(2 * Value(Number(kHarmonicBox, "txtHarmonic", kNotInArray, kBlankRefused)));
    if (!refusal_.empty()) return {};  // a harmonic out of range is no whole number to write
    if (harmonic == 0) Refuse(ui::NumberBoxRefusal(kHarmonicBox) + ", not from -0.25 to 0.25", "txtHarmonic");
    const std::string cycle = Written(Number(kCycleBox, "cboCycle", kNotInArray, kBlankRefused));
    if (const double length = Value(cycle); length == 0)
      Refuse(ui::NumberBoxRefusal(kCycleBox) + " other than 0", "cboCycle");
    else if (!ReciprocalHeld(length))
      Refuse(std::string(kCycleTooSmall), "cboCycle");
    return prefix_ + (v_.Ticked("optCircular", 1) ? "cos(" : "sin(") +
           std::to_string(static_cast<std::int64_t>(harmonic)) + "*pi*" + from_ + "/" + cycle + ")";
  }

  std::string OtherTransformation() {
    const std::string& f = from_;
    const std::string& t = into_;
    switch (Chosen(v_, "OptType1", 7, kRank)) {
      case kNormalScore: return "NORm " + f + " " + t;
      case kStandardise: return t + "=(" + f + " - MEA(" + f + "))/SDE(" + f + ")";
      case kNotUsed: return {};
      case kSort: return "SORt " + f + " " + t;
      case kLag: return "LAG " + f + " " + t + Lag();
      case kDifference: return "DIFference " + f + " " + t + Lag();
      default: return "RANk " + f + " " + t;
    }
  }

  std::string Lag() {
    const std::string lag = Written(Number(kLagBox, "txtLag"));
    return Rounded(Value(lag)) > 1 ? ";lag " + lag : "";
  }

  const ControlValues& v_;
  bool inverse_;
  bool percentage_;
  std::string from_, into_, prefix_;
  std::string refusal_, focus_;
  std::optional<std::string> adjustment_;
};

}  // namespace

TransformExpression BuildTransformExpression(const ControlValues& values) { return Builder(values).Build(); }

}  // namespace tolvar::dialogues::manage
