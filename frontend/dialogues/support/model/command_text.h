#pragma once
// What a dialogue's command builder gives back. A builder checks every typed text it copies
// into the command (TypedTextProblem, QuotedTextProblem): a text that could end the command or
// start another is refused with a message that says why, and the dialogue stays open.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/conventions/command_text_checks.h"

namespace tolvar::ui::richtext {
struct RichDocument;
}

namespace tolvar::dialogues {

// The end of each line of a command text.
inline constexpr std::string_view kCrLf = "\r\n";

// The refusal of a typed number that is none, naming its box as the number boxes' rule words
// it: "The jitter must be a number". A builder that judges a box itself says which box with this.
inline std::string NotANumberIn(std::string_view what) {
  return std::string(what) + " must be a number";
}

// The refusal of an analysis whose matrix the worksheet cannot hold (the order asked for, the
// most the worksheet allows: its number of data columns, and never above the largest matrix).
inline std::string MatrixTooLargeMessage(std::int32_t order, std::int32_t most) {
  return "The analysis needs a matrix of order " + std::to_string(order) +
         ", but the worksheet holds matrices of order " + std::to_string(most) + " at most";
}

// How the frame shows a message of the outcome.
enum class BoxStyle : std::uint8_t {
  kValidation,   // OK only, titled with the dialogue's caption (the dialogues' validation messages)
  kInformation,  // OK only, titled with the program's name
};

// A message shown before the command is sent; whatever the user answers, the command goes.
struct CommandNote {
  std::string text;
  BoxStyle style = BoxStyle::kValidation;
  friend bool operator==(const CommandNote&, const CommandNote&) = default;
};

// Where the worksheet scrolls after the command was sent: to the lowest data column that the
// element list names, at `row`.
struct ScrollTarget {
  std::string elements;
  std::int32_t row = 1;
  friend bool operator==(const ScrollTarget&, const ScrollTarget&) = default;
};

// A display format that the worksheet window gives a data column or a constant.
struct ElementFormat {
  bool constant = false;  // a constant's format, else a data column's
  std::int32_t number = 0;
  std::string format;
  friend bool operator==(const ElementFormat&, const ElementFormat&) = default;
};

// The alignment and width that the worksheet window gives a data column.
struct ColumnAlignment {
  std::int32_t column = 0;
  std::int32_t alignment = -1;  // 0 left, 1 centre, 2 right, 3 general, -1 unchanged
  std::int32_t width = 0;       // twips; 0 unchanged
  friend bool operator==(const ColumnAlignment&, const ColumnAlignment&) = default;
};

// What goes on the clipboard: plain text, or rich text (RTF).
struct ClipboardContent {
  bool richText = false;
  std::string text;
  friend bool operator==(const ClipboardContent&, const ClipboardContent&) = default;
};

// The result of a dialogue's builder, which the frame carries out: the notes are shown in their
// order; then a refusal is shown and nothing is sent (the dialogue stays open; the control it
// names gets the focus, emptied when it says so); or the question is asked, and No keeps the
// dialogue open; or the command text (lines separated by CR LF) goes to the server, the caption
// is echoed and the worksheet scrolls to `scrollTo`. An outcome with a `change` of a table window
// sends nothing: the change is carried out instead.
struct CommandOutcome {
  // A change of a table window: nothing when it was made; else a refusal that keeps the
  // dialogue open, its message (if any: the window may have said why itself) shown under the
  // program's name.
  using WindowChange = std::function<std::optional<std::string>()>;

  std::string text;
  std::string refusal;  // "" when the command is sent
  BoxStyle refusalStyle = BoxStyle::kValidation;
  std::vector<CommandNote> notes;
  std::optional<ScrollTarget> scrollTo;
  std::string question;     // asked with Yes and No, titled with the caption, before sending
  bool questionOkCancel = false;  // the question has OK and Cancel and no icon; Cancel keeps the dialogue open
  std::string focus;        // with a refusal: the control that gets the focus (a grid's cell key: its cursor too)
  bool clearFocus = false;  // and is emptied first
  WindowChange change;      // a table window's dialogue: what OK and Apply carry out
  // An analysis that works in the worksheet's sums-of-squares-and-products matrix: its order,
  // which the frame makes the matrix reach before sending (0: none needed). A worksheet with
  // fewer data columns than the order, or an order above the largest matrix, refuses the command
  // (MatrixTooLargeMessage).
  std::int32_t matrixOrder = 0;
  // Check boxes ("chkSave", "a|b") that the frame unticks once the command went, their rules
  // running, before OK keeps the values: a save request that the command used up.
  std::string untickAfterSending;
  // Combo boxes of save columns ("cboInto|cboJackknife") whose free-column proposal the frame
  // renews once the command went: each is refilled from its row's fill without the columns the
  // command just used (`used`, an element list), nothing chosen, and then reads the first free
  // column that neither `used` nor an earlier box of the list names. A second command from the
  // same showing so saves into new columns.
  struct FreshColumns {
    std::string combos;
    std::string used;
    friend bool operator==(const FreshColumns&, const FreshColumns&) = default;
  };
  std::optional<FreshColumns> freshColumnsAfterSending;
  // A form with a command preview (PreviewCommand): the command as its Preview button shows it
  // and its recall list keeps it, without CR LF: the typed preview when the box holds one, else
  // the command built. The text sent is it and the lines the dialogue adds after it. A command
  // sent without one is not kept in the recall list.
  std::string preview;
  // The columns the command leaves for the next dialogue (DataExchange::carriedOverColumns,
  // ProgramFacts::carriedOverColumns), taken once the command went; "" empties them; none
  // leaves them as they are.
  std::optional<std::string> carryOver;
  // Text boxes the frame sets once the command went, before OK keeps the values: what a
  // dialogue remembers of its own commands on this worksheet (the elements it filled), kept in a
  // box that is never shown.
  std::vector<std::pair<std::string, std::string>> setAfterSending;
  // What OK and Apply do in the program's own windows besides the command, carried out by the
  // frame once the command went; an outcome made by InWindowsOnly sends nothing and echoes
  // nothing: these effects (perhaps none) are all it does.
  std::vector<ElementFormat> worksheetFormats;        // handed to the worksheet window in their order
  std::vector<ColumnAlignment> worksheetAlignments;  // the same, after the formats
  bool inWindowsOnly = false;
  // What goes on the clipboard, made from the output window's selection (ProgramContext::
  // OutputSelection); the frame puts it there and tells the program (ClipboardFilled).
  std::function<ClipboardContent(const ui::richtext::RichDocument& selection)> clipboard;
  // The x column that the graph windows of the command's plots read (DataExchange::plotXColumn;
  // "day" shows days of the year), set as the command goes; a command not sent leaves it as it was.
  std::optional<std::string> plotXColumn;
  // What OK hands whoever showed the dialogue (DataExchange::answer, AnswersItsCaller): the
  // calendar picker's day number.
  std::optional<std::string> answer;

  static CommandOutcome Send(std::string text) {
    CommandOutcome outcome;
    outcome.text = std::move(text);
    return outcome;
  }
  static CommandOutcome ChangeWindow(WindowChange change) {
    CommandOutcome outcome;
    outcome.change = std::move(change);
    return outcome;
  }
  static CommandOutcome InWindowsOnly() {
    CommandOutcome outcome;
    outcome.inWindowsOnly = true;
    return outcome;
  }
  static CommandOutcome Refuse(std::string message, BoxStyle style = BoxStyle::kValidation) {
    CommandOutcome outcome;
    outcome.refusal = std::move(message);
    outcome.refusalStyle = style;
    return outcome;
  }
  CommandOutcome& Note(std::string message, BoxStyle style = BoxStyle::kValidation) {
    notes.push_back({std::move(message), style});
    return *this;
  }
  CommandOutcome& ScrollTo(std::string elements, std::int32_t row = 1) {
    scrollTo = ScrollTarget{std::move(elements), row};
    return *this;
  }
  CommandOutcome& Ask(std::string yesNoQuestion) {
    question = std::move(yesNoQuestion);
    return *this;
  }
  CommandOutcome& AskOkCancel(std::string okCancelQuestion) {
    question = std::move(okCancelQuestion);
    questionOkCancel = true;
    return *this;
  }
  CommandOutcome& NeedsMatrix(std::int32_t order) {
    matrixOrder = order;
    return *this;
  }
  CommandOutcome& UntickAfterSending(std::string checkBoxes) {
    untickAfterSending = std::move(checkBoxes);
    return *this;
  }
  CommandOutcome& FreshColumnsAfterSending(std::string combos, std::string used) {
    freshColumnsAfterSending = FreshColumns{std::move(combos), std::move(used)};
    return *this;
  }
  CommandOutcome& SetAfterSending(std::string box, std::string text) {
    setAfterSending.emplace_back(std::move(box), std::move(text));
    return *this;
  }
  CommandOutcome& Previewing(std::string command) {
    preview = std::move(command);
    return *this;
  }
  CommandOutcome& FocusOn(std::string control, bool clear = false) {
    focus = std::move(control);
    clearFocus = clear;
    return *this;
  }
  CommandOutcome& FormatInWorksheet(ElementFormat format) {
    worksheetFormats.push_back(std::move(format));
    return *this;
  }
  CommandOutcome& Answer(std::string text) {
    answer = std::move(text);
    return *this;
  }
  CommandOutcome& PlotsAgainst(std::string xColumn) {
    plotXColumn = std::move(xColumn);
    return *this;
  }
  bool Refused() const { return !refusal.empty(); }
};

// The checks of typed text live with the program's text conventions, where the worksheet window
// uses them too.
using conv::QuotedTextProblem;
using conv::TypedTextProblem;

// The refusal of a text typed into `box` that could alter the command (TypedTextProblem, naming
// it by `what`), with the focus on the box; nothing when it can go.
inline std::optional<CommandOutcome> TypedRefusal(std::string_view typed, std::string_view what, std::string_view box) {
  if (auto problem = TypedTextProblem(typed, what)) return CommandOutcome::Refuse(*problem).FocusOn(std::string(box));
  return std::nullopt;
}

}  // namespace tolvar::dialogues
