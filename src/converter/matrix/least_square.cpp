/*
 * Solves least-squares problems from normal equations that grow with each observation, so the
 * observations themselves are not kept. InitLsq must come first, as it sizes the bordered matrix
 * that AddObs and AddObsBlock add to. Solve reads that matrix without changing it and picks its
 * method by the redundancy.
 */
#include "converter/matrix/least_square.h"

#include <cmath>

namespace converter {
namespace {

/// Minus the first n elements of column n.
CVector negated_border(const CRectMat& bordered, int n) {
    CVector border(n);
    for (int i = 0; i < n; ++i) border[i] = -bordered(i, n);
    return border;
}

}  // namespace

MatrixCode CLeastSquare::InitLsq(int n) {
    // The bound on n is tested before n + 1 is formed; the extra row holds the right side.
    if (param_count_ != 0 || n < 1 || n >= kMaxElements || normal_.InitSize(n + 1) != kMatrixOk) return kLsqInit;
    cofactors_.InitSize(n);
    param_count_ = n;
    redundancy_ = -n;
    return kMatrixOk;
}

MatrixCode CLeastSquare::AddObs(const CVector& a, double l, double variance) {
    const int n = param_count_;
    if (n == 0 || a.GetSize() != n || variance == 0.0) return kLsqAddObs;
    if (variance != 1.0) {
        const double deviation = std::sqrt(variance);
        // Dividing the whole equation by the deviation gives it the weight: a variance of 4 halves
        // a and l. The call goes one level deep, as the variance is then 1.
        return AddObs(a / deviation, l / deviation, 1.0);
    }
    // The outer product of (a, -l) with itself, added in storage order.
    const std::span<const double> row = a.Elements();
    // One iterator runs through the packed rows, so the loops must follow the storage order. For n
    // = 2 it passes three elements of AᵀPA, two of the border and the corner.
    auto element = normal_.Elements().begin();
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j <= i; ++j) *element++ += row[i] * row[j];
    }
    for (const double coefficient : row) *element++ -= l * coefficient;
    *element += l * l;
    ++redundancy_;
    return kMatrixOk;
}

MatrixCode CLeastSquare::AddObsBlock(const CRectMat& a, const CVector& l, const CSymMat& covariance) {
    using matrix_detail::multiply;
    const int n = param_count_;
    const int m = a.GetRows();
    if (n == 0 || a.GetCols() != n || l.GetSize() != m || covariance.GetOrder() != m) return kLsqAddObsBlock;
    const CSymMat weights = covariance.Inverse();
    const CRectMat weighted = a.Transpose() * weights;
    // An empty inverse of the covariance makes this product empty too, and the block is refused
    // before normal_ changes.
    if (weighted.GetSize() == 0) return kLsqAddObsBlock;

    // The border is set aside while the n × n part is added, and the second keeping Resize brings
    // it back.
    normal_.Resize(n, true);
    normal_ += matrix_detail::product_of<CSymMat>(weighted, a);
    normal_.Resize(n + 1, true);
    const CVector right_side = multiply(weighted, l);
    for (int i = 0; i < n; ++i) normal_(i, n) -= right_side[i];
    CVector row = l;
    row.SetOrientation(Orientation::kRow);
    normal_(n, n) += row * multiply(weights, l);
    redundancy_ += m;
    return kMatrixOk;
}

MatrixCode CLeastSquare::Solve(CVector& x, CSymMat& q, double& sigma0sq) {
    if (redundancy_ < 0) return kLsqSolve;
    if (redundancy_ > 0) {
        solve_redundant(x, q);
    } else {
        solve_determined(x, q);
    }
    sigma0sq = sigma0sq_;
    return kMatrixOk;
}

/// The factor of the bordered matrix holds the reduced right side in its last column, which ends in the root of the
/// weighted sum of squared residuals.
void CLeastSquare::solve_redundant(CVector& x, CSymMat& q) {
    const int n = param_count_;
    CUpTriangMat factor = normal_.Cholesky();
    // One parameter observed as 1 and 3 with unit weights gives the rows (2) and (-4, 10). The
    // squared corner of the factor is 10 - 16 / 2 = 2, the redundancy is 1, and so the variance is
    // 2.
    sigma0sq_ = factor(n, n) * factor(n, n) / redundancy_;
    x = factor.BackSolve(negated_border(factor, n));
    // The cut must wait until the last column has been read. The remaining block is the factor of
    // AᵀPA alone.
    factor.Resize(n, true);
    if (matrix_detail::invert_from_factor(factor, cofactors_)) q = cofactors_ *= sigma0sq_;
}

void CLeastSquare::solve_determined(CVector& x, CSymMat& q) {
    // A copy is cut, so that normal_ keeps its border for later observations.
    CSymMat leading = normal_;
    leading.Resize(param_count_, true);
    sigma0sq_ = 1.0;
    q = cofactors_ = leading.Inverse();
    x = q * negated_border(normal_, param_count_);
}

CSymMat CLeastSquare::GetCorrelation() const {
    CSymMat correlation;
    correlation.Generate(cofactors_.GetOrder(), cofactors_.GetOrder(), [&](int i, int j) {
        const double deviation = std::sqrt(cofactors_(i, i));
        if (i == j) return deviation;
        const double divisor = deviation * std::sqrt(cofactors_(j, j));
        // Variances of 4 and 9 with a covariance of 3 give 3 / (2 · 3) = 0.5. A divisor near zero
        // gives 0 instead of a division.
        return std::abs(divisor) >= kSingularLimit ? cofactors_(i, j) / divisor : 0.0;
    });
    return correlation;
}

}  // namespace converter
