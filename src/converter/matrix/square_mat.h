#pragma once

#include <vector>

#include "converter/matrix/rect_mat.h"

namespace converter {

/// The full n × n matrix, and the base of the packed kinds.
class PELLANOR_EXPORT CSquareMat : public CRectMat {
public:
    CSquareMat() = default;
    explicit CSquareMat(int n, double value = 0.0) : CRectMat(n, n, value) {}
    /// Takes the source's dimensions as they are, square or not.
    CSquareMat& operator=(const CRectMat& source) {
        CRectMat::operator=(source);
        return *this;
    }

    int GetOrder() const { return GetRows(); }

    /// Only for a matrix without storage.
    MatrixCode InitSize(int rows, int cols) override;
    MatrixCode InitSize(int n) { return InitSize(n, n); }
    /// Reallocates; nothing is kept.
    virtual MatrixCode Resize(int n, double value);
    MatrixCode Resize(int n) { return Resize(n, 0.0); }

    CSquareMat Transpose() const;
    /// Transposes into a matrix of the same order, which may be this one; any other target is fatal.
    void t(CSquareMat* target) const;
    double Trace() const;

    /// Whether `lu`, and with it Det and `inv`, would refuse the matrix and print their text.
    bool HasZeroRow() const;
    /// The LU decomposition by Crout's method with implicit partial pivoting. `indx` receives the row exchanged at
    /// each step and `parity` +1 or -1. A zero pivot becomes 1e-30; a zero row prints a text and gives an empty matrix.
    CSquareMat lu(std::vector<int>& indx, double& parity) const;
    /// Solves for `b`, called on a result of `lu` with its `indx`. Empty when these do not belong together.
    CVector LuSolve(const std::vector<int>& indx, const CVector& b) const;
    /// 0.0 for a matrix that `lu` refuses.
    virtual double Det() const;
    /// Unless |Det| reaches kSingularLimit, prints a text and gives an empty matrix.
    CSquareMat inv() const;
    /// X with A·X = B. Fatal for another order and for a matrix that `inv` refuses.
    CSquareMat SolveAXEqualToB(const CSquareMat& b) const;

protected:
    CSquareMat(const MatrixShape& shape, double value) : CRectMat(shape, value) {}
    CSquareMat(Packing packing, const CRectMat& source) : CRectMat(packing, source) {}
};

namespace matrix_detail {

PELLANOR_EXPORT double diagonal_product(const CSquareMat& a);

}  // namespace matrix_detail
}  // namespace converter
