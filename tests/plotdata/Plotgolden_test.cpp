// Every file of the plot stage for one small job of each model family, against
// files written from the layouts: the model's values in them were computed
// apart from the engine, in 50-digit arithmetic from the probability formula.
// Edge cases ride along: fewer respondents than theta groups, missing
// responses, an item nobody answered, tied estimates, a 10-category item,
// item number 100, more theta-delta groups than pairs (and than 2000), as many
// groups as pairs, and estimates on and beyond the histogram's edges.  The
// tied estimates of the second job fall into groups by the key-tag sort's
// order (respondents 5, 2, 3 first), not in the order they came.
#include <filesystem>
#include <set>

#include "driver/Vormrun.h"
#include "plot_fixture.h"

namespace vorm::test {
namespace {

constexpr int M9 = -9;  // missing

struct Item {
    int id, K;
    double delta, alpha, lambda;
    std::vector<double> tau;
    std::vector<int> resp;
};

struct Job {
    const char* name;
    int model;
    double unit;
    std::vector<double> tauc;
    std::vector<double> theta;
    int nthgrp, ntdgrp;
    std::vector<Item> items;
};

const std::vector<double> kTau0(10, 0.0);

const Job kJobs[] = {
    {"unit_common",
     1,
     0.4,
     kTau0,
     {-0.5, 1.25, -2.0, 0.75, 3.0},
     6,
     2500,
     {{7, 3, -1.2, 1.0, 0.0, {0.0, 0.25, -0.125}, {0, 2, M9, 1, 2}},
      {12, 3, 0.8, 1.0, 0.0, {0.0, 0.25, -0.125}, {1, M9, 0, 2, 1}}}},
    {"unit_alpha",
     6,
     0.0,
     kTau0,
     {0.5, -1.0, -1.0, -1.0, -1.0, 2.0},
     2,
     3,
     {{5, 4, 0.5, 1.4, 0.3, {0.0, 0.0, 0.0, 0.0}, {3, 0, 1, 2, 0, 1}},
      {100, 10, -2.25, 0.8, 0.12, kTau0, {9, 4, 0, 7, 2, M9}}}},
    {"threshold_common",
     3,
     0.0,
     {0.0, -0.6, -0.45, -0.3, 0, 0, 0, 0, 0, 0},
     {-1.75, 0.2, 2.6, -0.35},
     2,
     8,
     {{1, 4, 1.5, 1.0, 0.0, {1.0, 1.0, 1.0, 1.0}, {0, 1, 3, 2}},
      {2, 4, -0.75, 1.0, 0.0, {1.0, 1.0, 1.0, 1.0}, {2, 3, 0, 1}}}},
    {"threshold_alpha",
     8,
     0.0,
     kTau0,
     {-3.5, 3.99, 4.0, -5.0, 0.0, 1.3},
     3,
     4,
     {{99, 2, -3.1, 2.2, 0.0, {0.0, -0.8}, {M9, M9, M9, M9, M9, M9}},
      {100, 10, 0.35, 0.9, 0.0, {0.0, -1.1, -0.9, -0.8, -0.6, -0.45, -0.3, -0.2, -0.1, -0.05}, {0, 9, 8, 1, 4, 6}}}},
};

TEST(PlotGolden, EveryFileOfEachModelFamilyAsWrittenByHand) {
    for (const Job& g : kJobs) {
        SCOPED_TRACE(g.name);
        PlotRun r;
        JobSettings& job = *r.job;
        Store& st = *r.st;
        job.MODEL = g.model, job.NTHGRP = g.nthgrp, job.NTDGRP = g.ntdgrp;
        job.NITEM = static_cast<int>(g.items.size());
        job.NSUBJ = static_cast<int>(g.theta.size());
        st.UNIT = g.unit;
        for (int k = 0; k < MAXCAT; ++k) st.TAUC(k) = g.tauc[k];
        for (int j = 1; j <= job.NSUBJ; ++j) st.THETA(j) = g.theta[j - 1];
        for (int i = 1; i <= job.NITEM; ++i) {
            const Item& it = g.items[i - 1];
            job.NCAT(i) = it.K;
            st.ITEMID(i) = it.id, st.DELTA(i) = it.delta, st.ALPHA(i) = it.alpha, st.LAMBDA(i) = it.lambda;
            for (int k = 0; k < it.K; ++k) st.TAU(i, k) = it.tau[k];
            for (int j = 1; j <= job.NSUBJ; ++j) st.RESP(j, i) = it.resp[j - 1];
        }
        job.NQUAD = r.grid.NQUAD = 5;
        const double xq[] = {-4.0, -2.0, 0.0, 2.0, 4.0}, dens[] = {0.05, 0.25, 0.4, 0.25, 0.05};
        for (int q = 1; q <= 5; ++q) r.grid.XQUAD(q) = xq[q - 1], st.DENS(q) = dens[q - 1];

        const std::string estimates = estimates_of(job, st);
        plot_files(r.io, job, r.fitted(), r.work);
        // PLOT7 forms at most 2000 groups; the job still asks for what it asked.
        EXPECT_EQ(job.NTDGRP, g.ntdgrp);
        EXPECT_EQ(changed_estimates(estimates, job, st), std::vector<std::string>{})
            << "the plot stage writes no parameter";
        const std::filesystem::path expected = std::filesystem::path(test_data_dir()) / "plots" / g.name;
        std::set<std::string> want, got;
        for (const auto& e : std::filesystem::directory_iterator(expected)) want.insert(e.path().filename().string());
        for (const auto& e : std::filesystem::directory_iterator(r.dir.path()))
            got.insert(e.path().filename().string());
        EXPECT_EQ(got, want);
        for (const std::string& name : want)
            EXPECT_EQ(read_file(r.dir.file(name)), read_file((expected / name).string())) << name;
    }
}

}  // namespace
}  // namespace vorm::test
