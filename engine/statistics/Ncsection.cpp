/*
 * Builds the sample for the number-correct statistics and runs them. When fw.missing is false
 * every respondent is kept; otherwise only those with no negative response are kept. Then ITCORR
 * runs with 1 and with 2, each pass followed by OLTHX2 and OLTHX2B into a pair of result tables.
 * Last, fw.done records that the section ran, on which sample and how many subjects.
 */
#include "statistics/Ncsection.h"

#include "statistics/Diamml2.h"
#include "statistics/Itcorr.h"
#include "statistics/Olthx2.h"

namespace vorm {

int drop_incomplete_respondents(const ResponseTable& RESP, int NITEM, int NSUBJ, ResponseTable& KEPT) {
    int kept = 0;
    for (int n = 1; n <= NSUBJ; ++n) {
        bool complete = true;
        // The scan stops at the first negative response, so responses 2, -1, 0 mark the respondent
        // incomplete at item 2.
        for (int i = 1; i <= NITEM && complete; ++i) complete = RESP(n, i) >= 0;
        if (!complete) continue;
        ++kept;
        // kept is raised first, so the rows of KEPT start at 1 and follow the input order with no
        // gaps.
        for (int i = 1; i <= NITEM; ++i) KEPT(kept, i) = RESP(n, i);
    }
    return kept;
}

NcSample listwise_deletion(const FittedModel& fm, FitWork& fw) {
    const QuadratureGrid& g = fm.grid;
    // With no missing responses the stored table is used as it is, and deleted is false.
    if (!fw.missing) return NcSample{fm.st.RESP, fm.NSUBJ, false, g.XQUAD, g.WQUAD, g.NQUAD};
    const int kept = drop_incomplete_respondents(fm.st.RESP, fm.NITEM, fm.NSUBJ, fw.nc.KEPT);
    return NcSample{fw.nc.KEPT, kept, true, g.XQUAD, g.WQUAD, g.NQUAD};
}

void number_correct_section(std::ostream& con, const FittedModel& fm, const NcSample& sample, FitWork& fw,
                            ProbabilityTable& PT) {
    NumberCorrectWork& w = fw.nc;
    const auto both = [&](NcResultTable& with_item, NcResultTable& without_item, int NNC) {
        OLTHX2(con, fm, sample, w, PT, {NNC, with_item});
        OLTHX2B(con, fm, sample, w, PT, {NNC, without_item});
    };
    ITCORR(con, fm, sample, w, 1);
    both(w.SCHI, w.CSCHI, fm.NITEM);
    ITCORR(con, fm, sample, w, 2);
    int NNC = 0;
    // Read only after the second ITCORR call: NNC counts the items whose NCITEM(i, 1) is 1 and
    // sizes the second pair of tables.
    for (int i = 1; i <= fm.NITEM; ++i) NNC += w.NCITEM(i, 1) == 1 ? 1 : 0;
    both(w.SSCHI, w.CSSCHI, NNC);
    fw.done.number_correct = true;
    fw.done.nc_deleted = sample.deleted;
    fw.done.nc_subjects = sample.NSUBJ;
}

}  // namespace vorm
