// Response frequency tables and their aborts.  The by-item table is also read
// back here the way the front end reads it, since that layout is its input.
#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "common/io.h"
#include "common/stop.h"
#include "driver/Stages.h"
#include "stage_harness.h"
#include "test_support.h"

namespace vorm {
namespace {

// Rule line under each table heading: two blanks, then 60 dashes. The expected reports below
// splice it in, and read_like_front_end skips the line it sits on.
const std::string DASHES = "  " + std::string(60, '-');
// Title line of the by-item table. read_like_front_end needs an exact match of this line to find
// where the table starts.
const std::string BY_ITEM = "  ******* RESPONSE FREQUENCY COUNTS BY ITEM *******";

// Runs CONTIN on responses built by hand. Tests that feed several data sets call SetUp again, so
// each data set starts with units opened anew in memory.
class FrequencyTables : public ::testing::Test, protected test::StageHarness {
protected:
    void SetUp() override { io.units.open_in_memory(); }

    // Items with their data-file numbers and category counts; responses by
    // respondent, one string per respondent ('m' = missing).
    void data(int model, const std::vector<int>& ids, const std::vector<int>& ncat,
              const std::vector<std::string>& rows) {
        // NITEM and NSUBJ come from the argument sizes. Each row string must hold at least NITEM
        // characters, since it is indexed without a check.
        job->MODEL = model;
        job->NITEM = static_cast<int>(ids.size());
        job->NSUBJ = static_cast<int>(rows.size());
        for (int j = 1; j <= job->NITEM; ++j) {
            // Items and respondents count from 1 while the vectors count from 0, hence j - 1 and k
            // - 1.
            st->ITEMID(j) = ids[static_cast<std::size_t>(j - 1)];
            job->NCAT(j) = ncat[static_cast<std::size_t>(j - 1)];
        }
        for (int k = 1; k <= job->NSUBJ; ++k)
            for (int j = 1; j <= job->NITEM; ++j) {
                char c = rows[static_cast<std::size_t>(k - 1)][static_cast<std::size_t>(j - 1)];
                // 'm' becomes the missing code -9, which the tables count in their -9 column. Any
                // other character gives its digit value, so '0' lands in column 1 of the table and
                // '1' in column 2.
                st->RESP(k, j) = c == 'm' ? -9 : c - '0';
            }
    }
    // An empty result means CONTIN finished without a stop. Otherwise the stop's status lines are
    // returned, and the report then holds the abort block.
    std::vector<std::string> run() {
        try {
            CONTIN(io, *job, *st);
        } catch (const EngineStop& s) {
            return s.status_lines();
        }
        return {};
    }
};

// The front end's reading of the by-item table: after the title line, skip one
// line, take the values per row from the heading's length, skip the dashes,
// then read numbers as a stream in which a blank line is an empty value and an
// empty value or a 0 ends the table.
struct ChartTable {
    // Set only when the row loop ends on its terminator or after 100 rows. Running out of tokens,
    // at an item number or inside a row, leaves it false.
    bool ok = false;
    int values_per_row = 0;
    std::vector<std::vector<long>> rows;  // item number, then the values
};

ChartTable read_like_front_end(const std::string& report) {
    ChartTable t;
    auto lines = test::split_lines(report);
    std::size_t i = 0;
    while (i < lines.size() && lines[i] != BY_ITEM) ++i;
    // The title, the blank line, the heading and the dashes (lines i to i + 3) must all exist.
    if (i + 3 >= lines.size()) return t;
    // The heading ' ITEM#     1    2   -9' is 22 characters, and (22 - 7) / 5 gives 3 values. A
    // ten-category heading is 62 characters, at least 58, so it gives 11.
    std::size_t len = lines[i + 2].size();
    if (len >= 58)
        t.values_per_row = 11;
    else if (len >= 17)
        t.values_per_row = static_cast<int>(std::nearbyint((static_cast<double>(len) - 7.0) / 5.0));
    else
        t.values_per_row = 2;
    std::vector<std::string> tokens;  // "" for a blank line
    // Tokens start after the dashes and run on through the rest of the report, the across-items
    // table included. The blank line after the item rows stops the read before that table.
    for (std::size_t k = i + 4; k < lines.size(); ++k) {
        std::istringstream ls(lines[k]);
        std::string tok;
        bool any = false;
        while (ls >> tok) tokens.push_back(tok), any = true;
        if (!any) tokens.push_back("");
    }
    std::size_t p = 0;
    // A row's values come from the token stream, so they may span lines. A blank line inside a row
    // cuts it short, and the result is not ok.
    for (int r = 1; r <= 100; ++r) {
        if (p >= tokens.size()) return t;
        // std::stol throws on a token that is not a number, so the table must end on a blank line
        // or a 0 before any heading text.
        if (tokens[p].empty() || std::stol(tokens[p]) == 0) break;
        std::vector<long> row{std::stol(tokens[p++])};
        for (int v = 0; v < t.values_per_row; ++v) {
            if (p >= tokens.size() || tokens[p].empty()) return t;
            row.push_back(std::stol(tokens[p++]));
        }
        t.rows.push_back(row);
    }
    t.ok = true;
    return t;
}

TEST_F(FrequencyTables, TwoItemsOfTwoCategories) {
    // Item 4 sees 0, 1 and a missing answer, and item 7 sees 1, 1, 0. So item 4's row counts 1 1 1
    // and item 7's row counts 1 2 0. Across items that is 2 zeros, 3 ones and 1 missing.
    data(1, {4, 7}, {2, 2}, {"01", "11", "m0"});
    ASSERT_TRUE(run().empty());
    EXPECT_EQ(report(), " \n \n" + BY_ITEM +
                            "\n \n"
                            " ITEM#     1    2   -9\n" +
                            DASHES +
                            "\n"
                            "    4      1    1    1\n"
                            "    7      1    2    0\n"
                            " \n"
                            "  ***** RESPONSE FREQUENCY COUNTS ACROSS ITEMS *****\n"
                            " \n"
                            " ITEM#       1      2     -9\n" +
                            DASHES +
                            "\n"
                            "             2      3      1\n"
                            " \n \n \n \n");
    // When nothing stops the run, the console gets only three blank lines.
    EXPECT_EQ(console.str(), " \n \n \n");

    ChartTable t = read_like_front_end(report());
    ASSERT_TRUE(t.ok);
    // The 22-character heading gives 3 values per row: two categories and the missing count.
    EXPECT_EQ(t.values_per_row, 3);
    EXPECT_EQ(t.rows, (std::vector<std::vector<long>>{{4, 1, 1, 1}, {7, 1, 2, 0}}));
}

TEST_F(FrequencyTables, TenCategoriesPutElevenCountsOnEachItemLine) {
    // Item 3 uses codes 0 to 8 once each, 9 twice, and has one missing answer. Item 12 has five
    // 0s, six 1s and one missing, with zeros in columns 3 to 10, which lie beyond its two
    // categories.
    data(2, {3, 12}, {10, 2}, {"01", "10", "21", "30", "41", "50", "61", "70", "81", "90", "9m", "m1"});
    ASSERT_TRUE(run().empty());
    auto lines = test::split_lines(report());
    ASSERT_GE(lines.size(), 14u);
    // The heading has ten category columns, one for each of item 3's ten categories.
    EXPECT_EQ(lines[4], " ITEM#     1    2    3    4    5    6    7    8    9   10   -9");
    EXPECT_EQ(lines[6], "    3      1    1    1    1    1    1    1    1    1    2    1");
    EXPECT_EQ(lines[7], "   12      5    6    0    0    0    0    0    0    0    0    1");
    EXPECT_EQ(lines[8], " ");
    // Across-items totals use 7-wide fields: column 1 is 1 + 5 = 6, column 2 is 1 + 6 = 7, and the
    // -9 column is 1 + 1 = 2.
    EXPECT_EQ(lines[13], "             6      7      1      1      1      1      1      1      1      2      2");

    ChartTable t = read_like_front_end(report());
    ASSERT_TRUE(t.ok);
    // The 62-character heading reaches the threshold of 58, so the reader takes 11 values per row.
    EXPECT_EQ(t.values_per_row, 11);
    EXPECT_EQ(t.rows, (std::vector<std::vector<long>>{{3, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 1},
                                                      {12, 5, 6, 0, 0, 0, 0, 0, 0, 0, 0, 1}}));
}

TEST_F(FrequencyTables, UnusedCategoryOfOneItemStopsOnlyModelsWithPerItemThresholds) {
    // Item 11 never uses category 2 (the table's column 3); item 2 does.  Every
    // model names the item in the report, below what it holds by then, and in
    // the status lines: the others as a warning of a run that goes on, models
    // 4 and 8 below their stop, on the console too.
    const std::vector<std::string> rows = {"00", "11", "02", "10"};
    const std::string named = "  ITEM #11 HAS NO RESPONSE IN CATEGORY 3 OF ITS 3.";
    const std::string note =
        " \n"
        "  NO RESPONSE USES THESE CATEGORIES OF THESE ITEMS; CHECK THE NUMBER OF\n"
        "  CATEGORIES GIVEN FOR EACH, SINCE AN EMPTY CATEGORY DISTORTS ITS ESTIMATES:\n"
        "  ITEM #11 (3 CATEGORIES): CATEGORY 3\n";
    for (int model : {1, 2, 3, 5, 6, 7}) {
        // SetUp reopens the units, so each model's report starts anew.
        SetUp();
        data(model, {11, 2}, {3, 3}, rows);
        EXPECT_TRUE(run().empty()) << model;
        EXPECT_EQ(io.warnings.lines(), std::vector<std::string>{named});
        EXPECT_NE(report().find("\n" + note + " \n \n \n \n"), std::string::npos) << report();
    }
    for (int model : {4, 8}) {
        SetUp();
        // SetUp leaves the console alone, so it is emptied here to allow an exact comparison of
        // this model's console output.
        console.str("");
        data(model, {11, 2}, {3, 3}, rows);
        EXPECT_EQ(run(),
                  (std::vector<std::string>{
                      "  THERE IS AT LEAST ONE ITEM FOR WHICH ALL", "  RESPONSE CATEGORIES WERE NOT USED.  INSPECT THE",
                      "  RESPONSE CONTINGIENCY TABLE TO IDENTIFY THE",
                      "  ITEM(S), AND THEN ADJUST THE NUMBER OF RESPONSE", "  CATEGORIES ACCORDINGLY.", named}))
            << model;
        const std::string block =
            " **************** PROBLEM ***************\n"
            " **************** PROBLEM ***************\n"
            " **************** PROBLEM ***************\n"
            " **************** PROBLEM ***************\n"
            " \n"
            "  THERE IS AT LEAST ONE ITEM FOR WHICH ALL RESPONSE CATEGORIES WERE NOT USED.  INSPECT  THE RESPONSE "
            "CONTINGIENCY TABLE TO IDENTIFY THE ITEM AND THEN ADJUST THE NUMBER OF RESPONSE CATEGORIES ACCORDINGLY\n"
            " \n"
            "  EXECUTION IS ABORTING!!!! \n"
            " \n"
            "  ABORT....ABORT....ABORT \n"
            "  ABORT....ABORT....ABORT \n"
            "  ABORT....ABORT....ABORT \n"
            "  ABORT....ABORT....ABORT \n";
        EXPECT_EQ(console.str(), " \n \n \n" + block + named + "\n");
        std::string r = report();
        ASSERT_GE(r.size(), block.size() + note.size());
        // For these models the report ends with the abort block followed by the note.
        EXPECT_EQ(r.substr(r.size() - block.size() - note.size()), block + note);
        EXPECT_NE(r.find("   11      2    2    0    0\n"), std::string::npos);  // the table comes first
    }
}

TEST_F(FrequencyTables, ColumnsBeyondAnItemsOwnCategoriesAreNotChecked) {
    // Item 1 leaves the table's third column empty. With only two categories that column is not
    // its own, so model 4 neither stops nor warns.
    data(4, {1, 2}, {2, 3}, {"00", "11", "02"});
    EXPECT_TRUE(run().empty());
    EXPECT_TRUE(io.warnings.lines().empty());
    // Two empty categories of one item in one line.
    SetUp();
    // Item 1 answers only 0 across four categories, leaving categories 2, 3 and 4 empty. Item 2
    // uses all four, so every column has a count across items, and model 2 runs on with a single
    // warning.
    data(2, {1, 2}, {4, 4}, {"00", "03", "01", "02"});
    EXPECT_TRUE(run().empty());
    EXPECT_EQ(io.warnings.lines(),
              std::vector<std::string>{"  ITEM #1 HAS NO RESPONSE IN CATEGORIES 2, 3, 4 OF ITS 4."});
}

TEST_F(FrequencyTables, CategoryUnusedByEveryItemStopsAnyModel) {
    // No response is 0, so category 1 is empty for every item. The across-items check stops even
    // model 1, and the message takes its 3 from the category count.
    data(1, {1, 2}, {3, 3}, {"12", "21", "1m"});
    EXPECT_EQ(
        run(),
        (std::vector<std::string>{"  FEWER THAN 3 RESPONSE CATEGORIES HAVE BEEN USED WHEN CONSIDERING ALL ITEMS."}));
    const std::string block =
        " **************** PROBLEM ***************\n"
        " **************** PROBLEM ***************\n"
        " **************** PROBLEM ***************\n"
        " **************** PROBLEM ***************\n"
        " \n"
        "  FEWER THAN 3 RESPONSE CATEGORIES HAVE\n"
        "  BEEN USED WHEN CONSIDERING ALL ITEMS.\n"
        " \n"
        "  EXECUTION IS ABORTING!!!! \n"
        " \n"
        "  ABORT....ABORT....ABORT \n"
        "  ABORT....ABORT....ABORT \n"
        "  ABORT....ABORT....ABORT \n"
        "  ABORT....ABORT....ABORT \n";
    EXPECT_EQ(console.str(), " \n \n \n" + block);
    // The report ends with the same block the console shows.
    EXPECT_EQ(report().substr(report().size() - block.size()), block);
}

// The whole way from an empty data file: every item goes in the clean-up, and
// the tables then have no rows and stop the run.
TEST_F(FrequencyTables, EmptyDataFileEndsInTheAcrossItemsAbort) {
    test::TempDir dir;
    test::write_file(dir.file("empty.dat"), "");
    job->DATFILE = dir.file("empty.dat");
    job->DATFMT = "(i3,2i1)";
    job->MODEL = 4;
    job->NITEM = 2;
    // Each item is given 4 categories. Yet once the clean-up removes every item, the tables below
    // show two category columns and the stop names 2.
    job->NCAT(1) = 4, job->NCAT(2) = 4;
    std::vector<std::string> status;
    try {
        // The three stages run in order: MMLDAT reads the empty file, READIT reads back, and
        // CONTIN stops on the zero totals.
        MMLDAT(io, *job, ws->records);
        READIT(io, *job, *st);
        CONTIN(io, *job, *st);
    } catch (const EngineStop& s) {
        status = s.status_lines();
    }
    EXPECT_EQ(
        status,
        (std::vector<std::string>{"  FEWER THAN 2 RESPONSE CATEGORIES HAVE BEEN USED WHEN CONSIDERING ALL ITEMS."}));
    std::string r = report();
    const std::string tables = BY_ITEM + "\n \n ITEM#     1    2   -9\n" + DASHES +
                               "\n \n  ***** RESPONSE FREQUENCY COUNTS ACROSS ITEMS *****\n \n"
                               " ITEM#       1      2     -9\n" +
                               DASHES + "\n             0      0      0\n **************** PROBLEM";
    // The by-item table has a heading and dashes but no rows. The across-items line is all zeros,
    // and the PROBLEM banner follows it at once.
    EXPECT_NE(r.find(tables), std::string::npos);
    EXPECT_NE(r.find("  FEWER THAN 2 RESPONSE CATEGORIES HAVE\n"), std::string::npos);

    ChartTable t = read_like_front_end(r);
    // With no rows, the reader meets the blank line right after the dashes and still reports
    // success.
    EXPECT_TRUE(t.ok);
    EXPECT_TRUE(t.rows.empty());
}

}  // namespace
}  // namespace vorm
