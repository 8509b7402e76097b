/*
 * Checks the person estimates that PEREST writes into THETA and TSTD against a posterior computed
 * here on its own. Each check rebuilds the grid and runs PEREST. The posterior is worked out in
 * long double from the simulator's probabilities, and missing responses are left out of the
 * product. Further checks cover a respondent with no answers, a dropped item that matches a
 * missing one, and a long run of extreme answers.
 */
#include "statistics/Perest.h"

#include <cmath>
#include <sstream>

#include "estimation_job.h"
#include "model/Getqua.h"
#include "test_support.h"

namespace vorm::test {
namespace {

// The person estimates over the run's grid, whose weighted mean and standard
// deviation are those of the prior.
const QuadratureGrid& run(EstimationJob& e) {
    // The grid is rebuilt from NQUAD on every call, so a job changed between runs is estimated
    // over a matching grid.
    e.grid = quadrature_grid(e.job->NQUAD);
    PEREST(e.console, *e.job, *e.st, e.grid, e.ws->ptab);
    return e.grid;
}

TEST(Perest, MatchesAnIndependentPosteriorForEveryModel) {
    for (int model = 1; model <= 8; ++model) {
        const bool per_item = model % 2 == 0;
        std::vector<int> cats = per_item ? std::vector<int>{2, 4, 6, 8, 3, 5} : std::vector<int>(6, 4);
        auto e = simulated_job(model, cats, 50, 20 + model, 21);
        true_parameters(*e);
        // A negative code must be skipped; the reference loop does the same with `r < 0`.
        e->st->RESP(5, 3) = -9;
        run(*e);
        for (int j = 1; j <= 50; ++j) {
            // lw holds the log of weight times likelihood at each point. top, their maximum, is
            // subtracted before exp so that products over many items do not underflow.
            long double lw[50], top = -1e300L;
            for (int q = 1; q <= 21; ++q) {
                long double l = std::log(static_cast<long double>(e->grid.WQUAD(q)));
                for (int i = 1; i <= 6; ++i) {
                    const int r = e->st->RESP(j, i);
                    if (r < 0) continue;
                    auto p = vormsim::probabilities(model, e->design.items[static_cast<std::size_t>(i - 1)],
                                                    e->grid.XQUAD(q));
                    l += std::log(static_cast<long double>(p[static_cast<std::size_t>(r)]));
                }
                lw[q - 1] = l;
                top = std::max(top, l);
            }
            // s is the normaliser, t the posterior mean and v the posterior variance. Each term is
            // weighted by exp(lw - top) / s.
            long double s = 0, t = 0, v = 0;
            for (int q = 0; q < 21; ++q) s += std::exp(lw[q] - top);
            for (int q = 0; q < 21; ++q) t += e->grid.XQUAD(q + 1) * std::exp(lw[q] - top) / s;
            for (int q = 0; q < 21; ++q) {
                long double d = e->grid.XQUAD(q + 1) - t;
                v += d * d * std::exp(lw[q] - top) / s;
            }
            EXPECT_NEAR_REL(e->st->THETA(j), static_cast<double>(t), 1e-10, 1.0) << "model " << model;
            EXPECT_NEAR_REL(e->st->TSTD(j), static_cast<double>(std::sqrt(v)), 1e-10) << "model " << model;
            EXPECT_LE(std::fabs(e->st->THETA(j)), 4.0);
            EXPECT_LE(e->st->TSTD(j), 4.0);
        }
    }
}

TEST(Perest, NoAnswerGivesThePriorAndAMissingItemIsLikeNoItem) {
    auto e = simulated_job(2, {4, 4, 4, 4, 4}, 3, 8, 15);
    true_parameters(*e);
    // With no answers the posterior equals the prior weights, so the estimate is the grid's own
    // mean and standard deviation.
    for (int i = 1; i <= 5; ++i) e->st->RESP(1, i) = -1;
    e->st->RESP(2, 5) = -1;
    const QuadratureGrid& prior = run(*e);
    EXPECT_NEAR(e->st->THETA(1), prior.XMEAN, 1e-15);
    EXPECT_NEAR_REL(e->st->TSTD(1), prior.XSD, 1e-14);
    const double th = e->st->THETA(2), sd = e->st->TSTD(2);
    // The same respondent in a job of the first four items only.
    e->job->NITEM = 4;
    run(*e);
    EXPECT_EQ(e->st->THETA(2), th);
    EXPECT_EQ(e->st->TSTD(2), sd);
}

TEST(Perest, ExtremeAnswersOnManyItemsStayFinite) {
    auto e = simulated_job(1, std::vector<int>(100, 10), 1, 4, 30);
    for (int i = 1; i <= 100; ++i) {
        // Locations alternate between 3.8 and -3.8 and every answer is 0, so 100 small factors
        // meet in one product. The estimates must still come out finite.
        e->st->DELTA(i) = (i % 2) ? 3.8 : -3.8;
        e->st->RESP(1, i) = 0;
    }
    e->st->UNIT = 0.7;
    run(*e);
    EXPECT_TRUE(std::isfinite(e->st->THETA(1)));
    EXPECT_TRUE(std::isfinite(e->st->TSTD(1)));
}

}  // namespace
}  // namespace vorm::test
