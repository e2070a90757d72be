/*
 * Inverts a diagonal matrix by taking the reciprocal of each element; the first form wraps the
 * second and turns its refusal into an empty matrix.
 */
#include "converter/matrix/diag_mat.h"

#include <cmath>

namespace converter {

CDiagMat CDiagMat::Inverse() const {
    CDiagMat inverse(GetOrder());
    if (Inverse(inverse) != kMatrixOk) return {};
    return inverse;
}

MatrixCode CDiagMat::Inverse(CDiagMat& target) const {
    // A larger target keeps its order and its further elements.
    if (target.GetOrder() < GetOrder()) target.Resize(GetOrder());
    for (int i = 0; i < GetOrder(); ++i) {
        const double element = ValueOrZero(i, i);
        if (std::abs(element) <= kSingularLimit) return kDiagInverse;
        target(i, i) = 1.0 / element;
    }
    return kMatrixOk;
}

}  // namespace converter
