/*
 * Computes the marginal log-likelihood by tabulating the model's probabilities at every grid
 * point, then summing each respondent's log-likelihood with its power-of-two scale restored, plus
 * ln N!. It also counts the model's item parameters from its traits and derives the information
 * criteria from that count and the log-likelihood.
 */
#include "model/Marglike.h"

#include <cmath>
#include <stdexcept>

#include "model/Traits.h"

namespace vorm {

namespace {

// ln N!, summed term by term in the order the likelihood has always added it.
double ln_factorial(int n) {
    // An n below 1 gives 0; n = 3 gives ln 1 + ln 2 + ln 3 = ln 6.
    double lnfact = 0.0;
    for (int k = 1; k <= n; ++k) lnfact += std::log(static_cast<double>(k));
    return lnfact;
}

}  // namespace

double MARGLIKE(std::ostream& con, const FittedModel& fm, ProbabilityTable& PT) {
    if (fm.NITEM > MAXITEM || fm.grid.NQUAD > MAXQUAD || fm.NSUBJ > MAXSUBJ)
        throw std::invalid_argument("MARGLIKE: NITEM, NQUAD or NSUBJ exceeds the store's capacity");
    const Store& st = fm.st;
    double XLOGL = 0.0;
    fill_probability_table(con, PT, fm, fm.grid.XQUAD, fm.grid.NQUAD, " THE MODEL NUMBER IN MARGLIKE IS INCORRECT ");
    // With no respondents the table is still filled and the result is 0, without the ln N! term.
    if (fm.NSUBJ < 1) return XLOGL;

    QuadReals LQ;
    for (int p = 1; p <= fm.NSUBJ; ++p) {
        int scale = 0;
        const double L = respondent_likelihood(st, PT, p, fm.grid.WQUAD, LQ, scale);
        // respondent_likelihood returns L with an exponent `scale`, the likelihood being L times 2
        // to the power scale, so its log adds scale times ln 2.
        XLOGL += scale == 0 ? std::log(L) : std::log(L) + scale * std::log(2.0);
    }

    XLOGL += ln_factorial(fm.NSUBJ);
    return XLOGL;
}

int item_parameter_count(int model, int nitem, const ItemInts& ncat) {
    const ModelTraits& m = model_traits(model);
    if (!m.valid) return 0;
    int thresholds = 0;
    for (int j = 1; j <= nitem; ++j) thresholds += ncat(j) - 1;
    const int own = m.discrimination ? 2 * nitem : nitem;
    // With a unit there is one common unit or one per item; for example 10 items with
    // discriminations and a common unit give 20 + 1 = 21 parameters.
    if (m.unit) return own + (m.common ? 1 : nitem);
    return own + (m.common ? ncat(1) - 1 : thresholds);
}

InformationCriteria information_criteria(int model, int nitem, const ItemInts& ncat, int nsubj, double XLOGL) {
    InformationCriteria c;
    c.MODEL = model;
    c.P = item_parameter_count(model, nitem, ncat);
    const double p = c.P;
    const double lnn = std::log(static_cast<double>(nsubj));
    c.XLOGL = XLOGL;
    c.AIC = 2.0 * p - 2.0 * XLOGL;
    c.BIC = 2.0 * p * lnn - 2.0 * XLOGL;
    c.CAIC = 2.0 * p * (lnn + 1.0) - 2.0 * XLOGL;
    c.usual_XLOGL = XLOGL - ln_factorial(nsubj);
    c.usual_AIC = 2.0 * p - 2.0 * c.usual_XLOGL;
    c.usual_BIC = p * lnn - 2.0 * c.usual_XLOGL;
    c.usual_CAIC = p * (lnn + 1.0) - 2.0 * c.usual_XLOGL;
    return c;
}

}  // namespace vorm
