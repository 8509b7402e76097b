// The information-criteria block of the report FT06F001: the marginal
// log-likelihood, the parameter count, AIC, BIC and CAIC as the report has
// always printed them, then the usual values, each line a free-format
// record, framed by lines of 48 asterisks.
#pragma once

#include <iosfwd>

#include "model/Marglike.h"

namespace vorm {

void write_information_criteria(std::ostream& rep, const InformationCriteria& c);

}  // namespace vorm
