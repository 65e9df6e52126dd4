// chart/axis/axis_marks.h
#pragma once

#include <cstdint>
#include <memory>

#include "chart/axis/axis_pens.h"
#include "chart/data/chart_value_text.h"
#include "chart/data/listener.h"
#include "chart/element/chart_brush.h"
#include "chart/element/chart_marks.h"

namespace velloran {

class TChartRange;
class TChartStyles;
class TCustomChartSource;
class TIntervalChartSource;

using TCustomChartAxisMarksBase = TGenericChartMarks<TClearBrush, TChartPen, TChartAxisFramePen>;

// The labels of an axis: unboxed texts one Distance beyond the tick ends. Each marks object
// owns the interval source that generates its values unless another source is set, and
// listens to whichever source is in use: a change there is a change of the marks.
class TCustomChartAxisMarks : public TCustomChartAxisMarksBase {
public:
  explicit TCustomChartAxisMarks(IChartElementOwner *AOwner);
  ~TCustomChartAxisMarks() override;

  TIntervalChartSource &DefaultSource() const { return *FDefaultSource; }
  // The source set by the user, else the default source.
  TCustomChartSource &MarkSourceInUse() const;
  // Null for marks without bands between their grid lines.
  TChartStyles *Stripes() const { return FStripes; }

  // The room across the axis for ticks and labels of AValues: the largest label extent across
  // the axis (halved for centred labels) plus the scaled tick length and distance; 0 when the
  // marks are hidden or no label takes room.
  int32_t Measure(IChartDrawer &ADrawer, bool AIsHorizontal, int32_t ATickLength,
                  const TChartValueTextArray &AValues) const;

protected:
  // Null: the default source. Moves the listener to the new source's broadcaster.
  void AssignSource(TCustomChartSource *AValue);
  void AssignStripes(TChartStyles *AValue);
  TCustomChartSource *FSource = nullptr;

private:
  // Listens to the source in use. When a source set by the user dies, the marks go back to
  // listening to their default source, which is then the one in use.
  class TSourceListener final : public TListener {
  public:
    explicit TSourceListener(TCustomChartAxisMarks &AMarks);
    void Detach() override;

  private:
    TCustomChartAxisMarks &FMarks;
  };

  std::unique_ptr<TIntervalChartSource> FDefaultSource;
  TChartStyles *FStripes = nullptr;
  // Set while AssignSource moves the listener itself.
  bool FMovingSource = false;
  // After the fields they clear and after the default source, so that they go first.
  TSourceListener FListener;
  TListener FStripesListener;
};

// The labels of a major axis: the values in "%0:.9g", over the whole axis or only the data.
class TChartAxisMarks : public TCustomChartAxisMarks {
public:
  explicit TChartAxisMarks(IChartElementOwner *AOwner);
  ~TChartAxisMarks() override;

  // Generate marks only over the range of the series' data on this axis.
  bool AtDataOnly() const { return FAtDataOnly; }
  void SetAtDataOnly(bool AValue);
  // Limits the values marks are generated for.
  TChartRange &Range() const { return *FRange; }
  void SetRange(const TChartRange &AValue);
  // Supplies the marks instead of the default source; null for the default source.
  TCustomChartSource *Source() const { return FSource; }
  void SetSource(TCustomChartSource *AValue);
  // The styles filling the bands between grid lines; null for none.
  void SetStripes(TChartStyles *AValue);

  void SetOwner(IChartElementOwner *AValue) override;

  // Also copies AtDataOnly, Range, Source and Stripes from other axis marks.
  void Assign(const TChartElement &ASource) override;

private:
  bool FAtDataOnly = false;
  std::unique_ptr<TChartRange> FRange;
};

// The labels of a minor axis: none by default (style smsNone), ticks only.
class TChartMinorAxisMarks : public TCustomChartAxisMarks {
public:
  explicit TChartMinorAxisMarks(IChartElementOwner *AOwner);
};

} // namespace velloran
