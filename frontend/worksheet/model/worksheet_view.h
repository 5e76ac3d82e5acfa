/*
 * Adapts the window model to the read-only worksheet interface that other code reads through. Each
 * getter forwards its arguments unchanged to the model, except the current path, which comes from
 * the host. Nothing is cached here, so a call after an edit or a refresh gives the model's state
 * at that moment, and an exception from a getter reaches the caller.
 */
#pragma once
// The worksheet window model as the worksheet view others read (frontend/worksheet/view).

#include "frontend/worksheet/model/worksheet_window_model.h"
#include "frontend/worksheet/view/worksheet_view.h"

namespace tolvar::worksheet {

class WorksheetModelView final : public WorksheetView {
 public:
  // Const references limit this class to const members, so it cannot submit commands or edit
  // cells.
  WorksheetModelView(const WorksheetWindowModel& model, const WorksheetHost& host) : model_(model), host_(host) {}

  // This is the server's current file, which can differ from the model's FilePath, the file last
  // read whole.
  std::string CurrentWorksheetPath() const override { return host_.CurrentWorksheetPath(); }
  std::int32_t GetAValue(int dataType, int index) const override { return model_.GetAValue(dataType, index); }
  std::int32_t GetCValue(int index) const override { return model_.GetCValue(index); }
  // The bytes are not decoded on the way: a stored small number 3 arrives as character 35.
  std::string GetXValue(int dataType, int index) const override { return model_.GetXValue(dataType, index); }
  // Includes a typed title that has not yet been sent to the server.
  std::string GetTitle() const override { return model_.GetTitle(); }
  double GetMissingValue(int index) const override { return model_.GetMissingValue(index); }
  std::int32_t GetElementLength(int dataType, std::int32_t elementNo) const override {
    return model_.GetElementLength(dataType, elementNo);
  }
  std::string GetElementType(int dataType, std::int32_t elementNo) const override {
    return model_.GetElementType(dataType, elementNo);
  }
  std::int32_t GetElementLock(int dataType, std::int32_t elementNo) const override {
    return model_.GetElementLock(dataType, elementNo);
  }
  std::int32_t GetElementDf(int dataType, std::int32_t elementNo) const override {
    return model_.GetElementDf(dataType, elementNo);
  }
  std::string GetElementPointers(int dataType, std::int32_t elementNo) const override {
    return model_.GetElementPointers(dataType, elementNo);
  }
  std::int32_t GetElementLabel(int dataType, std::int32_t elementNo) const override {
    return model_.GetElementLabel(dataType, elementNo);
  }
  WorksheetValue GetDataValue(int dataType, std::int32_t elementNo, std::int32_t itemNo) const override {
    return model_.GetDataValue(dataType, elementNo, itemNo);
  }
  std::string GetLabelValues(std::int32_t elementNo) const override { return model_.GetLabelValues(elementNo); }
  std::string GetFactorValues(std::int32_t elementNo) const override { return model_.GetFactorValues(elementNo); }
  std::int32_t GetNoOfFactorLevels(std::int32_t elementNo) const override {
    return model_.GetNoOfFactorLevels(elementNo);
  }
  std::string GetColumnName(std::int32_t elementNo) const override { return model_.GetColumnName(elementNo); }
  std::int32_t GetColumnNoFromName(std::string_view name) const override { return model_.GetColumnNoFromName(name); }
  std::int32_t GetCurrentColumnNo() const override { return model_.GetCurrentColumnNo(); }

 private:
  // Neither object is owned, so both must outlive this view.
  const WorksheetWindowModel& model_;
  const WorksheetHost& host_;
};

}  // namespace tolvar::worksheet
