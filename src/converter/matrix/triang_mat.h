#pragma once

#include "converter/matrix/packed_mat.h"

namespace converter {

/// The base of the two triangular kinds. The transpose of one kind is the other kind with the same storage.
class PELLANOR_EXPORT CTriangMat : public CPackedMat {
public:
    double Det() const override { return matrix_detail::diagonal_product(*this); }
    void CopyTo(CSquareMat& target) const { target = *this; }

protected:
    CTriangMat(Packing packing, int n, double value) : CPackedMat(packing, n, value) {}
};

class PELLANOR_EXPORT CLowTriangMat : public CTriangMat {
public:
    CLowTriangMat() : CLowTriangMat(0) {}
    explicit CLowTriangMat(int n, double value = 0.0) : CTriangMat(Packing::kLower, n, value) {}

    CUpTriangMat Transpose() const;

    /// As those of CUpTriangMat, with the code kLowTriangInverse.
    CLowTriangMat Inverse() const;
    MatrixCode Inverse(CLowTriangMat& target) const;
};

class PELLANOR_EXPORT CUpTriangMat : public CTriangMat {
public:
    CUpTriangMat() : CUpTriangMat(0) {}
    explicit CUpTriangMat(int n, double value = 0.0) : CTriangMat(Packing::kUpper, n, value) {}

    CLowTriangMat Transpose() const;

    /// Empty unless the magnitude of every diagonal element reaches kSingularLimit.
    CUpTriangMat Inverse() const;
    /// Stops with kUpTriangInverse at a diagonal element that does not exceed kSingularLimit, the target's diagonal
    /// being written up to there. A target of another order is resized.
    MatrixCode Inverse(CUpTriangMat& target) const;

    /// x with U·x = b for the leading block of b's size. A zero on the diagonal gives infinities or NaN.
    CVector BackSolve(const CVector& b) const;
};

}  // namespace converter
