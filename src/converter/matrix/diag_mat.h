#pragma once

#include "converter/matrix/packed_mat.h"

namespace converter {

/// The diagonal matrix, which stores d(i) as element i.
class PELLANOR_EXPORT CDiagMat : public CPackedMat {
public:
    CDiagMat() : CDiagMat(0) {}
    explicit CDiagMat(int n, double value = 0.0) : CPackedMat(Packing::kDiagonal, n, value) {}
    explicit CDiagMat(const CStockData& diagonal) : CDiagMat(diagonal.GetSize()) { SetInRange(0, diagonal); }

    CDiagMat Transpose() const { return *this; }
    double Det() const override { return matrix_detail::diagonal_product(*this); }

    /// Empty when the magnitude of an element is kSingularLimit or less.
    CDiagMat Inverse() const;
    /// Stops with kDiagInverse at such an element, the earlier ones being written. Enlarges a target that is too small.
    MatrixCode Inverse(CDiagMat& target) const;
};

}  // namespace converter
