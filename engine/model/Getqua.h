// Quadrature grid: n equally spaced points on [-4, 4] with weights from the
// normal density normalised to sum 1, and the grid's weighted mean and
// standard deviation.  One point is placed at 0 with weight 1.
#pragma once

#include "common/Store.h"

namespace vorm {

void GETQUA(QuadReals& XQUAD, QuadReals& WQUAD, double& XMEAN, int n, double& XSD);

// A run's grid: its points XQUAD(1..NQUAD), their weights WQUAD, and the
// weighted mean and standard deviation, as GETQUA forms them.
struct QuadratureGrid {
    int NQUAD = 0;
    QuadReals XQUAD, WQUAD;
    double XMEAN = 0.0, XSD = 0.0;
};

// The grid of n points.  The run driver builds the run's grid so once, before
// the estimation, and passes it to every stage that integrates over it.
QuadratureGrid quadrature_grid(int n);

}  // namespace vorm
