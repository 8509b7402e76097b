// The run driver's own stages, in the order the run driver calls them: the
// job dialogue and the data input, which set the job settings and fill the
// store, and the frequency tables and the parameter files, which only read
// them.  Each writes its own lines through the run's console and unit files
// (Io); a stage that must stop the run throws EngineStop.  The stages of the
// other folders compute into records that report/ turns into text; they are
// declared in their own headers (estimation/Initvl.h, estimation/Mmlest.h,
// statistics/Stderrc.h, model/Marglike.h, plotdata/Plotdata.h,
// statistics/Diamml2.h).
#pragma once

#include <string>
#include <vector>

#include "common/Store.h"
#include "common/io.h"
#include "driver/Mmldat.h"

namespace vorm {

// The job file and the work folder from the command line (arguments 1 and
// 2): the job file kept as given, since the dialogue lists it so and opens
// its native form; the work folder as work_folder makes it.
void job_arguments(const std::vector<std::string>& args, JobSettings& job);
// The job dialogue and the parameter listing.  `from_file`: the answers are
// read from job.CMDFILE, otherwise typed at the console.
void ASKIT(Io& io, JobSettings& job, bool from_file);
// The dialogue's first question, asked only when job.CMDFILE is blank:
// whether the answers come from a job file, whose name as typed then goes
// into job.CMDFILE.  True when they do.
bool ask_job_file(Io& io, JobSettings& job);
// Both: the question when needed, then the dialogue.
void ASKIT(Io& io, JobSettings& job);
void MMLDAT(Io& io, JobSettings& job, RawTable& t);            // data input and clean-up, to the scratch files
void READIT(Io& io, JobSettings& job, Store& st);              // scratch files into the store
void CONTIN(Io& io, const JobSettings& job, const Store& st);  // response frequency tables
// The item and person parameter files; the values they show as asterisks
// are named in the report and the run's warnings (report/Starred.h).
void WRITIT(Io& io, const JobSettings& job, const Store& st);

}  // namespace vorm
