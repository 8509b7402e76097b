#include "driver/Vormrun.h"

#include <sys/stat.h>

#include <cmath>
#include <exception>
#include <iostream>

#include "common/filestream.h"
#include "common/paths.h"
#include "common/runlock.h"
#include "common/status.h"
#include "common/stop.h"
#include "common/stopsignal.h"
#include "common/textio.h"
#include "common/workfolder.h"
#include "driver/Stages.h"
#include "estimation/Initvl.h"
#include "estimation/Mmlest.h"
#include "model/Fittedmodel.h"
#include "model/Marglike.h"
#include "model/Traits.h"
#include "numlib/Numlib_error.h"
#include "plotdata/Plotdata.h"
#include "plotdata/Plotpair.h"
#include "report/Criteria.h"
#include "report/Estimation.h"
#include "report/Fitreport.h"
#include "report/Standarderrors.h"
#include "statistics/Diamml2.h"
#include "statistics/Stderrc.h"

namespace vorm {

namespace {

// The version a user cites and gives with a report of a problem.
const std::string kVersion = "1.0";
const std::string kStars51(51, '*');

void blank_lines(std::ostream& os, int n) {
    for (int k = 0; k < n; ++k) write_free(os);
}

void pause(Io& io) {
    write_free(io.con, {"Press Enter to continue."});
    io.con.flush();
    std::string line;
    std::getline(io.cin, line);
}

// Shown only when no job file is given, so a console user knows what runs.
void title_pages(Io& io) {
    std::ostream& c = io.con;
    blank_lines(c, 60);
    write_free(c, {kStars51});
    write_free(c);
    write_free(c, {"                    VORMCALC"});
    write_free(c, {"    Marginal maximum likelihood calibration of"});
    write_free(c, {"    ideal-point (unfolding) models for ordered"});
    write_free(c, {"            polytomous responses"});
    write_free(c, {"                  Version " + kVersion});
    write_free(c, {"          Date of last update: 12/09/2026"});
    write_free(c, {"      Written by the VORM development team"});
    write_free(c, {"     with thanks to everyone who tested it"});
    write_free(c);
    write_free(c, {"   Free for research and teaching; no warranty."});
    write_free(c);
    write_free(c, {kStars51});
    blank_lines(c, 6);
    pause(io);

    blank_lines(c, 60);
    write_free(c, {kStars51});
    write_free(c);
    write_free(c, {"This is VORMCALC, version " + kVersion + ", the engine of the"});
    write_free(c, {"VORM package.  The package's readme and manuals"});
    write_free(c, {"are in the folder manual/ beside this program:"});
    write_free(c, {"    readme.txt    what is where, how to start"});
    write_free(c, {"    uguide.pdf    the user's guide"});
    write_free(c, {"    techman.pdf   the technical manual"});
    write_free(c, {"Keep that folder with the program: its manuals"});
    write_free(c, {"describe this version."});
    write_free(c);
    write_free(c, {kStars51});
    blank_lines(c, 6);
    pause(io);

    blank_lines(c, 60);
    write_free(c, {kStars51});
    write_free(c);
    write_free(c, {"Any publications that include results provided"});
    write_free(c, {"by this program  or information from the user's"});
    write_free(c, {"guide should cite the following publication(s):"});
    write_free(c);
    write_free(c, {"VORM development team (2026). VORMCALC: marginal"});
    write_free(c, {"   maximum likelihood estimation of ideal-point"});
    write_free(c, {"   models for ordered polytomous responses."});
    write_free(c, {"   User's guide, version " + kVersion + "."});
    write_free(c);
    write_free(c);
    write_free(c, {"The author is not liable for any damages or losses"});
    write_free(c, {"incurred from the use of this program.  Please"});
    write_free(c, {"give the version, " + kVersion + ", and the run's job, data"});
    write_free(c, {"and status files with a report of a problem."});
    write_free(c);
    write_free(c, {kStars51});
    write_free(c);
    pause(io);
    blank_lines(c, 60);
}

// A folder used again keeps one run's plots: whatever an earlier run left
// under the names the plot stage writes goes before this run may write its
// own, with or without plots; the run's job and data files stay whatever
// their names.  What stays is said in the report and the run's warnings.
void remove_earlier_plots(Io& io, const WorkFolder& folder) {
    std::vector<std::string> kept;
    std::string why;
    if (!folder.remove_plain_files(is_plot_file_name, &kept, &why))
        kept.push_back("THE WORK FOLDER CANNOT BE LISTED (" + why + ")");
    for (const std::string& k : kept) {
        const std::string line = format_free({" THE PLOT FILES OF AN EARLIER RUN MAY STAY: " + k + "."});
        io.report() << line << '\n';
        io.warnings.warn(folder.path(), line);
    }
}

// The run's own file in the work folder (a unit file, the status file or
// the lock) that the input at `path` is, under whatever path or link; empty
// when it is none, or no file is there.
std::string own_file(const JobSettings& job, const std::string& path) {
    struct stat st {};
    if (path.empty() || stat(path.c_str(), &st) != 0) return {};
    return run_file_of(job.WRKDIR, st);
}

std::string job_file_path(const JobSettings& job) { return native_path(trim_right(job.CMDFILE)); }

// A job or data file that is one of the run's own files, found before the
// run has created or emptied any of them: the run ends having written
// nothing but the refusal, on the console and, unless the file is the
// status file, in the status file.
class InputRefusal : public EngineStop {
public:
    InputRefusal(const char* what, const std::string& given, std::string own)
        : EngineStop(lines(what, given, own)), own_(std::move(own)) {}
    const std::string& own() const { return own_; }

private:
    static std::vector<std::string> lines(const char* what, const std::string& given, const std::string& own) {
        std::vector<std::string> lines;
        for (const std::string& l : own_file_refusal(what, given, own)) lines.push_back(status_text(l));
        return lines;
    }
    std::string own_;
};

// An input of the run: refused when it is one of the run's own files,
// otherwise kept from every removal and every open that writes, whatever
// name it bears in the work folder.
struct InputKind {
    const char* refused;  // as the refusal names it
    const char* kept;     // as a refused open in the folder names it
};
constexpr InputKind kJobFile{"COMMAND FILE", "job file"};
constexpr InputKind kDataFile{"DATA FILE", "data file"};

void take_input(Io& io, WorkFolder& folder, const JobSettings& job, const std::string& path, const InputKind& kind,
                const std::string& given) {
    struct stat st {};
    if (path.empty() || stat(path.c_str(), &st) != 0) return;
    if (std::string own = run_file_of(job.WRKDIR, st); !own.empty()) {
        if (own == kStatusFile) stop_status_folder(-1);
        const InputRefusal refusal(kind.refused, given, std::move(own));
        for (const auto& l : refusal.status_lines()) io.con << l << '\n';
        throw refusal;
    }
    folder.keep_input(st, kind.kept);
}

// While the run holds its folder, a second stop signal writes the status
// file there before it ends the process.
struct StopStatusFolder {
    explicit StopStatusFolder(const WorkFolder& folder) { stop_status_folder(folder.descriptor()); }
    ~StopStatusFolder() { stop_status_folder(-1); }
    StopStatusFolder(const StopStatusFolder&) = delete;
    StopStatusFolder& operator=(const StopStatusFolder&) = delete;
};

// Between two stages: what the report holds so far is passed on to its file,
// so that a run that ends early leaves it whole, and a stop signal ends the
// run here.
void stage_boundary(Io& io) {
    io.units.check(Unit::FT06);
    stop_point();
}

// A stage that fills its record as it goes, and then the record's report:
// also when the stage ends the run, the report keeps what it had found by
// then, in the same order.
template <class Stage, class Write>
void reported(Stage stage, Write write) {
    try {
        stage();
    } catch (...) {
        write();
        throw;
    }
    write();
}

void run_stages(Io& io, JobSettings& job, Store& st, Workspace& ws, const WorkFolder& folder) {
    remove_earlier_plots(io, folder);
    ClockReading start = read_clock();
    MMLDAT(io, job, ws.records);
    READIT(io, job, st);
    stage_boundary(io);
    CONTIN(io, job, st);
    stage_boundary(io);
    INITVL(io.con, job, st, ws.start);
    stage_boundary(io);
    // The start values keep the library's own policy; every later stage
    // judges the library's errors itself, and integrates over the one grid.
    numlib_print_and_go_on();
    const QuadratureGrid grid = quadrature_grid(job.NQUAD);
    EstimationRecord estimation;
    reported([&] { MMLEST(io.con, io.warnings, job, st, grid, ws.estimation, ws.ptab, estimation); },
             [&] {
                 for (const std::string& l : write_estimation(io.report(), estimation)) io.warnings.warn(job.WRKDIR, l);
             });
    stage_boundary(io);
    write_standard_errors(io.report(), STDERRC(io.con, io.warnings, job, st, grid, ws.stderrs, ws.ptab));
    stage_boundary(io);
    const FittedModel fm = fitted_model(job, st, grid);
    const double XLOGL = MARGLIKE(io.con, fm, ws.ptab);
    write_information_criteria(io.report(), information_criteria(job.MODEL, job.NITEM, job.NCAT, job.NSUBJ, XLOGL));
    WRITIT(io, job, st);
    stage_boundary(io);
    if (job.IPLOT == -1) plot_files(io, job, fm, ws.plots);
    stage_boundary(io);
    if (job.IFITAN == 1) {
        write_free(io.con, {" PERFORMING FIT ANALYSES"});
        reported([&] { DIAMML2(io.con, job, fm, ws.fit, ws.ptab); }, [&] { write_fit_report(io, job, fm, ws.fit); });
    }
    stage_boundary(io);
    ClockReading end = read_clock();
    std::ostream& rep = io.report();
    write_free(rep);
    write_free(rep);
    write_free(rep, {" This analysis required "});
    write_fixed(rep, "(1X,F20.2)", {elapsed_seconds(start, end)});
    write_free(rep, {" seconds to execute on this machine."});
}

// The console is the only place left to say that the status file, at
// `failed`, cannot be written, and why.
void status_not_written(Io& io, const std::string& wrkdir, const std::string& failed, const std::string& why) {
    write_free(io.con, {" CANNOT WRITE THE STATUS FILE IN THE WORK FOLDER ", wrkdir});
    write_free(io.con, {file_and_reason(failed, why)});
}

// Every ending writes the status file last; when even that fails, the console
// is the only place left to say so.
int end_run(Io& io, const JobSettings& job, const std::vector<std::string>& status, int exit_code) {
    std::string why;
    if (write_status(job.WRKDIR, status, &why)) return exit_code;
    status_not_written(io, job.WRKDIR, work_file(job.WRKDIR, kStatusFile), why);
    for (const auto& l : status) io.con << l << '\n';
    io.con.flush();
    return 1;
}

// Every file the run wrote is still at its name in the folder: one that
// another program removed or replaced during the run is not among its
// results, and a reader of " end" would take what is there for them.  The
// status file is written again below.
void check_files_in_folder(Io& io, const WorkFolder& folder) {
    std::vector<std::string> lost = folder.lost();
    std::erase(lost, std::string(kStatusFile));
    if (lost.empty()) return;
    std::vector<std::string> lines{
        status_text(" THESE FILES OF THE RUN WERE REMOVED OR REPLACED IN THE WORK FOLDER DURING THE RUN:")};
    for (const std::string& name : lost) lines.push_back(status_text(" " + folder.path() + name));
    lines.push_back(status_text(" THE RUN'S RESULTS ARE NOT WHOLE.  JOB IS ABORTING."));
    for (const auto& l : lines) io.con << l << '\n';
    throw EngineStop(lines);
}

// Every file of the run is in the folder it started in; when the path names
// another folder now (or none), the run must not report its end to whoever
// reads the status file there.
void check_work_folder(Io& io, const WorkFolder& folder) {
    const WorkFolder::Now now = folder.now();
    if (now == WorkFolder::Now::Here) {
        check_files_in_folder(io, folder);
        return;
    }
    const bool removed = now == WorkFolder::Now::Removed;
    const char* what = removed                            ? " WAS REMOVED DURING THE RUN."
                       : now == WorkFolder::Now::Replaced ? " WAS REPLACED DURING THE RUN."
                                                          : " WAS MOVED DURING THE RUN.";
    const std::string line = " THE WORK FOLDER " + folder.path() + what;
    const std::string files = removed ? " THE RUN'S FILES WENT WITH IT.  JOB IS ABORTING."
                                      : " THE RUN'S FILES ARE IN THE FOLDER IT STARTED IN.  JOB IS ABORTING.";
    write_free(io.con, {line});
    write_free(io.con, {files});
    throw EngineStop({status_text(line), status_text(files)});
}

// A run that finds its folder held writes nothing there, not even the status
// file, which belongs to the run that holds it.
int folder_in_use(Io& io, const std::string& wrkdir, long holder) {
    std::string by = " IS IN USE BY ANOTHER RUN";
    if (holder > 0) by += " (PROCESS " + std::to_string(holder) + ")";
    write_free(io.con, {" THE WORK FOLDER ", wrkdir, by + "."});
    write_free(io.con, {" THIS RUN ENDS WITHOUT WRITING ANYTHING THERE."});
    io.con.flush();
    return 1;
}

// The refusal of a job file given on the command line that is one of the
// run's own files, before the run has written anything: on the console and,
// unless the job file is the status file itself, in the status file.
int refuse_job_file(Io& io, const JobSettings& job, const std::string& own) {
    const InputRefusal refusal(kJobFile.refused, trim_right(job.CMDFILE), own);
    for (const auto& l : refusal.status_lines()) io.con << l << '\n';
    io.con.flush();
    if (own != kStatusFile) write_status(job.WRKDIR, refusal.status_lines());
    return 1;
}

// The status and the unit files, created once the job's inputs are known to
// be none of them; what the report got until then was held in memory.
// Returns 0, or the exit code of a run that cannot write there.
int start_in_folder(Io& io, const JobSettings& job, const WorkFolder& folder) {
    check_work_folder(io, folder);
    std::string why;
    if (!write_status(job.WRKDIR, {status_text("start")}, &why)) {
        status_not_written(io, job.WRKDIR, work_file(job.WRKDIR, kStatusFile), why);
        return 1;
    }
    std::string failed;
    if (!io.units.open_in_folder(job.WRKDIR, &failed)) {
        write_free(io.con, {" CANNOT CREATE THE FILE ", failed});
        write_status(job.WRKDIR, {status_text(" CANNOT CREATE THE ENGINE'S FILES IN THE WORK FOLDER"),
                                  status_text(std::string(1, ' ').append(failed))});
        return 1;
    }
    return 0;
}

// A run that did not complete: a stop signal that came before it ended is
// what ended it (a console read that the signal cut short ends the dialogue
// as missing input would, and the status must not blame the input).
int stopped_run(Io& io, const JobSettings& job, const WorkFolder& folder, std::vector<std::string> status,
                int exit_code, const std::string& refused) {
    // A run that ends before its files were created leaves them with what it
    // wrote, as one that ends later does; one that refused an input creates
    // none of them, nor one whose folder is gone.
    if (io.units.in_memory() && refused.empty() && folder.now() == WorkFolder::Now::Here) {
        std::string failed;
        if (!io.units.open_in_folder(job.WRKDIR, &failed)) write_free(io.con, {" CANNOT CREATE THE FILE ", failed});
    }
    if (const int sig = stop_signal()) {
        release_stop_signals();
        const std::string line = signal_stop_line(sig);
        io.con << line << '\n';
        if (io.units.is_open(Unit::FT06)) io.report() << line << '\n';
        status = {line};
        exit_code = 1;
    } else {
        for (const std::string& l : io.warnings.failure_notes()) {
            io.con << l << '\n';
            if (io.units.is_open(Unit::FT06)) io.report() << l << '\n';
            status.push_back(l);
        }
    }
    io.con.flush();
    io.units.close_all_unchecked();
    if (refused == kStatusFile) return exit_code;
    return end_run(io, job, status, exit_code);
}

}  // namespace

int plot_files(Io& io, const JobSettings& job, const FittedModel& fm, PlotWork& work) {
    write_free(io.con, {" GENERATING PLOT DATA FILES"});
    const std::string& w = job.WRKDIR;
    PLOTDATA1(io, fm, work, job.NTHGRP, w);
    int largest = 0;
    for (int i = 1; i <= fm.NITEM; ++i) {
        stop_point();
        PLOTDATA2(io, fm, i, w);
        PLOTDATA3(io, fm, i, w);
        const int INFMAX = PLOTDATA5(io, fm, i, w);
        if (INFMAX > largest) largest = INFMAX;
    }
    // One common vertical range for every item-information script.
    for (int i = 1; i <= fm.NITEM; ++i) PLOTDATA5B(io, fm, i, w, largest + 1);
    stop_point();
    PLOTDATA4(io, fm, w);
    PLOTDATA6(io, fm, w);  // reads what PLOTDATA5 wrote
    stop_point();
    PLOTDATA7(io, fm, work, job.NTDGRP, w);
    stop_point();
    PLOTLAT(io, fm, w);
    PLOTEAP(io, fm, w);
    PLOTLOC(io, fm, w);
    return largest;
}

double elapsed_seconds(const ClockReading& start, const ClockReading& end) {
    int end_hour = end.hour < start.hour ? end.hour + 24 : end.hour;  // one passage of midnight
    long long t0 = start.hour * 360000LL + start.minute * 6000LL + start.second * 100LL + start.hundredths;
    long long t1 = end_hour * 360000LL + end.minute * 6000LL + end.second * 100LL + end.hundredths;
    return static_cast<double>(t1 - t0) * 0.01;
}

int VORMRUN(const std::vector<std::string>& args, Io& io, JobSettings& job, Store& st, Workspace& ws) {
    job_arguments(args, job);
    WorkFolder folder(job.WRKDIR);
    if (!folder.is_open()) {
        status_not_written(io, job.WRKDIR, job.WRKDIR, folder.error());
        return 1;
    }
    const HoldWorkFolder hold(folder);
    const bool console = trim_right(job.CMDFILE).empty();
    // Held to the end of the run, the title pages and the console's answers
    // included: another run in this folder would write the same files.  The
    // lock writes nothing, so it may be taken before the inputs are known.
    const RunLock lock(job.WRKDIR);
    if (lock.state() == RunLock::State::Busy) return folder_in_use(io, job.WRKDIR, lock.holder());
    if (!console) {
        if (const std::string own = own_file(job, job_file_path(job)); !own.empty())
            return refuse_job_file(io, job, own);
    }
    if (lock.state() != RunLock::State::Held) {
        const std::string failed = file_and_reason(lock.path(), lock.why());
        write_free(io.con, {" CANNOT CREATE THE RUN LOCK FILE ", lock.path()});
        write_free(io.con, {failed});
        write_status(job.WRKDIR,
                     {status_text(" CANNOT CREATE THE RUN LOCK FILE IN THE WORK FOLDER"), status_text(failed)});
        return 1;
    }
    const StopStatusFolder stop_status(folder);
    if (console) title_pages(io);
    numlib_set_console(&io.con);

    // Nothing is created or emptied in the work folder until the job's and
    // the data file's names are known and found to be none of the run's own
    // files: the dialogue's report is held in memory till then.
    io.units.open_in_memory();
    std::vector<std::string> status;
    int exit_code = 1;
    std::string refused;
    try {
        const bool from_file = ask_job_file(io, job);
        if (from_file) take_input(io, folder, job, job_file_path(job), kJobFile, trim_right(job.CMDFILE));
        stop_point();
        ASKIT(io, job, from_file);
        stage_boundary(io);
        take_input(io, folder, job, job.DATFILE, kDataFile, job.DATFILE);
        if (const int failed = start_in_folder(io, job, folder)) return failed;
        run_stages(io, job, st, ws, folder);
        io.con.flush();
        io.units.close_all();  // a report or file that lost lines fails the run
        check_work_folder(io, folder);
        // The warnings that the run went on after stand below " end", which
        // stays the first line that every reader tests.
        std::vector<std::string> ended{status_text("end")};
        ended.insert(ended.end(), io.warnings.lines().begin(), io.warnings.lines().end());
        return end_run(io, job, ended, 0);
    } catch (const InputRefusal& refusal) {
        status = refusal.status_lines();
        refused = refusal.own();
    } catch (const UnitWriteFailure& lost) {
        for (const auto& l : lost.status_lines()) io.con << l << '\n';
        status = lost.status_lines();
        exit_code = lost.exit_code();
    } catch (const EngineStop& stop) {
        status = stop.status_lines();
        exit_code = stop.exit_code();
    } catch (const std::exception& e) {
        write_free(io.con, {" INTERNAL ERROR: ", e.what()});
        status = {status_text(" THE ENGINE STOPPED ON AN INTERNAL ERROR"), status_text(e.what())};
    }
    return stopped_run(io, job, folder, status, exit_code, refused);
}

}  // namespace vorm
