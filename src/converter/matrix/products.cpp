/*
 * Multiplies matrices and vectors of any packing by summing over just those indices where both
 * operands can hold a nonzero element. The callers check the dimensions and choose the kind of the
 * result.
 */
#include "converter/matrix/products.h"

namespace converter::matrix_detail {
namespace {

template <class Term>
double sum_over(IndexRange range, Term term) {
    double sum = 0.0;
    // An empty range gives 0, as for a place that the packings make zero.
    for (int k = range.begin; k < range.end; ++k) sum += term(k);
    return sum;
}

}  // namespace

void multiply(const CRectMat& a, const CRectMat& b, CRectMat& product) {
    product.Generate(a.GetRows(), b.GetCols(), [&](int i, int j) {
        // For two lower triangular matrices of order 3, element (2, 1) needs only k = 1 and 2.
        return sum_over(a.GetShape().row_extent(i).overlap(b.GetShape().column_extent(j)),
                        [&](int k) { return a.ValueOrZero(i, k) * b.ValueOrZero(k, j); });
    });
}

CVector multiply(const CRectMat& a, const CVector& column) {
    CVector product(a.GetRows());
    for (int i = 0; i < a.GetRows(); ++i) {
        // The overlap also keeps k inside a vector shorter than the row.
        product[i] = sum_over(a.GetShape().row_extent(i).overlap({0, column.GetSize()}),
                              [&](int k) { return a.ValueOrZero(i, k) * column[k]; });
    }
    return product;
}

CVector multiply(const CVector& row, const CRectMat& a) {
    CVector product(a.GetCols(), 0.0, Orientation::kRow);
    for (int j = 0; j < a.GetCols(); ++j) {
        product[j] = sum_over(a.GetShape().column_extent(j).overlap({0, row.GetSize()}),
                              [&](int k) { return row[k] * a.ValueOrZero(k, j); });
    }
    return product;
}

}  // namespace converter::matrix_detail
