#pragma once

#include "converter/matrix/stock_data.h"

namespace converter {

class CRectMat;
class CSymMat;

/// Products and sums check it, so that a column cannot stand where a row is needed.
enum class Orientation { kColumn = 0, kRow = 1, kEither = 2 };

/// A vector of doubles with an orientation. Its products with matrices are in products.h.
class PELLANOR_EXPORT CVector : public CStockData {
public:
    CVector() = default;
    explicit CVector(int n, double value = 0.0, Orientation orientation = Orientation::kColumn)
        : CStockData(n, value), orientation_(orientation) {}

    Orientation GetOrientation() const { return orientation_; }
    void SetOrientation(Orientation orientation) { orientation_ = orientation; }
    bool ServesAsColumn() const { return orientation_ != Orientation::kRow; }
    bool ServesAsRow() const { return orientation_ != Orientation::kColumn; }

    /// Fatal out of range.
    double& operator[](int i) { return Elements()[checked(i, "Error in []")]; }
    double operator[](int i) const { return Elements()[checked(i, "Error in []")]; }

    /// Only for a vector without storage.
    MatrixCode InitSize(int n);
    /// With `keep` the size changes within the capacity; without it the vector becomes n new zeros.
    MatrixCode Resize(int n, bool keep);
    MatrixCode Resize(int n, double value, bool keep);

    /// Fatal for a row with a column and for different sizes. A new vector takes the right operand's orientation.
    CVector operator+(const CVector& other) const;
    CVector operator-(const CVector& other) const;
    CVector& operator+=(const CVector& other);
    CVector& operator-=(const CVector& other);
    bool operator==(const CVector& other) const;

    CVector Transpose() const;
    void Transpose(CVector& target) const;
    /// The fractional parts, each with its element's sign. A target keeps its own orientation.
    CVector Frac() const;
    void Frac(CVector& target) const;

    /// The scalar product of this row and a column of the same size; anything else is fatal.
    double operator*(const CVector& column) const;
    /// The outer product of this column and a row; anything else is fatal.
    CRectMat Outer(const CVector& row) const;
    /// The outer product of this column with itself.
    CSymMat OuterSym() const;

private:
    bool agrees_with(const CVector& other) const;

    Orientation orientation_ = Orientation::kColumn;
};

}  // namespace converter
