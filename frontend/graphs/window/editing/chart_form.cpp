/*
 * Moves edits and values between the form tables and the calling window's chart. A key from a rule
 * selects a `ChartEdit` row: `HostApply` runs it on the live chart and repaints, `HostValues` asks
 * it what the controls should show. Whole copies of the chart serve as the state at opening and as
 * restore points under a mark. Without a `Caller` no chart is read or changed.
 */
#include "frontend/graphs/window/editing/chart_form.h"

#include <stdexcept>

#include "frontend/graphs/model/chart_page_edits.h"
#include "frontend/graphs/render/chart_painter.h"
#include "frontend/graphs/window/frm_graph.h"
#include "platform/ui/controls_buttons.h"
#include "platform/ui/prompts.h"

namespace tolvar::graphs {

Rgb ColourOfValue(const ui::ControlValues& values, std::string_view button) {
  const std::string& number = values.Text(button);
  // The empty text is caught first because `std::stoul` throws on it; other text that does not
  // start with a number still throws.
  return RgbOfColourNumber(number.empty() ? 0 : static_cast<std::uint32_t>(std::stoul(number)));
}

std::string ColourValue(Rgb colour) { return std::to_string(ColourNumberOf(colour)); }

std::string TickValue(bool ticked) { return ticked ? "1" : "0"; }

ChartForm::ChartForm(const ui::FormLayout& table, ChartFormServices services, std::int32_t helpContext,
                     std::span<const ChartEdit> edits)
    : TableForm(table), services_(std::move(services)), helpContext_(helpContext), edits_(edits) {}

const ChartEdit& ChartForm::EditNamed(std::string_view key) const {
  for (const ChartEdit& edit : edits_)
    if (edit.key == key) return edit;
  throw std::logic_error(Name() + " has no chart edit " + std::string(key));
}

void ChartForm::AfterRestore() {
  if (Caller && !edits_.empty()) atOpening_ = Caller->CurrentChart();
}

std::optional<std::string> ChartForm::HostApply(std::string_view key, const ui::ControlValues& values) {
  // Looked up before the window is checked, so a key missing from the table throws even with no
  // chart to edit.
  const ChartEdit& edit = EditNamed(key);
  if (!Caller) return std::nullopt;
  Chart& chart = EditedChart();
  std::optional<std::string> said;
  if (edit.font) {
    const Font start = edit.font(values, chart);
    const std::optional<FontChoice> chosen = ChooseChartFont(start, start.colour);
    // Leaving here on Cancel skips the repaint and keeps the refusal line as it was.
    if (!chosen) return std::nullopt;
    said = edit.takeFont(values, chart, *chosen) ? "" : FontRefusal();
  } else {
    said = edit.apply(values, atOpening_, chart);
  }
  Changed();
  return said;
}

ui::ControlValues ChartForm::HostValues(std::string_view key, const ui::ControlValues& values) const {
  const ChartEdit& edit = EditNamed(key);
  if (!Caller) return {};
  return edit.shown(values, Caller->CurrentChart());
}

void ChartForm::HostKeep(EditMark mark) {
  if (Caller) kept_[mark] = Caller->CurrentChart();
}

void ChartForm::HostPutBack(EditMark mark) {
  const auto kept = kept_.find(mark);
  // An equal chart is left alone, which saves the repaint; the kept copy stays in the map for a
  // later call.
  if (!Caller || kept == kept_.end() || Caller->CurrentChart() == kept->second) return;
  EditedChart() = kept->second;
  Changed();
}

Chart& ChartForm::EditedChart() const { return Caller->MutableChart(); }

void ChartForm::Changed() const {
  if (Caller) Caller->Refresh();
}

std::optional<FontChoice> ChartForm::ChooseChartFont(const Font& font, Rgb colour) {
  ui::FontChoice initial;
  // An empty face stands for `kChartFontFamily`. The chooser is given the real name, and the
  // return below turns it back into the empty one.
  initial.name = font.face.empty() ? kChartFontFamily : font.face;
  initial.size = font.size;
  initial.bold = font.bold;
  initial.italic = font.italic;
  initial.underline = font.underline;
  const std::optional<ui::FontChoice> chosen = services_.prompts.ChooseFont(initial);
  if (!chosen) return std::nullopt;
  // The house face stays the house face, so pictures keep their fixed family.
  return FontChoice{chosen->name == kChartFontFamily ? std::string() : chosen->name, chosen->size, chosen->bold,
                    chosen->italic, chosen->underline, colour};
}

std::optional<std::uint32_t> ChartForm::ChooseColour(std::uint32_t current) {
  const std::optional<ui::Colour> chosen = services_.prompts.ChooseColour(ui::Colour::FromNumber(current));
  if (!chosen) return std::nullopt;
  return chosen->ToNumber();
}

void ChartForm::ShowHelp() {
  if (helpContext_ != 0 && services_.dialogueHelp) services_.dialogueHelp(helpContext_);
}

}  // namespace tolvar::graphs
