#include "frontend/dialogues/data/resize/resize_form.h"

namespace tolvar::dialogues::data {
namespace {

// Rows top to bottom: data columns (3), constants (2), strings (0), label columns (1), the
// matrix (4); each a caption, the Number box and its arrows, the Length box and its arrows.
// The lengths of strings and constants are shown but not edited.
// clang-format off
#define TOLVAR_SIZE_ROW(KIND, CAPTION, TOP, EDITED)                                                                    \
  {.name = "lblKind", .kind = kLabel, .index = KIND, .caption = CAPTION, .at = {120, (TOP) + 45, 1380, 255}, .in = "fraSizes"}, \
  {.name = "Howmany", .kind = kTextBox, .index = KIND, .at = {1560, TOP, 840, 315}, .in = "fraSizes"},                          \
  {.name = "updHowMany", .kind = kUpDown, .index = KIND, .at = {2400, TOP, 240, 315}, .in = "fraSizes", .buddy = "Howmany" #KIND}, \
  {.name = "Howlong", .kind = kTextBox, .index = KIND, .at = {2820, TOP, 960, 315}, .in = "fraSizes", .enabled = EDITED},       \
  {.name = "updHowLong", .kind = kUpDown, .index = KIND, .at = {3780, TOP, 240, 315}, .in = "fraSizes", .enabled = EDITED, \
   .buddy = "Howlong" #KIND}

constexpr ControlRow kControls[] = {
    {.name = "fraSizes", .kind = kFrame, .caption = "Sizes", .at = {120, 60, 4200, 2580}},
    {.name = "lblNumber", .kind = kLabel, .caption = "Number", .at = {1560, 270, 1080, 255}, .in = "fraSizes"},
    {.name = "lblLength", .kind = kLabel, .caption = "Length", .at = {2820, 270, 1200, 255}, .in = "fraSizes"},
    TOLVAR_SIZE_ROW(3, "Data columns", 570, true),
    TOLVAR_SIZE_ROW(2, "Constants", 960, false),
    TOLVAR_SIZE_ROW(0, "Strings", 1350, false),
    TOLVAR_SIZE_ROW(1, "Label columns", 1740, true),
    TOLVAR_SIZE_ROW(4, "SSP matrix", 2130, true),

    {.name = "fraMissing", .kind = kFrame, .caption = "Missing values", .at = {120, 2760, 4200, 780}},
    {.name = "lblMissing", .kind = kLabel, .index = 0, .caption = "1.", .at = {120, 375, 300, 255}, .in = "fraMissing"},
    {.name = "txtMissing", .kind = kTextBox, .index = 0, .at = {420, 330, 900, 315}, .in = "fraMissing"},
    {.name = "lblMissing", .kind = kLabel, .index = 1, .caption = "2.", .at = {1500, 375, 300, 255}, .in = "fraMissing"},
    {.name = "txtMissing", .kind = kTextBox, .index = 1, .at = {1800, 330, 900, 315}, .in = "fraMissing"},
    {.name = "lblMissing", .kind = kLabel, .index = 2, .caption = "3.", .at = {2880, 375, 300, 255}, .in = "fraMissing"},
    {.name = "txtMissing", .kind = kTextBox, .index = 2, .at = {3180, 330, 900, 315}, .in = "fraMissing"},
};
#undef TOLVAR_SIZE_ROW
// clang-format on

}  // namespace

// Nothing is kept: every showing shows the exchange area as its caller filled it.
constinit const DialogueForm kResizeForm = {.name = "dlg_Resize", .caption = "Worksheet sizes", .size = {0, 0, 6060, 3720},
                                            .controls = kControls};

}  // namespace tolvar::dialogues::data
