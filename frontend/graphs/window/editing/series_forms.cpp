/*
 * Lets the user choose a series and edit its symbols, lines and fills through four modal dialogues
 * built from constant control tables. An editor opens with values computed from the series, and
 * its OK reads the controls back into a choice, checks it and either refuses with a message or
 * goes on. The line and fill editors then change the series in the caller's chart themselves,
 * while the series choice and the symbol editor only keep a result for the window to fetch.
 * Caller, the series number and, for lines and fills, the part must be set before a form is
 * loaded, since the opening values depend on them.
 */
#include "frontend/graphs/window/editing/series_forms.h"

#include <algorithm>
#include <iterator>

#include "frontend/graphs/render/chart_painter.h"
#include "frontend/graphs/window/frm_graph.h"
#include "platform/ui/controls_buttons.h"
#include "platform/ui/controls_lists.h"
#include "platform/forms/caption_from.h"
#include "platform/ui/controls_text.h"
#include "platform/ui/prompts.h"

namespace tolvar::graphs {

using ui::ControlRow, ui::ControlValues, ui::FormRule, ui::FormTable;
using ui::kCheckBox, ui::kComboBox, ui::kCommandButton, ui::kLabel, ui::kListBox, ui::kTextBox, ui::kUpDown;

namespace {

// Shared by all four form tables, so each control table has to contain buttons with exactly these
// two names.
constexpr ui::StandardButtons kOkCancel = {.ok = "OKButton", .cancel = "CancelButton", .help = {}, .reset = {}};
constexpr int kSymbolPicturePixels = 20;

// The position of `text` among `names`; -1 when it is none of them.
template <class Names>
int PositionOf(const Names& names, std::string_view text) {
  // The search stops at the first match and compares the whole text, capitals included. The -1 for
  // a missing name is what the refusal checks later test for.
  const auto at = std::find(std::begin(names), std::end(names), text);
  return at == std::end(names) ? -1 : static_cast<int>(at - std::begin(names));
}

// ---- Tables ------------------------------------------------------------------------------

// clang-format off
constexpr ControlRow kSelectSeriesControls[] = {
    {.name = "lstSeries", .kind = kListBox, .at = {120, 120, 3600, 2400}},
    {.name = "OKButton", .kind = kCommandButton, .caption = "&OK", .at = {3840, 120, 1215, 375}},
    {.name = "CancelButton", .kind = kCommandButton, .caption = "&Cancel", .at = {3840, 600, 1215, 375}},
};
constexpr FormRule kSelectSeriesRules[] = {ui::OkOnDblClick("lstSeries")};

// The names do not tell the kinds here: TreeView1 is a plain list box and lblColor is a button
// that shows and chooses a colour. SymbolValuesOf and SymbolChoiceFrom address the controls by
// these names, so a renamed control must be renamed there too.
constexpr ControlRow kSymbolControls[] = {
    {.name = "TreeView1", .kind = kListBox, .at = {120, 120, 2640, 4020}},
    {.name = "lblWidth", .kind = kLabel, .caption = "Width", .at = {2940, 180, 900, 255}},
    {.name = "txtWidth", .kind = kTextBox, .at = {3900, 120, 735, 315}, .number = ui::OwnNumberRule()},
    {.name = "updWidth", .kind = kUpDown, .at = {4635, 120, 255, 315}, .range = {1, kMaxSymbolSize}, .buddy = "txtWidth"},
    {.name = "lblHeight", .kind = kLabel, .caption = "Height", .at = {2940, 600, 900, 255}},
    {.name = "txtHeight", .kind = kTextBox, .at = {3900, 540, 735, 315}, .number = ui::OwnNumberRule()},
    {.name = "updHeight", .kind = kUpDown, .at = {4635, 540, 255, 315}, .range = {1, kMaxSymbolSize}, .buddy = "txtHeight"},
    {.name = "lblColour", .kind = kLabel, .caption = "Colour", .at = {2940, 1020, 900, 255}},
    {.name = "lblColor", .kind = kCommandButton, .at = {3900, 960, 990, 375}, .toolTip = "Choose the symbols' colour",
     .choosesColour = true, .showsColour = true},
    {.name = "chkFilled", .kind = kCheckBox, .caption = "Filled", .at = {2940, 1500, 1950, 285}},
    {.name = "cmdBorder", .kind = kCommandButton, .caption = "Border...", .at = {2940, 1920, 1950, 375},
     .toolTip = "Edit the symbols' outline"},
    {.name = "OKButton", .kind = kCommandButton, .caption = "OK", .at = {2940, 3285, 1950, 375}},
    {.name = "CancelButton", .kind = kCommandButton, .caption = "Cancel", .at = {2940, 3765, 1950, 375}},
};
// A double click on a style acts as OK, so it passes through the same size checks. The opening
// values come from HostValues.
constexpr FormRule kSymbolRules[] = {ui::OkOnDblClick("TreeView1"), ui::FillFromHost("symbol")};

// chkStyled and chkColoured are never shown: they say whether the part has a style and width,
// or a colour of its own, so that the rules can enable what applies.
constexpr ControlRow kPenControls[] = {
    {.name = "chkStyled", .kind = kCheckBox, .caption = "Styled", .at = {120, 120, 1200, 285}, .visible = false},
    {.name = "chkVisible", .kind = kCheckBox, .caption = "Visible", .at = {120, 120, 2400, 285}},
    {.name = "lblStyle", .kind = kLabel, .caption = "Style", .at = {120, 540, 900, 255}},
    {.name = "cboStyle", .kind = kComboBox, .at = {1080, 480, 1935, 315},
     .items = "Solid|Dash|Dot|Dash Dot|Dash Dot Dot|Fine Dots|Dash Dit|Dash Dit Dit",
     .comboStyle = ui::ComboStyle::DropDownList},
    {.name = "lblWidth", .kind = kLabel, .caption = "Width", .at = {120, 960, 900, 255}},
    {.name = "txtWidth", .kind = kTextBox, .at = {1080, 900, 735, 315}, .number = ui::OwnNumberRule()},
    {.name = "updWidth", .kind = kUpDown, .at = {1815, 900, 255, 315}, .range = {1, kMaxPenWidth}, .buddy = "txtWidth"},
    {.name = "lblColour", .kind = kLabel, .caption = "Colour", .at = {120, 1380, 900, 255}},
    {.name = "cmdColour", .kind = kCommandButton, .at = {1080, 1320, 990, 375}, .toolTip = "Choose the line's colour",
     .choosesColour = true, .showsColour = true},
    {.name = "OKButton", .kind = kCommandButton, .caption = "OK", .at = {3240, 120, 1215, 375}},
    {.name = "CancelButton", .kind = kCommandButton, .caption = "Cancel", .at = {3240, 600, 1215, 375}},
};
// Only style and width depend on chkStyled; the visible tick and the colour stay usable for a part
// without a style of its own. PenRefusal follows the same split and leaves style and width
// unchecked for such a part.
constexpr FormRule kPenRules[] = {ui::EnableWhile(ui::Ticked("chkStyled"), "lblStyle|cboStyle|lblWidth|txtWidth|updWidth"),
                                   ui::FormCaptionFromHost("part"), ui::FillFromHost("pen")};

constexpr ControlRow kBrushControls[] = {
    {.name = "chkColoured", .kind = kCheckBox, .caption = "Coloured", .at = {120, 120, 1200, 285}, .visible = false},
    {.name = "lblStyle", .kind = kLabel, .caption = "Style", .at = {120, 180, 900, 255}},
    {.name = "cboStyle", .kind = kComboBox, .at = {1080, 120, 1935, 315},
     .items = "Solid|None|Horizontal|Vertical|Diagonal|Back Diagonal|Cross|Diagonal Cross",
     .comboStyle = ui::ComboStyle::DropDownList},
    {.name = "lblColour", .kind = kLabel, .caption = "Colour", .at = {120, 600, 900, 255}},
    {.name = "cmdColour", .kind = kCommandButton, .at = {1080, 540, 990, 375}, .toolTip = "Choose the fill's colour",
     .choosesColour = true, .showsColour = true},
    {.name = "OKButton", .kind = kCommandButton, .caption = "OK", .at = {3240, 120, 1215, 375}},
    {.name = "CancelButton", .kind = kCommandButton, .caption = "Cancel", .at = {3240, 600, 1215, 375}},
};
// The style list stays enabled without a colour of its own, because such a part can still be
// switched between solid and no fill; BrushRefusal turns the other styles down.
constexpr FormRule kBrushRules[] = {ui::EnableWhile(ui::Ticked("chkColoured"), "lblColour|cmdColour"),
                                     ui::FillFromHost("brush")};
// clang-format on

constinit const FormTable<> kSelectSeriesForm = {.name = "dlg_SelectSeries", .caption = "Select Series",
                                                 .size = {0, 0, 5295, 3030}, .controls = kSelectSeriesControls,
                                                 .rules = kSelectSeriesRules, .buttons = kOkCancel};
constinit const FormTable<> kSymbolForm = {.name = "dlg_PlotEditSymbol", .caption = "Edit Symbol",
                                           .size = {0, 0, 5160, 4680}, .controls = kSymbolControls,
                                           .rules = kSymbolRules, .buttons = kOkCancel};
constinit const FormTable<> kPenForm = {.name = "dlg_PenEditor", .caption = "Edit Line", .size = {0, 0, 4695, 2280},
                                        .controls = kPenControls, .rules = kPenRules, .buttons = kOkCancel};
constinit const FormTable<> kBrushForm = {.name = "dlg_BrushEditor", .caption = "Edit Fill", .size = {0, 0, 4695, 1560},
                                          .controls = kBrushControls, .rules = kBrushRules, .buttons = kOkCancel};

// The name at `position` among `names`; "" (none chosen) outside them.
template <class Names>
std::string NameAt(const Names& names, int position) {
  // This undoes PositionOf: its -1 becomes an empty text here. The upper bound is tested as well,
  // since a position may come from the chart and not from a list.
  if (position < 0 || position >= static_cast<int>(std::size(names))) return {};
  return std::string(names[static_cast<std::size_t>(position)]);
}

// The box's text is judged by SymbolSizeOf, and only whether it yields a size matters here; the
// size itself is not kept. The box's name goes into the refusal so that Refused can put the focus
// there.
std::optional<Refusal> SizeRefusal(const ControlValues& values, std::string_view box, std::string_view what) {
  if (SymbolSizeOf(values.Text(box))) return std::nullopt;
  return Refusal{box, "The symbol " + std::string(what) + " must be a number from 1 to " +
                          std::to_string(kMaxSymbolSize) + "."};
}

}  // namespace

// The series is looked up anew on each call, because the chart may have lost series since
// SeriesNum was set: with three series, number 3 already gives null. The pointer leads into the
// chart's own list, so fetch it again after anything that may change that list, such as a modal
// dialogue.
Series* SeriesEditorForm::EditedSeries() const {
  if (!Caller || SeriesNum >= Caller->CurrentChart().series.size()) return nullptr;
  return &Caller->MutableChart().series[SeriesNum];
}

// The result tells only whether the values were refused. A series that no longer exists, or an
// apply that reports no change, still gives true, but without a redraw. The check comes first, so
// a refused value never reaches the series.
bool SeriesEditorForm::CarryOutOnSeries(const std::optional<Refusal>& refusal, const std::function<bool(Series&)>& apply) {
  if (Refused(refusal)) return false;
  if (Series* series = EditedSeries(); series && apply(*series)) Caller->Refresh();
  return true;
}

// The message box comes before the focus change, since the box takes the focus itself while it is
// open. The refusal's control name must exist in the form's table.
bool SeriesEditorForm::Refused(const std::optional<Refusal>& refusal) {
  if (!refusal) return false;
  services_.prompts.MessageBox(refusal->message, ui::MessageButtons::Ok, ui::MessageIcon::Exclamation, Caption());
  NamedControl(refusal->control).SetFocus();
  return true;
}

// ---- Series choice -----------------------------------------------------------------------

std::optional<std::size_t> ChosenSeries(const Chart& chart, const ControlValues& values) {
  // The choice is found by the entry's text, so the entries have to be built from the same chart
  // state as the list was. The third entry gives series 2; no chosen entry gives no match and
  // therefore no series.
  const int at = PositionOf(SeriesEntries(chart), values.Text("lstSeries"));
  if (at < 0) return std::nullopt;
  return static_cast<std::size_t>(at);
}

dlg_SelectSeries::dlg_SelectSeries() : TableForm(kSelectSeriesForm) {}

// Clearing chosen_ while the form fills keeps an earlier answer from surviving a later Cancel. The
// first entry is selected at once, so OK without any further click chooses series 0; an empty
// chart leaves the list without a selection.
void dlg_SelectSeries::FillLists() {
  chosen_.reset();
  auto& list = Named<ui::ListBox>("lstSeries");
  list.Clear();
  if (!Caller) return;
  for (const std::string& entry : SeriesEntries(Caller->CurrentChart())) list.AddItem(entry);
  if (list.ListCount() > 0) list.SetListIndex(0);
}

// Nothing is refused here. An OK with no entry selected passes too, and the caller then finds
// Chosen() empty.
bool dlg_SelectSeries::CarryOut(Trigger) {
  if (Caller) chosen_ = ChosenSeries(Caller->CurrentChart(), CurrentValues());
  return true;
}

// ---- Symbol editor -----------------------------------------------------------------------

SymbolChoice SymbolChoiceFrom(const ControlValues& values) {
  std::vector<std::string_view> texts;
  // PositionOf compares bare texts, so they are gathered in table order first; the position found
  // is then also the index into kSymbolStyles. Width and height stay texts as typed, and
  // SymbolRefusal has to pass them before they are used.
  for (const SymbolStyleEntry& entry : kSymbolStyles) texts.push_back(entry.text);
  return {PositionOf(texts, values.Text("TreeView1")), values.Text("txtWidth"), values.Text("txtHeight"),
          ColourOfValue(values, "lblColor"),
          values.Ticked("chkFilled")};
}

// The keys are the control names of kSymbolControls. A style index outside the table, such as -1,
// becomes an empty text, so no wrong style is shown for it.
ControlValues SymbolValuesOf(const SymbolChoice& symbol) {
  const int style = symbol.styleIndex;
  return {{"TreeView1", style >= 0 && style < static_cast<int>(kSymbolStyles.size())
                            ? std::string(kSymbolStyles[static_cast<std::size_t>(style)].text)
                            : std::string()},
          {"txtWidth", symbol.width},
          {"txtHeight", symbol.height},
          {"lblColor", ColourValue(symbol.colour)},
          {"chkFilled", TickValue(symbol.filled)}};
}

std::optional<Refusal> SymbolRefusal(const ControlValues& values) {
  // Only one refusal is told at a time. With both boxes wrong, the user hears of the width first
  // and of the height at the next OK.
  if (auto refused = SizeRefusal(values, "txtWidth", "width")) return refused;
  return SizeRefusal(values, "txtHeight", "height");
}

// The line editor is held by reference and shared with the graph window, so it must be built
// before this form and outlive it.
dlg_PlotEditSymbol::dlg_PlotEditSymbol(ui::Prompts& prompts, dlg_PenEditor& borderEditor)
    : SeriesEditorForm(kSymbolForm, prompts), borderEditor_(borderEditor) {}

void dlg_PlotEditSymbol::WireControls() {
  OnClick("cmdBorder", [this] { EditBorder(); });
}

// Runs the line editor on the outline of this series' symbols, and only for line kinds. A line
// editor still loaded from earlier use is unloaded first, so that Load fills it afresh; the three
// fields are set before Load because HostCaption and HostValues read them. After the modal run the
// series is looked up again, as the pointer from before may no longer hold.
void dlg_PlotEditSymbol::EditBorder() {
  const Series* series = EditedSeries();
  if (!series || !IsLineKind(series->kind)) return;
  if (borderEditor_.IsLoaded()) borderEditor_.Unload();
  borderEditor_.Caller = Caller;
  borderEditor_.SeriesNum = SeriesNum;
  borderEditor_.Part = SeriesPart::SymbolOutline;
  borderEditor_.Load();
  borderEditor_.ShowModal();
  // The outline's colour is the symbols' colour: the swatch shows it, whatever the answer.
  if (const Series* edited = EditedSeries()) SetColour("lblColor", ColourNumberOf(edited->pointer.outline));
}

void dlg_PlotEditSymbol::FillLists() {
  auto& list = Named<ui::ListBox>("TreeView1");
  list.Clear();
  // List position, table index and PointerShape value are one and the same number here. A style
  // inserted into kSymbolStyles without the matching place in PointerShape would show another
  // shape's picture.
  for (std::size_t i = 0; i < kSymbolStyles.size(); ++i) {
    list.AddItem(kSymbolStyles[i].text);
    list.SetItemPicture(static_cast<int>(i), SymbolPicture(static_cast<PointerShape>(i), kSymbolPicturePixels));
  }
}

// Each load starts without a result, so after Cancel the window finds Result() empty and not the
// symbol of an earlier OK.
void dlg_PlotEditSymbol::AfterLoad() { result_.reset(); }

// A missing series or one that is no line kind gives no values at all, so nothing is filled in
// from the series.
ControlValues dlg_PlotEditSymbol::HostValues(std::string_view /*key*/, const ControlValues& /*values*/) const {
  const Series* series = EditedSeries();
  if (!series || !IsLineKind(series->kind)) return {};
  return SymbolValuesOf(SymbolChoiceOf(*series));
}

// The chart is left alone here. The values are read once, checked and then converted, so the
// result is exactly what passed the check; a refusal leaves result_ empty and returns false.
bool dlg_PlotEditSymbol::CarryOut(Trigger) {
  const ControlValues values = CurrentValues();
  if (Refused(SymbolRefusal(values))) return false;
  result_ = SymbolChoiceFrom(values);
  return true;
}

// ---- Line and fill editors ---------------------------------------------------------------

PenChoice PenChoiceFrom(const ControlValues& values) {
  // The braces fill PenChoice by position, so their order must follow the struct's fields. A text
  // in cboStyle that is not among kPenStyleNames gives style -1, which is why the list's items and
  // those names have to agree.
  return {values.Ticked("chkVisible"), PositionOf(kPenStyleNames, values.Text("cboStyle")), values.Text("txtWidth"),
          ColourOfValue(values, "cmdColour"),
          values.Ticked("chkStyled")};
}

// The hidden chkStyled is filled along with the visible controls, because the enabling rule and
// PenChoiceFrom both read it. Without it a styled line would open with its style and width
// disabled.
ControlValues PenValuesOf(const PenChoice& pen) {
  return {{"chkStyled", TickValue(pen.styled)},
          {"chkVisible", TickValue(pen.visible)},
          {"cboStyle", NameAt(kPenStyleNames, pen.style)},
          {"txtWidth", pen.width},
          {"cmdColour", ColourValue(pen.colour)}};
}

std::optional<Refusal> PenRefusal(const ControlValues& values) {
  const PenChoice pen = PenChoiceFrom(values);
  // A part without a style of its own has nothing in these two controls that the user could
  // correct, so they are not judged.
  if (!pen.styled) return std::nullopt;
  if (pen.style < 0) return Refusal{"cboStyle", "Choose a line style."};
  if (!PenWidthOf(pen.width))
    return Refusal{"txtWidth", "The line width must be a whole number from 1 to " + std::to_string(kMaxPenWidth) + "."};
  return std::nullopt;
}

BrushChoice BrushChoiceFrom(const ControlValues& values) {
  return {PositionOf(kFillStyleNames, values.Text("cboStyle")),
          ColourOfValue(values, "cmdColour"),
          values.Ticked("chkColoured")};
}

// The hidden chkColoured travels with the values as chkStyled does for lines: it enables the
// colour controls and tells BrushRefusal at OK which styles the part allows.
ControlValues BrushValuesOf(const BrushChoice& brush) {
  return {{"chkColoured", TickValue(brush.coloured)},
          {"cboStyle", NameAt(kFillStyleNames, brush.style)},
          {"cmdColour", ColourValue(brush.colour)}};
}

// A missing style is refused first, so the later test compares real styles only. A coloured part
// may take any listed style; an uncoloured one passes with Solid or None, while Horizontal is
// refused.
std::optional<Refusal> BrushRefusal(const ControlValues& values) {
  const BrushChoice brush = BrushChoiceFrom(values);
  if (brush.style < 0) return Refusal{"cboStyle", "Choose a fill style."};
  // A symbol takes its outline's colour: it is filled solid or not at all.
  if (!brush.coloured && brush.style != kSolidFill && brush.style != kNoFill)
    return Refusal{"cboStyle", "Symbols are filled solid or not at all: choose Solid or None."};
  return std::nullopt;
}

dlg_PenEditor::dlg_PenEditor(ui::Prompts& prompts) : SeriesEditorForm(kPenForm, prompts) {}

std::string dlg_PenEditor::HostCaption(std::string_view /*key*/, const ControlValues& /*values*/) const {
  return Part == SeriesPart::SymbolOutline ? "Edit Border" : "";  // else the table's "Edit Line"
}

// Either a missing series or a part for which PenChoiceOf has no pen ends in an empty set of
// values.
ControlValues dlg_PenEditor::HostValues(std::string_view /*key*/, const ControlValues& /*values*/) const {
  const Series* series = EditedSeries();
  const std::optional<PenChoice> start = series ? PenChoiceOf(*series, Part) : std::nullopt;
  return start ? PenValuesOf(*start) : ControlValues{};
}

// Check and change work on one reading of the controls, so what is applied is what was checked.
// The lambda may hold the local values by reference because CarryOutOnSeries runs it before
// returning.
bool dlg_PenEditor::CarryOut(Trigger) {
  const ControlValues values = CurrentValues();
  return CarryOutOnSeries(PenRefusal(values), [&](Series& series) { return ApplyPenChoice(series, Part, PenChoiceFrom(values)); });
}

dlg_BrushEditor::dlg_BrushEditor(ui::Prompts& prompts) : SeriesEditorForm(kBrushForm, prompts) {}

ControlValues dlg_BrushEditor::HostValues(std::string_view /*key*/, const ControlValues& /*values*/) const {
  const Series* series = EditedSeries();
  const std::optional<BrushChoice> start = series ? BrushChoiceOf(*series, Part) : std::nullopt;
  return start ? BrushValuesOf(*start) : ControlValues{};
}

// The same course as the line editor's OK: refusal first, then the change on the series, and a
// redraw only if ApplyBrushChoice reports one.
bool dlg_BrushEditor::CarryOut(Trigger) {
  const ControlValues values = CurrentValues();
  return CarryOutOnSeries(BrushRefusal(values),
                          [&](Series& series) { return ApplyBrushChoice(series, Part, BrushChoiceFrom(values)); });
}

}  // namespace tolvar::graphs
