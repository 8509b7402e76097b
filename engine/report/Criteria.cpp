/*
 * Prints the information-criteria block of InformationCriteria c to the report stream. It writes a
 * frame of 48 asterisks, the marginal log-likelihood with its model and parameter count, then AIC,
 * BIC and CAIC with a blank record after each. Next come the usual values, printed as c holds them
 * with no blanks between them. It ends with the closing frame and two blank records.
 */
#include "report/Criteria.h"

#include <ostream>

#include "common/textio.h"
#include "report/Stars.h"

namespace vorm {

void write_information_criteria(std::ostream& rep, const InformationCriteria& c) {
    write_free(rep);
    write_free(rep, {kStars48});
    write_free(rep, {" MARGINAL LOG-LIKELIHOOD FOR MODEL=", c.MODEL, " IS: ", c.XLOGL});
    write_free(rep, {c.P, " ITEM PARAMETERS HAVE BEEN ESTIMATED"});
    write_free(rep);
    write_free(rep, {" AIC=", c.AIC});
    write_free(rep);
    write_free(rep, {" BIC=", c.BIC});
    write_free(rep);
    write_free(rep, {" CAIC=", c.CAIC});
    write_free(rep);
    write_free(rep, {" THE USUAL VALUES: THE LOG-LIKELIHOOD WITHOUT LN N!, AND THE"});
    write_free(rep, {" PENALTIES P*LN N IN BIC AND P*(LN N + 1) IN CAIC"});
    write_free(rep, {" USUAL MARGINAL LOG-LIKELIHOOD=", c.usual_XLOGL});
    write_free(rep, {" USUAL AIC=", c.usual_AIC});
    write_free(rep, {" USUAL BIC=", c.usual_BIC});
    write_free(rep, {" USUAL CAIC=", c.usual_CAIC});
    write_free(rep);
    write_free(rep, {kStars48});
    write_free(rep);
    write_free(rep);
}

}  // namespace vorm
