/*
 * Ties the labels of an axis to the source that generates their values and works out the room they
 * need. FSource stays null while the marks' own interval source serves, and a single listener
 * moves between the two broadcasters. FMovingSource tells a deliberate move from the death of a
 * source. The setters of the major marks skip equal pointers, pass the work to the Assign helpers
 * and then report the change.
 */
#include "chart/axis/axis_marks.h"

#include "chart/axis/chart_styles.h"
#include "chart/data/interval_chart_source.h"
#include "chart/element/chart_range.h"

namespace velloran {

TCustomChartAxisMarks::TCustomChartAxisMarks(IChartElementOwner *AOwner)
    : TCustomChartAxisMarksBase(AOwner), FDefaultSource(std::make_unique<TIntervalChartSource>()),
      FListener(*this), FStripesListener(&FStripes, ChangeHandler()) {
  FDistance = 1;
  // Subscribed here directly, since AssignSource returns at once for a null source while FSource
  // is null.
  FDefaultSource->Broadcaster()->Subscribe(&FListener);
}

TCustomChartAxisMarks::~TCustomChartAxisMarks() = default;

TCustomChartAxisMarks::TSourceListener::TSourceListener(TCustomChartAxisMarks &AMarks)
    : TListener(&AMarks.FSource, AMarks.ChangeHandler()), FMarks(AMarks) {}

void TCustomChartAxisMarks::TSourceListener::Detach() {
  const bool wasDefault = Broadcaster() == FMarks.FDefaultSource->Broadcaster();
  TListener::Detach(); // clears FSource
  // A dying default source can't be subscribed to again, and during a move AssignSource subscribes
  // the listener itself.
  if (wasDefault || FMarks.FMovingSource) return;
  // The source set by the user is dying: the default source takes its place.
  FMarks.FDefaultSource->Broadcaster()->Subscribe(this);
}

TCustomChartSource &TCustomChartAxisMarks::MarkSourceInUse() const {
  if (FSource) return *FSource;
  return *FDefaultSource;
}

int32_t TCustomChartAxisMarks::Measure(IChartDrawer &ADrawer, bool AIsHorizontal,
                                       int32_t ATickLength,
                                       const TChartValueTextArray &AValues) const {
  if (!Visible()) return 0;
  int32_t result = LargestLabelSize(ADrawer, AValues, AIsHorizontal);
  // No labels: no room for the ticks either.
  if (result == 0) return 0;
  // Half of a centred label lies on the other side of its anchor. At scale 1, a label of 30, a
  // tick of 4 and a distance of 1 need 35 pixels, or 20 when centred.
  if (Attachment() == maCenter) result /= 2;
  return result + ADrawer.Scale(ATickLength) + ADrawer.Scale(Distance());
}

void TCustomChartAxisMarks::AssignSource(TCustomChartSource *AValue) {
  // The default source is stored as null, so FSource never points to the marks' own source.
  if (AValue == FDefaultSource.get()) AValue = nullptr;
  if (AValue == FSource) return;
  // Unsubscribing clears FSource, so the new value is stored after it.
  FMovingSource = true;
  if (FListener.IsSubscribed()) FListener.Broadcaster()->Unsubscribe(&FListener);
  FMovingSource = false;
  FSource = AValue;
  MarkSourceInUse().Broadcaster()->Subscribe(&FListener);
}

void TCustomChartAxisMarks::AssignStripes(TChartStyles *AValue) {
  if (AValue == FStripes) return;
  if (FStripesListener.IsSubscribed())
    FStripesListener.Broadcaster()->Unsubscribe(&FStripesListener);
  // Stored after unsubscribing, because the old listener clears FStripes through the pointer it
  // was given.
  FStripes = AValue;
  if (AValue) AValue->Broadcaster()->Subscribe(&FStripesListener);
}

TChartAxisMarks::TChartAxisMarks(IChartElementOwner *AOwner)
    : TCustomChartAxisMarks(AOwner), FRange(std::make_unique<TChartRange>(AOwner)) {
  FStyleFormat = TMarkStyleFormat(smsValue);
}

TChartAxisMarks::~TChartAxisMarks() = default;

void TChartAxisMarks::SetAtDataOnly(bool AValue) { StoreAndReport(FAtDataOnly, AValue); }

void TChartAxisMarks::SetRange(const TChartRange &AValue) {
  FRange->Assign(AValue);
  ElementChanged(this);
}

void TChartAxisMarks::SetSource(TCustomChartSource *AValue) {
  if (AValue == FSource) return;
  AssignSource(AValue);
  ElementChanged(this);
}

void TChartAxisMarks::SetStripes(TChartStyles *AValue) {
  if (AValue == Stripes()) return;
  AssignStripes(AValue);
  ElementChanged(this);
}

void TChartAxisMarks::SetOwner(IChartElementOwner *AValue) {
  TCustomChartAxisMarks::SetOwner(AValue);
  // The range is an element of its own and has to follow the marks to the new owner.
  FRange->SetOwner(AValue);
}

void TChartAxisMarks::Assign(const TChartElement &ASource) {
  if (const auto *source = dynamic_cast<const TChartAxisMarks *>(&ASource)) {
    FAtDataOnly = source->FAtDataOnly;
    FRange->Assign(*source->FRange);
    // The source is shared, not copied. If the other marks use their default, FSource is null
    // there and these marks go back to their own default.
    AssignSource(source->FSource);
    AssignStripes(source->Stripes());
  }
  TCustomChartAxisMarks::Assign(ASource);
}

TChartMinorAxisMarks::TChartMinorAxisMarks(IChartElementOwner *AOwner)
    : TCustomChartAxisMarks(AOwner) {}

} // namespace velloran
