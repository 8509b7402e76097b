/*
 * Writes one singularity_line per item in singular_items, in stored order.
 */
#include "report/Standarderrors.h"

#include <ostream>

namespace vorm {

void write_standard_errors(std::ostream& rep, const StandardErrorRecord& r) {
    for (const int i : r.singular_items) rep << singularity_line(i, r.MODEL) << '\n';
}

}  // namespace vorm
