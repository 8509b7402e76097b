// The fit analysis: run last, and only when the job asks for fit statistics
// (IFITAN = 1), after the parameter and plot files are written.  It reads the
// model, every item's parameters (the common ones filled in) and the data and
// estimates from the fitted model fm, the fit settings (NFITG, IPRALL, the
// cut-offs and alphas) from the job, and writes neither: the store and the
// job stay as the estimation left them.  What it finds goes into its tables
// (FitWork) as it goes, with how far it got, for the report layer to write
// the fit report FT15F001, the detail file FT18F001 and the scratch file
// FT19F001 (report/Fitreport.h).  The library's chi-square probabilities
// print their notes under the policy that the run driver sets before the
// estimation (numlib_print_and_go_on, numlib/Numlib_error.h).  Its stages,
// always in this order:
//   1  the start (the head of the fit report);
//   2  (the common unit or thresholds filled in for every item: the view
//      has them, nothing is copied);
//   3  every respondent's expected score, response variance and fourth
//      central moment on every item at THETA, with the probability check,
//      and whether any response is missing;
//   4  the item order ITORD: ascending DELTA, as SORTIT leaves equal ones;
//   5  item infit and outfit: pass 1 computes them and takes them as their
//      scratch record holds them, pass 2 adds the localized values: the
//      item section;
//   6  respondent infit and outfit in the same two passes: the respondent
//      section;
//   7  fit groups of neighbouring abilities: the detail file;
//   8  item likelihood-ratio chi-squares over the fit groups and the global
//      line;
//   9  the run's quadrature grid (the fitted model's) and, when a response
//      is missing, the listwise deletion: the number-correct statistics take
//      only the respondents who answered every item, from the analysis's own
//      copy;
//   10 the item chi-squares conditioned on the number-correct score and
//      their section (both at the end of this header, in Ncsection.cpp).
//
// Every statistic printed, and every localized value, is computed from the
// values as the scratch record holds them (five decimals); a value too wide
// for its scratch field is carried as its own value rounded to five
// decimals.  Chi-squares and tail probabilities are single precision, p = 1 -
// GAMMP(df/2, X/2) (Gammp.h).  A DF of zero or less, or a statistic that
// cannot be formed (no valid response, zero variance), gives NaN, which
// prints as asterisks and is left out of the sums of squared standardized
// values behind the localized values.
//
// Probabilities at a respondent's ability come from the model's evaluation
// (Evaluate.h); those at the fit groups' abilities from the shared table PT.
// A model number outside 1..8 prints
// " THE MODEL NUMBER IN DIAMML2 IS INCORRECT " on the console and ends the
// analysis after its start.
#pragma once

#include <iosfwd>

#include "common/Store.h"
#include "model/Fittedmodel.h"
#include "model/Probtable.h"
#include "statistics/Ncscore.h"

namespace vorm {

// One item's or respondent's statistics as pass 1 computes them, or as its
// scratch record holds them, and the localized values of pass 2.  Flags are
// three blanks or "+++" (probability), "***" (standardized value), "^^^"
// (localized value, respondents only); the passes set them, since a default
// other than zero would not reach the copies in the workspace
// (driver/Workspace.h).
struct FitStatistics {
    double infit = 0.0, outfit = 0.0;
    float chi_in = 0.0f, chi_out = 0.0f;
    int df = 0;
    float p_in = 0.0f, p_out = 0.0f;
    double t_in = 0.0, t_out = 0.0;
    double loc_in = 0.0, loc_out = 0.0;
    const char* flag_p_in = nullptr;
    const char* flag_t_in = nullptr;
    const char* flag_p_out = nullptr;
    const char* flag_t_out = nullptr;
    const char* flag_loc_in = nullptr;
    const char* flag_loc_out = nullptr;

    // A respondent with any flag set, whose answers the report lists.
    bool flagged() const {
        for (const char* f : {flag_p_in, flag_t_in, flag_p_out, flag_t_out, flag_loc_in, flag_loc_out})
            if (f != nullptr && f[0] != ' ') return true;
        return false;
    }
};

// How far the analysis got: each part of its report is known whole once its
// stage has ended.
struct FitProgress {
    bool started = false;      // the head
    bool valid_model = false;  // the model number is one of 1..8
    bool items = false;        // stage 5
    bool persons = false;      // stage 6
    int detail_items = 0;      // stage 7: items in ITORD order whose groups are done
    bool likelihood_ratio = false;
    bool number_correct = false;  // stages 9 and 10
    bool nc_deleted = false;      // the number-correct sample is the complete respondents
    int nc_subjects = 0;          // its size
};

// One item's likelihood-ratio table over the fit groups, row g: the number
// of valid responses n(g), the observed counts O(g, k) and the expected
// counts E(g, k), k = 0..C-1.
struct LikelihoodRatioTable {
    Arr1<double, 1, MAXFITG> n;
    Arr2<double, 1, MAXFITG, 0, MAXCAT - 1> O, E;
};

struct LikelihoodRatio {
    double G2 = 0.0;
    int DF = 0;
    float p = 0.0f;
    int J = 0;  // rows that entered G**2
};

// The analysis's tables (respondents and items 1-based, categories from 0),
// one per run in the workspace.
struct FitWork {
    // Stage 3, respondent n on item i at THETA(n): expected score, variance
    // W, fourth central moment K and the sum of the probabilities behind
    // them (its check is repeated where stages 5 and 6 use the moments).
    Arr2<double, 1, MAXSUBJ, 1, MAXITEM> EXPSC, VARSC, MOM4, PSUM;
    bool missing = false;  // some RESP(n, i) < 0

    Arr1<int, 1, MAXITEM> ITORD;  // item numbers in ascending DELTA
    ItemReals DSORT;
    Arr1<FitStatistics, 1, MAXITEM> ITEMFIT;  // by item number, pass 1 and localized
    Arr1<FitStatistics, 1, MAXSUBJ> PERSFIT;  // by respondent number
    // The same as printed: as the scratch records hold them, with the
    // localized values and their flags.
    Arr1<FitStatistics, 1, MAXITEM> ITEMPRINT;
    Arr1<FitStatistics, 1, MAXSUBJ> PERSPRINT;

    // Stage 7: respondents in ascending THETA (JORD the respondent numbers,
    // JSORT their abilities) and the groups cut from that order.
    Arr1<int, 1, MAXSUBJ> JORD;
    SubjReals JSORT;
    int NGROUP = 0;
    Arr1<int, 1, MAXFITG> FGSIZE, FGFIRST;  // size, first position in JORD
    Arr1<double, 1, MAXFITG> FGMEAN, FGMED;
    // Item i's observed and expected proportions (i, group, category).
    Arr3<double, 1, MAXITEM, 1, MAXFITG, 0, MAXCAT - 1> FGOBS, FGEXP;

    // Stage 8: the groups' abilities as locations of the probability table,
    // the current item's table, each item's result and the global line.
    QuadReals XG;
    LikelihoodRatioTable LR;
    Arr1<LikelihoodRatio, 1, MAXITEM> ITEMLR;  // by item number
    LikelihoodRatio GLOBAL;

    // Stages 9 and 10: the number-correct score, its selections and results,
    // the analysis's own grid and its copy of the complete respondents.
    NumberCorrectWork nc;

    FitProgress done;
};

// The probability checks and the library's messages go to `con`.
void DIAMML2(std::ostream& con, const JobSettings& job, const FittedModel& fm, FitWork& w, ProbabilityTable& PT);

// The probability check of every stage: a sum of an item's category
// probabilities further than the single-precision 1e-4 from 1 writes a
// console record of the item number, the respondent's number (or position),
// the sum and the stage's text, and the run goes on.
bool probability_sum_off(double sum);
void probability_problem(std::ostream& con, int i, int n, double sum, const char* text);

// Stages 7 and 8 (Fitgroups.cpp), for 1 to MAXFITG fit groups.  An empty
// group (fewer respondents than groups) prints zeros for its abilities and
// proportions; when the abilities have no spread to scale by (fewer than two
// respondents, or all equal) the groups' abilities are their mean THETA
// unscaled.
void fit_groups(std::ostream& con, const FittedModel& fm, int NFITG, FitWork& w);
void likelihood_ratio_chisquares(std::ostream& con, const FittedModel& fm, FitWork& w, ProbabilityTable& PT);

// G groups cut from N respondents in ability order: N div G each, and one
// more for each of the first N mod G.
void fit_group_sizes(int N, int G, Arr1<int, 1, MAXFITG>& FGSIZE);
// Folds every sparse row (an expected count below 1) whole into its
// neighbour, upward over rows 1..G-1, then downward over rows G..2; nothing
// is folded when G < 2.
void fold_sparse_rows(LikelihoodRatioTable& t, int G, int C);
// G**2 = 2 sum O ln(O/E) over the rows with n(g) >= 1e-4, J their number.
// An expected count of 0 in such a row makes G**2 infinite.
double likelihood_ratio_chisq(const LikelihoodRatioTable& t, int G, int C, int& J);

// Stages 9 and 10 (Ncsection.cpp).  They receive FitWork with `missing` and
// ITORD, and PT free to refill.
// Stage 9: the sample of the number-correct statistics (Ncscore.h): the run's
// grid (the fitted model's), and the store's respondents,
// or, when a response is missing, the complete ones copied into w.nc.KEPT
// (drop_incomplete_respondents, Ncsection.h).
NcSample listwise_deletion(const FittedModel& fm, FitWork& w);
// Stage 10: the items of the number-correct score chosen twice (ITCORR, all
// items, then the extreme ones), the chi-squares conditioned on the full and
// on the rest score for both choices (OLTHX2, OLTHX2B) into w.nc's SCHI,
// CSCHI, SSCHI and CSSCHI.
void number_correct_section(std::ostream& con, const FittedModel& fm, const NcSample& sample, FitWork& w,
                            ProbabilityTable& PT);

}  // namespace vorm
