/*
 * Connects a chart series to its data and passes changes of that data on to the chart. Reads go
 * through Source(), which picks the external source if one is set and the built-in list otherwise,
 * so the choice is made anew at each call. One listener follows whichever source is in effect, and
 * SetSource moves it when the source changes. Edits go through ListSource(), which refuses a
 * source that is not a list.
 */
#include "chart/series/chart_series.h"

#include <cmath>

#include "chart/axis/chart_styles.h"
#include "chart/data/chart_error.h"
#include "chart/data/list_source.h"
#include "chart/data/listener.h"
#include "chart/element/chart_marks.h"
#include "platform/exception.h"

namespace velloran {

TChartSeries::TChartSeries(TComponent *AOwner)
    : TCustomChartSeries(AOwner),
      FStylesListener(std::make_unique<TListener>(
          &FStyles, TNotifyHandler(static_cast<TCustomChartSeries *>(this),
                                   &TCustomChartSeries::ElementChanged))),
      FMarks(std::make_unique<TChartMarks>(this)),
      FBuiltinSource(std::make_unique<TListChartSource>()),
      // Bound when compiled: every point a loader adds comes this way.
      FSourceListener(std::make_unique<TListener>(
          nullptr, TNotifyHandler::Bound<&TChartSeries::SourceChanged>(this))) {
  FBuiltinSource->SetName("Builtin");
  // No external source can be set yet, so the built-in one is the effective source from the start.
  FBuiltinSource->Broadcaster()->Subscribe(FSourceListener.get());
}

TChartSeries::~TChartSeries() {
  // The source listener must be gone before the built-in source says goodbye to its listeners.
  UnsubscribeFromSource();
  // The external source outlives the series as far as ownership goes, so it must not keep a
  // pointer to it for its own destruction notice.
  if (FUserSource != nullptr) FUserSource->RemoveFreeNotification(this);
}

void TChartSeries::SetMarks(const TChartMarks &AValue) {
  FMarks->Assign(AValue);
  NotifyChart();
}

void TChartSeries::SetOnGetMark(const TChartGetMarkEvent &AValue) {
  StoreAndReport(FOnGetMark, AValue);
}

// --- Source ---

TCustomChartSource *TChartSeries::Source() const {
  return FUserSource != nullptr ? FUserSource : FBuiltinSource.get();
}

void TChartSeries::SubscribeToSource() {
  Source()->Broadcaster()->Subscribe(FSourceListener.get());
}

void TChartSeries::UnsubscribeFromSource() {
  // Goes by the listener's own broadcaster, not by Source(), so it detaches from whatever the
  // listener is attached to and does nothing when it is attached to nothing.
  if (FSourceListener->IsSubscribed())
    FSourceListener->Broadcaster()->Unsubscribe(FSourceListener.get());
}

// The order matters: the old source is let go while FUserSource still names it, and
// SubscribeToSource comes after the assignment because it attaches to what Source() then returns.
void TChartSeries::SetSource(TCustomChartSource *AValue) {
  if (AValue == FUserSource) return;
  UnsubscribeFromSource();
  if (FUserSource != nullptr) FUserSource->RemoveFreeNotification(this);
  FUserSource = AValue;
  // Told when it dies, so that the series can fall back to its built-in source.
  if (FUserSource != nullptr) FUserSource->FreeNotification(this);
  SubscribeToSource();
  // Called directly so that the swap is reported like a change of the data; by now Source()
  // already gives the new source.
  SourceChanged(this);
}

void TChartSeries::Notification(TComponent *AComponent, TOperation AOperation) {
  TCustomChartSeries::Notification(AComponent, AOperation);
  // Only its destruction: a source that merely moves to another owner stays in use.
  if (AOperation == opRemove && AComponent == FUserSource && AComponent->Destroying())
    SetSource(nullptr);
}

TListChartSource *TChartSeries::ListSource() const {
  auto *source = dynamic_cast<TListChartSource *>(Source());
  if (source == nullptr) throw EEditableSourceRequired();
  return source;
}

void TChartSeries::SetStyles(TChartStyles *AValue) {
  if (AValue == FStyles) return;
  if (FStylesListener->IsSubscribed())
    FStylesListener->Broadcaster()->Unsubscribe(FStylesListener.get());
  FStyles = AValue;
  if (FStyles != nullptr) FStyles->Broadcaster()->Subscribe(FStylesListener.get());
  NotifyChart();
}

// An external source and the styles are shared with ASource, not copied. If ASource uses its
// built-in source, this series returns to its own, and the points are not carried over. A series
// that is not a TChartSeries contributes only the inherited settings.
void TChartSeries::Assign(const TCustomChartSeries &ASource) {
  if (const auto *source = dynamic_cast<const TChartSeries *>(&ASource)) {
    SetMarks(*source->FMarks);
    SetSource(source->FUserSource);
    SetStyles(source->FStyles);
  }
  TCustomChartSeries::Assign(ASource);
}

// --- Drawing pass hooks ---

void TChartSeries::AfterDraw(IChartDrawer &) { Source()->AfterDraw(); }
void TChartSeries::BeforeDraw() { Source()->BeforeDraw(); }

void TChartSeries::OfferSource(TChartOnSourceVisitor AVisitor, TChartAxis *AAxis, void *AData) {
  // A single test for both axes, so the source is visited once even when AAxis serves as both.
  if (AAxis == GetAxisX() || AAxis == GetAxisY()) AVisitor(Source(), AData);
}

// --- Data ---

bool TChartSeries::IsEmpty() const { return Source()->Count() == 0; }

// Overwrites coordinates instead of merging them: what ABounds held before survives for an
// inactive or empty series, and for each coordinate that is infinite. FiniteExtent is virtual, so
// a descendant's own extent is used here.
void TChartSeries::DataBounds(TDoubleRect &ABounds) const {
  if (!Active() || IsEmpty()) return;
  const TDoubleRect extent = FiniteExtent();
  // A coordinate still infinite has no finite value behind it.
  for (int i = 0; i < 4; ++i)
    if (!std::isinf(extent.Coord(i))) ABounds.Coord(i) = extent.Coord(i);
}

TDoubleRect TChartSeries::Extent() const { return Source()->StackedExtent(); }
TDoubleRect TChartSeries::FiniteExtent() const { return Source()->FiniteStackedExtent(); }

void TChartSeries::Clear() { ListSource()->Clear(); }
void TChartSeries::Delete(int32_t AIndex) { ListSource()->Delete(AIndex); }

int32_t TChartSeries::Count() const { return Source()->Count(); }
double TChartSeries::GetXValue(int32_t AIndex) const { return Source()->Item(AIndex).X; }
double TChartSeries::GetYValue(int32_t AIndex) const { return Source()->Item(AIndex).Y; }

double TChartSeries::GetYValue(int32_t AIndex, int32_t AYIndex) const {
  const TChartDataItem &item = Source()->Item(AIndex);
  if (AYIndex == 0) return item.Y;
  // With two entries in YList, indices 0 to 2 are valid and 3 throws. The negative test comes
  // first, since the cast would turn such an index into a huge one.
  if (AYIndex < 0 || static_cast<size_t>(AYIndex) > item.YList().size()) throw EListError(AYIndex);
  return item.YList()[static_cast<size_t>(AYIndex - 1)];
}

TChartColor TChartSeries::GetColor(int32_t AIndex) const {
  const TChartColor color = Source()->Item(AIndex).Color();
  // The result can still be ChartColorNone, which is what GetSeriesColor returns unless a
  // descendant overrides it.
  return color == ChartColorNone ? GetSeriesColor() : color;
}

std::string TChartSeries::ItemMarkText(int32_t AIndex, const std::string &AFormat,
                                       int32_t AYIndex) const {
  // The handler replaces the formatting entirely: it starts from an empty text and learns neither
  // AFormat nor AYIndex, so all levels of an item get their text from the same arguments.
  if (FOnGetMark) {
    std::string text;
    FOnGetMark(text, AIndex);
    return text;
  }
  const TChartDataItem &item = Source()->Item(AIndex);
  const std::string &format = AFormat.empty() ? FMarks->Format() : AFormat;
  // The value is the level's own one, not the running sum of a stacked item; an AYIndex out of
  // range throws from GetYValue.
  return Source()->FormatMarkText(format, item.X, GetYValue(AIndex, AYIndex), item.Text());
}

} // namespace velloran
