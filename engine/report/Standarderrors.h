// The report's lines of the standard errors: one line per item whose
// information matrix could not be inverted well (singularity_line), in item
// order, as the status file has them.
#pragma once

#include <iosfwd>

#include "statistics/Stderrc.h"

namespace vorm {

void write_standard_errors(std::ostream& rep, const StandardErrorRecord& r);

}  // namespace vorm
