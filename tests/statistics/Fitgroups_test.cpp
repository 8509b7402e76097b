// Fit groups, their proportions and the item likelihood-ratio chi-squares:
// group sizes and folding worked out by hand, and a whole job against the
// formulas evaluated here on their own (abilities sorted with std::sort, the
// model from the simulator, tail probabilities from Boost.Math).
#include <algorithm>
#include <boost/math/special_functions/gamma.hpp>
#include <cmath>
#include <numeric>
#include <string>
#include <vector>

#include "fit_job.h"
#include "test_support.h"

namespace vorm {
namespace {

using test::FitJob;

// The remainder N mod G goes one each to the first groups. For example, 103 = 5 * 20 + 3, so
// groups 1 to 3 get 21 and groups 4 and 5 get 20. With N < G (3 in 5) the last groups get 0.
TEST(FitGroups, SizesTakeTheRemainderFirst) {
    struct Case {
        int N, G;
        std::vector<int> sizes;
    };
    const Case cases[] = {
        {103, 5, {21, 21, 21, 20, 20}}, {100, 5, {20, 20, 20, 20, 20}},        {7, 1, {7}},
        {3, 5, {1, 1, 1, 0, 0}},        {2000, 20, std::vector<int>(20, 100)},
    };
    for (const Case& c : cases) {
        Arr1<int, 1, MAXFITG> sizes;
        fit_group_sizes(c.N, c.G, sizes);
        for (int g = 1; g <= c.G; ++g) EXPECT_EQ(sizes(g), c.sizes[static_cast<std::size_t>(g - 1)]) << c.N;
    }
}

// Rows (n, O..., E...) of two categories, before and after folding.
struct Row {
    double n, O0, O1, E0, E1;
};

// First case traced: row 1 has E0 = 0.4 < 1 and folds into row 2, giving n 3, E (0.7, 2.3). That
// row is still sparse and folds into row 3, giving n 8, E (3.2, 4.8). One group is left, so J = 1.
TEST(FitGroups, SparseRowsFoldWholeIntoTheirNeighbours) {
    struct Case {
        const char* what;
        std::vector<Row> before, after;
        int J;
    };
    const Case cases[] = {
        {"a sparse chain ends in the last row",
         {{1, 1e-4, 1, 0.4, 0.6}, {2, 1, 1, 0.3, 1.7}, {5, 2, 3, 2.5, 2.5}},
         {{0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {8, 3 + 1e-4, 5, 3.2, 4.8}},
         1},
        {"the last row folds downward",
         {{4, 2, 2, 1.5, 2.5}, {4, 1, 3, 2, 2}, {1, 1, 1e-4, 0.5, 0.5}},
         {{4, 2, 2, 1.5, 2.5}, {5, 2, 3 + 1e-4, 2.5, 2.5}, {0, 0, 0, 0, 0}},
         2},
        {"a row 1 still sparse after both passes stays",
         {{1, 1, 1e-4, 0.6, 0.4}, {1, 1e-4, 1, 0.3, 0.7}},
         {{2, 1 + 1e-4, 1 + 1e-4, 0.9, 1.1}, {0, 0, 0, 0, 0}},
         1},
        {"one group is never folded", {{1, 1, 1e-4, 0.5, 0.5}}, {{1, 1, 1e-4, 0.5, 0.5}}, 1},
        {"an expected count of 0 makes G**2 infinite", {{2, 1, 1, 2, 0}}, {{2, 1, 1, 2, 0}}, 1},
    };
    for (const Case& c : cases) {
        LikelihoodRatioTable t;
        const int G = static_cast<int>(c.before.size());
        for (int g = 1; g <= G; ++g) {
            const Row& r = c.before[static_cast<std::size_t>(g - 1)];
            t.n(g) = r.n;
            t.O(g, 0) = r.O0, t.O(g, 1) = r.O1, t.E(g, 0) = r.E0, t.E(g, 1) = r.E1;
        }
        fold_sparse_rows(t, G, 2);
        double G2 = 0;
        for (int g = 1; g <= G; ++g) {
            const Row& r = c.after[static_cast<std::size_t>(g - 1)];
            const double got[] = {t.n(g), t.O(g, 0), t.O(g, 1), t.E(g, 0), t.E(g, 1)};
            const double want[] = {r.n, r.O0, r.O1, r.E0, r.E1};
            for (int k = 0; k < 5; ++k) EXPECT_NEAR_REL(got[k], want[k], 1e-14, 1e-12) << c.what << " row " << g;
            // The reference sums only rows left with respondents, using the values after folding.
            // In the last case E1 = 0, so the log term and the statistic are infinite.
            if (r.n > 0) G2 += 2 * (r.O0 * std::log(r.O0 / r.E0) + r.O1 * std::log(r.O1 / r.E1));
        }
        int J = 0;
        // J is set by the call to the number of groups that keep respondents.
        EXPECT_NEAR_REL(likelihood_ratio_chisq(t, G, 2, J), G2, 1e-12) << c.what;
        EXPECT_EQ(J, c.J) << c.what;
    }
}

// 103 respondents in 5 groups (21, 21, 21, 20, 20: medians of even groups
// too), items of 2 and 3 categories placed so that no group is sparse, one
// missing response in the third group.
TEST(FitGroups, ProportionsAndChiSquaresMatchTheFormulas) {
    auto j = test::simulated_fit_job(2, {2, 3, 2}, 103, 0.0, 77);
    // The location is set in both the design and the store, so the simulator's probabilities match
    // what the job uses.
    j->design.items[1].delta = j->st->DELTA(2) = 0.3;
    j->job->NFITG = 5;
    const int N = 103, G = 5, sizes[] = {21, 21, 21, 20, 20};
    std::vector<int> order(N);
    std::iota(order.begin(), order.end(), 1);
    // Respondent numbers are sorted by ability, so each group is a run of consecutive entries of
    // order.
    std::sort(order.begin(), order.end(), [&](int a, int b) { return j->st->THETA(a) < j->st->THETA(b); });
    j->st->RESP(order[50], 1) = j->data.resp[static_cast<std::size_t>(order[50] - 1)][0] = -9;
    j->run();

    double mean_all = 0, var_all = 0;
    for (int n = 1; n <= N; ++n) mean_all += j->st->THETA(n) / N;
    for (int n = 1; n <= N; ++n) var_all += std::pow(j->st->THETA(n) - mean_all, 2) / (N - 1);
    const FitWork& w = j->fit();
    EXPECT_EQ(w.done.detail_items, 3);
    double total = 0;
    for (int i : {1, 2, 3}) {  // ascending location: -2.4, 0.3, 2.4
        const int C = j->job->NCAT(i);
        double G2 = 0;
        for (int g = 0, first = 0; g < G; first += sizes[g], ++g) {
            std::vector<double> th, O(C), expected(C);
            for (int p = first; p < first + sizes[g]; ++p) {
                const int n = order[p];
                th.push_back(j->st->THETA(n));
                const auto P = j->probabilities(i, j->st->THETA(n));
                // FGEXP is the mean of each member's model probabilities at that member's own
                // ability. The chi-square instead uses the probability at the standardised group
                // mean.
                for (int k = 0; k < C; ++k) expected[k] += P[k] / sizes[g];
                if (j->response(n, i) >= 0) O[j->response(n, i)] += 1;
            }
            const double mean = std::accumulate(th.begin(), th.end(), 0.0) / sizes[g];
            // th is ascending because order is. A group of 21 takes th[10]; a group of 20 takes
            // the mean of th[9] and th[10].
            const double median = sizes[g] % 2 ? th[sizes[g] / 2] : (th[sizes[g] / 2 - 1] + th[sizes[g] / 2]) / 2;
            const double valid = std::accumulate(O.begin(), O.end(), 0.0);
            EXPECT_EQ(valid, g == 2 && i == 1 ? 20 : sizes[g]);
            const auto P = j->probabilities(i, mean / std::sqrt(var_all));
            EXPECT_EQ(w.FGSIZE(g + 1), sizes[g]);
            EXPECT_NEAR_REL(w.FGMEAN(g + 1), mean, 1e-13);
            EXPECT_EQ(w.FGMED(g + 1), median);
            for (int k = 0; k < C; ++k) {
                ASSERT_GE(valid * P[k], 1.0) << "the reference assumes no folding";
                // An observed count of 0 is replaced by 1e-4 so that its log is finite, the same
                // value the folding cases use.
                G2 += 2 * std::max(O[k], 1e-4) * std::log(std::max(O[k], 1e-4) / (valid * P[k]));
                // Observed shares are of the group's valid responses, so
                // that they sum to 1 like the expected ones.
                EXPECT_NEAR_REL(w.FGOBS(i, g + 1, k), O[k] / valid, 1e-13, 1e-15);
                EXPECT_NEAR_REL(w.FGEXP(i, g + 1, k), expected[k], 1e-12);
            }
        }
        const LikelihoodRatio& r = j->fit().ITEMLR(i);
        EXPECT_NEAR_REL(r.G2, G2, 1e-11);
        // No parameters are subtracted: the degrees of freedom are (C - 1) per group.
        EXPECT_TRUE(r.J == G && r.DF == (C - 1) * G);
        // The probability is the upper chi-square tail, gamma_q(DF / 2, G2 / 2).
        EXPECT_NEAR(r.p, boost::math::gamma_q(r.DF / 2.0, G2 / 2), 1e-5);
        total += G2;
    }
    EXPECT_NEAR_REL(j->fit().GLOBAL.G2, total, 1e-11);
    // The sum of (C - 1) over the items is 1 + 2 + 1 = 4 per group.
    EXPECT_EQ(j->fit().GLOBAL.DF, 4 * G);
    EXPECT_NEAR(j->fit().GLOBAL.p, boost::math::gamma_q(4 * G / 2.0, total / 2), 1e-5);
}

// More groups than respondents leave groups empty, with zeros for their
// abilities and proportions, and the analysis goes on to its end.
TEST(FitGroups, EmptyGroupsHoldZeros) {
    // With 7 respondents in 20 groups, groups 1 to 7 hold one each and groups 8 to 20 are empty.
    auto j = test::simulated_fit_job(2, {2, 3}, 7, 0.0, 5);
    j->job->NFITG = 20;
    j->run();
    const FitWork& w = j->fit();
    for (int g = 8; g <= 20; ++g) {
        EXPECT_TRUE(w.FGSIZE(g) == 0 && w.FGMEAN(g) == 0.0 && w.FGMED(g) == 0.0) << g;
        for (int k = 0; k < 2; ++k) EXPECT_TRUE(w.FGOBS(1, g, k) == 0.0 && w.FGEXP(1, g, k) == 0.0) << g;
    }
    // The number-correct stage still runs after the empty groups.
    EXPECT_TRUE(w.done.number_correct);
}

}  // namespace
}  // namespace vorm
