// The files of the fit analysis, from its tables (statistics/Diamml2.h), as
// far as the analysis got:
//   FT15F001, the fit report: its head (title and the run stamp); the item
//     section (each item in ascending DELTA with its thresholds as the model
//     has them, its infit and outfit); the respondent section (every
//     respondent when IPRALL is 1, else the flagged ones; a flagged one with
//     its answers); the item likelihood-ratio chi-squares and the global
//     line; the chi-squares conditioned on the number-correct score;
//   FT18F001, the detail file: each item's fit groups and categories, with
//     the groups' abilities and the observed and expected proportions;
//   FT19F001, the scratch file: the scratch records of the last pass 1 that
//     ended.
// FT18F001 is closed once every item's groups are in it, FT19F001 after the
// likelihood-ratio section, each checked as the unit files are (common/io.h).
#pragma once

#include <iosfwd>

#include "common/io.h"
#include "model/Fittedmodel.h"
#include "statistics/Diamml2.h"

namespace vorm {

void write_fit_report(Io& io, const JobSettings& job, const FittedModel& fm, const FitWork& w);

// The section of the chi-squares conditioned on the number-correct score,
// from the four result tables of w.nc, the items in the order ITORD; a
// sample of the complete respondents (`deleted`) adds the note of the
// listwise deletion with their count.
void write_number_correct_section(std::ostream& fit, const FittedModel& fm, const NumberCorrectWork& w,
                                  const ItemInts& ITORD, bool deleted, int subjects);

}  // namespace vorm
