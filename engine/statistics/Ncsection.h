// The end of the fit analysis (stages 9 and 10 of DIAMML2, declared in
// Diamml2.h): the listwise deletion of respondents with a missing response,
// the item selections for the number-correct score, the item chi-squares
// conditioned on it.  The part that the stages are made of:
#pragma once

#include "model/Fittedmodel.h"
#include "statistics/Ncscore.h"

namespace vorm {

// Respondents 1..NSUBJ of RESP with a negative response on any of items
// 1..NITEM are left out: the others are copied to KEPT, in their order, and
// their count is returned.  RESP is only read; KEPT must be another table.
int drop_incomplete_respondents(const ResponseTable& RESP, int NITEM, int NSUBJ, ResponseTable& KEPT);

}  // namespace vorm
