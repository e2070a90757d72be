/*
 * Transposes, inverts and solves with packed triangular matrices. A transpose copies the storage
 * unchanged into the other kind, and the lower inverse uses this to go through the upper one and
 * back. Both upper inverses share one routine and differ only at a pivot equal to kSingularLimit,
 * which the returning form accepts and the form with a target refuses.
 */
#include "converter/matrix/triang_mat.h"

#include <cmath>

namespace converter {
namespace {

template <class Transposed>
Transposed with_same_storage(const CTriangMat& source) {
    Transposed result(source.GetOrder());
    result.SetInRange(0, source);
    return result;
}

/// Inverts `u` into `x`, another matrix of the same order. False at the first pivot that `is_usable` turns down.
template <class IsUsable>
bool invert(const CUpTriangMat& u, CUpTriangMat& x, IsUsable is_usable) {
    const int n = u.GetOrder();
    for (int i = 0; i < n; ++i) {
        if (!is_usable(std::abs(u(i, i)))) return false;
        x(i, i) = 1.0 / u(i, i);
    }
    // The diagonal is complete by now, and rows go upwards because x(i, j) needs every x(k, j)
    // below it. For u = [2 1; 0 4], x(0,1) = −0.5 · (1 · 0.25) = −0.125.
    for (int j = n - 1; j > 0; --j) {
        for (int i = j - 1; i >= 0; --i) {
            double sum = 0.0;
            for (int k = i + 1; k <= j; ++k) sum += u(i, k) * x(k, j);
            x(i, j) = -x(i, i) * sum;
        }
    }
    return true;
}

}  // namespace

CUpTriangMat CLowTriangMat::Transpose() const {
    return with_same_storage<CUpTriangMat>(*this);
}

CLowTriangMat CLowTriangMat::Inverse() const {
    return Transpose().Inverse().Transpose();
}

MatrixCode CLowTriangMat::Inverse(CLowTriangMat& target) const {
    // Starts from the target's own elements, so that after a failure at the same order those not
    // yet written survive the way back.
    CUpTriangMat mirror = target.Transpose();
    const MatrixCode code = Transpose().Inverse(mirror);
    target = mirror.Transpose();
    return code == kMatrixOk ? kMatrixOk : kLowTriangInverse;
}

CLowTriangMat CUpTriangMat::Transpose() const {
    return with_same_storage<CLowTriangMat>(*this);
}

CUpTriangMat CUpTriangMat::Inverse() const {
    CUpTriangMat inverse(GetOrder());
    if (!invert(*this, inverse, [](double pivot) { return pivot >= kSingularLimit; })) inverse.Resize(0);
    return inverse;
}

MatrixCode CUpTriangMat::Inverse(CUpTriangMat& target) const {
    if (&target == this) return CUpTriangMat(*this).Inverse(target);
    if (target.GetOrder() != GetOrder()) target.Resize(GetOrder());
    return invert(*this, target, [](double pivot) { return pivot > kSingularLimit; }) ? kMatrixOk : kUpTriangInverse;
}

CVector CUpTriangMat::BackSolve(const CVector& b) const {
    const int n = b.GetSize();
    CVector x(n);
    // The last unknown comes first, as each row needs those after it. With U = [2 1; 0 4] and b =
    // (4, 8), x[1] = 2 and x[0] = (4 − 2) / 2 = 1.
    for (int i = n - 1; i >= 0; --i) {
        double sum = 0.0;
        for (int j = i + 1; j < n; ++j) sum += ValueOrZero(i, j) * x[j];
        x[i] = (b[i] - sum) / ValueOrZero(i, i);
    }
    return x;
}

}  // namespace converter
