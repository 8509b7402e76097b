/*
 * Checks GETQUA and quadrature_grid, which place n points evenly from -4 to 4 with weights
 * proportional to exp(-x^2/2), scaled to sum to 1, and give the grid's weighted mean and standard
 * deviation. Counts above 50 throw. Zero or negative counts give an empty grid, and one point sits
 * at 0 with weight 1.
 */
#include "model/Getqua.h"

#include <cmath>
#include <stdexcept>

#include "test_support.h"

namespace vorm::test {
namespace {

struct Grid {
    QuadReals x, w;
    // Both start at -1, so a test can see whether the routine wrote them.
    double mean = -1.0, sd = -1.0;
};

TEST(Getqua, RejectsMorePointsThanTheStoreHolds) {
    Grid g;
    EXPECT_THROW(GETQUA(g.x, g.w, g.mean, 51, g.sd), std::invalid_argument);
}

TEST(Getqua, NoPointsLeavesGridAndZeroesMoments) {
    Grid g;
    g.x.fill(9.0);
    g.w.fill(9.0);
    GETQUA(g.x, g.w, g.mean, 0, g.sd);
    EXPECT_EQ(g.x(1), 9.0);
    EXPECT_EQ(g.w(1), 9.0);
    EXPECT_EQ(g.mean, 0.0);
    EXPECT_EQ(g.sd, 0.0);
    // A negative count also yields an empty grid rather than an error.
    EXPECT_EQ(quadrature_grid(-3).NQUAD, 0);
}

TEST(Getqua, OnePointIsTheCentreWithWeightOne) {
    Grid g;
    GETQUA(g.x, g.w, g.mean, 1, g.sd);
    EXPECT_EQ(g.x(1), 0.0);
    EXPECT_EQ(g.w(1), 1.0);
    EXPECT_EQ(g.mean, 0.0);
    EXPECT_EQ(g.sd, 0.0);
}

TEST(Getqua, TwoAndThreePointsHaveTheirClosedForms) {
    QuadratureGrid g = quadrature_grid(2);
    EXPECT_EQ(g.NQUAD, 2);
    EXPECT_EQ(g.XQUAD(1), -4.0);
    EXPECT_EQ(g.XQUAD(2), 4.0);
    EXPECT_NEAR_REL(g.WQUAD(1), 0.5, 1e-15);  // w * (1 / (2 w))
    EXPECT_NEAR_REL(g.WQUAD(2), 0.5, 1e-15);
    EXPECT_EQ(g.XMEAN, 0.0);
    EXPECT_NEAR_REL(g.XSD, 4.0, 1e-15);

    g = quadrature_grid(3);
    // With points at -4, 0 and 4, each outer weight is exp(-16 / 2) = e against 1 at the centre,
    // all divided by S.
    const double e = std::exp(-8.0), S = 1.0 + 2.0 * e;
    EXPECT_EQ(g.NQUAD, 3);
    EXPECT_EQ(g.XQUAD(1), -4.0);
    EXPECT_EQ(g.XQUAD(2), 0.0);
    EXPECT_EQ(g.XQUAD(3), 4.0);
    EXPECT_NEAR_REL(g.WQUAD(1), e / S, 1e-15);
    EXPECT_NEAR_REL(g.WQUAD(2), 1.0 / S, 1e-15);
    EXPECT_NEAR_REL(g.WQUAD(3), e / S, 1e-15);
    EXPECT_NEAR(g.XMEAN, 0.0, 1e-16);
    // The variance is 2 * 16 * e / S, from the two outer points at distance 4.
    EXPECT_NEAR_REL(g.XSD, std::sqrt(32.0 * e / S), 1e-15);
}

TEST(Getqua, FiftyPointsAreEvenSymmetricNormalWeights) {
    Grid g;
    GETQUA(g.x, g.w, g.mean, 50, g.sd);
    long double S = 0, var = 0, sum = 0;
    // The normalizer is summed in long double from the points the routine returned, so the
    // expected weights match their rounding.
    for (int k = 1; k <= 50; ++k) S += std::exp(-0.5L * (g.x(k) * (long double)g.x(k)));
    for (int k = 1; k <= 50; ++k) {
        // The spacing is 8 / 49, so point k lies at -4 + 8 (k - 1) / 49.
        const long double xk = -4.0L + 8.0L * (k - 1) / 49.0L;
        EXPECT_NEAR(g.x(k), (double)xk, 1e-15);
        EXPECT_NEAR_REL(g.w(k), (double)(std::exp(-0.5L * xk * xk) / S), 1e-14);
        // Mirrored points differ by rounding, which exp(-x^2 / 2) scales by up to 4 x.
        EXPECT_NEAR_REL(g.w(k), g.w(51 - k), 1e-14);
        var += g.w(k) * xk * xk;
        sum += g.w(k);
    }
    EXPECT_EQ(g.x(1), -4.0);
    EXPECT_NEAR(g.x(50), 4.0, 1e-15);  // 49 * (8 / 49) - 4
    EXPECT_NEAR((double)sum, 1.0, 1e-15);
    EXPECT_NEAR(g.mean, 0.0, 1e-15);
    EXPECT_NEAR_REL(g.sd, (double)std::sqrt(var), 1e-14);
}

}  // namespace
}  // namespace vorm::test
