/*
 * Fills an EstimationRecord by hand and checks the report and return value of write_estimation.
 * The report has the start-up events, the completion line and the cycle count, the latent density
 * table and the not-finite abort. The record is then changed and written again into the emptied
 * stream. This shows which parts depend on criterion_met, cycle_limit, not_finite and finished.
 */
#include "report/Estimation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>

#include "test_support.h"

namespace vorm::test {
namespace {

// Every part of the estimation's report, in its order: the events as they
// came, the end of the cycles with the density, then the reason that ended
// the run (found by the person estimates, after the density was known).
TEST(EstimationReport, EveryPartInItsOrderAndLayout) {
    EstimationRecord r;
    // An event with empty text prints as "<second> ITERATIONS REQUIRED IN START-UP WITH MODEL
    // <first>"; one with text prints that text unchanged, trailing space included.
    r.events = {{3, 7, {}}, {0, 0, "  SINGULARITY WHEN INVERTING  DELTA/ALPHA FOR ITEM #2 IN MODEL 7 "}, {7, 12, {}}};
    r.finished = true;
    // Month, day, hour, minute and second fill two-character fields, so 3/7 and 9:05:04 print as "
    // 3/ 7/2026" and " 9: 5: 4".
    r.month = 3, r.day = 7, r.year = 2026, r.hour = 9, r.minute = 5, r.second = 4;
    r.cycles = 50;
    r.cycle_limit = true;
    r.NQUAD = 4;
    // Point 2 shows rounding: 12.0626 prints as 12.063. Point 3 (10000, NaN) and point 4 (-inf
    // density) fill their fields with asterisks.
    r.XQUAD(1) = -1.5, r.DENS(1) = 0.25;
    r.XQUAD(2) = 12.0626, r.DENS(2) = 0.75;
    r.XQUAD(3) = 10000.0, r.DENS(3) = std::nan("");
    r.XQUAD(4) = 4.0, r.DENS(4) = -std::numeric_limits<double>::infinity();
    // A non-empty not_finite adds the aborting lines at the very end, after the density notes.
    r.not_finite = " FIRST CONCERNED: THE MARGINAL LOG-LIKELIHOOD OF MODEL 8.";
    std::ostringstream rep;
    // The notes that write_estimation returns, which also appear right after the density table.
    // The density note counts both starred densities (points 3 and 4) but names only the first.
    const std::vector<std::string> starred{
        "  THE REPORT FT06F001 SHOWS THE QUADRATURE POINT OF POINT #3 AS ASTERISKS: IT IS 1.00E+04, TOO WIDE FOR ITS "
        "FIELD.",
        "  THE REPORT FT06F001 SHOWS THE LATENT DENSITY AS ASTERISKS FOR 2 POINTS: THE FIRST, OF POINT #3, IS NOT A "
        "NUMBER."};
    EXPECT_EQ(write_estimation(rep, r), starred);
    EXPECT_EQ(split_lines(rep.str()), (std::vector<std::string>{
                                          "  7 ITERATIONS REQUIRED IN START-UP WITH MODEL 3",
                                          "  SINGULARITY WHEN INVERTING  DELTA/ALPHA FOR ITEM #2 IN MODEL 7 ",
                                          "  12 ITERATIONS REQUIRED IN START-UP WITH MODEL 7",
                                          " ",
                                          " ",
                                          " ***** REPLICATION COMPLETED AT DATE:  3/ 7/2026 TIME:  9: 5: 4 *****",
                                          "  MML ITEM SOLUTIONS CRITERION NOT MET AFTER 50 OUTER ITERATIONS",
                                          "  MAXIMUM NUMBER OF ITERATIONS EXCEEDED",
                                          " ",
                                          " ",
                                          " ",
                                          "  ON THE LAST ITERATION OF THE MML ESTIMATION PROCEDURE,",
                                          "  THE ESTIMATED LATENT DISTRIBUTION OF PERSON PARAMETERS WAS AS FOLLOWS:",
                                          " ",
                                          "  QUADRATURE POINT  DENSITY",
                                          "       -1.500      0.25000",
                                          "       12.063      0.75000",
                                          "     ********     ********",
                                          "        4.000     ********",
                                          starred[0],
                                          starred[1],
                                          " ",
                                          " ",
                                          "  THE ESTIMATION DID NOT REACH FINITE ESTIMATES.  JOB IS ABORTING.",
                                          "  FIRST CONCERNED: THE MARGINAL LOG-LIKELIHOOD OF MODEL 8.",
                                      }));

    // A converged run says so, without the limit's line; a run stopped in
    // the cycles has only its events.
    r.criterion_met = true;
    // Clearing cycle_limit drops the "MAXIMUM NUMBER" line, so index 7 becomes the blank that
    // follows.
    r.cycle_limit = false;
    r.not_finite.clear();
    // Emptying the stream keeps each write's lines apart from the last.
    rep.str("");
    write_estimation(rep, r);
    const auto lines = split_lines(rep.str());
    EXPECT_EQ(lines[6], "  MML ITEM SOLUTIONS CRITERION MET AFTER 50 OUTER ITERATIONS");
    EXPECT_EQ(lines[7], " ");
    // With finished false, only the three event lines remain.
    r.finished = false;
    rep.str("");
    write_estimation(rep, r);
    EXPECT_EQ(split_lines(rep.str()).size(), 3u);
}

}  // namespace
}  // namespace vorm::test
