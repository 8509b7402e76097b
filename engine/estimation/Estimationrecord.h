// What the item estimation found, in the units the report prints, for the
// report layer (report/Estimation.h).  The stage fills it as it goes, so
// that a run stopped in the middle of the estimation still reports what the
// stage had found by then, in the same order.
#pragma once

#include <string>
#include <vector>

#include "common/Store.h"

namespace vorm {

struct EstimationRecord {
    // In the order they came: the end of a start-up model of the chain (its
    // model number and the outer cycles it ran), or a scoring step's warning
    // (its status line, once per model of the chain).
    struct Event {
        int startup_model = 0;  // 0: a warning
        int cycles = 0;
        std::string warning;
    };
    std::vector<Event> events;

    // Once the requested model's cycles have ended: when, how many outer
    // cycles it ran, whether a cycle's test found the criterion met, whether
    // the cycle limit was reached (the status warning), and the estimated
    // latent density over the quadrature points.
    bool finished = false;
    int month = 0, day = 0, year = 0, hour = 0, minute = 0, second = 0;
    int cycles = 0;
    bool criterion_met = false;
    bool cycle_limit = false;
    int NQUAD = 0;
    QuadReals XQUAD, DENS;

    // What was first found not finite, when that ended the run; empty otherwise.
    std::string not_finite;
};

// The report and status lines of the estimation's ends.
std::string cycle_limit_line();
std::vector<std::string> not_finite_lines(const std::string& concerned);

}  // namespace vorm
