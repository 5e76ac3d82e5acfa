#include "frontend/dialogues/data/resize/resize_form.h"

#include <algorithm>

#include "frontend/dialogues/data/resize/resize_values.h"

namespace tolvar::dialogues::data {
namespace {

// Each box's arrows go up to its limit in the area its caller filled (UpperLimit); the matrix
// order's up to the number of data columns typed, but never below the order the box holds: a
// number of columns on its way to being typed ("1" of "12") does not cut the order, which comes
// down to the columns as their box is left (dlg_Resize) and at OK (SizesFromBoxes).
template <int Kind, bool Length>
std::int32_t ResizeArrowsTop(const CommandInputs& in) {
  return static_cast<std::int32_t>(UpperLimit(in.program.worksheetSizes, Kind, Length));
}
std::int32_t ResizeMatrixOrderTop(const CommandInputs& in) {
  const std::int64_t limit = MatrixOrderLimit(in.program.worksheetSizes, in.values.Text("Howmany", kColumnKind));
  return static_cast<std::int32_t>(std::max(limit, BoxNumber(in.values.Text("Howlong", kMatrixKind))));
}

// Rows top to bottom: data columns (3), constants (2), strings (0), label columns (1), the
// matrix (4); each a caption, the Number box and its arrows, the Length box and its arrows.
// The lengths of strings and constants are shown but not edited.
// clang-format off
#define TOLVAR_SIZE_ROW(KIND, CAPTION, TOP, EDITED, NUMBER, LENGTH)                                                     \
  {.name = "lblKind", .kind = kLabel, .index = KIND, .caption = CAPTION, .at = {120, (TOP) + 45, 1380, 255}, .in = "fraSizes"}, \
  {.name = "Howmany", .kind = kTextBox, .index = KIND, .at = {1560, TOP, 840, 315}, .in = "fraSizes", .number = NUMBER},     \
  {.name = "updHowMany", .kind = kUpDown, .index = KIND, .at = {2400, TOP, 240, 315}, .in = "fraSizes", .buddy = "Howmany" #KIND}, \
  {.name = "Howlong", .kind = kTextBox, .index = KIND, .at = {2820, TOP, 960, 315}, .in = "fraSizes", .enabled = EDITED,   \
   .number = LENGTH},                                                                                                           \
  {.name = "updHowLong", .kind = kUpDown, .index = KIND, .at = {3780, TOP, 240, 315}, .in = "fraSizes", .enabled = EDITED, \
   .buddy = "Howlong" #KIND}

constexpr ControlRow kControls[] = {
    {.name = "fraSizes", .kind = kFrame, .caption = "Sizes", .at = {120, 60, 4200, 2580}},
    {.name = "lblNumber", .kind = kLabel, .caption = "Number", .at = {1560, 270, 1080, 255}, .in = "fraSizes"},
    {.name = "lblLength", .kind = kLabel, .caption = "Length", .at = {2820, 270, 1200, 255}, .in = "fraSizes"},
    TOLVAR_SIZE_ROW(3, "Data columns", 570, true, ReadNumber("The number of data columns"),
                    ReadNumber("The length of the data columns")),
    TOLVAR_SIZE_ROW(2, "Constants", 960, false, ReadNumber("The number of constants"), {}),
    TOLVAR_SIZE_ROW(0, "Strings", 1350, false, ReadNumber("The number of strings"), {}),
    TOLVAR_SIZE_ROW(1, "Label columns", 1740, true, ReadNumber("The number of label columns"),
                    ReadNumber("The length of the label columns")),
    TOLVAR_SIZE_ROW(4, "SSP matrix", 2130, true, ReadNumber("The number of SSP matrices"),
                    ReadNumber("The order of the SSP matrix")),

    {.name = "fraMissing", .kind = kFrame, .caption = "Missing values", .at = {120, 2760, 4200, 780}},
    {.name = "lblMissing", .kind = kLabel, .index = 0, .caption = "1.", .at = {120, 375, 300, 255}, .in = "fraMissing"},
    {.name = "txtMissing", .kind = kTextBox, .index = 0, .at = {420, 330, 900, 315}, .in = "fraMissing",
     .number = ReadNumber("The first missing value")},
    {.name = "lblMissing", .kind = kLabel, .index = 1, .caption = "2.", .at = {1500, 375, 300, 255}, .in = "fraMissing"},
    {.name = "txtMissing", .kind = kTextBox, .index = 1, .at = {1800, 330, 900, 315}, .in = "fraMissing",
     .number = ReadNumber("The second missing value")},
    {.name = "lblMissing", .kind = kLabel, .index = 2, .caption = "3.", .at = {2880, 375, 300, 255}, .in = "fraMissing"},
    {.name = "txtMissing", .kind = kTextBox, .index = 2, .at = {3180, 330, 900, 315}, .in = "fraMissing",
     .number = ReadNumber("The third missing value")},
};
#undef TOLVAR_SIZE_ROW
// clang-format on

constexpr FormRule kRules[] = {
    JoinsNoLastDialogues(),
    SpinUpToFor<ResizeArrowsTop<0, false>>("updHowMany(0)"),
    SpinUpToFor<ResizeArrowsTop<1, false>>("updHowMany(1)"),
    SpinUpToFor<ResizeArrowsTop<2, false>>("updHowMany(2)"),
    SpinUpToFor<ResizeArrowsTop<3, false>>("updHowMany(3)"),
    SpinUpToFor<ResizeArrowsTop<4, false>>("updHowMany(4)"),
    SpinUpToFor<ResizeArrowsTop<0, true>>("updHowLong(0)"),
    SpinUpToFor<ResizeArrowsTop<1, true>>("updHowLong(1)"),
    SpinUpToFor<ResizeArrowsTop<2, true>>("updHowLong(2)"),
    SpinUpToFor<ResizeArrowsTop<3, true>>("updHowLong(3)"),
    SpinUpToFor<ResizeMatrixOrderTop>("updHowLong(4)"),
};

}  // namespace

// Nothing is kept: every showing shows the exchange area as its caller filled it.
constinit const DialogueForm kResizeForm = {.name = "dlg_Resize", .caption = "Worksheet sizes", .size = {0, 0, 6060, 3720},
                                            .controls = kControls,
                                            .rules = kRules};

}  // namespace tolvar::dialogues::data
