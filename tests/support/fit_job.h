// Jobs for the fit analysis tests: the store as the earlier stages leave it,
// the items' parameters, the abilities and the responses given directly (the
// simulator's, or a small set written out), and the model evaluated
// independently by the simulator.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "estimation_job.h"
#include "model/Getqua.h"
#include "report/Fitreport.h"
#include "statistics/Diamml2.h"

namespace vorm::test {

struct FitJob : EstimationJob {
    FitJob(int model, std::vector<vormsim::Item> items, std::vector<double> theta, std::vector<std::vector<int>> resp) {
        design.model = model;
        design.items = std::move(items);
        data.theta = std::move(theta);
        data.resp = std::move(resp);
        JobSettings& j = *job;
        j.MODEL = model;
        j.NITEM = static_cast<int>(design.items.size());
        j.NSUBJ = static_cast<int>(data.theta.size());
        for (int i = 1; i <= j.NITEM; ++i) {
            j.NCAT(i) = design.items[static_cast<std::size_t>(i - 1)].K;
            design.items[static_cast<std::size_t>(i - 1)].tau.resize(static_cast<std::size_t>(j.NCAT(i)));
            st->ITEMID(i) = i;
        }
        true_parameters(*this);
        for (int n = 1; n <= j.NSUBJ; ++n) {
            st->PERSID(n) = n;
            st->THETA(n) = data.theta[static_cast<std::size_t>(n - 1)];
            for (int i = 1; i <= j.NITEM; ++i)
                st->RESP(n, i) = data.resp[static_cast<std::size_t>(n - 1)][static_cast<std::size_t>(i - 1)];
        }
        j.NFITG = 2;
        j.ITTCUT = j.PSTCUT = j.PSLCUT = 2.0;
        j.ITALPH = j.PSALPH = 0.05;
    }

    // A standard normal latent density over n points: the weights of the
    // run's grid.
    void normal_density(int n) {
        job->NQUAD = n;
        grid = quadrature_grid(n);
        for (int q = 1; q <= n; ++q) st->DENS(q) = grid.WQUAD(q);
    }
    // The analysis over the job's grid, and its files as the report layer
    // writes them.
    void run() {
        grid = quadrature_grid(job->NQUAD);
        const FittedModel fm = fitted_model(*job, *st, grid);
        DIAMML2(console, *job, fm, ws->fit, ws->ptab);
        write_fit_report(io, *job, fm, ws->fit);
    }
    // The responses and their count as given, apart from the store.
    int response(int n, int i) const {
        return data.resp[static_cast<std::size_t>(n - 1)][static_cast<std::size_t>(i - 1)];
    }
    int subjects() const { return static_cast<int>(data.resp.size()); }
    const FitWork& fit() const { return ws->fit; }
    std::string fit_report() const { return io.units.contents(Unit::FT15); }
    std::string detail() const { return io.units.contents(Unit::FT18); }
    std::vector<double> probabilities(int i, double th) const {
        return vormsim::probabilities(design.model, design.items[static_cast<std::size_t>(i - 1)], th);
    }
};

// A simulated job: the simulator's items, true abilities and responses.
inline std::unique_ptr<FitJob> simulated_fit_job(int model, const std::vector<int>& cats, int nsubj,
                                                 double missing_rate, std::uint64_t seed) {
    vormsim::Design design;
    design.model = model;
    design.items = vormsim::typical_items(model, cats, seed);
    design.nsubj = nsubj;
    design.missing_rate = missing_rate;
    design.seed = seed + 1;
    vormsim::Data d = vormsim::simulate(design);
    return std::make_unique<FitJob>(model, design.items, d.theta, d.resp);
}

// Three items of 2, 3 and 3 categories, seventeen respondents, one missing
// response: small enough to work out apart from the engine, and enough for
// some number-correct tables to keep two or more score groups.
inline std::unique_ptr<FitJob> small_fit_job() {
    std::vector<vormsim::Item> items(3);
    items[0] = {2, 0.6, 1.0, 0.5, {}};
    items[1] = {3, -0.8, 1.0, 0.4, {}};
    items[2] = {3, 1.4, 1.0, 0.35, {}};
    auto j = std::make_unique<FitJob>(2, items,
                                      std::vector<double>{0.3, -1.5, 2.1, -0.7, 0.9, -0.2, 1.6, -1.5, 0.5, 1.2, -0.6,
                                                          -1.6, -0.1, 0.6, 1.3, -1.5, -1.6},
                                      std::vector<std::vector<int>>{{1, 2, 0},
                                                                    {0, 2, 0},
                                                                    {0, 0, 2},
                                                                    {1, 1, 0},
                                                                    {1, 0, 2},
                                                                    {0, 2, 1},
                                                                    {-9, 0, 0},
                                                                    {0, 1, 0},
                                                                    {1, 1, 0},
                                                                    {1, 2, 2},
                                                                    {1, 1, 0},
                                                                    {0, 0, 0},
                                                                    {0, 0, 1},
                                                                    {1, 2, 1},
                                                                    {1, 0, 2},
                                                                    {0, 1, 2},
                                                                    {1, 2, 0}});
    JobSettings& s = *j->job;
    const int ids[] = {3, 5, 8};
    for (int i = 1; i <= 3; ++i) j->st->ITEMID(i) = ids[i - 1];
    for (int n = 1; n <= s.NSUBJ; ++n) j->st->PERSID(n) = 100 + n;
    s.IPRALL = 1;
    s.ITTCUT = 0.72;
    s.ITALPH = 0.079;
    s.PSTCUT = 0.5;
    s.PSALPH = 0.03;
    s.PSLCUT = 2.25;
    s.IMONTH = 3, s.IDAY = 14, s.IYEAR = 2026, s.IHOUR = 9, s.IMIN = 5, s.ISEC = 7;
    j->normal_density(5);
    return j;
}

// One respondent far from 100 two-category items agrees with every one; a
// second agrees with none: a chi-square of 10000 or more.
inline std::unique_ptr<FitJob> far_respondent_fit_job() {
    std::vector<vormsim::Item> items(100, vormsim::Item{2, 0.0, 1.0, 0.6, {}});
    return std::make_unique<FitJob>(1, items, std::vector<double>{6.0, 0.0},
                                    std::vector<std::vector<int>>{std::vector<int>(100, 1), std::vector<int>(100, 0)});
}

}  // namespace vorm::test
