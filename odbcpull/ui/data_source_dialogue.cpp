// The data-source dialogue and its password form.
#include "odbcpull/core/query_choices.h"
#include "odbcpull/ui/odbc_windows.h"
#include "odbcpull/ui/window_common.h"
#include "platform/ui/controls_buttons.h"
#include "platform/ui/controls_lists.h"
#include "platform/ui/controls_text.h"

namespace tolvar::odbcpull {
namespace {

// clang-format off
constexpr ControlRow kDataSourceControls[] = {
    {.name = "lblSources", .kind = kLabel, .caption = "Data sources:", .at = {120, 120, 5400, 255}},
    {.name = "lstSources", .kind = kListBox, .at = {120, 400, 5400, 2100}},
    {.name = "lblUser", .kind = kLabel, .caption = "User name:", .at = {120, 2685, 1300, 255}},
    {.name = "txtUser", .kind = kTextBox, .at = {1500, 2640, 4020, 315}},
    {.name = "lblPassword", .kind = kLabel, .caption = "Password:", .at = {120, 3105, 1300, 255}},
    {.name = "txtPassword", .kind = kTextBox, .at = {1500, 3060, 4020, 315}, .password = true},
    {.name = "cmdOK", .kind = kCommandButton, .caption = "OK", .at = {120, 3600, 1100, 375}},
    {.name = "cmdCancel", .kind = kCommandButton, .caption = "Cancel", .at = {1340, 3600, 1100, 375}},
};
// These rules name lstSources, which only the full form has, so kPasswordForm goes without them.
constexpr FormRule kDataSourceRules[] = {
    OkWhileFilled("lstSources"),
    OkOnDblClick("lstSources"),
};

// lblSources names the data source that asks.
constexpr ControlRow kPasswordControls[] = {
    {.name = "lblSources", .kind = kLabel, .at = {120, 120, 5400, 255}},
    {.name = "lblPassword", .kind = kLabel, .caption = "Password:", .at = {120, 525, 1300, 255}},
    {.name = "txtPassword", .kind = kTextBox, .at = {1500, 480, 4020, 315}, .password = true},
    {.name = "cmdOK", .kind = kCommandButton, .caption = "OK", .at = {120, 1020, 1100, 375}},
    {.name = "cmdCancel", .kind = kCommandButton, .caption = "Cancel", .at = {1340, 1020, 1100, 375}},
};
// clang-format on

constinit const FormTable<> kDataSourceForm = {.name = "dlgDataSource", .caption = "Tolvar ODBC Data Source",
                                               .size = {0, 0, 5760, 4200}, .controls = kDataSourceControls,
                                               .rules = kDataSourceRules, .buttons = kOkCancel};
// Both forms use the names lblSources, txtPassword, cmdOK and cmdCancel, so one class can serve
// either. This one has no lstSources and no txtUser: code that reaches for those must look at
// passwordFor_ first.
constinit const FormTable<> kPasswordForm = {.name = "dlgDataSource", .caption = "Tolvar ODBC Password",
                                             .size = {0, 0, 5760, 1620}, .controls = kPasswordControls,
                                             .buttons = kOkCancel};

}  // namespace

// The base is initialised before the members, so the parameter is still whole when it picks the
// form and is moved from only afterwards.
dlgDataSource::dlgDataSource(std::vector<DataSourceEntry> sources, std::optional<std::string> passwordFor)
    : TableForm(passwordFor ? kPasswordForm : kDataSourceForm),
      sources_(std::move(sources)),
      passwordFor_(std::move(passwordFor)) {}

void dlgDataSource::FillLists() {
  if (passwordFor_) return;
  auto& list = Named<ui::ListBox>("lstSources");
  // The rows go in by the order of sources_, because CarryOut uses the row number as an index into
  // that vector. Sorting or skipping rows here would connect to the wrong source.
  for (const DataSourceEntry& s : sources_) list.AddItem(DataSourceLine(s));
}

// Only the password form needs this step: its label has no caption in the table, since the name of
// the source is known only at run time.
void dlgDataSource::AfterLoad() {
  if (!passwordFor_) return;
  Named<ui::Label>("lblSources").SetCaption("The data source " + *passwordFor_ + " asks for a password.");
  Named<ui::TextBox>("txtPassword").SetFocus();
}

// Leaves the answer in result_, whose meaning depends on the form: the bare password when
// passwordFor_ is set, otherwise a whole connection string. The caller must know which of the two
// it asked for.
bool dlgDataSource::CarryOut(Trigger) {
  const ui::ControlValues values = CurrentValues();
  if (passwordFor_) {
    result_ = values.Text("txtPassword");
    return true;
  }
  const int i = Named<ui::ListBox>("lstSources").ListIndex();
  // A negative index means that no row is chosen. Returning false leaves result_ as it was.
  if (i < 0 || i >= static_cast<int>(sources_.size())) return false;
  result_ = ConnectionStringFor(sources_[static_cast<std::size_t>(i)], values.Text("txtUser"), values.Text("txtPassword"));
  return true;
}

}  // namespace tolvar::odbcpull
