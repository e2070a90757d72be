/*
 * Adapts the square matrix's operations to kinds that store only part of their elements. Sizing
 * goes through the base class or reshape, and a failure is mostly translated into the code of the
 * matrix's own kind, found from its packing. Operations that would break the packing return such a
 * code without touching an element.
 */
#include "converter/matrix/packed_mat.h"

namespace converter {
namespace {

// The lists in refusals_of fill these by position, so both must keep the same order.
struct Refusals {
    MatrixCode init_col, init_row, init_size, resize, switch_col, switch_row;
};

Refusals refusals_of(const CPackedMat& matrix) {
    switch (matrix.GetShape().packing) {
        case Packing::kDiagonal:
            return {kDiagInitCol, kDiagInitRow, kDiagInitSize, kDiagResize, kDiagSwitchCol, kDiagSwitchRow};
        case Packing::kSymmetric:
            return {kSymInitCol, kSymInitRow, kSymInitSize, kSymResize, kSymSwitchCol, kSymSwitchRow};
        default:
            return {kTriangInitCol, kTriangInitRow, kTriangInitSize, kTriangResize, kTriangSwitchCol, kTriangSwitchRow};
    }
}

}  // namespace

MatrixCode CPackedMat::InitSize(int rows, int cols) {
    return CSquareMat::InitSize(rows, cols) == kMatrixOk ? kMatrixOk : refusals_of(*this).init_size;
}

MatrixCode CPackedMat::Resize(int n, double value) {
    // This form answers with the square matrix's code, whatever the kind.
    return Resize(n, value, false) == kMatrixOk ? kMatrixOk : kSquareResize;
}

MatrixCode CPackedMat::Resize(int n, bool keep) {
    // Calling reshape directly leaves the noted allocation dimensions alone.
    return reshape(n, n, keep) ? kMatrixOk : refusals_of(*this).resize;
}

MatrixCode CPackedMat::Resize(int n, double value, bool keep) {
    const MatrixCode code = Resize(n, keep);
    // Fill overwrites the elements, so keep affects only how the storage is obtained.
    if (code == kMatrixOk) Fill(value);
    return code;
}

CVector CPackedMat::Col(int j) const {
    // The index is tested first, because CRectMat::Col ends the process on a bad one.
    return in_range(j, GetOrder()) ? CSquareMat::Col(j) : CVector();
}

CVector CPackedMat::Row(int i) const {
    return in_range(i, GetOrder()) ? CSquareMat::Row(i) : CVector();
}

MatrixCode CPackedMat::InitCol(const CVector& /*column*/, int /*j*/) {
    return refusals_of(*this).init_col;
}

MatrixCode CPackedMat::InitRow(const CVector& /*row*/, int /*i*/) {
    return refusals_of(*this).init_row;
}

MatrixCode CPackedMat::SwitchRow(int /*a*/, int /*b*/) {
    return refusals_of(*this).switch_row;
}

MatrixCode CPackedMat::SwitchCol(int /*a*/, int /*b*/) {
    return refusals_of(*this).switch_col;
}

}  // namespace converter
