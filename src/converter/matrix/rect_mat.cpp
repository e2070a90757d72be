/*
 * Implements the operations that all matrix kinds share, on top of a plain store of elements and a
 * shape that maps places to it. Sizing goes through reshape, which changes the shape only once the
 * storage is there. Copies between kinds go through Generate, and reads use ValueOrZero so that
 * places a packing does not store count as zero. Misuse of Col, Row and most conversions ends the
 * process, while the other setters return a code.
 */
#include "converter/matrix/rect_mat.h"

#include <cmath>
#include <cstdio>
#include <utility>

#include "converter/matrix/diag_mat.h"
#include "converter/matrix/sym_mat.h"
#include "converter/matrix/triang_mat.h"

namespace converter {

using matrix_detail::require;

namespace {

/// Whether the matrix is square and deviation(i, j) stays within eps at every place below the diagonal.
template <class Deviation>
bool holds_below_diagonal(const CRectMat& a, double eps, Deviation deviation) {
    // A matrix of order 0 or 1 has no place below the diagonal and passes.
    if (!a.IsSquare()) return false;
    for (int i = 1; i < a.GetRows(); ++i) {
        for (int j = 0; j < i; ++j) {
            if (std::abs(deviation(i, j)) > eps) return false;
        }
    }
    return true;
}

template <class Kind>
Kind convert(const CRectMat& source) {
    Kind result;
    // The base assignment keeps the packing of the result, which takes from the source just the
    // elements it stores.
    result.CRectMat::operator=(source);
    return result;
}

}  // namespace

// An invalid shape gives an empty matrix that still has the requested packing.
CRectMat::CRectMat(const MatrixShape& shape, double value)
    : CStockData(shape.is_valid() ? shape.element_count() : 0, value),
      shape_(shape.is_valid() ? shape : MatrixShape{shape.packing}) {
    note_allocation();
}

CRectMat::CRectMat(Packing packing, const CRectMat& source) : shape_{packing} {
    // The source's whole capacity is reserved first, so that the copy has the same room to grow as
    // the source and not only its present size.
    if (packing == source.shape_.packing) Allocate(source.GetCapacity());
    *this = source;
    // These come last, because the assignment may note dimensions of its own.
    alloc_rows_ = source.alloc_rows_;
    alloc_cols_ = source.alloc_cols_;
}

CRectMat& CRectMat::operator=(const CRectMat& source) {
    if (this == &source) return *this;
    if (shape_.packing != source.shape_.packing) {
        // With another packing the shape cannot be copied, so the elements are fetched place by
        // place.
        Generate(source.GetRows(), source.GetCols(), [&](int i, int j) { return source.ValueOrZero(i, j); });
        return *this;
    }
    shape_ = source.shape_;
    // The capacity must be compared before the elements are assigned, which may enlarge it, and
    // after shape_ is set, since the note reads the new dimensions.
    if (GetCapacity() < source.GetSize()) note_allocation();
    CStockData::operator=(source);
    return *this;
}

bool CRectMat::reshape(int rows, int cols, bool keep) {
    const MatrixShape shape{shape_.packing, rows, cols};
    if (!shape.is_valid()) return false;
    // On a failure here shape_ still has its old rows and columns.
    if ((keep ? SetSize(shape.element_count()) : Allocate(shape.element_count())) != kMatrixOk) return false;
    shape_ = shape;
    return true;
}

void CRectMat::note_allocation() {
    alloc_rows_ = GetRows();
    alloc_cols_ = GetCols();
}

void CRectMat::prepare(int rows, int cols) {
    // The packed kinds are square and take their order from the rows: a 4 × 6 source gives order
    // 4.
    if (shape_.packing != Packing::kFull) cols = rows;
    // The present storage is tried first and leaves the noted dimensions alone. Failing that, new
    // storage is allocated, and if this fails too the matrix becomes empty.
    if (reshape(rows, cols, true)) return;
    if (!reshape(rows, cols, false)) reshape(0, 0, false);
    note_allocation();
}

MatrixCode CRectMat::InitSize(int rows, int cols) {
    // Works only on a matrix without storage; one that was merely emptied but still has capacity
    // is refused.
    return GetCapacity() == 0 && Resize(rows, cols, false) == kMatrixOk ? kMatrixOk : kRectInitSize;
}

MatrixCode CRectMat::Resize(int rows, int cols, bool keep) {
    // Kept elements stay at their storage places, which stand for the same row and column only
    // while the number of columns is unchanged. The next form needs no such test, as it fills
    // everything.
    if ((keep && cols != GetCols()) || !reshape(rows, cols, keep)) return kRectResize;
    if (!keep) note_allocation();
    return kMatrixOk;
}

MatrixCode CRectMat::Resize(int rows, int cols, double value, bool keep) {
    if (!reshape(rows, cols, keep)) return kRectResize;
    if (!keep) note_allocation();
    Fill(value);
    return kMatrixOk;
}

int CRectMat::Index(int i, int j, int* stored) const {
    const int at = locate(i, j);
    *stored = at == MatrixShape::kNotStored ? 0 : 1;
    // The index 0 is also that of a real element, so callers must look at stored to tell the two
    // apart.
    return at == MatrixShape::kNotStored ? 0 : at;
}

// The reference returned belongs to no matrix, so writing through it changes no element. A place
// outside the matrix also prints a message, and the program goes on.
double& CRectMat::scratch(int i, int j) const {
    static double not_stored = 0.0;
    static double out_of_range = 0.0;
    if (shape_.contains(i, j)) return not_stored;
    std::printf("Stop! \n%s\n", "Error in ()");
    return out_of_range;
}

CVector CRectMat::Col(int j) const {
    require(in_range(j, GetCols()), "Error in CRectMat::Col");
    CVector column(GetRows());
    for (int i = 0; i < GetRows(); ++i) column[i] = ValueOrZero(i, j);
    return column;
}

CVector CRectMat::Row(int i) const {
    require(in_range(i, GetRows()), "Error in CRectMat::Row");
    CVector row(GetCols(), 0.0, Orientation::kRow);
    for (int j = 0; j < GetCols(); ++j) row[j] = ValueOrZero(i, j);
    return row;
}

MatrixCode CRectMat::InitCol(const CVector& column, int j) {
    // Everything is checked before the first write, so a refused column changes nothing.
    if (!in_range(j, GetCols()) || column.GetSize() != GetRows() || !column.ServesAsColumn()) return kRectInitCol;
    for (int i = 0; i < GetRows(); ++i) (*this)(i, j) = column[i];
    return kMatrixOk;
}

MatrixCode CRectMat::InitRow(const CVector& row, int i) {
    if (!in_range(i, GetRows()) || row.GetSize() != GetCols() || !row.ServesAsRow()) return kRectInitRow;
    for (int j = 0; j < GetCols(); ++j) (*this)(i, j) = row[j];
    return kMatrixOk;
}

MatrixCode CRectMat::SwitchRow(int a, int b) {
    if (!in_range(a, GetRows()) || !in_range(b, GetRows())) return kRectSwitchRow;
    for (int j = 0; j < GetCols(); ++j) std::swap((*this)(a, j), (*this)(b, j));
    return kMatrixOk;
}

MatrixCode CRectMat::SwitchCol(int a, int b) {
    if (!in_range(a, GetCols()) || !in_range(b, GetCols())) return kRectSwitchCol;
    for (int i = 0; i < GetRows(); ++i) std::swap((*this)(i, a), (*this)(i, b));
    return kMatrixOk;
}

bool CRectMat::operator==(const CRectMat& other) const {
    // The rows are compared because 2 × 3 and 3 × 2 matrices both have six elements.
    return GetRows() == other.GetRows() && CStockData::operator==(other);
}

CRectMat CRectMat::Transpose() const {
    CRectMat result;
    result.Generate(GetCols(), GetRows(), [&](int i, int j) { return ValueOrZero(j, i); });
    return result;
}

bool CRectMat::IsUpTriang(double eps) const {
    return holds_below_diagonal(*this, eps, [&](int i, int j) { return ValueOrZero(i, j); });
}

bool CRectMat::IsLowTriang(double eps) const {
    // Swapping the indices makes the walk below the diagonal look at the places above it.
    return holds_below_diagonal(*this, eps, [&](int i, int j) { return ValueOrZero(j, i); });
}

bool CRectMat::IsSym(double eps) const {
    return holds_below_diagonal(*this, eps, [&](int i, int j) { return ValueOrZero(i, j) - ValueOrZero(j, i); });
}

bool CRectMat::IsDiag(double eps) const {
    return IsUpTriang(eps) && IsLowTriang(eps);
}

CUpTriangMat CRectMat::ToUpTriang() const {
    // The order would be taken from the rows alone, so a matrix that is not square is stopped
    // here. Elements below the diagonal are dropped without a test; IsUpTriang tells beforehand
    // whether they matter.
    require(IsSquare(), "Error in ToUpTriang");
    return convert<CUpTriangMat>(*this);
}

CLowTriangMat CRectMat::ToLowTriang() const {
    require(IsSquare(), "Error in ToLowTriang");
    return convert<CLowTriangMat>(*this);
}

CSymMat CRectMat::ToSym() const {
    require(IsSquare(), "Error in ToSym");
    return convert<CSymMat>(*this);
}

CSquareMat CRectMat::ToSquare() const {
    return convert<CSquareMat>(*this);
}

CDiagMat CRectMat::Diag() const {
    return convert<CDiagMat>(*this);
}

}  // namespace converter
