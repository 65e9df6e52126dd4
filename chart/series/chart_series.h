// chart/series/chart_series.h
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "chart/data/list_source.h"
#include "chart/series/custom_chart_series.h"
#include "platform/delegate.h"

namespace velloran {

class TChartMarks;
class TChartStyles;
class TListener;

// Supplies the mark text of item AIndex.
using TChartGetMarkEvent = TDelegate<void(std::string &AFormattedMark, int32_t AIndex)>;

// The data source (a built-in list source named "Builtin", or an external one), the data
// labels, the series colour and the extent of the data.
//
// Every operation uses the effective source: the external one while it is set, else the
// built-in one. The series listens to the effective source, and every change of it reaches the
// chart as a style change. When an external source is destroyed, the series falls back to its
// built-in source.
class TChartSeries : public TCustomChartSeries {
public:
  explicit TChartSeries(TComponent *AOwner = nullptr);
  ~TChartSeries() override;

  TChartMarks &Marks() const { return *FMarks; }
  void SetMarks(const TChartMarks &AValue);
  const TChartGetMarkEvent &OnGetMark() const { return FOnGetMark; }
  void SetOnGetMark(const TChartGetMarkEvent &AValue);
  // The effective source.
  TCustomChartSource *Source() const;
  // Nullptr returns to the built-in source. The source is not owned.
  void SetSource(TCustomChartSource *AValue);
  bool SourceStored() const { return FUserSource != nullptr; }
  // The effective source when it is a list source; EEditableSourceRequired otherwise.
  TListChartSource *ListSource() const;
  TListChartSource &BuiltinSource() const { return *FBuiltinSource; }
  // Optional per-level styles; not owned, forgotten when they are destroyed.
  TChartStyles *Styles() const { return FStyles; }
  void SetStyles(TChartStyles *AValue);

  // Marks, the external source (none: the built-in one) and the styles.
  void Assign(const TCustomChartSeries &ASource) override;

  void AfterDraw(IChartDrawer &ADrawer) override;
  void BeforeDraw() override;
  // Calls AVisitor with the source when AAxis is one of the series' axes.
  void OfferSource(TChartOnSourceVisitor AVisitor, TChartAxis *AAxis, void *AData) override;
  bool IsEmpty() const override;
  void DataBounds(TDoubleRect &ABounds) const override;

  virtual TChartColor GetSeriesColor() const { return ChartColorNone; }
  // The handler of the source listener.
  virtual void SourceChanged(TObject *ASender) { ElementChanged(ASender); }
  // Empties the list source (EEditableSourceRequired for a source of another kind).
  virtual void Clear();
  virtual void Delete(int32_t AIndex);
  // The data extent in axis values: the source's cumulative extent (running sums of the Y
  // values of each item).
  virtual TDoubleRect Extent() const;
  // Extent over the finite values only, which the bounds are taken from: an infinite value is
  // drawn towards the plot's edge and widens nothing.
  virtual TDoubleRect FiniteExtent() const;

  int32_t Count() const;
  double GetXValue(int32_t AIndex) const;
  double GetYValue(int32_t AIndex) const;
  // AYIndex 0 is Y, i >= 1 is YList[i - 1].
  double GetYValue(int32_t AIndex, int32_t AYIndex) const;
  // The item's colour, or the series colour when it has none.
  TChartColor GetColor(int32_t AIndex) const;
  // OnGetMark's text when it is set; else the source's mark text for AFormat (the marks'
  // Format when empty) over the item's X, its Y value AYIndex and its Text.
  std::string ItemMarkText(int32_t AIndex, const std::string &AFormat = {},
                           int32_t AYIndex = 0) const;

protected:
  void Notification(TComponent *AComponent, TOperation AOperation) override;

private:
  void SubscribeToSource();
  void UnsubscribeFromSource();

  TChartGetMarkEvent FOnGetMark;
  TCustomChartSource *FUserSource = nullptr;
  TChartStyles *FStyles = nullptr;
  // Declared in reverse order of destruction: the source listener goes first, then the built-in
  // source, the marks and the styles listener.
  std::unique_ptr<TListener> FStylesListener;
  std::unique_ptr<TChartMarks> FMarks;
  std::unique_ptr<TListChartSource> FBuiltinSource;
  std::unique_ptr<TListener> FSourceListener;
};

} // namespace velloran
