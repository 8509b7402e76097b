/*
 * Writes the fit analysis's output files from a FitWork, stopping at the first stage that did not
 * complete. write_fit_report prints the head of FT15 first. Only for a valid model does it go on
 * to the pass-1 scratch records on FT19, the item and respondent sections, the group detail on
 * FT18, the likelihood-ratio chi-squares and last the number-correct section. The done flags of
 * FitWork decide each step, and every section walks the items through ITORD, so they all list the
 * items in the same order.
 */
#include "report/Fitreport.h"

#include <ostream>
#include <string>

#include "common/stamp.h"
#include "common/textio.h"
#include "model/Traits.h"

namespace vorm {

namespace {

// The scratch records of pass 1: the fourteen values of FitStatistics in the
// order INFIT, its chi-square, DF, probability, flag, t, flag, then the same
// for OUTFIT.
constexpr const char* kItemScratch =
    "(2(1X,F10.5),1X,I4,1X,F10.5,1X,A3,1X,F10.5,1X,A3,2(1X,F10.5),1X,I4,1X,F10.5,1X,A3,1X,F10.5,1X,A3)";
// The person record holds the same fourteen values as the item record, but each t value runs
// straight into its flag with no blank between them, and one extra blank comes before the OUTFIT
// pair.
constexpr const char* kPersonScratch =
    "(2(1X,F10.5),1X,I4,1X,F10.5,1X,A3,1X,F10.5,A3,1X,2(1X,F10.5),1X,I4,1X,F10.5,1X,A3,1X,F10.5,A3)";

// df is written twice, once in each half, because FitStatistics holds a single DF for both infit
// and outfit.
void write_scratch(std::ostream& os, const char* layout, const FitStatistics& f) {
    write_fixed(os, layout,
                {f.infit, f.chi_in, f.df, f.p_in, f.flag_p_in, f.t_in, f.flag_t_in, f.outfit, f.chi_out, f.df, f.p_out,
                 f.flag_p_out, f.t_out, f.flag_t_out});
}

constexpr const char* kItemHead = "(' ITEM#',I3,' DELTA=',F7.3)";
constexpr const char* kItemHeadAlpha = "(' ITEM#',I3,' DELTA=',F7.3,' ALPHA=',F7.3)";
constexpr const char* kThreshold = "(' TAU# ',I2,' = ',F6.3)";
// Two records per item, infit then outfit, each ending with its local fit value. The trailing
// slash leaves a blank record after the pair.
constexpr const char* kItemStats =
    "('  INFIT=',F5.2,' CHISQ=',F7.2,' DF=',I4,' P<',F5.3,1X,A3,'  STDINF=',F5.2,1X,A3,' LOCIF=',F5.2,/,"
    "' OUTFIT=',F5.2,' CHISQ=',F7.2,' DF=',I4,' P<',F5.3,1X,A3,' STDOUTF=',F5.2,1X,A3,' LOCOF=',F5.2,/)";
// The identifier is an I4 field, printed in full when it is wider (int_in_full).
constexpr const char* kPersonStats =
    "(' SUBJECT# ',A,' THETA=',F8.5,/,"
    "'  INFIT=',F5.2,' CHISQ=',F7.2,' DF=',I4,' P<',F5.3,1X,A3,'   STDINF=',F5.2,1X,A3,' LOCIF=',F5.2,1X,A3,/,"
    "' OUTFIT=',F5.2,' CHISQ=',F7.2,' DF=',I4,' P<',F5.3,1X,A3,'  STDOUTF=',F5.2,1X,A3,' LOCOF=',F5.2,1X,A3)";
constexpr const char* kPersonItem = "(' ITEM#',I3,' DELTA=',F8.3,'  RESPONSE=',I2,' EXPECTED=',F8.3)";
// Two records per item, fit group and category: the group's size and its mean and median ability,
// then the category's observed and expected proportions.
constexpr const char* kDetail =
    "(' ITEM=',I3,' DELTA=',F8.4,' FITG=',I2,' GSIZE=',I4,/,"
    "' MEAN TH.=',F8.4,' MED. TH.=',F8.4,' CAT=',I2,' OBS. P=',F8.4,' EXP. P=',F8.4)";
constexpr const char* kItemLine =
    "(' ITEM# ',I3,' DELTA=',F8.3,' G**2=',F8.3,' WITH ',I3,' DF  P<',F6.4,' BASED ON ',I3,' FIT GROUPS')";
constexpr const char* kGlobalLine = "(' LIKELIHOOD RATIO GLOBAL CHI-SQUARE=',F8.3,' WITH ',I8,' DF','  P<',F7.5)";

void item_section(std::ostream& rep, const FittedModel& fm, const FitWork& w) {
    // Models with a discrimination parameter print ALPHA in the head line.
    const bool alpha = model_traits(fm.MODEL).discrimination;
    for (int pos = 1; pos <= fm.NITEM; ++pos) {
        // ITORD maps a report position to an item index.
        const int i = w.ITORD(pos);
        const ItemParameters& item = fm.item(i);
        const FitStatistics& r = w.ITEMPRINT(i);
        if (alpha)
            write_fixed(rep, kItemHeadAlpha, {fm.st.ITEMID(i), item.delta, item.alpha});
        else
            write_fixed(rep, kItemHead, {fm.st.ITEMID(i), item.delta});
        // The thresholds as the model has them: in the models with a unit
        // parameter, those it stands for (Unitthreshold.h).
        for (int k = 1; k <= item.K; ++k) write_fixed(rep, kThreshold, {k, item.tau[k - 1]});
        write_fixed(rep, kItemStats,
                    {r.infit, r.chi_in, r.df, r.p_in, r.flag_p_in, r.t_in, r.flag_t_in, r.loc_in, r.outfit, r.chi_out,
                     r.df, r.p_out, r.flag_p_out, r.t_out, r.flag_t_out, r.loc_out});
    }
}

void person_section(std::ostream& rep, const JobSettings& job, const FittedModel& fm, const FitWork& w) {
    const Store& st = fm.st;
    for (int n = 1; n <= fm.NSUBJ; ++n) {
        const FitStatistics& r = w.PERSPRINT(n);
        // When IPRALL is 0, unflagged respondents are skipped. When it is nonzero every respondent
        // is printed, but only flagged ones get the item lines below.
        if (!r.flagged() && job.IPRALL == 0) continue;
        write_free(rep);
        write_fixed(rep, kPersonStats,
                    {int_in_full(st.PERSID(n), 4),
                     st.THETA(n),
                     r.infit,
                     r.chi_in,
                     r.df,
                     r.p_in,
                     r.flag_p_in,
                     r.t_in,
                     r.flag_t_in,
                     r.loc_in,
                     r.flag_loc_in,
                     r.outfit,
                     r.chi_out,
                     r.df,
                     r.p_out,
                     r.flag_p_out,
                     r.t_out,
                     r.flag_t_out,
                     r.loc_out,
                     r.flag_loc_out});
        if (!r.flagged()) continue;
        for (int pos = 1; pos <= fm.NITEM; ++pos) {
            const int i = w.ITORD(pos);
            // Each line pairs the observed response RESP with the expected score from EXPSC for
            // that respondent and item.
            write_fixed(rep, kPersonItem, {st.ITEMID(i), fm.item(i).delta, st.RESP(n, i), w.EXPSC(n, i)});
        }
    }
}

void group_detail(std::ostream& detail, const FittedModel& fm, const FitWork& w) {
    // Each call writes positions 1 to detail_items, which may be 0. The caller closes FT18 only
    // once this count equals NITEM.
    for (int pos = 1; pos <= w.done.detail_items; ++pos) {
        const int i = w.ITORD(pos);
        const ItemParameters& item = fm.item(i);
        // Categories are printed from 1, while FGOBS and FGEXP are indexed from 0.
        for (int g = 1; g <= w.NGROUP; ++g)
            for (int k = 0; k < item.K; ++k)
                write_fixed(detail, kDetail,
                            {fm.st.ITEMID(i), item.delta, g, w.FGSIZE(g), w.FGMEAN(g), w.FGMED(g), k + 1,
                             w.FGOBS(i, g, k), w.FGEXP(i, g, k)});
    }
}

void likelihood_ratio_section(std::ostream& rep, const FittedModel& fm, const FitWork& w) {
    write_free(rep);
    write_free(rep);
    write_free(rep, {" *****  ITEM LEVEL LIKELIHOOD RATIO CHI-SQUARES   ", "*****"});
    write_free(rep);
    write_free(rep);
    for (int pos = 1; pos <= fm.NITEM; ++pos) {
        const int i = w.ITORD(pos);
        const LikelihoodRatio& r = w.ITEMLR(i);
        write_free(rep);
        write_fixed(rep, kItemLine, {fm.st.ITEMID(i), fm.item(i).delta, r.G2, r.DF, r.p, r.J});
    }
    write_free(rep);
    write_fixed(rep, kGlobalLine, {w.GLOBAL.G2, w.GLOBAL.DF, w.GLOBAL.p});
}

// A suffix as the report holds it: 25 characters, the text at the left.
std::string suffix(const char* text) {
    // resize pads shorter text with blanks and cuts longer text to 25 characters, so the A25 field
    // is always filled; an empty text gives 25 blanks.
    std::string s(text);
    s.resize(25, ' ');
    return s;
}

void statistic_line(std::ostream& fit, const char* label, const NcResultTable& T, int i, const char* tail) {
    // The label becomes a quoted literal inside the layout, so it must not hold an apostrophe.
    // Columns 4, 5 and 6 of the table hold the statistic, DF and probability, and column 3 holds
    // the fit-group count, cast to int for the I4 field.
    const std::string layout = std::string("('") + label + "',F10.4,' DF=',F8.2,' PROB=',F6.4,'  FIT GROUPS=',I4,A25)";
    write_fixed(fit, layout, {T(i, 4), T(i, 5), T(i, 6), static_cast<int>(T(i, 3)), suffix(tail)});
}

}  // namespace

void write_fit_report(Io& io, const JobSettings& job, const FittedModel& fm, const FitWork& w) {
    // Nothing at all is written when the analysis never started. With an invalid model only the
    // head of FT15 appears.
    if (!w.done.started) return;
    std::ostream& rep = io.units[Unit::FT15];
    write_free(rep, {" FIT STATISTICS"});
    rep << date_line(job, 2) << '\n';
    write_free(rep);
    write_free(rep);
    if (!w.done.valid_model) return;
    // The scratch file keeps the records of the last pass 1, as a pass that
    // writes it anew leaves it.
    std::ostream& scratch = io.units[Unit::FT19];
    // A person pass takes priority: when both passes are done, only the person records reach FT19.
    if (w.done.persons) {
        for (int n = 1; n <= fm.NSUBJ; ++n) write_scratch(scratch, kPersonScratch, w.PERSFIT(n));
    } else if (w.done.items) {
        for (int pos = 1; pos <= fm.NITEM; ++pos) write_scratch(scratch, kItemScratch, w.ITEMFIT(w.ITORD(pos)));
    }
    if (w.done.items) item_section(rep, fm, w);
    if (w.done.persons) person_section(rep, job, fm, w);
    // The detail is written whenever the model is valid, even with no items done.
    group_detail(io.units[Unit::FT18], fm, w);
    if (w.done.detail_items == fm.NITEM) io.units.close(Unit::FT18);
    if (!w.done.likelihood_ratio) return;
    likelihood_ratio_section(rep, fm, w);
    // FT19 is closed only here, so every earlier return leaves it open.
    io.units.close(Unit::FT19);
    if (w.done.number_correct)
        write_number_correct_section(rep, fm, w.nc, w.ITORD, w.done.nc_deleted, w.done.nc_subjects);
}

void write_number_correct_section(std::ostream& fit, const FittedModel& fm, const NumberCorrectWork& w,
                                  const ItemInts& ITORD, bool deleted, int subjects) {
    write_free(fit);
    write_free(fit);
    write_free(fit, {" *****  ITEM LEVEL CHI-SQUARES CONDITIONED ON NC", " SCORE ", "*****"});
    write_free(fit);
    if (deleted) {
        write_free(fit, {" **  NOTE: LISTWISE DELETION PERFORMED FOR CASES WITH' MISSING RESPONSES **"});
        write_free(fit);
        write_free(fit, {" **  THE NUMBER OF SUBJECTS RETAINED WAS EQUAL TO ", subjects, "  **"});
        write_free(fit);
    }
    for (int t = 1; t <= fm.NITEM; ++t) {
        const int i = ITORD(t);
        // A value of 1 in column 1 of SSCHI marks an extreme item class. That mark also switches
        // the suffix of the s-X**2 line to NC-YES.
        const bool extreme = static_cast<int>(w.SSCHI(i, 1)) == 1;
        write_free(fit);
        write_fixed(fit, "(' ITEM# ',I3,' DELTA=',F8.3,A25)",
                    {fm.st.ITEMID(i), fm.item(i).delta, suffix(extreme ? " ** EXTREME ITEM CLASS **" : "")});
        statistic_line(fit, "      S-X**2 =", w.SCHI, i, "  NC-YES");
        statistic_line(fit, "     cS-X**2 =", w.CSCHI, i, "  NC-NO");
        statistic_line(fit, "      s-X**2 =", w.SSCHI, i, extreme ? "  NC-YES" : "  NC-NO");
        statistic_line(fit, "     cs-X**2 =", w.CSSCHI, i, "  NC-NO");
    }
}

}  // namespace vorm
