/*
 * Checks the least-squares adjustment against a second computation of the same results. The helper
 * forms weights, cofactors, unknowns and variance from full matrices, then solves through a small
 * struct that fails the test on a nonzero return code, and compares both. The tests feed the
 * adjustment one observation at a time or as a correlated block, and look at what it yields when
 * the equations cannot be solved.
 */
#include "converter/matrix/least_square.h"

#include "converter/matrix/matrices.h"

namespace converter {
namespace {

struct Solution {
    // EXPECT_EQ rather than ASSERT_EQ, because a fatal assertion returns from its function and so
    // cannot stand in a constructor.
    explicit Solution(CLeastSquare& adjustment) { EXPECT_EQ(adjustment.Solve(x, q, sigma0sq), 0); }

    CVector x;
    CSymMat q;
    double sigma0sq = -1.0;
};

/// Compares with the textbook formulas on full matrices.
void expect_solves(CLeastSquare& adjustment, const CRectMat& a, const CVector& l, const CSquareMat& covariance) {
    const int redundancy = a.GetRows() - a.GetCols();
    const CSquareMat weights = covariance.inv();
    const CSquareMat cofactors = (a.Transpose() * weights * a).ToSquare().inv();
    const CVector x = cofactors * a.Transpose() * weights * l;
    const CVector residuals = a * x - l;
    // Four observations of four unknowns leave redundancy 0, and the quotient would be 0 / 0. The
    // variance is then taken as 1, which leaves the cofactors unscaled.
    const double sigma0sq = redundancy == 0 ? 1.0 : residuals.Transpose() * weights * residuals / redundancy;

    const Solution solution(adjustment);
    EXPECT_EQ(adjustment.GetRedundancy(), redundancy);
    EXPECT_TRUE(near(solution.x, x, 1e-8));
    EXPECT_NEAR(solution.sigma0sq, sigma0sq, 1e-8);
    EXPECT_TRUE(near(solution.q, cofactors * sigma0sq, 1e-8));
    EXPECT_EQ(adjustment.GetCofactors(), solution.q);
    EXPECT_EQ(adjustment.GetSigma0Sq(), solution.sigma0sq);
}

TEST(LeastSquare, CanBeSolvedAfterEachWeightedObservation) {
    RandomMatrices random;
    CRectMat a = random.matrix(9, 4);
    CVector l = random.column(9);
    CDiagMat variances(vector_of({1, 4, 0.25, 1, 2, 3, 1, 9, 0.5}));
    CLeastSquare adjustment(4);
    for (int m = 1; m <= 9; ++m) {
        // With the flag set, Resize hides the rows beyond m without losing them. The first round
        // cuts nine rows to one, and each later round brings back the next original row.
        a.Resize(m, 4, true);
        l.Resize(m, true);
        variances.Resize(m, true);
        ASSERT_EQ(adjustment.AddObs(a.Row(m - 1), l[m - 1], variances.Elt(m - 1)), 0);
        if (m >= 4) expect_solves(adjustment, a, l, variances);
    }
}

TEST(LeastSquare, TakesCorrelatedBlocks) {
    RandomMatrices random;
    const CRectMat a = random.matrix(7, 3);
    const CVector l = random.column(7);
    const auto covariance = random.regular<CSymMat>(7);
    CLeastSquare adjustment;
    ASSERT_EQ(adjustment.InitLsq(3), 0);
    ASSERT_EQ(adjustment.AddObsBlock(a, l, covariance), 0);
    expect_solves(adjustment, a, l, covariance);
}

TEST(LeastSquare, GivesDeviationsAndCorrelations) {
    CLeastSquare adjustment(2);
    // With an identity design the cofactors equal the covariance, and redundancy 0 keeps the scale
    // at 1. The deviations are then 2 and 3, the roots of 4 and 9, and the correlation is 2 / (2 *
    // 3) = 1/3.
    adjustment.AddObsBlock(CDiagMat(2, 1.0), CVector(2), matrix_of<CSymMat>({{4, 2}, {2, 9}}));
    const Solution solution(adjustment);
    EXPECT_TRUE(near(adjustment.GetCorrelation(), matrix_of({{2, 1.0 / 3}, {1.0 / 3, 3}})));
}

TEST(LeastSquare, SingularOrNonFiniteEquationsGiveNoUsableSolution) {
    // NAN and INFINITY are floats, so the zero must be one too for the list to have a single type.
    // A zero leaves the second unknown without any observation.
    for (const double coefficient : {0.0F, NAN, INFINITY}) {
        CLeastSquare adjustment(2);
        adjustment.AddObs(vector_of({1, 0}), 1.0, 1.0);
        adjustment.AddObs(vector_of({1, coefficient}), 2.0, 1.0);
        EXPECT_EQ(Solution(adjustment).x.GetSize(), 0);

        adjustment.AddObs(vector_of({1, 0}), 3.0, 1.0);
        const Solution redundant(adjustment);
        EXPECT_FALSE(std::isfinite(redundant.x[1]));
        EXPECT_EQ(redundant.q.GetOrder(), 0);
    }
}

}  // namespace
}  // namespace converter
