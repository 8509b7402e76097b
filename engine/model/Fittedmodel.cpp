/*
 * Builds the fitted model view from the job settings, store and grid.
 */
#include "model/Fittedmodel.h"

namespace vorm {

FittedModel fitted_model(const JobSettings& job, const Store& st, const QuadratureGrid& grid) {
    return FittedModel{model_parameters(st, job.MODEL, job.NCAT, job.NITEM), st, job.NSUBJ, grid};
}

}  // namespace vorm
