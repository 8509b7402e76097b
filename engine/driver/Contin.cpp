// Response frequency tables: counts of the retained responses by item and
// category and across items, printed into the report, and the stop when a
// category was never used.  The front end reads the by-item table back out
// of the report to draw its charts, so that table's layout must not change.
#include <algorithm>
#include <string>
#include <vector>

#include "common/status.h"
#include "common/stop.h"
#include "common/textio.h"
#include "driver/Stages.h"
#include "model/Traits.h"

namespace vorm {

namespace {

constexpr const char* kProblem = "**************** PROBLEM ***************";
constexpr const char* kAborting = " EXECUTION IS ABORTING!!!! ";
constexpr const char* kAbortAbort = " ABORT....ABORT....ABORT ";

// An item with categories that no response uses, as the table's columns
// number them.
struct EmptyCategories {
    int item;
    int ncat;
    std::string columns;  // "CATEGORY 3", "CATEGORIES 2, 3, 4"
};

template <class Counts>
std::vector<EmptyCategories> empty_categories(const JobSettings& job, const Store& st, const Counts& count) {
    std::vector<EmptyCategories> found;
    for (int j = 1; j <= std::min(job.NITEM, MAXITEM); ++j) {
        const int ncat = std::min(job.NCAT(j), MAXCAT);
        std::string columns;
        int empty = 0;
        for (int c = 0; c < ncat; ++c)
            if (count(j, c) == 0) columns += (empty++ == 0 ? "" : ", ") + std::to_string(c + 1);
        if (empty == 0) continue;
        columns.insert(0, empty == 1 ? "CATEGORY " : "CATEGORIES ");
        found.push_back({st.ITEMID(j), ncat, columns});
    }
    return found;
}

// An empty category is most often a count of categories typed one too high,
// which moves that item's estimates far off or stops a model that needs every
// category.  Each such item is named in the report, below what it holds so
// far, and in the status lines returned.
std::vector<std::string> name_empty_categories(std::ostream& rep, const std::vector<EmptyCategories>& empty) {
    std::vector<std::string> status;
    if (empty.empty()) return status;
    write_free(rep);
    write_free(rep, {" NO RESPONSE USES THESE CATEGORIES OF THESE ITEMS; CHECK THE NUMBER OF"});
    write_free(rep, {" CATEGORIES GIVEN FOR EACH, SINCE AN EMPTY CATEGORY DISTORTS ITS ESTIMATES:"});
    for (const EmptyCategories& e : empty) {
        const std::string item = std::to_string(e.item);
        write_free(rep, {" ITEM #" + item + " (" + std::to_string(e.ncat) + " CATEGORIES): " + e.columns});
        status.push_back(status_text(" ITEM #" + item + " HAS NO RESPONSE IN " + e.columns + " OF ITS " +
                                     std::to_string(e.ncat) + "."));
    }
    return status;
}

// Console first, then the report; the items of `empty` are named below the
// block in both, as their status lines.
[[noreturn]] void table_abort(Io& io, const std::vector<std::vector<Val>>& message, std::vector<std::string> status,
                              const std::vector<EmptyCategories>& empty = {}) {
    for (std::ostream* os : {&io.con, static_cast<std::ostream*>(&io.report())}) {
        for (int k = 0; k < 4; ++k) write_free(*os, {kProblem});
        write_free(*os);
        for (const auto& line : message) write_free(*os, line);
        write_free(*os);
        write_free(*os, {kAborting});
        write_free(*os);
        for (int k = 0; k < 4; ++k) write_free(*os, {kAbortAbort});
        os->flush();
    }
    const std::vector<std::string> named = name_empty_categories(io.report(), empty);
    for (const std::string& line : named) io.con << line << '\n';
    status.insert(status.end(), named.begin(), named.end());
    io.con.flush();
    io.report().flush();
    throw EngineStop(std::move(status));
}

}  // namespace

void CONTIN(Io& io, const JobSettings& job, const Store& st) {
    // count(j, c): category c of item j; column MAXCAT holds the missing count.
    Arr2<int, 1, MAXITEM, 0, MAXCAT> count;
    Arr1<int, 0, MAXCAT> across;
    const int nitem = std::min(job.NITEM, MAXITEM);
    for (int j = 1; j <= nitem; ++j) {
        for (int k = 1; k <= job.NSUBJ; ++k) {
            int r = st.RESP(k, j);
            if (r < 0)
                ++count(j, MAXCAT);
            else if (r < MAXCAT)
                ++count(j, r);  // data input lets no larger code through
        }
        for (int c = 0; c <= MAXCAT; ++c) across(c) += count(j, c);
    }
    int cmax = 2;
    for (int j = 1; j <= nitem; ++j) cmax = std::max(cmax, job.NCAT(j));
    cmax = std::min(cmax, MAXCAT);

    std::vector<Val> labels;
    for (int c = 1; c <= cmax; ++c) labels.emplace_back(c);
    labels.emplace_back(-9);
    const std::vector<Val> dashes = {" --------------------------------------------------", "----------"};

    std::ostream& rep = io.report();
    write_free(rep);
    write_free(rep);
    write_free(rep, {" ******* RESPONSE FREQUENCY COUNTS BY ITEM *******"});
    write_free(rep);
    write_fixed(rep, "(' ITEM# ',11I5)", labels);
    write_free(rep, dashes);
    std::vector<Val> row;
    for (int j = 1; j <= nitem; ++j) {
        row.clear();
        row.emplace_back(st.ITEMID(j));
        for (int c = 0; c < cmax; ++c) row.emplace_back(count(j, c));
        row.emplace_back(count(j, MAXCAT));
        write_fixed(rep, "(2X,I3,2X,11I5)", row);
    }

    write_free(rep);
    write_free(rep, {" ***** RESPONSE FREQUENCY COUNTS ACROSS ITEMS *****"});
    write_free(rep);
    write_fixed(rep, "(' ITEM# ',11I7)", labels);
    write_free(rep, dashes);
    row.clear();
    for (int c = 0; c < cmax; ++c) row.emplace_back(across(c));
    row.emplace_back(across(MAXCAT));
    write_fixed(rep, "(7X,11I7)", row);

    for (int k = 0; k < 3; ++k) write_free(io.con);

    // Per-item thresholds need every category of every item to be used.
    const std::vector<EmptyCategories> empty = empty_categories(job, st, count);
    const ModelTraits& m = model_traits(job.MODEL);
    if (m.valid && !m.unit && !m.common && !empty.empty())
        table_abort(
            io,
            {{" THERE IS AT LEAST ONE ITEM FOR WHICH ALL", " RESPONSE CATEGORIES WERE NOT USED.  INSPECT ",
              " THE RESPONSE CONTINGIENCY TABLE TO IDENTIFY THE ITEM AND",
              " THEN ADJUST THE NUMBER OF RESPONSE CATEGORIES ACCORDINGLY"}},
            {status_text(" THERE IS AT LEAST ONE ITEM FOR WHICH ALL"),
             status_text(" RESPONSE CATEGORIES WERE NOT USED.  INSPECT THE"),
             status_text(" RESPONSE CONTINGIENCY TABLE TO IDENTIFY THE"),
             status_text(" ITEM(S), AND THEN ADJUST THE NUMBER OF RESPONSE"), status_text(" CATEGORIES ACCORDINGLY.")},
            empty);
    bool across_unused = false;
    for (int c = 0; c < cmax; ++c)
        if (across(c) == 0) across_unused = true;
    if (across_unused)
        table_abort(io,
                    {{" FEWER THAN ", cmax, " RESPONSE CATEGORIES HAVE"}, {" BEEN USED WHEN CONSIDERING ALL ITEMS."}},
                    {format_free({" FEWER THAN ", cmax, " RESPONSE CATEGORIES",
                                  " HAVE BEEN USED WHEN CONSIDERING ALL ITEMS."})});
    for (const std::string& line : name_empty_categories(rep, empty)) io.warnings.warn(job.WRKDIR, line);
    for (int k = 0; k < 4; ++k) write_free(rep);
}

}  // namespace vorm
