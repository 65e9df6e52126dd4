// chart/tools/chart_toolset.h
#pragma once

#include <cstdint>
#include <vector>

#include "chart/core/basic_chart_toolset.h"

namespace velloran {

class TChartTool;

// The tools of a tool set in dispatch order; a tool's position is its Index.
class TChartTools {
public:
  int32_t Count() const { return static_cast<int32_t>(FItems.size()); }
  // Raises EListError outside 0 .. Count - 1.
  TChartTool *Items(int32_t AIndex) const;
  TChartTool *operator[](int32_t AIndex) const { return Items(AIndex); }
  // -1 when ATool is not in the list.
  int32_t IndexOf(const TChartTool *ATool) const;

  auto begin() const { return FItems.begin(); }
  auto end() const { return FItems.end(); }

private:
  friend class TChartToolset;

  std::vector<TChartTool *> FItems;
};

// A tool set that owns its tools and offers each event first to the active tool, then to the
// tools whose Shift equals the event's shift state exactly, in list order, until one handles
// it.
class TChartToolset : public TBasicChartToolset {
public:
  explicit TChartToolset(TComponent *AOwner = nullptr);
  // Destroys the tools, last first.
  ~TChartToolset() override;

  const TChartTools &Tools() const { return FTools; }
  // Appends ATool, taking it out of its previous tool set; the tool set owns it from now on.
  void AddTool(TChartTool *ATool);
  // Takes ATool out of the list without destroying it; the caller owns it again.
  void RemoveTool(TChartTool *ATool);
  // Moves ATool (of this set) to ANewIndex, clamped to the list.
  void MoveTool(TChartTool *ATool, int32_t ANewIndex);

  // The shift state of the event being dispatched.
  TShiftState EventShiftState() const { return FEventShiftState; }
  bool EventHandled() const { return FEventHandled; }
  void SetEventHandled(bool AValue) { FEventHandled = AValue; }

  bool Dispatch(TChart &AChart, TChartToolEventKind AEventKind, TShiftState AShift,
                TPoint APoint) override;
  // Every tool's Draw, then its AfterDraw, in list order.
  void Draw(TChart &AChart, IChartDrawer &ADrawer) override;

private:
  std::vector<TChartTool *> Candidates(const TChart &AChart, TShiftState AShift) const;

  TChartTools FTools;
  TShiftState FEventShiftState;
  bool FEventHandled = false;
};

} // namespace velloran
