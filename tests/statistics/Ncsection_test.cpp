#include "statistics/Ncsection.h"

#include <cstring>
#include <memory>
#include <sstream>

#include "fit_job.h"
#include "model/Getqua.h"
#include "test_support.h"

namespace vorm::test {
namespace {

TEST(Ncsection, ListwiseDeletionCopiesOnlyTheCompleteRowsOfResp) {
    auto st = std::make_unique<Store>();
    for (int n = 1; n <= 200; ++n) {
        st->THETA(n) = n * 0.01;
        st->PERSID(n) = 1000 + n;
        for (int i = 1; i <= 5; ++i) st->RESP(n, i) = (n + i) % 3;
    }
    st->RESP(3, 5) = -1;
    st->RESP(100, 1) = -9;
    st->RESP(200, 2) = -1;
    st->RESP(201, 1) = -1;  // beyond NSUBJ: not looked at
    const auto before = std::make_unique<Store>(*st);
    auto kept = std::make_unique<ResponseTable>();
    EXPECT_EQ(drop_incomplete_respondents(st->RESP, 5, 200, *kept), 197);
    for (int n = 1, from = 1; n <= 197; ++n, ++from) {
        if (from == 3 || from == 100) ++from;
        for (int i = 1; i <= 5; ++i) ASSERT_EQ((*kept)(n, i), before->RESP(from, i)) << n << " " << i;
    }
    EXPECT_EQ(std::memcmp(before.get(), st.get(), sizeof(Store)), 0);
}

// Every item well inside the 10th to 90th percentiles of the latent
// distribution: the score of the extreme items holds none, so each item's
// s-X**2 and cs-X**2 rows say that nothing was computed, and its S-X**2
// rows, those of the whole score, have degrees of freedom.
TEST(Ncsection, WithoutExtremeItemsTheirScoreYieldsNoStatistic) {
    vormsim::Design design;
    design.model = 8;
    design.items = vormsim::typical_items(8, std::vector<int>(6, 4), 5);
    for (std::size_t i = 0; i < design.items.size(); ++i) design.items[i].delta = -0.5 + 0.2 * static_cast<double>(i);
    design.nsubj = 300;
    design.seed = 6;
    const vormsim::Data d = vormsim::simulate(design);
    FitJob j(8, design.items, d.theta, d.resp);
    // A standard normal latent density on 20 points: P10 and P90 near -1.28
    // and 1.28.
    j.normal_density(20);
    j.run();
    const NumberCorrectWork& w = j.fit().nc;
    for (int i = 1; i <= 6; ++i) {
        SCOPED_TRACE("item " + std::to_string(i));
        for (const NcResultTable* T : {&w.SSCHI, &w.CSSCHI})
            for (int c = 1; c <= 6; ++c) EXPECT_EQ((*T)(i, c), c == 6 ? -1.0 : 0.0) << c;
        EXPECT_GT(w.SCHI(i, 5), 0.0);
    }
}

}  // namespace
}  // namespace vorm::test
