/*
 * Checks MARGLIKE, which returns the log marginal likelihood of all respondents over a quadrature
 * grid plus ln(N!). It is compared with an independent log-scale sum and with a plain product in
 * the ordinary range. Edge cases are oversized counts, bad model numbers, underflowing products,
 * missing or out-of-range responses, reordered and duplicated rows. Job holds one run's store,
 * table, grid and seeded responses, and run builds the fitted model from them at call time. The
 * last test checks parameter counts and the information criteria derived from a log likelihood.
 */
#include "model/Marglike.h"

#include <cmath>
#include <random>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "model/Getqua.h"
#include "model/Probm.h"
#include "model_reference.h"
#include "test_support.h"

namespace vorm::test {
namespace {

// A run's inputs: items with ordinary parameters, a grid, and responses.
struct Job {
    std::unique_ptr<Store> st = std::make_unique<Store>();
    std::unique_ptr<ProbabilityTable> table = std::make_unique<ProbabilityTable>();
    ItemInts ncat;
    int nitem, nsubj;
    QuadratureGrid grid;
    Job(int items, int points, int subjects, int categories)
        : nitem(items), nsubj(subjects), grid(quadrature_grid(points)) {
        for (int i = 1; i <= nitem; ++i) {
            ncat(i) = categories;
            // Locations run evenly from -2.5 to 2.5; the max keeps a one-item job from dividing by
            // zero.
            st->DELTA(i) = -2.5 + 5.0 * (i - 1) / std::max(1, nitem - 1);
            st->ALPHA(i) = 0.8 + 0.1 * (i % 7);
            st->LAMBDA(i) = 0.3 - 0.05 * (i % 5);
            for (int k = 1; k < categories; ++k) st->TAU(i, k) = 0.4 * std::sin(k + i);
        }
        for (int k = 1; k < MAXCAT; ++k) st->TAUC(k) = 0.3 * std::cos(k);
        st->UNIT = 0.2;
        std::mt19937 gen(12345);
        // A response is missing (-1) when a draw is divisible by 7, otherwise a second draw modulo
        // the item's category count. Seed 12345 makes every Job of the same shape identical.
        for (int p = 1; p <= nsubj; ++p)
            for (int i = 1; i <= nitem; ++i) st->RESP(p, i) = gen() % 7 == 0 ? -1 : int(gen() % ncat(i));
    }
    double run(int model, std::ostream& con) {
        // Built fresh on each call, so changes made to the store, nsubj or grid after construction
        // take effect.
        const FittedModel fm{model_parameters(*st, model, ncat, nitem), *st, nsubj, grid};
        return MARGLIKE(con, fm, *table);
    }
    double run(int model) {
        std::ostringstream con;
        return run(model, con);
    }
    // Sum over respondents of ln sum_q w_q prod_i P, all on the log scale, plus ln(N!).
    double reference(int model) const {
        // Log probabilities are indexed flat by point, item and category, sized for the store's
        // maxima.
        std::vector<long double> lp(MAXQUAD * MAXITEM * MAXCAT);
        auto at = [&](int q, int i, int c) -> long double& { return lp[((q - 1) * MAXITEM + (i - 1)) * MAXCAT + c]; };
        for (int q = 1; q <= grid.NQUAD; ++q)
            for (int i = 1; i <= nitem; ++i)
                reference_log_prob(model, *st, i, ncat(i), st->UNIT, st->TAUC, grid.XQUAD(q), &at(q, i, 0));
        // ln N! comes from lgamma(N + 1), and log_add combines the points, so no term leaves the
        // floating-point range.
        long double total = std::lgamma((long double)nsubj + 1);
        for (int p = 1; p <= nsubj; ++p) {
            long double lL = -INFINITY;
            for (int q = 1; q <= grid.NQUAD; ++q) {
                long double l = std::log((long double)grid.WQUAD(q));
                // A negative response contributes no factor.
                for (int i = 1; i <= nitem; ++i)
                    if (st->RESP(p, i) >= 0) l += at(q, i, st->RESP(p, i));
                lL = q == 1 ? l : log_add(lL, l);
            }
            total += lL;
        }
        return (double)total;
    }
};

TEST(Marglike, RejectsCountsBeyondTheStoresCapacity) {
    Job s(3, 5, 4, 3);
    // One point past the 50 the store holds.
    s.grid.NQUAD = 51;
    EXPECT_THROW(s.run(1), std::invalid_argument);
}

TEST(Marglike, BadModelNumberIsReportedForEveryItemAndPoint) {
    Job s(3, 5, 4, 3);
    std::ostringstream con;
    s.run(9, con);
    std::vector<std::string> lines = split_lines(con.str());
    // Three items times five points give 15 lines, one per probability evaluation.
    ASSERT_EQ(lines.size(), 15u);
    for (const auto& l : lines) EXPECT_EQ(l, "  THE MODEL NUMBER IN MARGLIKE IS INCORRECT ");
}

TEST(Marglike, MatchesIndependentLogScaleEvaluationForAllModels) {
    Job s(6, 15, 40, 4);
    for (int i = 1; i <= s.nitem; ++i) s.st->RESP(5, i) = -1;  // one respondent answers nothing
    for (int model = 1; model <= 8; ++model) {
        std::ostringstream con;
        EXPECT_NEAR_REL(s.run(model, con), s.reference(model), 1e-12) << "model " << model;
        // Valid model numbers write nothing to the console.
        EXPECT_EQ(con.str(), "");
    }
}

TEST(Marglike, OrdinaryRangeIsThePlainProductBitForBit) {
    Job s(5, 10, 30, 5);
    const int model = 6;
    double xlogl = 0.0;
    ModelValues mv;
    for (int p = 1; p <= s.nsubj; ++p) {
        double L = 0.0;
        for (int q = 1; q <= s.grid.NQUAD; ++q) {
            double lik = 1.0;
            for (int i = 1; i <= s.nitem; ++i)
                if (s.st->RESP(p, i) >= 0) {
                    // PROBM6 fills mv.PROB for point q, using the grid's abscissas.
                    PROBM6(mv, *s.st, q, i, s.ncat(i), s.grid.XQUAD.data());
                    lik = lik * mv.PROB(s.st->RESP(p, i));
                }
            L += lik * s.grid.WQUAD(q);
        }
        xlogl += std::log(L);
    }
    double lnfact = 0.0;
    for (int k = 1; k <= s.nsubj; ++k) lnfact += std::log((double)k);
    // Exact equality requires the same steps in the same order: product in item order, weighted
    // sum in point order, a log per respondent, and ln N! as a running sum of ln k.
    EXPECT_EQ(s.run(model), xlogl + lnfact);
}

TEST(Marglike, RespondentWhoseProductUnderflowsAtEveryPointStaysFinite) {
    // 100 ten-category items answered 0, 9, 0, 9, ...: every point's product is far below 1e-308.
    Job s(100, 30, 3, 10);
    for (int i = 1; i <= 100; ++i) s.st->RESP(1, i) = i % 2 ? 0 : 9;
    for (int model : {1, 4, 6, 7}) {
        double ref = s.reference(model);
        // ln L below -800 means L is below about 1e-347, so the plain product would underflow a
        // double.
        ASSERT_LT(ref, -800.0);
        double x = s.run(model);
        ASSERT_TRUE(std::isfinite(x)) << model;
        EXPECT_NEAR_REL(x, ref, 1e-12) << model;
    }
}

TEST(Marglike, FactorialTermAndMissingResponses) {
    Job none(4, 8, 0, 3);
    // With no respondents there are no terms, and ln 0! = 0.
    EXPECT_EQ(none.run(2), 0.0);
    Job s(4, 8, 3, 3);
    // Values -2 to -4 are all negative, so they are missing just as -1 is.
    for (int p = 1; p <= 3; ++p)
        for (int i = 1; i <= 4; ++i) s.st->RESP(p, i) = -1 - p;
    EXPECT_NEAR(s.run(2), std::log(6.0), 1e-14);  // each respondent ln 1 = 0
    s.nsubj = 1;
    // With one respondent ln 1! = 0, so the all-missing total is 0.
    EXPECT_NEAR(s.run(2), 0.0, 1e-15);
    // A response with no category of its item counts as missing, not as a stale table entry.
    s.st->RESP(1, 2) = 3;
    s.st->RESP(1, 3) = 9;
    // Items 2 and 3 have categories 0 to 2, so 3 and 9 fall outside them and the total stays 0.
    EXPECT_NEAR(s.run(2), 0.0, 1e-15);
}

TEST(Marglike, RespondentOrderDoesNotMatterAndEqualRowsContributeEqually) {
    Job s(7, 12, 25, 6);
    for (int model = 1; model <= 8; ++model) {
        const double forward = s.run(model);
        // Same shape and seed give the same parameters and responses; only the row order is
        // reversed.
        Job r(7, 12, 25, 6);
        for (int p = 1; p <= 25; ++p)
            for (int i = 1; i <= 7; ++i) r.st->RESP(p, i) = s.st->RESP(26 - p, i);
        EXPECT_NEAR_REL(r.run(model), forward, 1e-14) << model;
    }
    s.nsubj = 1;
    const double one = s.run(3);
    for (int i = 1; i <= 7; ++i) s.st->RESP(2, i) = s.st->RESP(1, i);
    s.nsubj = 2;
    // Two equal rows give twice the single total, whose ln 1! is 0, plus ln 2!.
    EXPECT_NEAR_REL(s.run(3), 2.0 * one + std::log(2.0), 1e-14);
}

TEST(InformationCriteria, ParameterCountsOfAllEightModelsAndTheUsualValues) {
    ItemInts ncat;
    ncat(1) = 2;
    ncat(2) = 3;
    ncat(3) = 4;  // S = 1 + 2 + 3 = 6, C = 2
    EXPECT_EQ(item_parameter_count(1, 3, ncat), 4);
    EXPECT_EQ(item_parameter_count(2, 3, ncat), 6);
    EXPECT_EQ(item_parameter_count(3, 3, ncat), 4);
    EXPECT_EQ(item_parameter_count(4, 3, ncat), 9);
    EXPECT_EQ(item_parameter_count(5, 3, ncat), 7);
    EXPECT_EQ(item_parameter_count(6, 3, ncat), 9);
    EXPECT_EQ(item_parameter_count(7, 3, ncat), 7);
    EXPECT_EQ(item_parameter_count(8, 3, ncat), 12);
    ItemInts six;
    for (int j = 1; j <= 20; ++j) six(j) = 6;
    EXPECT_EQ(item_parameter_count(3, 20, six), 25);
    EXPECT_EQ(item_parameter_count(7, 20, six), 45);
    EXPECT_EQ(item_parameter_count(8, 20, six), 140);
    // The usual values by another road: ln N! as lgamma(N + 1), and half of
    // the printed penalty taken off BIC and CAIC.
    const double N = 149, L = -873.25, lnfact = std::lgamma(N + 1);
    const InformationCriteria c = information_criteria(2, 3, ncat, 149, L);
    EXPECT_EQ(c.P, 6);
    // AIC is 2P - 2 ln L, here 2 * 6 + 2 * 873.25.
    EXPECT_EQ(c.AIC, 12 + 2 * 873.25);
    // BIC uses ln N per parameter in place of 2.
    EXPECT_NEAR_REL(c.BIC, 12 * std::log(N) + 2 * 873.25, 1e-15);
    // The likelihood given here includes ln N!, and the usual one removes it, which raises each
    // criterion by 2 ln N!.
    EXPECT_NEAR_REL(c.usual_XLOGL, L - lnfact, 1e-13);
    EXPECT_NEAR_REL(c.usual_AIC, c.AIC + 2 * lnfact, 1e-13);
    EXPECT_NEAR_REL(c.usual_BIC, c.BIC + 2 * lnfact - 6 * std::log(N), 1e-13);
    EXPECT_NEAR_REL(c.usual_CAIC, c.CAIC + 2 * lnfact - 6 * (std::log(N) + 1), 1e-13);
}

}  // namespace
}  // namespace vorm::test
