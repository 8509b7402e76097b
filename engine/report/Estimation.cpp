/*
 * Writes the item estimation's report lines from an EstimationRecord and returns the lines that
 * name starred density values. Events come first, in record order: a nonzero startup_model gives a
 * cycle-count line, and otherwise the event's warning text is written as it stands. Only a
 * finished record adds the completion stamp, the convergence line, the density table and its
 * starred notes. The not-finite lines follow whenever that list is not empty.
 */
#include "report/Estimation.h"

#include <ostream>
#include <string>

#include "common/io.h"
#include "common/textio.h"
#include "report/Starred.h"

namespace vorm {

std::vector<std::string> write_estimation(std::ostream& rep, const EstimationRecord& r) {
    // The collector puts this file name at the head of each of its lines, so the returned warnings
    // say which file showed the asterisks.
    StarredValues starred(std::string("THE REPORT ") + unit_file_name(Unit::FT06));
    std::vector<std::string> named;
    for (const EstimationRecord::Event& e : r.events) {
        if (e.startup_model != 0)
            write_free(
                rep, {" ", e.cycles, " ITERATIONS REQUIRED IN START-UP WITH MODEL " + std::to_string(e.startup_model)});
        else
            rep << e.warning << '\n';
    }
    if (r.finished) {
        write_free(rep);
        write_free(rep);
        write_fixed(rep,
                    "(' ***** REPLICATION COMPLETED AT DATE: ',I2,'/',I2,'/',I4,' TIME: ',I2,':',I2,':',I2,' *****')",
                    {r.month, r.day, r.year, r.hour, r.minute, r.second});
        write_free(rep, {r.criterion_met ? " MML ITEM SOLUTIONS CRITERION MET AFTER "
                                         : " MML ITEM SOLUTIONS CRITERION NOT MET AFTER ",
                         r.cycles, " OUTER ITERATIONS"});
        if (r.cycle_limit) rep << cycle_limit_line() << '\n';
        write_free(rep);
        write_free(rep);
        write_free(rep);
        write_free(rep, {" ON THE LAST ITERATION OF THE MML ESTIMATION", " PROCEDURE,"});
        write_free(rep, {" THE ESTIMATED LATENT DISTRIBUTION OF PERSON", " PARAMETERS WAS AS FOLLOWS:"});
        write_free(rep);
        write_free(rep, {" QUADRATURE POINT", "  DENSITY"});
        for (int q = 1; q <= r.NQUAD; ++q) {
            const std::vector<Val> line{r.XQUAD(q), r.DENS(q)};
            StarredPositions at;
            write_fixed(rep, "(5X,F8.3,5X,F8.5)", line, &at);
            // Position 0 of the line is the quadrature point and position 1 the density. Repeats
            // of one kind only raise its count, so three starred densities give one line that
            // names the first point.
            for (const std::size_t v : at)
                starred.note(v == 0 ? "THE QUADRATURE POINT" : "THE LATENT DENSITY", "", "POINT #" + std::to_string(q),
                             "POINTS", line[v]);
        }
        named = starred.lines();
        for (const std::string& l : named) rep << l << '\n';
        write_free(rep);
        write_free(rep);
    }
    if (!r.not_finite.empty())
        for (const std::string& l : not_finite_lines(r.not_finite)) rep << l << '\n';
    // Empty unless the record finished and some density value was starred.
    return named;
}

}  // namespace vorm
