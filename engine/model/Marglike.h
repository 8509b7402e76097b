// Marginal log-likelihood of the response matrix under the fitted model, over
// the run's quadrature grid (fm.grid, its points and weights), including the
// ln(NSUBJ!) term; returned, for the run driver to hold and give to the
// information criteria.  The probabilities are tabulated in PT (work area,
// see Probtable.h); a model number outside 1..8 prints
// " THE MODEL NUMBER IN MARGLIKE IS INCORRECT " on `con` for every item and
// point and goes on.  A respondent whose likelihood is 0 at every point makes
// the result minus infinity.  Counts beyond the store's capacity are refused
// (std::invalid_argument).
#pragma once

#include <iosfwd>

#include "model/Fittedmodel.h"
#include "model/Probtable.h"

namespace vorm {

double MARGLIKE(std::ostream& con, const FittedModel& fm, ProbabilityTable& PT);

// Number of item parameters of the model, for the information criteria:
// locations, discriminations, and the unit or thresholds, common or per item
// (C - 1 common thresholds for C categories of item 1, NCAT(j) - 1 per item).
int item_parameter_count(int model, int nitem, const ItemInts& ncat);

// The information criteria of the log-likelihood XLOGL (MARGLIKE's, with
// ln N! in it) for P item parameters and N respondents, as the report has
// always printed them: every penalty with 2P (AIC = 2P - 2L, BIC = 2P ln N -
// 2L, CAIC = 2P (ln N + 1) - 2L); and the usual ones: the log-likelihood
// without ln N!, summed as MARGLIKE adds it, and the penalties 2P, P ln N and
// P (ln N + 1).
struct InformationCriteria {
    int MODEL = 0;
    int P = 0;
    double XLOGL = 0.0, AIC = 0.0, BIC = 0.0, CAIC = 0.0;
    double usual_XLOGL = 0.0, usual_AIC = 0.0, usual_BIC = 0.0, usual_CAIC = 0.0;
};
InformationCriteria information_criteria(int model, int nitem, const ItemInts& ncat, int nsubj, double XLOGL);

}  // namespace vorm
