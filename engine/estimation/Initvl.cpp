/*
 * Sets the start values of the item parameters. Without signs from the job, the responses are
 * copied into XMAT as reals so that DCORVC and DPRINC can give the first principal component.
 * DERIVE then sets the magnitudes of DELTA and the start unit. Each location takes its sign from
 * the job's ISIGN, or else from that component's loading times SIGNR. Thresholds and units are
 * then scaled from the start unit by each item's category count.
 */
#include "estimation/Initvl.h"

#include <cmath>

#include "common/textio.h"
#include "estimation/Derive.h"
#include "model/Traits.h"
#include "numlib/Dcorvc.h"
#include "numlib/Dprinc.h"

namespace vorm {

namespace {
// Rounds K/2 half up: K = 3 gives 2, K = 4 gives 2, K = 5 gives 3.
int upper_half(int K) { return static_cast<int>(std::floor(0.5 * K + 0.5)); }
}  // namespace

void INITVL(std::ostream& con, const JobSettings& job, Store& st, StartValueWork& w) {
    const int n = job.NITEM;
    const bool signs_given = job.ISGNSP == 1;
    if (!signs_given) {
        for (int i = 1; i <= n; ++i)
            for (int j = 1; j <= job.NSUBJ; ++j) w.XMAT(j, i) = static_cast<double>(st.RESP(j, i));
        write_free(con, {" COMPUTING CORRELATIONS "});
        int NOBS = 0, NMISS = 0;
        double SUMWT = 0.0;
        DCORVC(0, job.NSUBJ, n, w.XMAT.data(), MAXSUBJ, 0, 0, 1, 2, w.RMEAN.data(), w.CORMAT.data(), MAXITEM,
               w.NPAIR.data(), MAXITEM, NOBS, NMISS, SUMWT);
        write_free(con, {" COMPUTING PRINCIPAL COMPONENTS"});
        DPRINC(job.NSUBJ, n, w.CORMAT.data(), MAXITEM, 1, w.EVAL.data(), w.PCTVAR.data(), w.EVSTD.data(), w.EVEC.data(),
               MAXITEM, w.PCCOR.data(), MAXITEM);
    }
    write_free(con, {" COMPUTING INITIAL PARAMETER ESTIMATES"});
    DERIVE(job, st);

    for (int i = 1; i <= n; ++i) {
        if (!signs_given) {
            // A loading that is not a number fails the test and counts as negative.
            if (w.EVEC(i, 1) >= 0.0) st.DELTA(i) = -st.DELTA(i);
            st.DELTA(i) = st.DELTA(i) * job.SIGNR;
        } else {
            const int id = st.ITEMID(i);
            // An ITEMID outside 1..MAXITEM counts as sign 1 and keeps DELTA as DERIVE left it.
            const int sign = (id >= 1 && id <= MAXITEM) ? job.ISIGN(id) : 1;
            if (sign == 0) st.DELTA(i) = -st.DELTA(i);
        }
        st.DINIT(i) = st.DELTA(i);
        st.ALPHA(i) = 1.0;
    }

    // The start unit is kept here because the loop below overwrites UNIT for each item, so UNIT
    // ends as the last item's scaled value.
    const double u = st.UNIT;
    const bool unit_model = model_traits(job.MODEL).unit;
    for (int i = 1; i <= n; ++i) {
        const int K = job.NCAT(i);
        st.TAUC(0) = 0.0;
        const double m = u / upper_half(K);
        st.UNIT = m;
        // With u = 1 and K = 3, m = 0.5 and TAUC(0..2) = 0, -2, -1.
        for (int k = 1; k <= K - 1; ++k) st.TAUC(k) = -2.0 * m * (K - k);
        for (int k = 0; k <= K - 1; ++k) {
            st.TAU(i, k) = st.TAUC(k);
            if (unit_model)
                st.PARINI(i, 1) = m;
            else
                st.PARINI(i, k + 1) = st.TAUC(k);
        }
    }
    for (int i = 1; i <= n; ++i) st.LAMBDA(i) = u / upper_half(job.NCAT(i));
}

}  // namespace vorm
