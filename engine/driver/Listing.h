// The run-time parameter listing: the head of the report, written once by the
// job dialogue after its last answer.
//
// It prints the run stamp, the job file used and every job setting in force.
// Paths and the record format are printed as they were read (blank-padded to
// 256 characters), not in the form the engine uses them, so the user sees
// exactly what the job said.  A constraint that the dialogue switched off
// (asked for under model 1, 3, 5 or 7) is said to be dropped.
#pragma once

#include <iosfwd>
#include <string>

#include "common/Store.h"
#include "common/stamp.h"

namespace vorm {

// What the listing shows as the job gave it, beside the settings: the texts
// as read (cmdfile empty when no job file was used), the answer to the
// cutoff-constant question, which no setting keeps, and whether a
// constraint was asked for that the model cannot take.
struct JobEcho {
    std::string cmdfile;
    std::string datfile;
    std::string datfmt;
    bool cutoff_constant = true;
    bool constraint_dropped = false;
};

void write_parameter_listing(std::ostream& rep, const JobSettings& job, const JobEcho& echo);

}  // namespace vorm
