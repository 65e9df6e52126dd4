#include "chart/series/line_batches.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "chart/draw/geometry.h"
#include "chart/series/column_reduced_line.h"

namespace velloran {
namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Inf = std::numeric_limits<double>::infinity();
constexpr TDoubleRect Plot{{-10, -10}, {10, 10}};

using TBatchList = std::vector<std::vector<TPoint>>;

// Two pixels per graph unit, Y downwards; coarse, so that short segments share a pixel.
TPoint ToPixel(TDoublePoint AP) {
  return {static_cast<int32_t>(std::nearbyint(AP.X * 2)),
          static_cast<int32_t>(std::nearbyint(-AP.Y * 2))};
}

bool IsMissing(TDoublePoint AP) { return std::isnan(AP.X) || std::isnan(AP.Y); }

// The walk done the slow way: every segment clipped, converted and batched on its own.
class TSegmentModel {
public:
  explicit TSegmentModel(size_t ALimit) : FLimit(ALimit) {}

  void Add(TDoublePoint AA, TDoublePoint AB) {
    if (!ClipSegment(AA, AB, Plot)) return;
    const TPoint pa = ToPixel(AA);
    const TPoint pb = ToPixel(AB);
    if (pa == pb) return;
    if (FPoints.empty() || FPoints.back() != pa || FPoints.size() - FStarts.back() > FLimit) {
      FStarts.push_back(FPoints.size());
      FPoints.push_back(pa);
    }
    FPoints.push_back(pb);
  }

  TBatchList Batches() const {
    TBatchList result;
    for (size_t k = 0; k < FStarts.size(); ++k) {
      const size_t end = k + 1 < FStarts.size() ? FStarts[k + 1] : FPoints.size();
      result.emplace_back(FPoints.begin() + FStarts[k], FPoints.begin() + end);
    }
    return result;
  }

private:
  size_t FLimit;
  std::vector<TPoint> FPoints;
  std::vector<size_t> FStarts;
};

enum TWalk { wPolyline, wFan, wStepsXFirst, wStepsYFirst };

TBatchList ModelWalk(TWalk AWalk, std::span<const TDoublePoint> APoints, TDoublePoint AOrigin,
                     size_t ALimit) {
  TSegmentModel model(ALimit);
  for (size_t i = 0; i < APoints.size(); ++i) {
    const TDoublePoint b = APoints[i];
    if (AWalk == wFan) {
      if (!IsMissing(b)) model.Add(AOrigin, b);
      continue;
    }
    if (i == 0 || IsMissing(APoints[i - 1]) || IsMissing(b)) continue;
    const TDoublePoint a = APoints[i - 1];
    if (AWalk == wPolyline) {
      model.Add(a, b);
    } else {
      const TDoublePoint corner =
          AWalk == wStepsXFirst ? TDoublePoint{b.X, a.Y} : TDoublePoint{a.X, b.Y};
      model.Add(a, corner);
      model.Add(corner, b);
    }
  }
  return model.Batches();
}

TBatchList Walk(TLineBatches &ABatches, TWalk AWalk, std::span<const TDoublePoint> APoints,
                TDoublePoint AOrigin, int32_t ALimit) {
  ABatches.Reset(static_cast<int32_t>(APoints.size()), Plot, ALimit);
  switch (AWalk) {
  case wPolyline:
    ABatches.AddPolyline(APoints, ToPixel);
    break;
  case wFan:
    ABatches.AddFan(AOrigin, APoints, ToPixel);
    break;
  case wStepsXFirst:
  case wStepsYFirst:
    ABatches.AddSteps(APoints, AWalk == wStepsXFirst, ToPixel);
    break;
  }
  ABatches.Close();
  TBatchList result;
  const std::span<const TPoint> points = ABatches.Points();
  for (int32_t k = 0; k < ABatches.BatchCount(); ++k) {
    const auto start = points.begin() + ABatches.BatchStart(k);
    result.emplace_back(start, start + ABatches.BatchSize(k));
  }
  return result;
}

// Points that wander in and out of the plot, with runs inside one pixel, missing points and
// points that a transformation made infinite.
std::vector<TDoublePoint> Wander(uint32_t ASeed, size_t ACount) {
  std::mt19937 random(ASeed);
  std::uniform_real_distribution<double> unit(0, 1);
  std::vector<TDoublePoint> points;
  TDoublePoint p{-12, 0};
  for (size_t i = 0; i < ACount; ++i) {
    const double r = unit(random);
    if (r < 0.05) {
      points.push_back({p.X, NaN});
      continue;
    }
    const double step = r < 0.3 ? 0.1 : 3; // a tenth of a unit stays within a pixel now and then
    p = {p.X + step * unit(random), std::clamp(p.Y + step * (2 * unit(random) - 1), -14.0, 14.0)};
    if (p.X > 12) p.X = -12;
    if (r > 0.97)
      points.push_back({p.X, r > 0.985 ? -Inf : Inf});
    else
      points.push_back(p);
  }
  return points;
}

// The quick roads through the walk (inside the plot, converted once, the origin converted once)
// must add exactly what the segments would add one by one.
TEST(LineBatches, WalksAddWhatTheirSegmentsAddOneByOne) {
  struct Case {
    const char *name;
    TDoublePoint origin;
  };
  const Case origins[] = {{"origin inside", {0, 0}}, {"origin outside", {0, -20}}};
  const char *walkNames[] = {"polyline", "fan", "steps along X first", "steps along Y first"};
  TLineBatches batches; // one for all cases: its buffers are reused from walk to walk
  for (const Case &o : origins)
    for (TWalk walk : {wPolyline, wFan, wStepsXFirst, wStepsYFirst})
      for (int32_t limit : {2, 3, 1'000'000})
        for (uint32_t seed = 1; seed <= 20; ++seed) {
          SCOPED_TRACE(std::string(o.name) + ", " + walkNames[walk] + ", limit " +
                       std::to_string(limit) + ", seed " + std::to_string(seed));
          const std::vector<TDoublePoint> points = Wander(seed, 200);
          const TBatchList expected = ModelWalk(walk, points, o.origin, static_cast<size_t>(limit));
          ASSERT_EQ(Walk(batches, walk, points, o.origin, limit), expected);
        }
}

// Dense columns: fifty points each, the line wandering up and down a few pixels a point, with
// now and then a missing point or one far outside the plot.
std::vector<TDoublePoint> DenseWander(uint32_t ASeed, size_t ACount) {
  std::mt19937 random(ASeed);
  std::uniform_real_distribution<double> unit(0, 1);
  std::vector<TDoublePoint> points;
  double y = 0;
  for (size_t i = 0; i < ACount; ++i) {
    const double r = unit(random);
    y = std::clamp(y + (2 * unit(random) - 1), -9.0, 9.0);
    const double x = -9 + 0.01 * static_cast<double>(i);
    points.push_back({x, r < 0.01 ? NaN : r > 0.995 ? 30 : y});
  }
  return points;
}

// The reduced line of APoints with ALimit, handed over in uneven pieces, as a source hands over
// its runs.
TBatchList ReducedWalk(std::span<const TDoublePoint> APoints, int32_t ALimit) {
  std::vector<TPoint> buffer;
  TBatchList reduced;
  const auto draw = [&reduced](std::span<const TPoint> ABatch) {
    reduced.emplace_back(ABatch.begin(), ABatch.end());
  };
  TColumnReducedLine line(Plot, {2, -2}, {0, 0}, ALimit, true, buffer, draw);
  for (size_t i = 0; i < APoints.size(); i += 97)
    line.AddPolyline(APoints.subspan(i, std::min<size_t>(97, APoints.size() - i)), ToPixel);
  line.Close();
  return reduced;
}

// The reduced line keeps fewer points of each batch, but breaks where missing points and
// clipping break the batches: each of its batches runs from the same first to the same last
// pixel, through pixels of that batch.
TEST(ColumnReducedLine, BreaksWhereTheBatchesBreak) {
  constexpr int32_t noLimit = 1'000'000;
  for (uint32_t seed = 1; seed <= 10; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    const std::vector<TDoublePoint> points = DenseWander(seed, 1'500);
    const TBatchList expected = ModelWalk(wPolyline, points, {}, noLimit);
    const TBatchList reduced = ReducedWalk(points, noLimit);
    ASSERT_EQ(reduced.size(), expected.size());
    for (size_t k = 0; k < expected.size(); ++k) {
      EXPECT_EQ(reduced[k].front(), expected[k].front()) << "batch " << k;
      EXPECT_EQ(reduced[k].back(), expected[k].back()) << "batch " << k;
      auto from = expected[k].begin();
      for (const TPoint p : reduced[k]) {
        from = std::find(from, expected[k].end(), p);
        ASSERT_NE(from, expected[k].end()) << "batch " << k << " has a pixel of its own";
      }
    }
  }
}

// The batch limit counts the points the reduced line hands over: a batch holds at most one
// more than the limit, and the batches that the limit cut from one line, joined at their shared
// ends, are that line as drawn without a limit.
TEST(ColumnReducedLine, TheBatchLimitCountsThePointsHandedOver) {
  for (int32_t limit : {2, 3, 7, 50})
    for (uint32_t seed = 1; seed <= 10; ++seed) {
      SCOPED_TRACE("limit " + std::to_string(limit) + ", seed " + std::to_string(seed));
      const std::vector<TDoublePoint> points = DenseWander(seed, 1'500);
      const TBatchList whole = ReducedWalk(points, 1'000'000);
      const TBatchList cut = ReducedWalk(points, limit);
      for (const std::vector<TPoint> &batch : cut) ASSERT_LE(batch.size(), size_t(limit) + 1);
      size_t k = 0;
      for (const std::vector<TPoint> &line : whole) {
        ASSERT_LT(k, cut.size());
        std::vector<TPoint> joined = cut[k++];
        while (joined.size() < line.size() && k < cut.size()) {
          ASSERT_EQ(cut[k].front(), joined.back()) << "batch " << k << " starts elsewhere";
          joined.insert(joined.end(), cut[k].begin() + 1, cut[k].end());
          ++k;
        }
        EXPECT_EQ(joined, line);
      }
      EXPECT_EQ(k, cut.size());
    }
}

// Dense columns whose line leaves the plot now and then: long stretches beyond the top and the
// bottom edge, through the corners at both ends, crossing the whole plot in one step, with
// missing and infinite points among them. With AAcross, X and Y trade places, for columns that
// run along Y.
std::vector<TDoublePoint> DenseExcursions(uint32_t ASeed, size_t ACount, bool AAcross) {
  std::mt19937 random(ASeed);
  std::uniform_real_distribution<double> unit(0, 1);
  std::vector<TDoublePoint> points;
  double y = 0;
  for (size_t i = 0; i < ACount; ++i) {
    const double r = unit(random);
    y = std::clamp(y + 1.5 * (2 * unit(random) - 1), -16.0, 16.0);
    if (r < 0.003) y = -y;
    const double x = -12 + 0.01 * static_cast<double>(i);
    TDoublePoint p{x, y};
    if (r > 0.99) p = r > 0.995 ? TDoublePoint{x, NaN} : TDoublePoint{NaN, y};
    if (r > 0.98 && r <= 0.99) p.Y = r > 0.985 ? Inf : -Inf;
    points.push_back(AAcross ? TDoublePoint{p.Y, p.X} : p);
  }
  return points;
}

// The roads that pass over points in the plot or beyond an edge without the general walk keep
// exactly the points that the reduction of every clipped segment keeps, batch by batch.
TEST(ColumnReducedLine, KeepsWhatTheClippedSegmentsKeep) {
  struct Case {
    const char *name;
    bool across;
    std::vector<TDoublePoint> (*points)(uint32_t, size_t, bool);
  };
  const auto wander = [](uint32_t ASeed, size_t ACount, bool) {
    return DenseWander(ASeed, ACount);
  };
  const Case cases[] = {
      {"inside, along X", false, wander},
      {"leaving the plot, along X", false, DenseExcursions},
      {"leaving the plot, along Y", true, DenseExcursions},
  };
  std::vector<TPoint> buffer, referenceBuffer;
  for (const Case &c : cases)
    for (int32_t limit : {2, 3, 7, 50, 1'000'000})
      for (uint32_t seed = 1; seed <= 10; ++seed) {
        SCOPED_TRACE(std::string(c.name) + ", limit " + std::to_string(limit) + ", seed " +
                     std::to_string(seed));
        const std::vector<TDoublePoint> points = c.points(seed, 2'400, c.across);
        TBatchList reduced, reference;
        const auto into = [](TBatchList &AList) {
          return [&AList](std::span<const TPoint> ABatch) {
            AList.emplace_back(ABatch.begin(), ABatch.end());
          };
        };
        const auto drawReduced = into(reduced), drawReference = into(reference);
        TColumnReducedLine line(Plot, {2, -2}, {0, 0}, limit, !c.across, buffer, drawReduced);
        for (size_t i = 0; i < points.size(); i += 97)
          line.AddPolyline(std::span(points).subspan(i, std::min<size_t>(97, points.size() - i)),
                           ToPixel);
        line.Close();
        // The reference sees only the pixels of each clipped segment.
        TColumnReducedLine segments(Plot, {2, -2}, {0, 0}, limit, !c.across, referenceBuffer,
                                    drawReference);
        for (size_t i = 1; i < points.size(); ++i) {
          TDoublePoint a = points[i - 1], b = points[i];
          if (IsMissing(a) || IsMissing(b) || !ClipSegment(a, b, Plot)) continue;
          segments.AddPixels(ToPixel(a), ToPixel(b));
        }
        segments.Close();
        ASSERT_EQ(reduced, reference);
      }
}

TEST(LineBatches, NoPointsNoBatches) {
  TLineBatches batches;
  batches.Reset(0, Plot, 10);
  batches.AddPolyline({}, ToPixel);
  batches.Close();
  EXPECT_EQ(batches.BatchCount(), 0);
  EXPECT_TRUE(batches.Points().empty());
}

} // namespace
} // namespace velloran
