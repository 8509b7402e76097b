// The report's lines of the item estimation, from its record: each start-up
// model's cycle count and each scoring warning in the order they came; once
// the requested model's cycles ended, the completion stamp, the convergence
// line ("MML ITEM SOLUTIONS CRITERION MET AFTER n OUTER ITERATIONS", or NOT
// MET when the cycle limit ended them), the cycle-limit line and the
// estimated latent density; and last the lines of estimates that left the
// finite numbers, when that ended the run.  Values that the density's table
// shows as asterisks are named below it (report/Starred.h); the same lines
// are returned, for the run's warnings.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "estimation/Estimationrecord.h"

namespace vorm {

std::vector<std::string> write_estimation(std::ostream& rep, const EstimationRecord& r);

}  // namespace vorm
