#pragma once

#include <concepts>
#include <initializer_list>

#include "converter/matrix/packed_mat.h"

namespace converter {

/// The symmetric matrix, which stores its lower triangle: (i, j) and (j, i) are one element.
class PELLANOR_EXPORT CSymMat : public CPackedMat {
public:
    CSymMat() : CSymMat(0) {}
    explicit CSymMat(int n, double value = 0.0) : CPackedMat(Packing::kSymmetric, n, value) {}

    CSymMat Transpose() const { return *this; }

    /// R with Rᵀ·R = S for a positive definite S. It never fails: a negative pivot counts by its magnitude, and a
    /// zero one leads to infinities or NaN. Det and Inverse rest on it, so they too need a positive definite S.
    CUpTriangMat Cholesky() const;
    double Det() const override;
    /// Empty when the Cholesky factor cannot be inverted.
    CSymMat Inverse() const;
    /// kSymInverse in that case, with the target unchanged.
    MatrixCode Inverse(CSymMat& target) const;

    /// The square root of the sum of the diagonal elements at the first `count` indices, as in a dilution of precision.
    template <std::convertible_to<int>... Indices>
    double SqrtDiagSum(int count, int first, Indices... further) const {
        return sqrt_diag_sum(count, {first, static_cast<int>(further)...});
    }

private:
    double sqrt_diag_sum(int count, std::initializer_list<int> indices) const;
};

namespace matrix_detail {

/// Sets `target` to (Rᵀ·R)⁻¹. False, with the target unchanged, when R cannot be inverted.
bool invert_from_factor(const CUpTriangMat& factor, CSymMat& target);

}  // namespace matrix_detail
}  // namespace converter
