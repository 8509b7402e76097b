// Approximate standard errors of the item parameters.
//
// For every item the information matrix of its own parameters is the sum over
// respondents of the outer product of their scores (derivatives of the log
// marginal likelihood, evaluated over the quadrature); its inverse, by the
// numerical library's DLINRG, gives the standard errors.  A parameter shared
// by all items (the unit of models 1 and 5, the thresholds of models 3 and 7)
// is scored once per respondent over all the items answered, and its standard
// error is taken from the mean of the items' variances for it.
//
// Needs the run's quadrature grid (quadrature_grid, model/Getqua.h) and the
// library's policy numlib_print_and_go_on (numlib/Numlib_error.h), which the
// run driver sets before the estimation: a matrix the library finds singular
// must not end the run.
//
// Writes SECOV (each item's inverse), CORRDA, DSTD, ASTD, LSTD and TAUSTD as
// the model has them.  A matrix the library reports as ill-conditioned or
// singular gives the run's status warning singularity_line (the report
// prints the same line from the record); a singular one leaves that item's
// entries NaN.  The run goes on.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "common/Store.h"
#include "common/status.h"
#include "model/Getqua.h"
#include "model/Probtable.h"

namespace vorm {

// The stage's work areas: the derivatives at every point (the probabilities
// go to the shared table) and the current respondent's scores for every
// item's parameters (rows in the item's parameter order).
struct StandardErrorWork {
    DerivativeTable D;
    Arr2<double, 1, MAXPARM, 1, MAXITEM> GITEM;
};

// What the stage found: the items (1-based, in item order) whose information
// matrix the library reported as ill-conditioned or singular.
struct StandardErrorRecord {
    int MODEL = 0;
    std::vector<int> singular_items;
};

// " SINGULARITY WHEN INFORMATION MATRIX INVERTED FOR ITEM PARAMETER STANDARD
// ERRORS FOR ITEM #i IN MODEL n.", as one free-format record.
std::string singularity_line(int item, int model);

// The library's console messages go to `con`, the warnings to `warnings`.
StandardErrorRecord STDERRC(std::ostream& con, StatusWarnings& warnings, const JobSettings& job, Store& st,
                            const QuadratureGrid& grid, StandardErrorWork& w, ProbabilityTable& PT);

}  // namespace vorm
