/*
 * Fills an InformationCriteria by hand and checks, line by line, the block that
 * write_information_criteria prints for it. The block shows the marginal log-likelihood, the
 * parameter count and AIC, BIC and CAIC. A second group of "usual" values follows a two-line note
 * on how they differ. Starred borders and blank lines frame the block.
 */
#include "report/Criteria.h"

#include <gtest/gtest.h>

#include <sstream>

#include "test_support.h"

namespace vorm::test {
namespace {

TEST(CriteriaReport, TheBlockAsLaidOut) {
    InformationCriteria c;
    c.MODEL = 2, c.P = 6;
    // Every value is a short binary fraction, so the expected text can give it exactly, e.g.
    // -873.25 prints as "-873.25" with no rounding digits.
    c.XLOGL = -873.25, c.AIC = 1758.5, c.BIC = 1818.75, c.CAIC = 1824.75;
    c.usual_XLOGL = -1500.125, c.usual_AIC = 3012.25, c.usual_BIC = 3030.5, c.usual_CAIC = 3036.5;
    std::ostringstream rep;
    write_information_criteria(rep, c);
    // The border is two spaces and 48 asterisks, used as both the first and the last line of the
    // block.
    const std::string stars = "  " + std::string(48, '*');
    EXPECT_EQ(split_lines(rep.str()),
              (std::vector<std::string>{" ",
                                        stars,
                                        "  MARGINAL LOG-LIKELIHOOD FOR MODEL=2 IS: -873.25",
                                        " 6 ITEM PARAMETERS HAVE BEEN ESTIMATED",
                                        " ",
                                        "  AIC=1758.5",
                                        " ",
                                        "  BIC=1818.75",
                                        " ",
                                        "  CAIC=1824.75",
                                        " ",
                                        "  THE USUAL VALUES: THE LOG-LIKELIHOOD WITHOUT LN N!, AND THE",
                                        "  PENALTIES P*LN N IN BIC AND P*(LN N + 1) IN CAIC",
                                        "  USUAL MARGINAL LOG-LIKELIHOOD=-1500.125",
                                        "  USUAL AIC=3012.25",
                                        "  USUAL BIC=3030.5",
                                        "  USUAL CAIC=3036.5",
                                        " ",
                                        stars,
                                        " ",
                                        " "}));
}

}  // namespace
}  // namespace vorm::test
