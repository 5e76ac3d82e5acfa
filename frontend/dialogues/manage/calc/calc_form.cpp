/*
 * Builds, as compile-time data, the table describing the calculator's window, and answers which
 * text a function button inserts. Small tables of buttons are the source: one constant expression
 * counts their rows, a second lays them out into a single control list, and the form object ties
 * that list to the display rules and the command builder. The dialogue class finds controls by the
 * names and indexes given here, so these must agree with its handlers. On a click it asks the
 * lookup function for the button's text, inserts it and selects the first argument.
 */
#include "frontend/dialogues/manage/calc/calc_form.h"

#include <array>
#include <span>

#include "frontend/dialogues/manage/calc/calc_command.h"
#include "frontend/dialogues/support/model/element_lists.h"

namespace tolvar::dialogues::manage {
namespace {

using ui::ComboStyle;

// The data in use at opening: the data columns, then the constants, that hold data.
std::optional<ListOffer> CalcDataInUse(const CommandInputs& in) { return ListOffer{DataInUseItems(in.worksheet)}; }

// A button that inserts text into the formula: its caption, what it inserts (a function with
// its argument names, whose first argument is then selected) and its tooltip.
struct PadButton {
  // Shared by a whole group of buttons; name and index together identify one of them, both here
  // and in the dialogue's click handlers.
  std::string_view name;
  // Not a position in the table: the maths, logical and summary groups start at 1, the others at
  // 0. For the keypad it also picks the place in kKeypadPlaces.
  int index;
  std::string_view caption;
  // For the keypad and the logical buttons this equals the caption, because there the dialogue
  // inserts the button's caption itself; change both together.
  std::string_view inserts;
  std::string_view toolTip = {};
};

// clang-format off
// Keypad: each key inserts its caption.
constexpr PadButton kKeypad[] = {
    {"cmddigit", 0, "0", "0"}, {"cmddigit", 1, "1", "1"}, {"cmddigit", 2, "2", "2"}, {"cmddigit", 3, "3", "3"},
    {"cmddigit", 4, "4", "4"}, {"cmddigit", 5, "5", "5"}, {"cmddigit", 6, "6", "6"}, {"cmddigit", 7, "7", "7"},
    {"cmddigit", 8, "8", "8"}, {"cmddigit", 9, "9", "9"}, {"cmddigit", 10, "pi", "pi"}, {"cmddigit", 11, ".", "."},
    {"cmddigit", 12, "+", "+"}, {"cmddigit", 13, "-", "-"}, {"cmddigit", 14, "*", "*"}, {"cmddigit", 15, "/", "/"},
    {"cmddigit", 16, "^", "^", "Power function, e.g. x^2 is x*x"},
    {"cmddigit", 17, "(", "("}, {"cmddigit", 18, ")", ")"},
    {"cmddigit", 19, "row", "row", "Use in calculations that refer to the row number"},
};
// Where each key of the keypad sits, by index: {row, column}, like a pocket calculator.
constexpr std::array<std::array<int, 2>, 20> kKeypadPlaces = {{
    {3, 0}, {2, 0}, {2, 1}, {2, 2}, {1, 0}, {1, 1}, {1, 2}, {0, 0}, {0, 1}, {0, 2},
    {3, 2}, {3, 1}, {3, 3}, {2, 3}, {1, 3}, {0, 3}, {2, 4}, {0, 4}, {1, 4}, {3, 4},
}};

// The index is also the row on the form. Captions may differ from what the formula receives:
// "sqrt" inserts "sqr(number)", with "number" selected.
constexpr PadButton kCommonFunctions[] = {
    {"cmdfun1", 0, "sqrt", "sqr(number)", "This is the square root. Use x^2 or x*x to give the square"},
    {"cmdfun1", 1, "exp", "exp(number)", "exponential function"},
    {"cmdfun1", 2, "ln", "ln(number)", "Natural logs"},
    {"cmdfun1", 3, "log", "log(number)", "Logs to base 10"},
};

// "mod" and "div" stand between two operands, so they carry no brackets and nothing is selected
// after they are inserted.
constexpr PadButton kMaths[] = {
    {"cmdMaths", 1, "Abs", "abs(number)", "Absolute value, e.g. abs(-4)=4"},
    {"cmdMaths", 2, "Int", "int(number)", "Integer value lower than a real number, e.g. int(3.5) = 3, int(-3.5) = -4"},
    {"cmdMaths", 3, "Sgn", "sgn(number)", "Sign of the value, returning -1 or 0 or 1, e.g. sgn(6)=1 "},
    {"cmdMaths", 4, "Rnd", "rnd(number)", "Rnd(1) for random numbers between 0 and 1. Rnd(n) for integers. See also the Random Samples dialogue. "},
    {"cmdMaths", 5, "Mod", "mod", "Remainder after division, e.g. 23 mod 3 = 2, because 23/3 is 7 remainder 2"},
    {"cmdMaths", 6, "Div", "div", "Whole number part of an integer division, e.g. 23 div 3 = 7, because 23/3 is 7 remainder 2"},
    {"cmdMaths", 7, "Cos", "cos(radians)", "Cosine of the radian argument, e.g. cos(1)=0.540. Use cos(rad(x)) if x is in degrees."},
    {"cmdMaths", 8, "Acs", "acs(cosine)", "Arc cosine in radians, i.e. from the cosine this gives the angle. Use DEG to convert to degrees."},
    {"cmdMaths", 9, "Sin", "sin(radians)"},
    {"cmdMaths", 10, "Asn", "asn(sine)", "Arc sine in radians, i.e. from the sine this gives the angle. Use DEG to convert to degrees."},
    {"cmdMaths", 11, "Tan", "tan(radians)"},
    {"cmdMaths", 12, "Atn", "atn(tan)", "Arc tangent in radians, i.e. from the tan this gives the angle. Use DEG to convert to degrees."},
    {"cmdMaths", 13, "Deg", "deg(radians)", "Converts radians to degrees, i.e. multiplies the radian value by 180/pi"},
    {"cmdMaths", 14, "Rad", "rad(degrees)", "Converts degres into radians, i.e. multiplies by pi/180"},
};

// The logical buttons insert their caption and select nothing.
constexpr PadButton kLogical[] = {
    {"cmdlogic", 1, "=", "=", "Logical equals, e.g. (2=3) is false and therefore = 0"},
    {"cmdlogic", 2, "<", "<", "Less than, e.g. (2<3) is true, which equals -1"},
    {"cmdlogic", 3, ">", ">", "Greater than, e.g. with x1 containing 1, 2, 3, x1 > 2.5 returns 0, 0, -1"},
    {"cmdlogic", 4, "<>", "<>", "Not equal to, e.g. with x1 = 1, 2, 3,  (x1<>2) returns -1, 0, -1"},
    {"cmdlogic", 5, ">=", ">=", "Greater than or equal to"},
    {"cmdlogic", 6, "<=", "<=", "Less than or equal to"},
    {"cmdlogic", 7, "AND", "AND", "logical and, e.g. ?(x1<x2) and (x1>x3)"},
    {"cmdlogic", 8, "OR", "OR", "Logical OR, e.g. ?(x1>x3) or (x2>x3)"},
    {"cmdlogic", 9, "NOT", "NOT", "Logical NOT, e.g. x4= not (x2=x1)"},
};

// The selected placeholder "column" is meant to be replaced: after "sum(column)" is inserted, a
// click in the data list puts the chosen element in its place, because the dialogue restores the
// selection the box had when it lost the focus.
constexpr PadButton kSummary[] = {
    {"cmdSummary", 1, "Count", "cou(column)", "Count, i.e.number of observations (including missing) in a column"},
    {"cmdSummary", 2, "Sum", "sum(column)", "Total of the observations in a column"},
    {"cmdSummary", 3, "Max", "max(column)", "Largest observation in a column"},
    {"cmdSummary", 4, "Min", "min(column)", "Smallest observation in a column"},
    {"cmdSummary", 5, "Mean", "mea(column)", "Mean"},
    {"cmdSummary", 6, "Stdev", "sde(column)", "Standard deviation "},
    {"cmdSummary", 7, "Ssq", "ssq(column)", "Uncorrected sum of squares"},
    {"cmdSummary", 8, "Css", "css(column)", "Corrected sum of squares, i.e. sum of squares about the mean"},
    {"cmdSummary", 9, "Miss", "mis(column)", "Number of missing values in a column"},
};

// Arguments are separated by a bare "," because Alt+Right moves on only when a comma directly
// follows the selection. With "com(r,n)" inserted at 0, "r" is selected at 4; the comma at 5 leads
// on to "n" at 6.
constexpr PadButton kProbability[] = {
    {"cmdProb", 0, "Npr", "npr(number)", "Normal probability, e.g. npr(1.64) = 0.95"},
    {"cmdProb", 1, "Nde", "nde(prob)", "Normal deviate, e.g. nde(0.95) = 1.64"},
    {"cmdProb", 2, "Tpr", "tpr(number,df)", "t probability, e.g. tpr(1.81,10) = 0.95"},
    {"cmdProb", 3, "Tde", "tde(prob,df)", "t deviate, e.g. tde(0.95,10) = 1.81"},
    {"cmdProb", 4, "Cpr", "cpr(number,df)", "chi square probability, e.g. cpr(3.84,1) = 0.95"},
    {"cmdProb", 5, "Cde", "cde(prob,df)", "chi square deviate, e.g. cde(0.95,1) = 3.84"},
    {"cmdProb", 6, "Fpr", "fpr(number,df1,df2)", "F probability, e.g. fpr(4.1,2,10) = 0.95"},
    {"cmdProb", 7, "Fde", "fde(prob,df1,df2)", "F deviate, e.g. fde(0.95,2,10) = 4.1"},
    {"cmdProb", 8, "Fact", "fac(number)", "Factorial, e.g. fac(5) = 5! = 5*4*3*2*1 = 120"},
    {"cmdProb", 9, "Lgam", "lga(number)", "log gamma function, e.g. lga(6) = ln(fac(5)) = ln(120) = 4.79"},
    {"cmdProb", 10, "Comb", "com(r,n)", "Combinations, e.g. com(4,6) = 6!/(4!*2!) = 6*5/2 = 15"},
    {"cmdProb", 11, "Perm", "per(r,n)", "Permutations, e.g. Per (4,6) = 6!/(6-4)! = 360"},
    {"cmdProb", 12, "Cusum", "cus(column)", "Cumulative sum, e.g. if x1 contains 1, 2, 3 then cus(x1) gives 1, 3, 6"},
    {"cmdProb", 13, "Diff", "dif(column)", "Differences betwen successive elements e.g. if x2 = 1, 3, 6 then dif(x2) gives 1,2,3 "},
};

constexpr PadButton kDates[] = {
    {"cmdDate", 0, "Year", "yea(date)", "Year number of a date"},
    {"cmdDate", 1, "Mon", "mon(date)", "Month number of a date"},
    {"cmdDate", 2, "Dom", "dom(date)", "Day number in the month"},
    {"cmdDate", 3, "Date", "date(day,month,year)", "The value representing a date"},
    {"cmdDate", 4, "Leap", "lea(year)", "Gives -1 if the date is in a leap year, 0 if not"},
    {"cmdDate", 5, "Doy", "doy(date)", "The day number in the year"},
    {"cmdDate", 6, "Dek", "dek(date)", "The dekade number (periods starting at days 1,11 and 21 of each month)"},
    {"cmdDate", 7, "Dow", "dow(date)", "The day of the week (0=Sunday, 1=Monday, etc)"},
    {"cmdDate", 8, "Dim", "dim(month,year)", "Number of days in the month"},
    {"cmdDate", 9, "Week", "wee(date)", "Week number of a date"},
    {"cmdDate", 10, "Pent", "pen(date)", "The pentade number (periods starting at days 1,6,11,16,21 and 26 of each month)"},
};

// The tabs of the function pad, in page order.
constexpr std::array<std::span<const PadButton>, 5> kPages = {kMaths, kLogical, kSummary, kProbability, kDates};

// Places, in twips.
constexpr int kKeyWidth = 495, kKeyHeight = 375, kKeyStepX = 555, kKeyStepY = 435;
// Keypad and common functions both start here and use the same row step, which keeps their rows
// level.
constexpr int kPadTop = 600;
constexpr int kFunctionWidth = 1005, kFunctionStepX = 1095, kFunctionStepY = 465, kFunctionsPerRow = 6;
// A page has room for 17 function buttons, slots 0 to 16, before one would cover Help. The fullest
// pages hold 14.
constexpr int kHelpSlot = 17;  // the last place of the third row
// The dialogue adds this height plus 100 to the form while "Further functions" is ticked. Three
// rows of buttons end at 120 + 2*465 + 375 = 1425, which leaves the rest for the tabs and margin.
constexpr int kTabsHeight = 2160;

// The examples list starts where the formula box ends (120 + 6660 = 6780), so the two look like
// one control. Its four examples, separated by "|", stay until the first formula has been sent.
constexpr ControlRow kHead[] = {
    {.name = "txtFormula", .kind = kTextBox, .at = {120, 120, 6660, 315}},
    {.name = "cboFormula", .kind = kComboBox, .at = {6780, 120, 330, 315},
     .items = "2 + 3^4|sqr(12)|1 - (x4>0) - (x4>1.75)|(x6 - mean(x6))/sde(x6)", .comboStyle = ComboStyle::DropDownList,
     .toolTip = "Examples and the last formulas"},
};

// The dialogue reads optResult index 0 as "in a constant", so the indexes carry meaning although
// index 1 comes first. The hidden controls match the unticked "0" of the check boxes that show
// them. The tab captions must keep the order of kPages, whose positions become the page numbers.
constexpr ControlRow kMiddle[] = {
    {.name = "lblDataAvailable", .kind = kLabel, .caption = "Data Available", .at = {3840, 600, 1800, 255}},
    {.name = "lstDataAvailable", .kind = kListBox, .at = {3840, 855, 3270, 1425}, .cellValues = true},
    {.name = "chkResult", .kind = kCheckBox, .caption = "Save result", .at = {120, 2460, 1440, 285}, .value = "0",
     .toolTip = "Only needed if the result is saved. Otherwise it is displayed anyway."},
    {.name = "cboResult", .kind = kComboBox, .at = {1620, 2445, 1740, 315}, .visible = false,
     .toolTip = "Normally a column, e.g. x3 = x1 + x2, but can be a constant, e.g. k1 = mean(x1)"},
    {.name = "optResult", .kind = kOptionButton, .index = 1, .caption = "in a column", .at = {3480, 2460, 1500, 285},
     .value = "1", .visible = false},
    {.name = "optResult", .kind = kOptionButton, .index = 0, .caption = "in a constant", .at = {5040, 2460, 1620, 285},
     .visible = false},
    {.name = "chkFurther", .kind = kCheckBox, .caption = "Further functions", .at = {120, 2880, 2160, 285}, .value = "0"},
    {.name = "TabOne1", .kind = kTabContainer, .caption = "&Maths|&Logical|&Summary|&Probability|&Dates",
     .at = {120, 3360, 6990, kTabsHeight}, .visible = false},
};
// clang-format on

constexpr std::size_t kRowCount = [] {
  // Must count exactly the rows that kControls writes: 2 + 20 + 4 + 8, then 57 functions and 5
  // Help buttons, 96 in all. Counting too few stops the compilation, since the fill would run past
  // the array; counting too many would leave blank rows at the end.
  std::size_t n = std::size(kHead) + std::size(kKeypad) + std::size(kCommonFunctions) + std::size(kMiddle);
  for (const auto page : kPages) n += page.size() + 1;  // and its Help button
  return n;
}();

// Fills rows from left to right, six to a row. Slot 7 is column 1 of row 1: left 120 + 1095 =
// 1215, top 120 + 465 = 585.
constexpr Bounds FunctionPlace(int slot) {
  return {120 + (slot % kFunctionsPerRow) * kFunctionStepX, 120 + (slot / kFunctionsPerRow) * kFunctionStepY,
          kFunctionWidth, kKeyHeight};
}

// Being constexpr, the list is laid out by the compiler and lasts for the whole run, so the form
// can refer to it without owning it.
constexpr std::array<ControlRow, kRowCount> kControls = [] {
  std::array<ControlRow, kRowCount> rows{};
  std::size_t n = 0;
  for (const ControlRow& row : kHead) rows[n++] = row;
  for (const PadButton& key : kKeypad) {
    // The index must be 0 to 19, or the constant expression fails to compile. "pi" has index 10,
    // place {3, 2}: left 120 + 2*555 = 1230, top 600 + 3*435 = 1905.
    const auto [row, column] = kKeypadPlaces[key.index];
    rows[n++] = {.name = key.name, .kind = kCommandButton, .index = key.index, .caption = key.caption,
                 .at = {120 + column * kKeyStepX, kPadTop + row * kKeyStepY, kKeyWidth, kKeyHeight},
                 .toolTip = key.toolTip};
  }
  // One column between the keypad, whose right edge is 2835, and the data list, which starts at
  // 3840.
  for (const PadButton& function : kCommonFunctions)
    rows[n++] = {.name = function.name, .kind = kCommandButton, .index = function.index, .caption = function.caption,
                 .at = {2955, kPadTop + function.index * kKeyStepY, 660, kKeyHeight}, .toolTip = function.toolTip};
  // Added ahead of the pages, so the row of TabOne1 precedes the buttons that name it as their
  // container.
  for (const ControlRow& row : kMiddle) rows[n++] = row;
  for (int page = 0; page < static_cast<int>(kPages.size()); ++page) {
    // Starts again on each page, as the pages share the same area. Places follow table order, not
    // the index: "Abs" has index 1 but slot 0.
    int slot = 0;
    for (const PadButton& function : kPages[page])
      rows[n++] = {.name = function.name, .kind = kCommandButton, .index = function.index, .caption = function.caption,
                   .at = FunctionPlace(slot++), .in = "TabOne1", .page = page, .toolTip = function.toolTip};
    // The page number serves as the index, which keeps the five Help buttons apart under one name.
    // The fixed slot puts Help in the same place on every tab, however many functions precede it.
    rows[n++] = {.name = "cmdSHelp", .kind = kCommandButton, .index = page, .caption = "Help",
                 .at = FunctionPlace(kHelpSlot), .in = "TabOne1", .page = page};
  }
  return rows;
}();

// cboResult is left out: the dialogue refills it with free elements when "Save result" is ticked
// and after each formula sent.
constexpr std::string_view kKept[] = {"txtFormula", "chkResult", "chkFurther", "TabOne1", "optResult"};

// The rules only show the function pad; the dialogue's own click handler makes the form taller for
// it. The data list matters beyond display: the command builder treats the elements it names as
// taken, and the dialogue appends each stored result to it.
constexpr FormRule kRules[] = {
    EchoesNoCaption(),
    OkWhileFilled("txtFormula"),
    EnableWhile(Condition{}, "cmdApply"),  // Apply shows even an empty formula ("?")
    ShowWhileTicked("chkResult", "cboResult|optResult"),
    ShowWhileTicked("chkFurther", "TabOne1"),
    RefillFromProgram<CalcDataInUse>("lstDataAvailable", ""),
};

}  // namespace

// Searches for the exact pair of name and index, since an index alone is ambiguous: 1 is "exp" in
// cmdfun1 and "Abs" in cmdMaths. ("cmdProb", 7) gives "fde(prob,df1,df2)". The result views a
// string literal, so it stays valid for the whole run.
std::string_view CalcFunctionText(std::string_view pad, int index) {
  using Buttons = std::span<const PadButton>;
  // These tables must cover every name in kCalcFunctionPads: for one left out, the dialogue would
  // insert empty text over the selection. The spans give arrays of different lengths one common
  // type for the loop.
  for (const Buttons buttons : {Buttons(kCommonFunctions), Buttons(kMaths), Buttons(kSummary), Buttons(kProbability),
                                Buttons(kDates)})
    for (const PadButton& button : buttons)
      if (button.name == pad && button.index == index) return button.inserts;
  return {};
}

// The header's extern declaration gives this const object external linkage, and constinit
// guarantees it is ready before any dynamic initialisation. The height stops at 3360, exactly
// where TabOne1 begins.
constinit const DialogueForm kCalcForm = {.name = "dlg_Calc", .caption = "Calculate",
                                          .size = {0, 0, 8640, kCalcHeightWithoutFunctions}, .controls = kControls,
                                          .kept = kKept, .rules = kRules, .buttons = kWithApply, .build = CalcCommand};

}  // namespace tolvar::dialogues::manage
