// The line series draws the same pixels whether it hands the drawer every segment or only the
// points that decide each pixel column. Every case is drawn both ways on the canvas and the two
// images are compared pixel for pixel.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "chart/axis/chart_axis.h"
#include "chart/axis/chart_axis_list.h"
#include "chart/core/chart.h"
#include "chart/data/list_source.h"
#include "chart/draw/canvas_drawer.h"
#include "chart/element/chart_marks.h"
#include "chart/series/line_series.h"
#include "chart/transform/axis_transformations.h"
#include "chart/transform/logarithm_transform.h"
#include "chart/transform/user_defined_transform.h"
#include "platform/bitmap.h"
#include "platform/canvas.h"
#include "series/summarising_list_source.h"

namespace velloran {
namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr int32_t kWidth = 617;
constexpr int32_t kHeight = 349;

using TData = std::vector<TDoublePoint>;

TData RandomWalk(int32_t ACount, uint32_t ASeed, double AStep = 1) {
  std::mt19937 random(ASeed);
  std::normal_distribution<double> step(0, AStep);
  TData data;
  double y = 0;
  for (int32_t i = 0; i < ACount; ++i) data.push_back({double(i), y += step(random)});
  return data;
}

// APerColumn points for each of the plot's columns, a few periods across.
TData Sine(int32_t APerColumn) {
  TData data;
  const int32_t n = 600 * APerColumn;
  for (int32_t i = 0; i < n; ++i) data.push_back({double(i), std::sin(i * 0.03 / APerColumn)});
  return data;
}

// Flat, with a single point far up or down now and then.
TData Spikes(int32_t ACount) {
  TData data;
  for (int32_t i = 0; i < ACount; ++i)
    data.push_back({double(i), i % 997 == 0 ? 50.0 : i % 1409 == 0 ? -40.0 : (i % 7) * 0.01});
  return data;
}

// Level stretches joined by jumps.
TData Steps(int32_t ACount) {
  TData data;
  for (int32_t i = 0; i < ACount; ++i) data.push_back({double(i), double((i / 333) % 5) * 10});
  return data;
}

// Runs of NaN that begin and end at the edges of the pixel columns of a 617-wide chart.
TData NaNGaps(int32_t ACount) {
  TData data = RandomWalk(ACount, 7);
  const int32_t perColumn = std::max(ACount / 560, 1);
  for (int32_t c = 20; c < 560; c += 37)
    for (int32_t k = 0; k < perColumn + (c % 3); ++k) {
      const int32_t i = c * perColumn + k - (c % 2);
      if (i >= 0 && i < ACount) data[size_t(i)].Y = NaN;
    }
  return data;
}

// AEqual consecutive points share each X.
TData EqualXRuns(int32_t ACount, int32_t AEqual, uint32_t ASeed) {
  TData data = RandomWalk(ACount, ASeed);
  for (int32_t i = 0; i < ACount; ++i) data[size_t(i)].X = double(i / AEqual);
  return data;
}

// Every point a new pixel: up and down by two pixels, one far point below setting the scale.
TData ZigZag(int32_t ACount) {
  TData data{{0, -1000}};
  for (int32_t i = 1; i < ACount; ++i) data.push_back({double(i), double(i % 2 ? 6 : 0)});
  return data;
}

struct TView {
  // The view as fractions of the full extent; empty (0, 0, 0, 0): the full view.
  double Left = 0, Bottom = 0, Right = 0, Top = 0;
};

const TView kFull{};
const TView kZoomed{0.3, 0.35, 0.55, 0.6}; // the line leaves the plot on every side
const TView kLeftEdge{-0.2, 0.2, 0.3, 0.8};
const TView kRightEdge{0.8, -0.1, 1.3, 0.7};
// Long stretches beyond the top and the bottom edge, as in a frame of the zoom animation.
const TView kYBand{0.1, 0.45, 0.9, 0.55};
const TView kXBand{0.45, 0.1, 0.55, 0.9};

struct TSetUp {
  bool Log10 = false;          // the window's check box: the left axis labelled through log10
  bool BoundToLogAxis = false; // the series' Y mapped through the left axis' log10
  bool Inverted = false;
  bool Rotated = false;
  int32_t PenWidth = 1;
};

// A chart of the window's size and axes; the series is the window's, with its settings.
class LineRoadsTest : public ::testing::Test {
public:
  LineRoadsTest() {
    FChart.SetBounds(0, 0, kWidth, kHeight);
    TChartAxisList &axes = FChart.AxisList();
    axes.Clear();
    TChartAxis &left = axes.Add();
    left.SetAlignment(calLeft);
    left.SetTransformations(&FChain);
    TChartAxis &bottom = axes.Add();
    bottom.SetAlignment(calBottom);
    FLog.SetTransformations(&FChain);
    FLog.SetBase(10);
    FLog.SetEnabled(false);
    FSeries = new TLineSeries();
    FChart.AddSeries(FSeries);
    FBitmap.SetSize(kWidth, kHeight);
  }

  // The items go to a source that keeps no summary, to one that summarises them, or to the
  // series' own source, which answers from its summary as the window's does.
  enum TSourceKind { skUnsummarised, skSummarising, skBuiltIn };
  void Load(const TData &AData, TSourceKind AKind = skUnsummarised) {
    TListChartSource *external = nullptr;
    if (AKind == skSummarising) external = &FSummarised;
    if (AKind == skUnsummarised) external = &FUnsummarised;
    FSeries->SetSource(external);
    TListChartSource &source = external ? *external : *FSeries->ListSource();
    source.Clear();
    for (const TDoublePoint p : AData) source.Add(p.X, p.Y);
  }

  void Apply(const TSetUp &ASetUp) {
    FLog.SetEnabled(ASetUp.Log10 || ASetUp.BoundToLogAxis);
    FSeries->SetAxisIndexX(ASetUp.Rotated ? 0 : -1);
    FSeries->SetAxisIndexY(ASetUp.Rotated ? 1 : ASetUp.BoundToLogAxis ? 0 : -1);
    for (TChartAxis *axis : FChart.AxisList()) axis->SetInverted(ASetUp.Inverted);
    FSeries->LinePen().SetWidth(ASetUp.PenWidth);
  }

  // The picture with the view set, drawn through a canvas drawer as a paint draws it.
  std::vector<uint32_t> Draw(const TView &AView, bool AEverySegment) {
    FSeries->SetDrawsEverySegment(AEverySegment);
    const auto drawer = std::make_shared<TCanvasDrawer>(*FBitmap.Canvas());
    FChart.ResetZoom(true);
    FChart.Draw(*drawer, FChart.ClientRect());
    if (AView.Right != AView.Left) {
      const TDoubleRect full = FChart.ViewExtent();
      const double w = full.B.X - full.A.X, h = full.B.Y - full.A.Y;
      FChart.SetViewExtent({{full.A.X + AView.Left * w, full.A.Y + AView.Bottom * h},
                            {full.A.X + AView.Right * w, full.A.Y + AView.Top * h}});
      FChart.Draw(*drawer, FChart.ClientRect());
    }
    FBitmap.BeginUpdate();
    std::vector<uint32_t> words(FBitmap.Data(), FBitmap.Data() + kWidth * kHeight);
    FBitmap.EndUpdate();
    return words;
  }

  // Both roads, compared; the number of pixels that differ, with the first of them reported.
  ::testing::AssertionResult SamePicture(const TView &AView, TLineRoad AExpectedRoad) {
    return SamePicture(AView, AExpectedRoad, AExpectedRoad);
  }
  // Either road may be taken (how many items a view holds decides it).
  ::testing::AssertionResult SamePicture(const TView &AView, TLineRoad AExpectedRoad,
                                         TLineRoad AOtherRoad) {
    const std::vector<uint32_t> reference = Draw(AView, true);
    if (FSeries->LastLineRoad() != lrEverySegment && FSeries->LastLineRoad() != lrNone)
      return ::testing::AssertionFailure() << "the reference did not draw every segment";
    const std::vector<uint32_t> fast = Draw(AView, false);
    const TLineRoad road = FSeries->LastLineRoad();
    if (road != AExpectedRoad && road != AOtherRoad)
      return ::testing::AssertionFailure() << "road " << road << " taken";
    return SamePixels(reference, fast, road);
  }

  // Whichever road the series takes, the picture of every segment.
  ::testing::AssertionResult SamePictureOnItsRoad(const TView &AView) {
    const std::vector<uint32_t> fast = Draw(AView, false);
    const TLineRoad road = FSeries->LastLineRoad();
    // That road is the reference itself.
    if (road == lrEverySegment || road == lrNone) return ::testing::AssertionSuccess();
    return SamePixels(Draw(AView, true), fast, road);
  }

  static ::testing::AssertionResult SamePixels(const std::vector<uint32_t> &AReference,
                                               const std::vector<uint32_t> &AFast,
                                               TLineRoad ARoad) {
    int differing = 0;
    size_t first = 0;
    for (size_t i = 0; i < AReference.size(); ++i)
      if (AReference[i] != AFast[i] && differing++ == 0) first = i;
    if (differing == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << differing << " pixels differ, the first at (" << first % kWidth << ", "
           << first / kWidth << "), on road " << ARoad;
  }

  testing::TSummarisingListSource FSummarised;
  testing::TUnsummarisedListSource FUnsummarised;
  TChart FChart;
  TChartAxisTransformations FChain;
  TLogarithmAxisTransform FLog;
  TLineSeries *FSeries;
  TBitmap FBitmap;
};

struct TRoadCase {
  const char *name;
  std::function<TData()> data;
  TView view;
  TSetUp setUp;
};

const TRoadCase kRoadCases[] = {
    {"random walk, 10^3", [] { return RandomWalk(1'000, 1); }, kFull, {}},
    {"random walk, 10^4", [] { return RandomWalk(10'000, 2); }, kFull, {}},
    {"random walk, 10^5", [] { return RandomWalk(100'000, 3); }, kFull, {}},
    {"random walk, 10^6", [] { return RandomWalk(1'000'000, 4); }, kFull, {}},
    {"random walk, 10^5, zoomed", [] { return RandomWalk(100'000, 5); }, kZoomed, {}},
    {"random walk, 10^6, zoomed", [] { return RandomWalk(1'000'000, 6); }, kZoomed, {}},
    {"random walk, 10^6, a band of Y", [] { return RandomWalk(1'000'000, 28); }, kYBand, {}},
    {"random walk, a band of Y, pen width 2",
     [] { return RandomWalk(300'000, 29); },
     kYBand,
     {.PenWidth = 2}},
    {"random walk, rotated, a band of X",
     [] { return RandomWalk(300'000, 30); },
     kXBand,
     {.Rotated = true}},
    {"random walk, left edge", [] { return RandomWalk(50'000, 7); }, kLeftEdge, {}},
    {"random walk, right edge", [] { return RandomWalk(50'000, 8); }, kRightEdge, {}},
    {"random walk, Log10 on", [] { return RandomWalk(200'000, 9); }, kFull, {.Log10 = true}},
    {"random walk, Log10 on, zoomed",
     [] { return RandomWalk(200'000, 10); },
     kZoomed,
     {.Log10 = true}},
    {"random walk, pen width 2", [] { return RandomWalk(200'000, 11); }, kFull, {.PenWidth = 2}},
    {"random walk, pen width 2, zoomed",
     [] { return RandomWalk(200'000, 12); },
     kZoomed,
     {.PenWidth = 2}},
    {"random walk, inverted axes",
     [] { return RandomWalk(100'000, 13); },
     kZoomed,
     {.Inverted = true}},
    {"random walk, rotated", [] { return RandomWalk(100'000, 14); }, kFull, {.Rotated = true}},
    {"random walk, rotated, zoomed",
     [] { return RandomWalk(100'000, 15); },
     kZoomed,
     {.Rotated = true}},
    {"random walk, rotated and inverted",
     [] { return RandomWalk(100'000, 16); },
     kFull,
     {.Inverted = true, .Rotated = true}},
    {"sine, 1 point per column", [] { return Sine(1); }, kFull, {}},
    {"sine, 10 points per column", [] { return Sine(10); }, kFull, {}},
    {"sine, 100 points per column", [] { return Sine(100); }, kFull, {}},
    {"sine, 10000 points per column", [] { return Sine(10'000); }, kFull, {}},
    {"sine, 100 per column, width 2", [] { return Sine(100); }, kFull, {.PenWidth = 2}},
    {"single-point spikes", [] { return Spikes(300'000); }, kFull, {}},
    {"steps in the data", [] { return Steps(100'000); }, kFull, {}},
    {"NaN gaps at column edges, dense", [] { return NaNGaps(200'000); }, kFull, {}},
    {"NaN gaps at column edges, sparse", [] { return NaNGaps(2'000); }, kFull, {}},
    {"equal X runs", [] { return EqualXRuns(100'000, 17, 17); }, kFull, {}},
    {"vertical runs of thousands", [] { return EqualXRuns(200'000, 4000, 18); }, kFull, {}},
    {"sparse: fewer points than columns", [] { return RandomWalk(50, 19, 10); }, kFull, {}},
    {"sparse and zoomed", [] { return RandomWalk(300, 20, 10); }, kZoomed, {}},
    {"series bound to a log axis",
     [] {
       TData d = RandomWalk(100'000, 21);
       for (TDoublePoint &p : d) p.Y = std::exp(p.Y / 30);
       return d;
     },
     kFull,
     {.BoundToLogAxis = true}},
    {"log axis, values at or below 0",
     [] {
       TData d = RandomWalk(100'000, 22);
       for (TDoublePoint &p : d) p.Y = p.Y + 20;
       return d;
     },
     kFull,
     {.BoundToLogAxis = true}},
    {"log axis, values at or below 0, a band of Y",
     [] {
       TData d = RandomWalk(300'000, 31);
       for (TDoublePoint &p : d) p.Y = p.Y + 20;
       return d;
     },
     kYBand,
     {.BoundToLogAxis = true}},
    {"batch limit, pen width 2", [] { return ZigZag(120'000); }, kFull, {.PenWidth = 2}},
    // Most points repeat the pixel before, and the line turns back level with a column's first
    // pixel; with the wide pen the batch limit falls inside such runs.
    {"slow walk, long runs of one pixel", [] { return RandomWalk(600'000, 25, 0.02); }, kFull, {}},
    {"slow walk, batch limit inside the runs",
     [] { return RandomWalk(600'000, 26, 0.02); },
     kFull,
     {.PenWidth = 2}},
    {"slow walk, rotated", [] { return RandomWalk(300'000, 27, 0.02); }, kFull, {.Rotated = true}},
};

TEST_F(LineRoadsTest, ColumnPointsDrawTheSamePixelsAsEverySegment) {
  for (const TRoadCase &c : kRoadCases) {
    SCOPED_TRACE(c.name);
    Load(c.data());
    Apply(c.setUp);
    EXPECT_TRUE(SamePicture(c.view, lrColumnPoints));
  }
}

// The same cases from a source that summarises its Y values: the dense columns come from the
// summary; rotated series and data out of X order keep reading every item.
TEST_F(LineRoadsTest, ColumnExtremesDrawTheSamePixelsAsEverySegment) {
  for (const TRoadCase &c : kRoadCases) {
    SCOPED_TRACE(c.name);
    TData data = c.data();
    Load(data, skSummarising);
    Apply(c.setUp);
    const bool ordered =
        std::is_sorted(data.begin(), data.end(), [](auto &AA, auto &AB) { return AA.X < AB.X; });
    const bool small = data.size() + 2 < size_t(c.setUp.PenWidth == 1 ? 1'000'000 : 50'000);
    if (!ordered || c.setUp.Rotated)
      EXPECT_TRUE(SamePicture(c.view, lrColumnPoints));
    else if (small)
      EXPECT_TRUE(SamePicture(c.view, lrColumnExtremes));
    else // a zoomed view of a long line may hold few enough items
      EXPECT_TRUE(SamePicture(c.view, lrColumnPoints, lrColumnExtremes));
  }
}

TEST_F(LineRoadsTest, ColumnExtremesReadFewItemsOfDenseColumns) {
  Load(RandomWalk(900'000, 24), skSummarising);
  Draw(kFull, false);
  ASSERT_EQ(FSeries->LastLineRoad(), lrColumnExtremes);
  FSummarised.ItemsRead = 0;
  Draw(kFull, false);
  EXPECT_LT(FSummarised.ItemsRead, 900'000 / 10);
}

TEST_F(LineRoadsTest, TheBatchLimitOfAThinPenBreaksTheLineWhereItDidBefore) {
  Load(ZigZag(1'100'000));
  EXPECT_TRUE(SamePicture(kFull, lrColumnPoints));
}

TEST_F(LineRoadsTest, RandomViewsAndShapesDrawTheSamePixels) {
  std::mt19937 random(20261220);
  const auto uniform = [&random](double ALo, double AHi) {
    return std::uniform_real_distribution<double>(ALo, AHi)(random);
  };
  for (int round = 0; round < 40; ++round) {
    const auto count = int32_t(std::pow(10, uniform(1, 5.5)));
    TData data = RandomWalk(count, uint32_t(round), uniform(0.01, 5));
    const int shape = round % 4;
    for (size_t i = 0; i < data.size(); ++i) {
      if (shape == 1 && random() % 200 == 0) data[i].Y = NaN;
      if (shape == 2) data[i].X = double(i / (1 + random() % 50));
      if (shape == 3 && random() % 1000 == 0) data[i].Y *= 40;
    }
    const double l = uniform(-0.3, 0.8), b = uniform(-0.3, 0.8);
    const TView view =
        round % 5 == 0 ? kFull : TView{l, b, l + uniform(0.05, 0.8), b + uniform(0.05, 0.8)};
    const TSetUp setUp{.Log10 = round % 3 == 0,
                       .Inverted = round % 7 == 0,
                       .Rotated = round % 6 == 5,
                       .PenWidth = round % 4 == 1 ? 2 : 1};
    SCOPED_TRACE(::testing::Message() << "round " << round << ", " << count << " points");
    const bool summarised = round % 2 == 0 && shape != 2;
    // Every other summarised round reads the list source's own summary.
    Load(data, !summarised ? skUnsummarised : round % 4 == 0 ? skSummarising : skBuiltIn);
    Apply(setUp);
    const bool extremes =
        summarised && !setUp.Rotated && count + 2 < (setUp.PenWidth == 1 ? 1'000'000 : 50'000);
    EXPECT_TRUE(SamePicture(view, extremes ? lrColumnExtremes : lrColumnPoints));
  }
}

struct TSettingCase {
  const char *name;
  std::function<void(LineRoadsTest &, TLineSeries &)> set;
  TLineRoad road;
};

TEST_F(LineRoadsTest, SettingsThatNeedEverySegmentKeepIt) {
  TUserDefinedAxisTransform userDefined;
  const TSettingCase cases[] = {
      {"the window's settings", [](auto &, TLineSeries &) {}, lrColumnExtremes},
      {"dashed pen", [](auto &, TLineSeries &s) { s.LinePen().SetStyle(psDash); }, lrEverySegment},
      {"dotted pen", [](auto &, TLineSeries &s) { s.LinePen().SetStyle(psDot); }, lrEverySegment},
      {"wide pen", [](auto &, TLineSeries &s) { s.LinePen().SetWidth(3); }, lrEverySegment},
      {"two-pixel pen, bevel joins",
       [](auto &, TLineSeries &s) {
         s.LinePen().SetWidth(2);
         s.LinePen().SetJoinStyle(pjsBevel);
       },
       lrColumnExtremes},
      {"two-pixel pen, miter joins",
       [](auto &, TLineSeries &s) {
         s.LinePen().SetWidth(2);
         s.LinePen().SetJoinStyle(pjsMiter);
       },
       lrEverySegment},
      {"xor pen", [](auto &, TLineSeries &s) { s.LinePen().SetMode(pmXor); }, lrEverySegment},
      {"steps", [](auto &, TLineSeries &s) { s.SetLineType(ltStepXY); }, lrEverySegment},
      {"lines from the origin", [](auto &, TLineSeries &s) { s.SetLineType(ltFromOrigin); },
       lrEverySegment},
      {"symbols", [](auto &, TLineSeries &s) { s.SetShowPoints(true); }, lrEverySegment},
      {"labels",
       [](auto &, TLineSeries &s) {
         s.Marks().SetVisible(true);
         s.Marks().SetStyle(smsValue);
       },
       lrEverySegment},
      {"stacked", [](auto &, TLineSeries &s) { s.SetStacked(true); }, lrEverySegment},
      {"several Y levels", [](auto &, TLineSeries &s) { s.ListSource()->SetYCount(2); },
       lrEverySegment},
      {"depth", [](auto &, TLineSeries &s) { s.SetDepth(4); }, lrEverySegment},
      {"anti-aliased", [](LineRoadsTest &t, TLineSeries &) { t.FChart.SetAntialiasingMode(amOn); },
       lrEverySegment},
      {"a user-defined transformation",
       [&userDefined](LineRoadsTest &t, TLineSeries &s) {
         userDefined.SetTransformations(&t.FChain);
         s.SetAxisIndexY(0);
       },
       lrEverySegment},
  };
  for (const TSettingCase &c : cases) {
    SCOPED_TRACE(c.name);
    FSeries = new TLineSeries();
    FChart.AddSeries(FSeries);
    Load(RandomWalk(5'000, 23), skBuiltIn);
    c.set(*this, *FSeries);
    EXPECT_TRUE(SamePicture(kFull, c.road));
    FChart.SetAntialiasingMode(amDontCare);
    userDefined.SetTransformations(nullptr);
    delete FSeries;
  }
}

// Every setting a user can give the line pen, over shapes that make the column reduction show:
// a few points whose turns inside one column carry the spikes of a mitred two-pixel pen, turns
// inside columns (the dense walk, vertical runs), segments crossing columns and the plot's edges
// (sparse and zoomed), breaks at missing points, and pixel rows (rotated).
struct TPenSettings {
  int32_t Width = 1;
  TPenEndCap Cap = pecRound;
  TPenJoinStyle Join = pjsRound;
  TPenStyle Style = psSolid;
  TPenMode Mode = pmCopy;
  TAntialiasingMode Antialiasing = amDontCare;
};

std::string Describe(const TPenSettings &APen) {
  static const char *const caps[] = {"round", "square", "flat"};
  static const char *const joins[] = {"round", "bevel", "miter"};
  static const char *const styles[] = {"solid",        "dash",         "dot",     "dash-dot",
                                       "dash-dot-dot", "inside frame", "pattern", "clear"};
  static const char *const modes[] = {
      "black",         "white",        "nop",           "not",          "copy",  "not copy",
      "merge pen not", "mask pen not", "merge not pen", "mask not pen", "merge", "not merge",
      "mask",          "not mask",     "xor",           "not xor"};
  static const char *const antialiasing[] = {"aliased", "antialiased", "aliased (off)"};
  return std::to_string(APen.Width) + " px, " + caps[APen.Cap] + " cap, " + joins[APen.Join] +
         " join, " + styles[APen.Style] + ", " + modes[APen.Mode] + ", " +
         antialiasing[APen.Antialiasing];
}

// Every end, join, style, mode and antialiasing of a pen of this width.
std::vector<TPenSettings> EveryPenOfWidth(int32_t AWidth) {
  std::vector<TPenSettings> pens;
  for (const TPenEndCap cap : {pecRound, pecSquare, pecFlat})
    for (const TPenJoinStyle join : {pjsRound, pjsBevel, pjsMiter})
      pens.push_back({.Width = AWidth, .Cap = cap, .Join = join});
  for (int style = psDash; style <= psClear; ++style)
    pens.push_back({.Width = AWidth, .Style = TPenStyle(style)});
  for (int mode = pmBlack; mode <= pmNotXor; ++mode)
    if (mode != pmCopy) pens.push_back({.Width = AWidth, .Mode = TPenMode(mode)});
  for (const TAntialiasingMode antialiasing : {amOn, amOff})
    pens.push_back({.Width = AWidth, .Antialiasing = antialiasing});
  return pens;
}

struct TPenShape {
  TRoadCase Case;
  LineRoadsTest::TSourceKind Source;
};

const TPenShape kPenShapes[] = {
    {{"turns in one column",
      [] {
        return TData{{0, 0},          {500, 52.45},    {500.01, 52.8},
                     {500.02, 50.35}, {500.03, 52.45}, {500.04, 51.05},
                     {500.05, 52.1},  {500.06, 50},    {1000, 100}};
      },
      kFull,
      {}},
     LineRoadsTest::skBuiltIn},
    {{"dense random walk", [] { return RandomWalk(5'000, 40); }, kFull, {}},
     LineRoadsTest::skBuiltIn},
    {{"sparse random walk, zoomed", [] { return RandomWalk(2'000, 41, 10); }, kZoomed, {}},
     LineRoadsTest::skUnsummarised},
    {{"sine, 10 points per column", [] { return Sine(10); }, kFull, {}},
     LineRoadsTest::skUnsummarised},
    {{"NaN gaps", [] { return NaNGaps(3'000); }, kFull, {}}, LineRoadsTest::skBuiltIn},
    {{"vertical runs", [] { return EqualXRuns(6'000, 200, 42); }, kFull, {}},
     LineRoadsTest::skBuiltIn},
    {{"rotated random walk", [] { return RandomWalk(5'000, 43); }, kFull, {.Rotated = true}},
     LineRoadsTest::skBuiltIn},
};

void UsePen(TLineSeries &ASeries, TChart &AChart, const TPenSettings &APen) {
  TPen &pen = ASeries.LinePen();
  pen.SetColor(RGBToColor(32, 80, 160)); // bits set and clear in each channel, for the modes
  pen.SetWidth(APen.Width);
  pen.SetEndCap(APen.Cap);
  pen.SetJoinStyle(APen.Join);
  pen.SetStyle(APen.Style);
  pen.SetPattern(APen.Style == psPattern ? TPenPattern{5, 2, 1, 2} : TPenPattern{});
  pen.SetMode(APen.Mode);
  AChart.SetAntialiasingMode(APen.Antialiasing);
}

// Widths 0 to 5: a road widened to pens it does not draw exactly shows in the pictures.
class LineRoadPensTest : public LineRoadsTest, public ::testing::WithParamInterface<int32_t> {};

TEST_P(LineRoadPensTest, EveryPenDrawsTheSamePixelsOnEitherRoad) {
  const std::vector<TPenSettings> pens = EveryPenOfWidth(GetParam());
  for (const auto &[shape, source] : kPenShapes) {
    Load(shape.data(), source);
    Apply(shape.setUp);
    for (const TPenSettings &pen : pens) {
      SCOPED_TRACE(shape.name + std::string(", ") + Describe(pen));
      UsePen(*FSeries, FChart, pen);
      ASSERT_TRUE(SamePictureOnItsRoad(shape.view));
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Widths, LineRoadPensTest, ::testing::Range(0, 6),
                         [](const auto &AInfo) { return "Width" + std::to_string(AInfo.param); });

} // namespace
} // namespace velloran
