#pragma once
// A caption made from the form's values (a label that tells what a typed value counts):
//
//   std::string EventCaption(const ControlValues& v);   // "Event: Number of values > 2.5"
//   constexpr FormRule kRules[] = {CaptionFrom("lblEvent", EventCaption), ...};
//
// After each Click or Change the controls show the text the function gives. The rule always
// holds, so a CaptionWhile of the same controls after it wins while its condition holds.

#include <string>
#include <string_view>

#include "platform/forms/form_rules.h"

namespace tolvar::ui {

constexpr FormRule CaptionFrom(std::string_view controls, std::string (*caption)(const ControlValues&)) {
  return {.effect = RuleEffect::kCaption, .controls = controls, .propose = caption};
}

// A caption made from what the form shows but does not hold (a record it reports, the series it
// edits): the form's owner gives it, TableForm::HostCaption(key, values), at opening and after
// each Click or Change.
//
//   constexpr FormRule kRules[] = {CaptionFromHost("lblStateValue", "state"), ...};
constexpr FormRule CaptionFromHost(std::string_view controls, std::string_view key) {
  return {.effect = RuleEffect::kCaption, .controls = controls, .hostCaption = key};
}

// The form's own caption made so (FormCaptionWhile, form_rules.h, says it for a fixed text):
// from the values, or by the owner from what it edits ("Edit X-axis" or "Edit Y-axis"). An
// empty text leaves the caption the rules before it gave (at the least, the table's).
//
//   constexpr FormRule kRules[] = {FormCaptionFromHost("axis"), ...};
constexpr FormRule FormCaptionFrom(std::string (*caption)(const ControlValues&)) {
  return {.effect = RuleEffect::kFormCaption, .propose = caption};
}
constexpr FormRule FormCaptionFromHost(std::string_view key) {
  return {.effect = RuleEffect::kFormCaption, .hostCaption = key};
}

}  // namespace tolvar::ui
