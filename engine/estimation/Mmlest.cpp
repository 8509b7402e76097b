#include "estimation/Mmlest.h"

#include <cmath>
#include <ostream>

#include "common/status.h"
#include "common/stop.h"
#include "common/stopsignal.h"
#include "common/textio.h"
#include "estimation/Randn2.h"
#include "model/Traits.h"
#include "numlib/Today_date.h"
#include "statistics/Perest.h"

namespace vorm {

namespace {

constexpr int ANY = -1;

const ChainRow kChains[] = {
    {8, -1, 0, {3, 4, 8}},   {8, -1, 1, {3, 7, 8}},   {8, 0, ANY, {4, 8, 0}},  {7, -1, ANY, {3, 7, 0}},
    {6, -1, 0, {1, 2, 6}},   {6, -1, 1, {1, 5, 6}},   {6, 0, ANY, {2, 6, 0}},  {5, -1, ANY, {1, 5, 0}},
    {4, -1, ANY, {3, 4, 0}}, {4, 0, ANY, {4, 0, 0}},  {3, -1, ANY, {3, 0, 0}}, {2, -1, ANY, {1, 2, 0}},
    {2, 0, ANY, {2, 0, 0}},  {1, -1, ANY, {1, 0, 0}},
};

// What a model's stage does at its end: as a start-up stage (a later model of
// the chain follows) the report line and the copy of the common thresholds
// into every item's row; the copy of the unit into every item's LAMBDA
// always.  A start-up stage of model 5 (chain 1, 5, 6) does neither, so model
// 6 starts from the units of model 1.
struct StageEnd {
    bool startup_line;
    bool copy_tauc;
    bool copy_unit;
};
const StageEnd kStageEnds[] = {
    {false, false, false},                                                                     // not a model
    {true, false, true},   {true, false, false},  {true, true, false}, {true, false, false},   // 1..4
    {false, false, false}, {false, false, false}, {true, true, false}, {false, false, false},  // 5..8
};

// Respondent j's likelihood is 0 at every point under the model in PT, so the
// marginal log-likelihood is not finite: the run ends, naming the first item
// that gives j's answer a probability of 0 (or not a number) at some point.
[[noreturn]] void no_finite_likelihood(std::ostream& con, EstimationRecord& record, int model, const Store& st,
                                       const ProbabilityTable& PT, int j) {
    std::string concerned = " FIRST CONCERNED: THE MARGINAL LOG-LIKELIHOOD OF MODEL " + std::to_string(model);
    for (int i = 1; i <= PT.NITEM; ++i) {
        const int x = st.RESP(j, i);
        if (x < 0 || x >= PT.NCAT(i)) continue;
        bool impossible = false;
        for (int q = 1; q <= PT.NQUAD; ++q) impossible |= !(PT.P(q, i, x) > 0.0);
        if (!impossible) continue;
        concerned +=
            ", THROUGH ITEM #" + std::to_string(i) + " (ITEM " + std::to_string(st.ITEMID(i)) + " OF THE DATA FILE)";
        break;
    }
    estimation_not_finite(con, record, concerned + ".");
}

bool moved(double now, double& copy, double crit) {
    bool m = std::fabs(now - copy) > crit;
    copy = now;
    return m;
}

// Compares the convergence set of the model in `s` with the copies and
// copies it, all of it, without an early exit.  True when some value moved by
// more than the model's criterion.
bool compare_and_copy(const JobSettings& job, const Store& st, const ScoringSettings& s, CycleCopies& old) {
    const ModelTraits& m = model_traits(s.MODEL);
    const double crit = s.CONVC;
    const int NCAT0 = s.NCAT0;
    bool any = false;
    for (int i = 1; i <= job.NITEM; ++i) any |= moved(st.DELTA(i), old.delta(i), crit);
    if (m.discrimination)
        for (int i = 1; i <= job.NITEM; ++i) any |= moved(st.ALPHA(i), old.alpha(i), crit);
    if (!m.valid) return any;
    if (m.unit && m.common) {
        any |= moved(st.UNIT, old.table(1, 0), crit);
    } else if (m.unit) {
        for (int i = 1; i <= job.NITEM; ++i) any |= moved(st.LAMBDA(i), old.table(i, 0), crit);
    } else if (m.common) {
        for (int k = 0; k < NCAT0; ++k) any |= moved(st.TAUC(k), old.table(1, k), crit);
    } else {
        for (int i = 1; i <= job.NITEM; ++i)
            for (int k = 0; k < job.NCAT(i); ++k) any |= moved(st.TAU(i, k), old.table(i, k), crit);
    }
    return any;
}

// The stage's grid, work areas, probes, console, warnings and record, as
// every model's cycles use them.
struct Cycles {
    const QuadratureGrid& grid;
    EstimationWork& w;
    ProbabilityTable& PT;
    const EstimationProbes& probes;
    std::ostream& con;
    StatusWarnings& warnings;
    EstimationRecord& record;
};

// The outer and inner cycles of the model in `s`; returns NCYCLE as the stage
// leaves it.
int estimate_model(const JobSettings& job, Store& st, Cycles c, ScoringSettings s) {
    EstimationWork& w = c.w;
    ScoringStage stage{w.counts, c.grid, c.con, c.warnings, c.record, {}, {}};
    s.NCYCLE = 1;
    w.OLDOUT.delta(1) = 9999999999999998.0;
    for (int outer = 1; outer <= job.MAXOUT; ++outer) {
        if (!compare_and_copy(job, st, s, w.OLDOUT)) break;
        RANDN2(c.con, job, st, c.grid, s.MODEL, w.counts, c.PT);
        if (w.counts.without_likelihood != 0)
            no_finite_likelihood(c.con, c.record, s.MODEL, st, c.PT, w.counts.without_likelihood);
        w.OLDIN.delta(1) = 999999999999.0;
        for (s.n = 1; s.n <= job.MAXIN; ++s.n) {
            if (!compare_and_copy(job, st, s, w.OLDIN)) break;
            stop_point();
            c.probes.scoring(job, st, stage, s);
        }
        if (c.probes.observer) c.probes.observer(c.probes.context, st, s);
        ++s.NCYCLE;
    }
    return s.NCYCLE;
}

// Without the constraint the start-up models take a coarser criterion; the
// requested model takes the job's.
double criterion(const JobSettings& job, bool startup) { return startup && job.ICONST != 1 ? 0.01 : job.CONVC; }

void stage_end(EstimationRecord& record, const JobSettings& job, Store& st, const ScoringSettings& s, bool startup,
               int NCYCLE) {
    const StageEnd& e = kStageEnds[s.MODEL];
    if (startup && e.startup_line) record.events.push_back({s.MODEL, NCYCLE, {}});
    if (startup && e.copy_tauc)
        for (int i = 1; i <= job.NITEM; ++i)
            for (int k = 0; k < s.NCAT0; ++k) st.TAU(i, k) = st.TAUC(k);
    if (e.copy_unit)
        for (int i = 1; i <= job.NITEM; ++i) st.LAMBDA(i) = st.UNIT;
}

}  // namespace

const ChainRow* start_up_chain(int model, int lcatc, int iconst) {
    for (const ChainRow& r : kChains)
        if (r.model == model && r.lcatc == lcatc && (r.iconst == ANY || r.iconst == iconst)) return &r;
    return nullptr;
}

std::string cycle_limit_line() { return status_text(" MAXIMUM NUMBER OF ITERATIONS EXCEEDED"); }

void MMLEST(std::ostream& con, StatusWarnings& warnings, const JobSettings& job, Store& st, const QuadratureGrid& grid,
            EstimationWork& w, ProbabilityTable& PT, EstimationRecord& record, const EstimationProbes& probes) {
    const ChainRow* chain = start_up_chain(job.MODEL, job.LCATC, job.ICONST);
    if (chain == nullptr) {
        const std::string first = "Error: Model " + std::to_string(job.MODEL) + " does not allow for a variable";
        const std::string second = " number of response categories across items.";
        write_free(con, {first});
        write_free(con, {second});
        throw EngineStop({status_text(first), status_text(second)});
    }
    int stages = 0;
    while (stages < 3 && chain->runs[stages] != 0) ++stages;

    const int NCAT0 = job.NCAT(1);
    write_free(con, {" ESTIMATING ITEM PARAMETERS"});

    int NCYCLE = 1;
    for (int k = 0; k < stages; ++k) {
        const bool startup = k + 1 < stages;
        ScoringSettings s;
        s.MODEL = chain->runs[k];
        s.CONVC = criterion(job, startup);
        s.NCAT0 = NCAT0;
        NCYCLE = estimate_model(job, st, {grid, w, PT, probes, con, warnings, record}, s);
        stage_end(record, job, st, s, startup, NCYCLE);
    }

    TODAY_DATE(record.day, record.month, record.year);
    TIME_OF_DAY(record.hour, record.minute, record.second);
    record.cycles = NCYCLE - 1;
    // The cycles ran out only when no cycle's changes met the criterion: the
    // counter then stands one past the limit.
    record.criterion_met = NCYCLE <= job.MAXOUT;
    record.cycle_limit = NCYCLE >= job.MAXOUT;
    if (record.cycle_limit) warnings.warn(job.WRKDIR, cycle_limit_line());

    const ExpectedCounts& ec = w.counts;
    double total = 0.0;
    const int NQUAD = grid.NQUAD;
    if (NQUAD >= 1) {
        for (int q = 1; q <= NQUAD; ++q) {
            double d = 0.0;
            for (int i = 1; i <= job.NITEM; ++i) d += ec.NBAR(q, i);
            st.DENS(q) = d;
        }
        for (int q = 1; q <= NQUAD; ++q) total += st.DENS(q);
        // No answered response at all would leave a zero total; the density
        // then stays at zero instead of becoming NaN.
        const double r = total > 0.0 ? 1.0 / total : 0.0;
        for (int q = 1; q <= NQUAD; ++q) st.DENS(q) = st.DENS(q) * r;
    }
    record.NQUAD = NQUAD;
    for (int q = 1; q <= record.NQUAD; ++q) {
        record.XQUAD(q) = grid.XQUAD(q);
        record.DENS(q) = st.DENS(q);
    }
    record.finished = true;

    write_free(con, {" ESTIMATING THETAS"});
    // The last cycle's steps have not been through an expectation step: the
    // person estimates tell whether they keep every likelihood positive.
    const int without_likelihood = PEREST(con, job, st, grid, PT);
    if (without_likelihood != 0) no_finite_likelihood(con, record, job.MODEL, st, PT, without_likelihood);
}

}  // namespace vorm
