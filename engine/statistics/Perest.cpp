/*
 * Fills the probability table once, then gives each respondent a posterior mean and standard
 * deviation over the quadrature points. A respondent whose likelihood sum is not positive falls
 * back to a flat likelihood.
 */
#include "statistics/Perest.h"

#include <cmath>

#include "common/stopsignal.h"

namespace vorm {

int PEREST(std::ostream& con, const JobSettings& job, Store& st, const QuadratureGrid& grid, ProbabilityTable& PT) {
    const int NQUAD = grid.NQUAD, NSUBJ = job.NSUBJ;
    const QuadReals& XQUAD = grid.XQUAD;
    const QuadReals& WQUAD = grid.WQUAD;
    fill_probability_table(con, PT, model_parameters(st, job.MODEL, job.NCAT, job.NITEM), XQUAD, NQUAD,
                           " THE MODEL NUMBER IN RANDN2 IS INCORRECT ");
    QuadReals LQ;
    int without_likelihood = 0;
    for (int j = 1; j <= NSUBJ; ++j) {
        stop_point();
        int scale = 0;
        double S = respondent_likelihood(st, PT, j, WQUAD, LQ, scale);
        // Written as !(S > 0.0) so that a NaN sum takes this branch too.
        if (!(S > 0.0)) {
            // Only the first such respondent is kept for the return value.
            if (without_likelihood == 0) without_likelihood = j;
            // Nothing can be learnt from this respondent's answers: the prior.
            S = 0.0;
            for (int q = 1; q <= NQUAD; ++q) {
                LQ(q) = 1.0;
                S += WQUAD(q);
            }
        }
        double T = 0.0;
        for (int q = 1; q <= NQUAD; ++q) T += XQUAD(q) * LQ(q) * WQUAD(q);
        // With the fallback, LQ is 1 and S is the sum of the weights, so th is the weighted mean
        // of the points.
        const double th = T * (1.0 / S);
        double V = 0.0;
        for (int q = 1; q <= NQUAD; ++q) {
            const double d = XQUAD(q) - th;
            V += d * d * LQ(q) * WQUAD(q);
        }
        st.THETA(j) = th;
        // Same weights and divisor as the mean, so this is the posterior spread about th.
        st.TSTD(j) = std::sqrt(V * (1.0 / S));
    }
    return without_likelihood;
}

}  // namespace vorm
