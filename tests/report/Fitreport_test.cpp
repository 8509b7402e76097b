/*
 * Checks the fit report layouts. The number-correct section is built from hand-filled result
 * tables, and a small job's whole report is compared with a stored file. Other cases cover a
 * report written from a part-finished analysis and fields whose values do not fit or could not be
 * formed.
 */
#include "report/Fitreport.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>

#include "fit_job.h"
#include "test_support.h"

namespace vorm::test {
namespace {

// Padding that the fixed-width lines carry after their last field.
std::string blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

TEST(FitReport, NumberCorrectSectionAsLaidOut) {
    auto st = std::make_unique<Store>();
    auto w = std::make_unique<NumberCorrectWork>();
    st->ITEMID(1) = 7;
    st->ITEMID(2) = 12;
    st->DELTA(1) = -1.25;
    st->DELTA(2) = 0.4;
    // ITORD gives the print order: item 2 (ID 12) is printed before item 1 (ID 7).
    ItemInts ITORD;
    ITORD(1) = 2;
    ITORD(2) = 1;
    // Columns 3 to 6 are fit groups, chi-square, DF and probability. For example, 12.34564 prints
    // as 12.3456 and DF 7.7f as 7.70. A probability of -1 prints as asterisks, and so does
    // 123456.78912, which is too wide, while 99999.99994 still fits.
    const double rows[4][2][6] = {
        {{1, 2, 4, 12.34564, 7.7f, 0.0521}, {1, 2, 3, 0.5, 1.0f, 0.47}},  // SCHI
        {{1, 0, 0, 0, -1, -1}, {1, 1, 2, 3.25, 0.5f, -1}},                // CSCHI
        {{1, 1, 0, 0, -1, -1}, {0, 1, 3, 123456.78912, 2.0f, 0.00001}},   // SSCHI
        {{1, 0, 0, 0, -1, -1}, {0, 0, 5, 99999.99994, 3.8f, 1.0}},        // CSSCHI
    };
    NcResultTable* tables[] = {&w->SCHI, &w->CSCHI, &w->SSCHI, &w->CSSCHI};
    for (int t = 0; t < 4; ++t)
        for (int i = 1; i <= 2; ++i)
            for (int c = 1; c <= 6; ++c) (*tables[t])(i, c) = rows[t][i - 1][c - 1];
    ItemInts NCAT;
    NCAT(1) = NCAT(2) = 2;
    const QuadratureGrid no_grid;
    const FittedModel fm{model_parameters(*st, 2, NCAT, 2), *st, 200, no_grid};
    std::ostringstream os;
    // With these arguments the section carries the listwise-deletion note and a retained count of
    // 197.
    write_number_correct_section(os, fm, *w, ITORD, true, 197);
    const std::vector<std::string> expected = {
        " ",
        " ",
        "  *****  ITEM LEVEL CHI-SQUARES CONDITIONED ON NC SCORE *****",
        " ",
        "  **  NOTE: LISTWISE DELETION PERFORMED FOR CASES WITH' MISSING RESPONSES **",
        " ",
        "  **  THE NUMBER OF SUBJECTS RETAINED WAS EQUAL TO 197  **",
        " ",
        " ",
        " ITEM#  12 DELTA=   0.400" + blanks(25),
        "      S-X**2 =    0.5000 DF=    1.00 PROB=0.4700  FIT GROUPS=   3  NC-YES" + blanks(17),
        "     cS-X**2 =    3.2500 DF=    0.50 PROB=******  FIT GROUPS=   2  NC-NO" + blanks(18),
        "      s-X**2 =********** DF=    2.00 PROB=0.0000  FIT GROUPS=   3  NC-NO" + blanks(18),
        "     cs-X**2 =99999.9999 DF=    3.80 PROB=1.0000  FIT GROUPS=   5  NC-NO" + blanks(18),
        " ",
        " ITEM#   7 DELTA=  -1.250 ** EXTREME ITEM CLASS **",
        "      S-X**2 =   12.3456 DF=    7.70 PROB=0.0521  FIT GROUPS=   4  NC-YES" + blanks(17),
        "     cS-X**2 =    0.0000 DF=   -1.00 PROB=******  FIT GROUPS=   0  NC-NO" + blanks(18),
        "      s-X**2 =    0.0000 DF=   -1.00 PROB=******  FIT GROUPS=   0  NC-YES" + blanks(17),
        "     cs-X**2 =    0.0000 DF=   -1.00 PROB=******  FIT GROUPS=   0  NC-NO" + blanks(18),
    };
    EXPECT_EQ(split_lines(os.str()), expected);
}

// The whole report of the small job must match the stored file line by line and leave the console
// empty.
TEST(FitReport, ReportOfASmallJobAsLaidOut) {
    auto j = small_fit_job();
    j->run();
    const auto expected = split_lines(read_file(test_data_dir() + "/fit/small_model2.FT15"));
    const auto actual = split_lines(j->fit_report());
    ASSERT_EQ(actual.size(), expected.size()) << j->fit_report();
    for (std::size_t k = 0; k < expected.size(); ++k) EXPECT_EQ(actual[k], expected[k]) << "line " << k + 1;
    EXPECT_EQ(j->console.str(), "");

    // Without IPRALL only the seven flagged respondents are printed; an
    // identifier wider than its field widens its own line only.
    auto flagged_only = small_fit_job();
    flagged_only->job->IPRALL = 0;
    // This identifier is wider than the SUBJECT# field.
    flagged_only->st->PERSID(7) = 123456;
    flagged_only->run();
    const std::string rep = flagged_only->fit_report();
    EXPECT_EQ(rep.find(" SUBJECT#  102"), std::string::npos);
    EXPECT_NE(rep.find(" SUBJECT#  101"), std::string::npos);
    // The widened header is followed by the same two lines as the stored file's respondent 7, so
    // only the header line changes.
    EXPECT_NE(rep.find("\n SUBJECT# 123456 THETA= 1.60000\n" + expected[53] + "\n" + expected[54] + "\n"),
              std::string::npos);
    // Ten unflagged respondents are left out, each of four lines.
    EXPECT_EQ(split_lines(rep).size(), expected.size() - 10 * 4);
}

// What the analysis had found when it ended the run, and nothing more: each
// section once its stage was whole, the groups of the items done.
TEST(FitReport, AnAnalysisStoppedMidwayLeavesWhatItHadFound) {
    auto whole = test::small_fit_job();
    whole->run();
    const auto full = split_lines(whole->fit_report());
    const auto detail = split_lines(whole->detail());
    auto j = test::small_fit_job();
    const FittedModel fm = fitted_model(*j->job, *j->st, j->grid);
    // Runs the analysis directly, so progress flags can be cleared before the report is written.
    DIAMML2(j->console, *j->job, fm, j->ws->fit, j->ws->ptab);
    FitProgress& done = j->ws->fit.done;
    done.persons = done.likelihood_ratio = done.number_correct = false;
    // Only the first item's detail counts as done.
    done.detail_items = 1;
    write_fit_report(j->io, *j->job, fm, j->ws->fit);
    // The expected size is 4 head lines, 3+3+2 lines of item lines and thresholds, and 3×4 lines
    // of statistics, which makes 24.
    const auto items_only = split_lines(j->fit_report());
    // The head, then per item its line, its thresholds and three of statistics.
    ASSERT_EQ(items_only.size(), 4u + (3u + 3u + 2u) + 3u * 4u);
    EXPECT_EQ(std::vector<std::string>(full.begin(), full.begin() + 24), items_only);
    // Item 5 first: 2 groups of 3 categories, two lines each.
    EXPECT_EQ(std::vector<std::string>(detail.begin(), detail.begin() + 2 * 2 * 3), split_lines(j->detail()));
}

// Values too wide for their fields print as asterisks, the line keeping its
// shape; so do statistics that could not be formed.
TEST(FitReport, ValuesTooWideOrNotFormedPrintAsAsterisks) {
    auto far = test::far_respondent_fit_job();
    far->run();
    // FT19 is read straight from its unit; the far respondent's first line holds a value too wide
    // for its field.
    const std::string first = split_lines(far->io.units.contents(Unit::FT19)).at(0);
    EXPECT_NE(first.find("**********"), std::string::npos) << first;
    const std::string rep = far->fit_report();
    const std::string block = rep.substr(rep.find(" SUBJECT#    1"));
    // A chi-square above 10000 on 99 DF leaves an upper tail far below 0.0005.
    EXPECT_NE(block.find(" OUTFIT=***** CHISQ=******* DF=  99 P<0.000"), std::string::npos) << block.substr(0, 300);

    auto unanswered = test::small_fit_job();
    // Marking every response to item 2 as missing leaves that item with no statistics.
    for (int n = 1; n <= unanswered->job->NSUBJ; ++n) unanswered->st->RESP(n, 2) = -1;
    unanswered->run();
    const std::string urep = unanswered->fit_report();
    // This respondent-side line shows DF -2, with asterisks for the mean square, chi-square and
    // probability.
    EXPECT_NE(urep.find("  INFIT=***** CHISQ=******* DF=  -2 P<*****"), std::string::npos);
    EXPECT_NE(urep.find(" ITEM#   5 DELTA=  -0.800 G**2=   0.000 WITH   0 DF  P<****** BASED ON   0 FIT GROUPS"),
              std::string::npos);
    // An empty fit group's detail: zeros.
    auto empty = test::simulated_fit_job(2, {2, 3}, 7, 0.0, 5);
    empty->job->NFITG = 20;
    empty->run();
    const auto lines = split_lines(empty->detail());
    ASSERT_EQ(lines.size(), 2u * 20 * (2 + 3));
    EXPECT_EQ(lines[78], " ITEM=  1 DELTA= -2.4000 FITG=20 GSIZE=   0");
    EXPECT_EQ(lines[79], " MEAN TH.=  0.0000 MED. TH.=  0.0000 CAT= 2 OBS. P=  0.0000 EXP. P=  0.0000");
}

}  // namespace
}  // namespace vorm::test
