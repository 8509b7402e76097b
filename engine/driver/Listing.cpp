/*
 * Writes the run-time parameter listing into the report in a fixed order: the run stamp, the job
 * file when one was given, then model, constraint, data, discard and estimation blocks, and the
 * fit criteria only when fit analysis is asked for. Each block is a heading framed by blank lines,
 * followed by lines chosen from the job's settings and from the echo of what the job said. Neither
 * input is changed; the stream is the only thing written.
 */
#include "driver/Listing.h"

#include <ostream>

#include "common/textio.h"
#include "model/Traits.h"

namespace vorm {

namespace {

// Writes n empty lines; with n at zero or below the loop writes none.
void blank(std::ostream& os, int n = 1) {
    for (int k = 0; k < n; ++k) write_free(os);
}

// The 256-character field of a text setting: short texts are padded, a longer
// one is shown whole (paths are never cut).
std::string field256(const std::string& s) {
    std::string t = s;
    // A 10-character path gains 246 spaces to reach 256; one of 300 characters comes back
    // unchanged, since resize to 256 would cut it.
    if (t.size() < 256) t.resize(256, ' ');
    return t;
}

}  // namespace

void write_parameter_listing(std::ostream& rep, const JobSettings& job, const JobEcho& echo) {
    rep << date_line(job) << '\n';
    blank(rep, 2);
    // An empty cmdfile means no job file was used, so the line and its two blank lines are left
    // out.
    if (!echo.cmdfile.empty()) {
        write_free(rep, {" THE COMMAND FILE USED FOR THIS JOB IS: ", field256(echo.cmdfile)});
        blank(rep, 2);
    }
    blank(rep);
    write_free(rep, {" ********** RUNTIME PARAMETERS **********"});
    blank(rep, 3);
    write_free(rep, {" ***** MODEL PARAMETERS *****"});
    blank(rep);

    // Models are paired: 1 and 5, 2 and 6, 3 and 7 each share a text, and any other value, 4 and 8
    // included, gets the varying-thresholds text.
    switch (job.MODEL) {
        case 1:
        case 5:
            write_free(rep, {" REQUESTED MODEL IS: 1-PARAMETER", " QAV WITH SINGLE UNIT PARAMETER"});
            break;
        case 2:
        case 6:
            write_free(rep, {" REQUESTED MODEL IS: 2-PARAMETER", " QAV WITH VARYING UNIT PARAMETERS ACROSS ITEMS"});
            break;
        case 3:
        case 7:
            write_free(rep, {" REQUESTED MODEL IS: GENERAL QAV", " WITH CONSTANT THRESHOLDS ACROSS ITEMS"});
            break;
        default:
            write_free(rep, {" REQUESTED MODEL IS: GENERAL QAV", " WITH VARYING THRESHOLDS ACROSS ITEMS"});
            break;
    }
    // Whether the discrimination line follows comes from model_traits, not from this switch.
    if (model_traits(job.MODEL).discrimination) write_free(rep, {" AND A DISCRIMINATION PARAMETER", " FOR EACH ITEM"});

    blank(rep);
    write_free(rep, {" ***** CONSTRAINTS *****"});
    blank(rep);
    // With ICONST at 1, only models 2, 6, 4 and 8 print a constraint text here; every other model
    // prints nothing in this branch.
    if (job.ICONST == 1) {
        switch (job.MODEL) {
            case 2:
            case 6:
                write_free(
                    rep, {" THE AVERAGE VALUE OF EACH LAMBDA PARAMETER IS", " CONSTRAINED TO BE EQUAL TO THE LAMBDAS"});
                // The model that gave the common set is the pair's partner: 1 for model 2 and 5
                // for model 6, as 3 for 4 and 7 for 8 below.
                write_free(rep, {job.MODEL == 2 ? " OBTAINED INITIALLY WITH MODEL 1 (I.E., A COMMON"
                                                : " OBTAINED INITIALLY WITH MODEL 5 (I.E., A COMMON",
                                 " SET OF LAMBDAS ACROSS ITEMS)"});
                break;
            case 4:
            case 8:
                write_free(rep, {" THE AVERAGE VALUE OF EACH THRESHOLD PARAMETER IS",
                                 " CONSTRAINED TO BE EQUAL TO THE THRESHOLDS"});
                write_free(rep, {job.MODEL == 4 ? " OBTAINED INITIALLY WITH MODEL 3 (I.E., A COMMON"
                                                : " OBTAINED INITIALLY WITH MODEL 7 (I.E., A COMMON",
                                 " SET OF THRESHOLDS ACROSS ITEMS)"});
                break;
            default:
                break;
        }
    }
    // This is printed whatever ICONST holds, so it can appear together with the no-constraints
    // line; I1 gives the model number one column.
    if (echo.constraint_dropped) {
        write_fixed(rep, "('  IT IS NOT APPROPRIATE TO APPLY CONSTRAINTS WITH',' MODEL ',I1,'.')", {job.MODEL});
        write_free(rep, {" YOUR CONSTRAINT REQUEST WAS AUTOMATICALLY", " DELETED."});
    }
    // Only 0 prints this; an ICONST other than 0 or 1 prints no constraint text at all.
    if (job.ICONST == 0) write_free(rep, {" NO CONSTRAINTS ARE USED."});

    blank(rep);
    write_free(rep, {" ***** DATA PARAMETERS *****"});
    blank(rep);
    write_free(rep, {" RESPONSE DATA FILE: ", field256(echo.datfile)});
    blank(rep);
    write_free(rep, {" DATA FORMAT: ", field256(echo.datfmt)});
    blank(rep);
    // LCATC at -1 means one count for every item, so NCAT(1) stands for all of them.
    if (job.LCATC == -1)
        write_free(rep, {" EACH ITEM HAS ", job.NCAT(1), " RESPONSE CATEGORIES"});
    else
        write_free(rep, {" NUMBER OF RESPONSE CATEGORIES MAY VARY ACROSS", " ITEMS"});
    blank(rep);
    if (job.IRECOD == 1)
        write_free(rep, {" RESPONSE CODES ARE REDUCED", " (RECODED) BY ONE"});
    else
        write_free(rep, {" RESPONSE CODES ARE NOT REDUCED", " (RECODED) BY ONE"});
    blank(rep);
    // cutoff_constant is the dialogue's answer, which no setting keeps; when it holds, ICUT(1)
    // stands for every item.
    if (echo.cutoff_constant)
        write_free(rep, {" EXTREME RESPONSE CUTOFF VALUE (AFTER RECODE): ", job.ICUT(1)});
    else
        write_free(rep, {" RESPONSE CUTOFF VALUE MAY VARY ACROSS", " ITEMS"});

    if (job.NDELI >= 1) {
        blank(rep);
        write_free(rep, {" THE USER HAS REQUESTED THAT ", job.NDELI, " ITEMS BE DELETED.  THESE ITEMS ARE:"});
        // T6 starts each item number in column 6, three columns wide.
        for (int k = 1; k <= job.NDELI; ++k) write_fixed(rep, "(T6,I3)", {job.IDELI(k)});
        write_free(rep, {" ** NOTE THAT OTHER ITEMS MAY ALSO BE DISCARDED", " DUE TO EXTREME RESPONSE PATTERNS **"});
    }
    if (job.NDELS >= 1) {
        blank(rep);
        write_free(rep, {" THE USER HAS REQUESTED THAT ", job.NDELS, " SUBJECTS BE DELETED.  THESE SUBJECTS ARE:"});
        // As wide as the widest identifier the dialogue takes (-2**63), so
        // that every one discarded can be read back.
        for (int k = 1; k <= job.NDELS; ++k) write_fixed(rep, "(T6,I20)", {static_cast<long long>(job.IDELS(k))});
        write_free(rep, {" ** NOTE THAT OTHER SUBJECTS MAY ALSO BE DISCARDED", " DUE TO EXTREME RESPONSE PATTERNS **"});
    }

    blank(rep);
    write_free(rep, {" ***** ESTIMATION PARAMETERS *****"});
    blank(rep);
    write_free(rep, {" THE NUMBER OF QUADRATURE POINTS USED IS: ", job.NQUAD});
    blank(rep);
    write_fixed(rep, "('  MAXIMUM NUMBER OF OUTER (EXPECTATION) CYCLES IS: ',I3)", {job.MAXOUT});
    blank(rep);
    write_fixed(rep, "('  MAXIMUM NUMBER OF INNER (MAXIMIZATION) CYCLES IS: ',I3)", {job.MAXIN});
    blank(rep);
    // The unit trait picks which Fisher-scoring limit is listed: MAXFSU for unit values, otherwise
    // MAXFST for tau values, never both.
    if (model_traits(job.MODEL).unit)
        write_fixed(rep, "('  MAXIMUM NUMBER OF FISHER SCORING ITERATIONS FOR',' UNIT VALUE(S) IS(ARE): ',I3)",
                    {job.MAXFSU});
    else
        write_fixed(rep, "('  MAXIMUM NUMBER OF FISHER SCORING ITERATIONS FOR TAU',' VALUES IS: ',I3)", {job.MAXFST});
    blank(rep);
    write_fixed(rep, "('  MAXIMUM NUMBER OF FISHER SCORING ITERATIONS FOR',' ITEM PARAMETERS IS: ',I3)", {job.MAXFSI});
    blank(rep);
    // F8.5 prints a criterion of 0.001 as " 0.00100".
    write_fixed(rep, "('  CONVERGENCE CRITERION FOR ALL MAXIMIZATION STEPS',' IS: ',F8.5)", {job.CONVC});

    // The whole fit block is written only when IFITAN is 1; any other value skips straight to the
    // closing banner.
    if (job.IFITAN == 1) {
        blank(rep);
        write_free(rep, {" ***** FIT STATISTICS *****"});
        blank(rep);
        write_fixed(rep, "('  THE NUMBER OF FIT GROUPS REQUESTED IS: ',I3)", {job.NFITG});
        blank(rep);
        write_free(rep, {" FOR ITEM FIT (INFIT/OUTFIT), THE FOLLOWING", " CRITERIA ARE IN EFFECT:"});
        blank(rep);
        write_fixed(rep, "('  ALPHA LEVEL TO DECLARE AN ITEM CHI-SQUARE',' SIGNIFICANT: ',F8.5)", {job.ITALPH});
        blank(rep);
        // The slash in the layout starts a new line, so the value follows SIGNIFICANT on a second
        // line.
        write_fixed(rep,
                    "('  APPROXIMATE T-VALUE CUTOFF TO DECLARE A STANDARDIZED',' ITEM MEAN SQUARE',/,"
                    "'  SIGNIFICANT: ',F8.5)",
                    {job.ITTCUT});
        blank(rep, 2);
        write_free(rep, {" FOR PERSON FIT (INFIT/OUTFIT), THE FOLLOWING", " CRITERIA ARE IN EFFECT:"});
        blank(rep);
        // IPRALL at 1 means all persons; any other value prints the ill-fitting-only text.
        if (job.IPRALL == 1) {
            write_free(rep, {" PERSON FIT STATISTICS ARE", " PRINTED FOR ALL PERSONS REGARDLESS OF DEGREE OF FIT"});
        } else {
            write_free(rep, {" PERSON FIT STATISTICS ARE", " PRINTED ONLY FOR ILL-FITTING PERSONS AS"});
            write_free(rep, {" DEEMED BY USER SUPPLIED CRITERIA"});
        }
        blank(rep);
        write_fixed(rep, "('  ALPHA LEVEL TO DECLARE AN PERSON CHI-SQUARE',' SIGNIFICANT: ',F8.5)", {job.PSALPH});
        blank(rep);
        write_fixed(rep,
                    "('  APPROXIMATE T-VALUE CUTOFF TO DECLARE A STANDARDIZED',' PERSON MEAN SQUARE',/,"
                    "'  SIGNIFICANT: ',F8.5)",
                    {job.PSTCUT});
        blank(rep);
        write_fixed(rep,
                    "('  APPROXIMATE T-VALUE CUTOFF TO DECLARE A LOCALIZED',' PERSON MEAN SQUARE',/,"
                    "'  SIGNIFICANT: ',F8.5)",
                    {job.PSLCUT});
    }
    blank(rep, 2);
    write_free(rep, {" ********** END OF PARAMETER LISTING **********"});
    blank(rep, 3);
}

}  // namespace vorm
