#include "chart/data/exact_sum.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

namespace velloran {
namespace {

constexpr double Inf = std::numeric_limits<double>::infinity();
constexpr double Max = std::numeric_limits<double>::max();
constexpr double Tiny = std::numeric_limits<double>::denorm_min();
const double NaN = std::nan("");

double SumOf(const std::vector<double> &AValues) {
  TExactSum sum;
  for (double v : AValues) sum.Add(v);
  return sum.Value();
}

bool SameBits(double A, double B) {
  return std::bit_cast<uint64_t>(A) == std::bit_cast<uint64_t>(B);
}

TEST(ExactSum, RoundsTheExactSumOnce) {
  const double p53 = std::ldexp(1, -53);
  const struct {
    const char *name;
    std::vector<double> values;
    double sum;
  } cases[] = {
      {"nothing", {}, 0},
      {"a small value under a large one", {1e17, 1, -1e17}, 1},
      {"decimals", {0.1, 0.2, 0.3}, 0.6},
      {"cancellation in the middle", {1, 1e100, -1e100}, 1},
      {"a tie goes to the even neighbour", {1, p53}, 1},
      {"just above a tie", {1, p53, std::ldexp(1, -200)}, 1 + 2 * p53},
      {"a tie next to an odd mantissa", {1 + 2 * p53, p53}, 1 + 4 * p53},
      {"negative", {-1, -std::ldexp(1, -60)}, -1},
      {"past the largest double", {Max, Max}, Inf},
      {"past it and back", {Max, Max, -Max}, Max},
      {"half an ulp over the largest: a tie towards infinity", {Max, std::ldexp(1, 970)}, Inf},
      {"less than half an ulp over it", {Max, std::ldexp(1, 969)}, Max},
      {"far below the largest down", {-Max, -Max}, -Inf},
      {"subnormals", {Tiny, Tiny, Tiny}, 3 * Tiny},
      {"subnormals cancel", {Tiny, -Tiny}, 0},
      {"a subnormal beside a normal", {std::ldexp(1, -1022), -Tiny}, std::ldexp(1, -1022) - Tiny},
      {"minus zero adds nothing", {-0.0, -0.0}, 0},
      {"NaN counts as 0", {NaN, 2, NaN}, 2},
      {"an infinity wins", {Inf, -Max, 1}, Inf},
      {"infinities of both signs", {Inf, 1, -Inf}, NaN},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    const double sum = SumOf(c.values);
    EXPECT_TRUE(SameBits(sum, c.sum) || (std::isnan(sum) && std::isnan(c.sum)))
        << sum << " against " << c.sum;
  }
}

TEST(ExactSum, TakingValuesOutLeavesNoTrace) {
  TExactSum sum;
  for (double v : {1e17, 1.0, Inf, -3.5}) sum.Add(v);
  sum.Subtract(1e17);
  sum.Subtract(Inf);
  EXPECT_EQ(sum.Value(), -2.5);
  sum.Subtract(-Inf); // taking out what was never in leaves a negative count of it
  sum.Add(-Inf);
  EXPECT_EQ(sum.Value(), -2.5);
  sum.Clear();
  EXPECT_EQ(sum.Value(), 0);
}

// Values over the whole range of magnitudes: any order, and any subset taken out again, gives
// the same bits as summing what is left.
TEST(ExactSum, DoesNotDependOnOrderOrHistory) {
  std::mt19937_64 random(99);
  for (int round = 0; round < 200; ++round) {
    std::vector<double> values;
    for (int i = 0; i < 40; ++i) {
      const double mantissa = std::uniform_real_distribution<double>(-1, 1)(random);
      const int exponent = static_cast<int>(random() % 2100) - 1075;
      values.push_back(std::ldexp(mantissa, round % 2 ? exponent : exponent / 30));
    }
    const double sum = SumOf(values);
    std::shuffle(values.begin(), values.end(), random);
    EXPECT_TRUE(SameBits(SumOf(values), sum));
    TExactSum partial;
    for (double v : values) partial.Add(v);
    const size_t kept = random() % values.size();
    for (size_t i = kept; i < values.size(); ++i) partial.Subtract(values[i]);
    values.resize(kept);
    EXPECT_TRUE(SameBits(partial.Value(), SumOf(values)));
  }
}

// Long stretches of values of one binary exponent, longer than what is summed apart before it
// goes into the digits, broken by other exponents and by values taken out: checked against an
// integer sum, exact at these sizes.
TEST(ExactSum, LongRunsOfOneExponentStayExact) {
  std::mt19937_64 random(7);
  TExactSum sum;
  __int128 units = 0; // in 2^-100
  for (int stretch = 0; stretch < 12; ++stretch) {
    const int exponent = stretch % 3 == 2 ? -40 : 10; // values in [2^10, 2^11) or [2^-40, 2^-39)
    const int length = stretch % 2 ? 3000 : static_cast<int>(random() % 50);
    for (int i = 0; i < length; ++i) {
      const auto mantissa = static_cast<int64_t>((random() >> 12) | (uint64_t{1} << 52));
      const double value = std::ldexp(static_cast<double>(mantissa), exponent - 52);
      const __int128 valueUnits = static_cast<__int128>(mantissa) << (exponent - 52 + 100);
      // Positive stretches first: their sums grow the fastest.
      const bool negative = stretch >= 6 && random() % 3 == 0;
      const bool takenOut = stretch >= 6 && random() % 5 == 0;
      (takenOut ? sum.Subtract(negative ? -value : value) : sum.Add(negative ? -value : value));
      units += (negative != takenOut) ? -valueUnits : valueUnits;
    }
    ASSERT_TRUE(SameBits(sum.Value(), std::ldexp(static_cast<double>(units), -100)))
        << "after stretch " << stretch;
  }
}

// Batches added at once give what the same values added one by one give, whatever they hold:
// one exponent of either sign (the run's fast road), a value of another exponent or an unusual
// one among them, and runs longer than the run's room, after which values are taken out again.
TEST(ExactSum, AddEachIsAddOneByOne) {
  struct TBatchCase {
    const char *name;
    std::vector<double> values;
  };
  std::mt19937_64 random(11);
  const auto oneExponent = [&](size_t ACount, bool ABothSigns, int AExponent) {
    std::vector<double> values;
    for (size_t i = 0; i < ACount; ++i) {
      const double value =
          std::ldexp(static_cast<double>((random() >> 11) | uint64_t{1} << 52), AExponent - 52);
      values.push_back(ABothSigns && random() % 2 ? -value : value);
    }
    return values;
  };
  const auto with = [](std::vector<double> AValues, size_t AAt, double AValue) {
    AValues[AAt] = AValue;
    return AValues;
  };
  const std::vector<TBatchCase> cases = {
      {"one value", {1.5}},
      {"one exponent, positive", oneExponent(64, false, 0)},
      {"one exponent, odd length, both signs", oneExponent(63, true, 7)},
      {"another exponent last", with(oneExponent(64, true, 0), 63, 3.0)},
      {"a zero of each sign inside", with(with(oneExponent(40, true, 0), 5, -0.0), 9, 0.0)},
      {"NaN, an infinity and a subnormal",
       with(with(with(oneExponent(9, true, 0), 0, NaN), 4, Inf), 8, Tiny)},
      {"longer than the run's room, largest mantissas", oneExponent(3000, false, 1000)},
  };
  for (const TBatchCase &c : cases) {
    SCOPED_TRACE(c.name);
    for (size_t batch : {size_t{1}, size_t{2}, size_t{64}, size_t{1023}, size_t{5000}}) {
      TExactSum each, oneByOne;
      // A run of the first value's exponent is already open, as in a source being filled.
      each.Add(c.values[0]);
      oneByOne.Add(c.values[0]);
      for (size_t at = 0; at < c.values.size(); at += batch) {
        const size_t n = std::min(batch, c.values.size() - at);
        each.AddEach(n, [&](size_t AIndex) { return c.values[at + AIndex]; });
        for (size_t i = 0; i < n; ++i) oneByOne.Add(c.values[at + i]);
        ASSERT_TRUE(SameBits(each.Value(), oneByOne.Value())) << "batch " << batch << " at " << at;
      }
      for (size_t i = 0; i < c.values.size(); i += 2) {
        each.Subtract(c.values[i]);
        oneByOne.Subtract(c.values[i]);
      }
      EXPECT_TRUE(SameBits(each.Value(), oneByOne.Value())) << "batch " << batch;
    }
  }
}

} // namespace
} // namespace velloran
