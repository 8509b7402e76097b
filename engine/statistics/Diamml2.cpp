#include "statistics/Diamml2.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "common/Sortit.h"
#include "common/stopsignal.h"
#include "common/textio.h"
#include "model/Evaluate.h"
#include "model/Traits.h"
#include "statistics/Gammp.h"

namespace vorm {

namespace {

constexpr const char* kBlank = "   ";
constexpr const char* kProbabilityFlag = "+++";
constexpr const char* kStandardizedFlag = "***";
constexpr const char* kLocalizedFlag = "^^^";

bool answered(int x, int C) { return x >= 0 && x < C; }

// ---- stages 2 to 4 ---------------------------------------------------------

void expected_scores(std::ostream& con, const FittedModel& fm, FitWork& w) {
    const Store& st = fm.st;
    w.missing = false;
    ModelValues mv;
    for (int n = 1; n <= fm.NSUBJ; ++n) {
        stop_point();
        for (int i = 1; i <= fm.NITEM; ++i) {
            const ItemParameters& item = fm.item(i);
            const int C = item.K;
            if (st.RESP(n, i) < 0) w.missing = true;
            evaluate_point(mv, fm.MODEL, PROBABILITIES, item, st.THETA(n));
            double E = 0.0, sum = 0.0;
            for (int k = 0; k < C; ++k) {
                E += k * mv.PROB(k);
                sum += mv.PROB(k);
            }
            double W = 0.0, K = 0.0;
            for (int k = 0; k < C; ++k) {
                const double d2 = (k - E) * (k - E);
                W += d2 * mv.PROB(k);
                K += d2 * d2 * mv.PROB(k);
            }
            w.EXPSC(n, i) = E;
            w.VARSC(n, i) = W;
            w.MOM4(n, i) = K;
            w.PSUM(n, i) = sum;
            if (probability_sum_off(sum))
                probability_problem(con, i, n, sum, "PROBLEM WITH PROBABILITY IN DIAGNOSE LOOP 1");
        }
    }
}

void item_order(const FittedModel& fm, FitWork& w) {
    for (int i = 1; i <= fm.NITEM; ++i) {
        w.ITORD(i) = i;
        w.DSORT(i) = fm.item(i).delta;
    }
    SORTIT(MAXITEM, w.ITORD.data(), w.DSORT.data(), fm.NITEM);
}

// ---- infit and outfit ------------------------------------------------------

// Sums over the valid responses of one item or one respondent, and the
// count of the missing ones.
struct Residuals {
    double z2 = 0.0;    // sum of z^2
    double wz2 = 0.0;   // sum of W z^2
    double w = 0.0;     // sum of W
    double kw2 = 0.0;   // sum of K / W^2
    double kmw2 = 0.0;  // sum of K - W^2
    int missing = 0;

    // Respondent n's response x to item i (negative: missing).
    void add(const FitWork& fw, int n, int i, int x) {
        if (x < 0) {
            ++missing;
            return;
        }
        const double E = fw.EXPSC(n, i), W = fw.VARSC(n, i), K = fw.MOM4(n, i);
        const double zz = (x - E) * (x - E) / W;
        z2 += zz;
        wz2 += W * zz;
        w += W;
        kw2 += K / (W * W);
        kmw2 += K - W * W;
    }
};

// Respondent n's response to item i, or -1 when it is missing; for a valid
// one the probability check of stage 3 is repeated under this stage's text.
int valid_response(std::ostream& con, const FittedModel& fm, const FitWork& w, int n, int i, const char* check) {
    const int x = fm.st.RESP(n, i);
    if (!answered(x, fm.item(i).K)) return -1;
    if (probability_sum_off(w.PSUM(n, i))) probability_problem(con, i, n, w.PSUM(n, i), check);
    return x;
}

// Cube-root transformation of a mean square with standard deviation q.
double standardized(double ms, double q) { return (std::cbrt(ms) - 1.0) * (3.0 / q) + q / 3.0; }

// Mean squares, chi-squares, probabilities and standardized values of
// `count` valid responses with `df` degrees of freedom (flags left blank).
FitStatistics mean_squares(std::ostream& con, const Residuals& r, int count, int df) {
    FitStatistics f;
    f.flag_p_in = f.flag_t_in = f.flag_p_out = f.flag_t_out = kBlank;
    const double n = count;
    f.outfit = r.z2 / n;
    f.infit = r.wz2 / r.w;
    f.chi_in = static_cast<float>(f.infit) * static_cast<float>(count);
    f.chi_out = static_cast<float>(f.outfit) * static_cast<float>(count);
    f.df = df;
    const float half = static_cast<float>(df) / 2.0f;
    f.p_in = 1.0f - GAMMP(con, half, f.chi_in / 2.0f);
    f.p_out = 1.0f - GAMMP(con, half, f.chi_out / 2.0f);
    const double q_out = std::sqrt(r.kw2 / (n * n) - 1.0 / n);
    const double q_in = std::sqrt(r.kmw2 / (r.w * r.w));
    f.t_in = standardized(f.infit, q_in);
    f.t_out = standardized(f.outfit, q_out);
    return f;
}

// An item's degrees of freedom: its N valid responses less its own
// parameters (location, discrimination, unit or C-1 thresholds when not common).
int item_df(const ModelTraits& m, int N, int C) {
    int own = 1 + (m.discrimination ? 1 : 0);
    if (!m.common) own += m.unit ? 1 : C - 1;
    return N - own;
}

// A statistic that could not be formed stays out of the sums behind the
// localized values, so that it leaves the others defined.
void add_square(double& sum, double t) {
    if (std::isfinite(t)) sum += t * t;
}

double five_decimals(double v) {
    if (!std::isfinite(v)) return v;
    char buf[400];
    const int len = std::snprintf(buf, sizeof buf, "%.5f", v);
    double r = v;
    std::from_chars(buf, buf + len, r);
    return r;
}

// Pass 1's values as its scratch record holds them: every real field F10.5
// prints its value rounded to five decimals, and reading it back gives that
// rounded value; a field too narrow for its value holds asterisks, and the
// value is carried rounded the same way.  Flags and degrees of freedom are
// held as they are.
FitStatistics as_scratch_holds(const FitStatistics& f) {
    FitStatistics r = f;
    r.infit = five_decimals(f.infit);
    r.chi_in = static_cast<float>(five_decimals(f.chi_in));
    r.p_in = static_cast<float>(five_decimals(f.p_in));
    r.t_in = five_decimals(f.t_in);
    r.outfit = five_decimals(f.outfit);
    r.chi_out = static_cast<float>(five_decimals(f.chi_out));
    r.p_out = static_cast<float>(five_decimals(f.p_out));
    r.t_out = five_decimals(f.t_out);
    r.flag_loc_in = r.flag_loc_out = kBlank;
    return r;
}

// Localized value: t rescaled so that the squares of the set's t values
// average 1 over `count` members.
double localized(double t, int count, double sum_squares) { return t * std::sqrt(count / sum_squares); }

// The sums of the squared standardized values of a set (items or
// respondents) behind its localized values.
struct SquareSums {
    double in = 0.0, out = 0.0;
};

// ---- stage 5 ---------------------------------------------------------------

SquareSums item_pass1(std::ostream& con, const JobSettings& job, const FittedModel& fm, FitWork& w) {
    const ModelTraits& m = model_traits(fm.MODEL);
    SquareSums S;
    for (int pos = 1; pos <= fm.NITEM; ++pos) {
        stop_point();
        const int i = w.ITORD(pos);
        const int C = fm.item(i).K;
        Residuals r;
        for (int n = 1; n <= fm.NSUBJ; ++n)
            r.add(w, n, i, valid_response(con, fm, w, n, i, " PROBLEM WITH PROBABILITY IN DIAGNOSE LOOP 2"));
        const int N = fm.NSUBJ - r.missing;
        FitStatistics f = mean_squares(con, r, N, item_df(m, N, C));
        const float alpha = static_cast<float>(job.ITALPH);
        if (f.p_in <= alpha) f.flag_p_in = kProbabilityFlag;
        if (f.p_out <= alpha) f.flag_p_out = kProbabilityFlag;
        if (std::fabs(f.t_in) > job.ITTCUT) f.flag_t_in = kStandardizedFlag;
        if (std::fabs(f.t_out) > job.ITTCUT) f.flag_t_out = kStandardizedFlag;
        add_square(S.in, f.t_in);
        add_square(S.out, f.t_out);
        w.ITEMFIT(i) = f;
        w.ITEMPRINT(i) = as_scratch_holds(f);
    }
    return S;
}

void item_pass2(const FittedModel& fm, FitWork& w, const SquareSums& S) {
    for (int pos = 1; pos <= fm.NITEM; ++pos) {
        const int i = w.ITORD(pos);
        FitStatistics& r = w.ITEMPRINT(i);
        r.loc_in = w.ITEMFIT(i).loc_in = localized(r.t_in, fm.NITEM, S.in);
        r.loc_out = w.ITEMFIT(i).loc_out = localized(r.t_out, fm.NITEM, S.out);
    }
}

// ---- stage 6 ---------------------------------------------------------------

SquareSums person_pass1(std::ostream& con, const JobSettings& job, const FittedModel& fm, FitWork& w) {
    SquareSums S;
    for (int n = 1; n <= fm.NSUBJ; ++n) {
        stop_point();
        Residuals r;
        for (int i = 1; i <= fm.NITEM; ++i)
            r.add(w, n, i, valid_response(con, fm, w, n, i, " PROBLEM WITH PROBABILITY IN DIAGNOSE LOOP 3"));
        const int I = fm.NITEM - r.missing;
        FitStatistics f = mean_squares(con, r, I, I - 1);
        const float alpha = static_cast<float>(job.PSALPH);
        if (f.p_in <= alpha) f.flag_p_in = kProbabilityFlag;
        if (f.p_out <= alpha) f.flag_p_out = kProbabilityFlag;
        // One-sided: only a respondent who fits worse than expected is flagged.
        if (f.t_in > job.PSTCUT) f.flag_t_in = kStandardizedFlag;
        if (f.t_out > job.PSTCUT) f.flag_t_out = kStandardizedFlag;
        add_square(S.in, f.t_in);
        add_square(S.out, f.t_out);
        w.PERSFIT(n) = f;
        w.PERSPRINT(n) = as_scratch_holds(f);
    }
    return S;
}

void person_pass2(const JobSettings& job, const FittedModel& fm, FitWork& w, const SquareSums& S) {
    for (int n = 1; n <= fm.NSUBJ; ++n) {
        FitStatistics& r = w.PERSPRINT(n);
        r.loc_in = w.PERSFIT(n).loc_in = localized(r.t_in, fm.NSUBJ, S.in);
        r.loc_out = w.PERSFIT(n).loc_out = localized(r.t_out, fm.NSUBJ, S.out);
        // One-sided, as the standardized values.
        r.flag_loc_in = r.loc_in > job.PSLCUT ? kLocalizedFlag : kBlank;
        r.flag_loc_out = r.loc_out > job.PSLCUT ? kLocalizedFlag : kBlank;
    }
}

}  // namespace

bool probability_sum_off(double sum) { return std::fabs(sum - 1.0) > static_cast<double>(1e-4f); }

void probability_problem(std::ostream& con, int i, int n, double sum, const char* text) {
    write_free(con, {i, " ", n, " ", sum, " ", text});
}

void DIAMML2(std::ostream& con, const JobSettings& job, const FittedModel& fm, FitWork& w, ProbabilityTable& PT) {
    w.done = {};
    w.done.started = true;
    if (!model_traits(fm.MODEL).valid) {
        write_free(con, {" THE MODEL NUMBER IN DIAMML2 IS INCORRECT "});
        return;
    }
    w.done.valid_model = true;

    expected_scores(con, fm, w);
    item_order(fm, w);

    const SquareSums items = item_pass1(con, job, fm, w);
    item_pass2(fm, w, items);
    w.done.items = true;
    stop_point();

    const SquareSums persons = person_pass1(con, job, fm, w);
    person_pass2(job, fm, w, persons);
    w.done.persons = true;
    stop_point();

    fit_groups(con, fm, job.NFITG, w);
    stop_point();
    likelihood_ratio_chisquares(con, fm, w, PT);
    stop_point();

    const NcSample sample = listwise_deletion(fm, w);
    number_correct_section(con, fm, sample, w, PT);
}

}  // namespace vorm
