// The item and person parameter files, in the column layouts the front end's
// text viewers show.  Every number is F12.8, so a value that does not fit, or a
// standard error left undefined by a singular information matrix (NaN), shows
// as asterisks rather than as a misleading number; the report and the run's
// warnings say which values those are (report/Starred.h).
#include <ostream>
#include <vector>

#include "common/status.h"
#include "common/textio.h"
#include "driver/Listing.h"
#include "driver/Stages.h"
#include "model/Traits.h"
#include "report/Starred.h"

namespace vorm {

namespace {

constexpr const char* kItemA = "(' ITEM#',I3,' INITIAL=',F12.8,' DELTA=',F12.8,' DSTD=',F12.8)";
constexpr const char* kItemB =
    "(' ITEM#',I3,' INITIAL=',F12.8,' DELTA=',F12.8,' DSTD=',F12.8,"
    "' INITIAL=',F12.8,' LAMBDA=',F12.8,' LSTD=',F12.8)";
constexpr const char* kItemC =
    "(' ITEM#',I3,' INITIAL=',F12.8,' DELTA=',F12.8,' DSTD=',F12.8,"
    "' ALPHA=',F12.8,' ASTD=',F12.8,' CORR=',F12.8)";
constexpr const char* kItemD =
    "(' ITEM#',I3,' INITIAL=',F12.8,' DELTA=',F12.8,' DSTD=',F12.8,"
    "' ALPHA=',F12.8,' ASTD=',F12.8,' CORR=',F12.8,"
    "' INITIAL=',F12.8,' LAMBDA=',F12.8,' LSTD=',F12.8)";
constexpr const char* kThreshold = "(' THRESHOLD#',I2,' INITIAL=',F12.8,' TAU=',F12.8,' TAUSTD=',F12.8)";
// The identifier is an I4 field, printed in full when it is wider (int_in_full).
constexpr const char* kPerson = "(' SUBJECT# ',A,' THETA=',F12.8,' TSTD=',F12.8)";

void file_head(std::ostream& os, const char* title, const JobSettings& job) {
    write_free(os, {title});
    os << date_line(job, 2) << '\n';
    write_free(os);
    write_free(os);
}

// What each value of a line is, as the warnings name it, in the order of the
// layouts; the common unit's (models 1 and 5) stands on every item's line, and
// is told once, as no item's own.
constexpr const char* kLocationNames[] = {"THE NUMBER (ITEM#)", "THE START VALUE OF DELTA (INITIAL)", "DELTA",
                                          "THE STANDARD ERROR OF DELTA (DSTD)"};
constexpr const char* kDiscriminationNames[] = {"ALPHA", "THE STANDARD ERROR OF ALPHA (ASTD)",
                                                "THE CORRELATION OF DELTA AND ALPHA (CORR)"};
constexpr const char* kUnitNames[] = {"THE START VALUE OF LAMBDA (INITIAL)", "LAMBDA",
                                      "THE STANDARD ERROR OF LAMBDA (LSTD)"};
constexpr const char* kCommonUnitNames[] = {"THE START VALUE OF THE COMMON UNIT (INITIAL)", "THE COMMON UNIT (LAMBDA)",
                                            "THE STANDARD ERROR OF THE COMMON UNIT (LSTD)"};
constexpr const char* kThresholdNames[] = {"THE NUMBER (THRESHOLD#)", "THE START VALUE OF TAU (INITIAL)", "TAU",
                                           "THE STANDARD ERROR OF TAU (TAUSTD)"};
constexpr const char* kPersonNames[] = {"THE NUMBER (SUBJECT#)", "THETA", "THE STANDARD ERROR OF THETA (TSTD)"};

std::string item_name(const Store& st, int j) { return "ITEM #" + std::to_string(st.ITEMID(j)); }

// Threshold k is printed with the value of index k-1, so every item's first
// threshold line shows the fixed threshold 0 beside its start value.  `owner`:
// the item, or empty for the common thresholds.
void thresholds(std::ostream& os, StarredValues& starred, const std::string& owner, const Store& st, int row, int K,
                bool common) {
    for (int k = 1; k <= K; ++k) {
        const std::vector<Val> line{k, st.PARINI(row, k), common ? st.TAUC(k - 1) : st.TAU(row, k - 1),
                                    st.TAUSTD(row, k - 1)};
        StarredPositions at;
        write_fixed(os, kThreshold, line, &at);
        for (const std::size_t v : at)
            starred.note(kThresholdNames[v], owner, "THRESHOLD #" + std::to_string(k),
                         common ? "COMMON THRESHOLDS" : "THRESHOLDS", line[v]);
    }
}

// Category counts come from the store; a count outside the tables would read
// past PARINI and TAU, so it is held to the tables' capacity.
int categories(const JobSettings& job, int j) {
    int K = job.NCAT(j);
    if (K < 0) return 0;
    return K > MAXCAT ? MAXCAT : K;
}

// Every item's line holds its location, then its discrimination (models 5..8),
// then its unit (unit models: the common one's values, in row 1, for models 1
// and 5); per-item thresholds follow the item's line, common ones the last item.
void item_file(std::ostream& os, StarredValues& starred, const JobSettings& job, const Store& st) {
    file_head(os, " ITEM PARAMETER FILE", job);
    const ModelTraits& m = model_traits(job.MODEL);
    if (!m.valid) return;
    for (int j = 1; j <= job.NITEM; ++j) {
        std::vector<Val> line{st.ITEMID(j), st.DINIT(j), st.DELTA(j), st.DSTD(j)};
        std::vector<const char*> names(std::begin(kLocationNames), std::end(kLocationNames));
        if (m.discrimination) {
            line.insert(line.end(), {st.ALPHA(j), st.ASTD(j), st.CORRDA(j)});
            names.insert(names.end(), std::begin(kDiscriminationNames), std::end(kDiscriminationNames));
        }
        const std::size_t own = line.size();  // the item's own values, before a common unit's
        if (m.unit) {
            const int row = m.common ? 1 : j;
            line.insert(line.end(), {st.PARINI(row, 1), m.common ? st.UNIT : st.LAMBDA(j), st.LSTD(row)});
            const auto& unit = m.common ? kCommonUnitNames : kUnitNames;
            names.insert(names.end(), std::begin(unit), std::end(unit));
        }
        StarredPositions at;
        write_fixed(os, m.unit ? (m.discrimination ? kItemD : kItemB) : (m.discrimination ? kItemC : kItemA), line,
                    &at);
        for (const std::size_t v : at) {
            const bool common = m.common && v >= own;
            if (!common || j == 1) starred.note(names[v], common ? "" : item_name(st, j), "", "", line[v]);
        }
        if (!m.unit && !m.common) thresholds(os, starred, item_name(st, j), st, j, categories(job, j), false);
    }
    if (!m.unit && m.common && job.NITEM >= 1) thresholds(os, starred, "", st, 1, categories(job, 1), true);
}

// Respondents are many: each kind of value is told over all of them.
void person_file(std::ostream& os, StarredValues& starred, const JobSettings& job, const Store& st) {
    file_head(os, " PERSON PARAMETER FILE", job);
    for (int k = 1; k <= job.NSUBJ; ++k) {
        const std::vector<Val> line{int_in_full(st.PERSID(k), 4), st.THETA(k), st.TSTD(k)};
        StarredPositions at;
        write_fixed(os, kPerson, line, &at);
        for (const std::size_t v : at)
            starred.note(kPersonNames[v], "", "SUBJECT #" + std::to_string(st.PERSID(k)), "RESPONDENTS", line[v]);
    }
}

// The values a file shows as asterisks, below what the report holds so far
// and among the run's warnings.
void tell(Io& io, const JobSettings& job, const StarredValues& starred) {
    for (const std::string& line : starred.lines()) {
        io.report() << line << '\n';
        io.warnings.warn(job.WRKDIR, line);
    }
}

}  // namespace

void WRITIT(Io& io, const JobSettings& job, const Store& st) {
    StarredValues items(std::string("THE ITEM PARAMETER FILE ") + unit_file_name(Unit::FT16));
    item_file(io.units[Unit::FT16], items, job, st);
    io.units.close(Unit::FT16);
    tell(io, job, items);
    StarredValues persons(std::string("THE PERSON PARAMETER FILE ") + unit_file_name(Unit::FT17));
    person_file(io.units[Unit::FT17], persons, job, st);
    io.units.close(Unit::FT17);
    tell(io, job, persons);
}

}  // namespace vorm
