#pragma once

#include "converter/matrix/square_mat.h"

namespace converter {

/// What the diagonal, symmetric and triangular kinds share. Each stores its leading block first, so a keeping Resize
/// drops the last rows and columns, and a keeping Resize back restores them. Result codes are those of the kind.
class PELLANOR_EXPORT CPackedMat : public CSquareMat {
public:
    using CSquareMat::InitSize;
    using CSquareMat::Resize;

    MatrixCode InitSize(int rows, int cols) override;
    /// No form changes GetAllocRows and GetAllocCols.
    MatrixCode Resize(int n, double value) override;
    MatrixCode Resize(int n, bool keep);
    MatrixCode Resize(int n, double value, bool keep);

    /// Empty out of range.
    CVector Col(int j) const override;
    CVector Row(int i) const override;

    /// Always refused: the result would not be of this kind.
    MatrixCode InitCol(const CVector& column, int j) override;
    MatrixCode InitRow(const CVector& row, int i) override;
    MatrixCode SwitchRow(int a, int b) override;
    MatrixCode SwitchCol(int a, int b) override;

protected:
    CPackedMat(Packing packing, int n, double value) : CSquareMat({packing, n, n}, value) {}
    CPackedMat(const CPackedMat& source) : CSquareMat(source.GetShape().packing, source) {}
    CPackedMat& operator=(const CPackedMat&) = default;
};

}  // namespace converter
