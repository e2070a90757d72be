/*
 * Adds to the element storage of CStockData the rule that rows and columns do not mix. Sums and
 * comparisons ask agrees_with, while products ask each operand for the role it plays. Elementwise
 * arithmetic is left to the base class, and the functions here settle the orientation of the
 * result.
 */
#include "converter/matrix/vector.h"

#include <cmath>

#include "converter/matrix/sym_mat.h"

namespace converter {

using matrix_detail::require;
using matrix_detail::tight_copy;

MatrixCode CVector::InitSize(int n) {
    if (GetCapacity() != 0 || !is_valid_size(n)) return kVectorInitSize;
    return Allocate(n);
}

MatrixCode CVector::Resize(int n, bool keep) {
    if (!is_valid_size(n) || (keep && n > GetCapacity())) return kVectorResize;
    return keep ? SetSize(n) : Allocate(n);
}

MatrixCode CVector::Resize(int n, double value, bool keep) {
    const MatrixCode code = Resize(n, keep);
    // A refused size skips the fill, so the old elements stay.
    if (code == kMatrixOk) Fill(value);
    return code;
}

// This is not transitive: a kEither vector agrees with a row and with a column, which do not agree
// with each other. The same holds for operator==.
bool CVector::agrees_with(const CVector& other) const {
    return (ServesAsColumn() && other.ServesAsColumn()) || (ServesAsRow() && other.ServesAsRow());
}

CVector CVector::operator+(const CVector& other) const {
    require(agrees_with(other), "Error in operator +");
    CVector sum(0, 0.0, other.orientation_);
    // Assigns the base part alone, so the orientation set above stays. A column plus a kEither
    // vector is therefore kEither, but the reverse is a column.
    sum.CStockData::operator=(CStockData::operator+(other));
    return sum;
}

CVector CVector::operator-(const CVector& other) const {
    require(agrees_with(other), "Error in operator -");
    CVector difference(0, 0.0, other.orientation_);
    difference.CStockData::operator=(CStockData::operator-(other));
    return difference;
}

CVector& CVector::operator+=(const CVector& other) {
    require(agrees_with(other), "Error in operator +=");
    CStockData::operator+=(other);
    return *this;
}

CVector& CVector::operator-=(const CVector& other) {
    require(agrees_with(other), "Error in operator -=");
    CStockData::operator-=(other);
    return *this;
}

bool CVector::operator==(const CVector& other) const {
    return agrees_with(other) && CStockData::operator==(other);
}

CVector CVector::Transpose() const {
    CVector result;
    Transpose(result);
    return result;
}

void CVector::Transpose(CVector& target) const {
    target = *this;
    if (orientation_ == Orientation::kEither) return;
    // Past the return above exactly one role is left, so this flips it. The role is read before
    // the write, which also makes a vector its own valid target.
    target.orientation_ = ServesAsRow() ? Orientation::kColumn : Orientation::kRow;
}

CVector CVector::Frac() const {
    auto result = tight_copy<CVector>(*this);
    result.Frac(result);
    return result;
}

void CVector::Frac(CVector& target) const {
    // Allocating replaces the elements, so it is skipped when the target is also the source. For
    // −2.75 the loop stores −0.75.
    if (&target != this) target.Allocate(GetSize());
    double whole = 0.0;
    for (int i = 0; i < GetSize(); ++i) target[i] = std::modf((*this)[i], &whole);
}

double CVector::operator*(const CVector& column) const {
    require(ServesAsRow() && column.ServesAsColumn() && GetSize() == column.GetSize(), "Error in v1*v2");
    double sum = 0.0;
    for (int i = 0; i < GetSize(); ++i) sum += (*this)[i] * column[i];
    return sum;
}

CRectMat CVector::Outer(const CVector& row) const {
    require(ServesAsColumn() && row.ServesAsRow(), "Error in v1*v2");
    CRectMat result;
    result.Generate(GetSize(), row.GetSize(), [&](int i, int j) { return (*this)[i] * row[j]; });
    return result;
}

CSymMat CVector::OuterSym() const {
    require(ServesAsColumn(), "Error in v*vt");
    CSymMat result;
    // The factors commute, so (i, j) and (j, i) give the same value for the one element they
    // share.
    result.Generate(GetSize(), GetSize(), [&](int i, int j) { return (*this)[i] * (*this)[j]; });
    return result;
}

}  // namespace converter
