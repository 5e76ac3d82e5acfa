#pragma once
// The crop performance index dialogue (Climatic > Crop > Water Satisfaction Index): four tabs,
// "&Main" (rainfall, evaporation, coefficients, capacity, saving and graphs),
// "Starting/Continuation" (how the season starts, or the conditions it continues from),
// "Options" (surplus water, irrigation, rainfall efficiency) and "Irrigation" (the parameter
// column, which can be chosen only while "Include irrigation" is ticked); crop_command.h gives
// the command.

#include "frontend/dialogues/climatic/crop/crop_command.h"
#include "frontend/dialogues/support/model/dialogue_form.h"

namespace tolvar::dialogues::climatic {

extern const DialogueForm kCropForm;

// The tabs of TabOne1.
inline constexpr int kCropMainTab = 0;
inline constexpr int kCropStartTab = 1;
inline constexpr int kCropOptionsTab = 2;
inline constexpr int kCropIrrigationTab = 3;

}  // namespace tolvar::dialogues::climatic
