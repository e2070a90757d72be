#pragma once

#include "converter/matrix/matrix.h"

namespace converter {

/// A linear least-squares adjustment that gathers observations in its normal equations. It can be solved at any
/// time, and take more observations afterwards. No operation prints or stops, whatever the values.
class PELLANOR_EXPORT CLeastSquare {
public:
    CLeastSquare() = default;
    explicit CLeastSquare(int n) { InitLsq(n); }

    /// Sets the number of parameters, once. An n below 1, or too large for a CSymMat, is refused too.
    MatrixCode InitLsq(int n);

    /// Adds the equation a·x = l with the weight 1 / variance.
    MatrixCode AddObs(const CVector& a, double l, double variance);
    /// Adds the equations A·x = l, whose errors have the given covariance matrix.
    MatrixCode AddObsBlock(const CRectMat& a, const CVector& l, const CSymMat& covariance);

    /// The parameters, their covariance matrix and the variance of unit weight, which is 1 without redundancy.
    ///
    /// Singular or non-finite equations are not reported, so check the size and the values of `x`. Without redundancy
    /// `x` and `q` then come out empty; with it `q` stays as it was and `x` may hold infinities or NaN.
    MatrixCode Solve(CVector& x, CSymMat& q, double& sigma0sq);

    int GetParamCount() const { return param_count_; }
    /// Observations minus parameters.
    int GetRedundancy() const { return redundancy_; }
    double GetSigma0Sq() const { return sigma0sq_; }
    CSymMat GetCofactors() const { return cofactors_; }
    /// Standard deviations on the diagonal, correlation coefficients off it.
    CSymMat GetCorrelation() const;

    /// Does nothing.
    MatrixCode NoOperation() const { return kMatrixOk; }

private:
    void solve_redundant(CVector& x, CSymMat& q);
    void solve_determined(CVector& x, CSymMat& q);

    int param_count_ = 0;
    /// AᵀPA, bordered by a last row of -AᵀPl that ends in lᵀPl.
    CSymMat normal_;
    int redundancy_ = 0;
    CSymMat cofactors_;
    double sigma0sq_ = 0.0;
};

}  // namespace converter
