/*
 * Factors a symmetric matrix as Rᵀ·R and takes the determinant and the inverse from R. Det squares
 * the product of R's diagonal, and Inverse multiplies R⁻¹ by its own transpose. No factor is kept,
 * so each call computes it anew.
 */
#include "converter/matrix/sym_mat.h"

#include <cmath>

#include "converter/matrix/products.h"
#include "converter/matrix/triang_mat.h"

namespace converter {

bool matrix_detail::invert_from_factor(const CUpTriangMat& factor, CSymMat& target) {
    const CUpTriangMat inverse = factor.Inverse();
    // Failure shows as an empty inverse; comparing orders lets a factor of order zero succeed.
    if (inverse.GetOrder() != factor.GetOrder()) return false;
    multiply(inverse, inverse.Transpose(), target);
    return true;
}

CUpTriangMat CSymMat::Cholesky() const {
    CUpTriangMat r(GetOrder());
    for (int j = 0; j < GetOrder(); ++j) {
        for (int i = 0; i <= j; ++i) {
            double sum = 0.0;
            // For S = [4 2; 2 5], r(0,0) = 2, r(0,1) = 2 / 2 = 1 and r(1,1) = √(5 − 1) = 2.
            for (int k = 0; k < i; ++k) sum += r(k, i) * r(k, j);
            const double rest = ValueOrZero(j, i) - sum;
            r(i, j) = i < j ? rest / r(i, i) : std::sqrt(std::abs(rest));
        }
    }
    return r;
}

double CSymMat::Det() const {
    const double root = Cholesky().Det();
    return root * root;
}

CSymMat CSymMat::Inverse() const {
    CSymMat inverse;
    Inverse(inverse);
    return inverse;
}

MatrixCode CSymMat::Inverse(CSymMat& target) const {
    return matrix_detail::invert_from_factor(Cholesky(), target) ? kMatrixOk : kSymInverse;
}

double CSymMat::sqrt_diag_sum(int count, std::initializer_list<int> indices) const {
    double sum = 0.0;
    for (const int k : indices) {
        // Tested before the access, so indices past `count` are not read.
        if (count-- <= 0) break;
        sum += (*this)(k, k);
    }
    return std::sqrt(sum);
}

}  // namespace converter
