/*
 * Keeps an ordered list of owned tools and passes chart events and paint passes to them. Adding,
 * removing and moving keep the list and each tool's FToolset in step, so a tool sits in at most
 * one set. Dispatch builds a candidate list, records the shift state, clears the handled flag,
 * then calls the candidates in turn until one leaves that flag set. Drawing ignores shift states
 * and visits the whole list.
 */
#include "chart/tools/chart_toolset.h"

#include <algorithm>

#include "chart/core/chart.h"
#include "chart/tools/chart_tool.h"
#include "platform/exception.h"

namespace velloran {

TChartTool *TChartTools::Items(int32_t AIndex) const {
  if (AIndex < 0 || AIndex >= Count()) throw EListError(AIndex);
  return FItems[static_cast<size_t>(AIndex)];
}

int32_t TChartTools::IndexOf(const TChartTool *ATool) const {
  const auto it = std::find(FItems.begin(), FItems.end(), ATool);
  return it == FItems.end() ? -1 : static_cast<int32_t>(it - FItems.begin());
}

TChartToolset::TChartToolset(TComponent *AOwner) : TBasicChartToolset(AOwner) {}

TChartToolset::~TChartToolset() {
  // Each tool takes itself out of the list (giving the mouse back if it has it).
  while (!FTools.FItems.empty()) delete FTools.FItems.back();
}

void TChartToolset::AddTool(TChartTool *ATool) {
  if (ATool == nullptr || ATool->FToolset == this) return;
  // Leaving the old set first matters: RemoveTool clears FToolset, which is set anew below.
  if (ATool->FToolset != nullptr) ATool->FToolset->RemoveTool(ATool);
  FTools.FItems.push_back(ATool);
  ATool->FToolset = this;
}

void TChartToolset::RemoveTool(TChartTool *ATool) {
  const int32_t index = FTools.IndexOf(ATool);
  if (index < 0) return;
  FTools.FItems.erase(FTools.FItems.begin() + index);
  ATool->FToolset = nullptr;
}

void TChartToolset::MoveTool(TChartTool *ATool, int32_t ANewIndex) {
  const int32_t index = FTools.IndexOf(ATool);
  if (index < 0) return;
  // The early return above also rules out an empty list, for which the clamp bounds would be
  // reversed.
  const int32_t target = std::clamp(ANewIndex, 0, FTools.Count() - 1);
  auto &items = FTools.FItems;
  items.erase(items.begin() + index);
  // The target counts positions after the erase: moving A to 2 in A, B, C gives B, C, then B, C,
  // A.
  items.insert(items.begin() + target, ATool);
}

std::vector<TChartTool *> TChartToolset::Candidates(const TChart &AChart,
                                                    TShiftState AShift) const {
  std::vector<TChartTool *> result;
  const int32_t active = AChart.CapturingToolIndex();
  if (active >= 0 && active < FTools.Count()) result.push_back(FTools.FItems[active]);
  for (int32_t i = 0; i < FTools.Count(); ++i)
    if (i != active && FTools.FItems[i]->Shift() == AShift) result.push_back(FTools.FItems[i]);
  return result;
}

bool TChartToolset::Dispatch(TChart &AChart, TChartToolEventKind AEventKind, TShiftState AShift,
                             TPoint APoint) {
  if (FTools.Count() == 0) return false;
  // The loop runs over this copy, so a handler that reorders the tool list does not disturb the
  // iteration.
  const std::vector<TChartTool *> candidates = Candidates(AChart, AShift);
  FEventShiftState = AShift;
  FEventHandled = false;
  for (TChartTool *tool : candidates) {
    tool->Dispatch(AChart, AEventKind, APoint);
    if (FEventHandled) return true;
  }
  return false;
}

void TChartToolset::Draw(TChart &AChart, IChartDrawer &ADrawer) {
  for (TChartTool *tool : FTools.FItems) {
    tool->Draw(AChart, ADrawer);
    tool->AfterDraw(AChart, ADrawer);
  }
}

} // namespace velloran
