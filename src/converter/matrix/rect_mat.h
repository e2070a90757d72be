#pragma once

#include <optional>

#include "converter/matrix/shape.h"
#include "converter/matrix/vector.h"

namespace converter {

class CSquareMat;
class CDiagMat;
class CSymMat;
class CLowTriangMat;
class CUpTriangMat;

/// The dense matrix of any shape, and the root of every kind of matrix.
///
/// A kind differs from this class in its Packing, which never changes. All operations read through the shape, so they
/// hold for the packed kinds too. Sums are in sums.h and products in products.h; matrix.h includes everything.
class PELLANOR_EXPORT CRectMat : public CStockData {
public:
    CRectMat() = default;
    CRectMat(int rows, int cols, double value = 0.0) : CRectMat({Packing::kFull, rows, cols}, value) {}
    /// A packed source is expanded.
    CRectMat(const CRectMat& source) : CRectMat(Packing::kFull, source) {}
    /// The target keeps its kind: from another kind it takes the elements that it has room for.
    CRectMat& operator=(const CRectMat& source);
    virtual ~CRectMat() = default;

    int GetRows() const { return shape_.rows; }
    int GetCols() const { return shape_.cols; }
    /// The dimensions at the last allocation.
    int GetAllocRows() const { return alloc_rows_; }
    int GetAllocCols() const { return alloc_cols_; }
    const MatrixShape& GetShape() const { return shape_; }

    /// Only for a matrix without storage.
    virtual MatrixCode InitSize(int rows, int cols);
    /// With `keep` only the number of rows can change, within the capacity; without it the matrix becomes new zeros.
    MatrixCode Resize(int rows, int cols, bool keep);
    MatrixCode Resize(int rows, int cols, double value, bool keep);

    /// Takes the dimensions and sets each stored element to element(i, j), allocating only when it has to.
    template <class Element>
    void Generate(int rows, int cols, Element element);

    /// The storage position of an element; 0 with `*stored` 0 for one that the kind does not store.
    int Index(int i, int j, int* stored) const;
    /// An element that is not stored reads 0.0, and a write to it goes to a scratch value that all matrices share.
    /// Out of range these print "Error in ()" and go on in the same way.
    double& operator()(int i, int j) {
        const int at = locate(i, j);
        return at == MatrixShape::kNotStored ? scratch(i, j) : Elements()[at];
    }
    double operator()(int i, int j) const {
        if (!shape_.contains(i, j)) matrix_detail::complain("Error in ()");
        return ValueOrZero(i, j);
    }
    /// Silently 0.0 out of range.
    double ValueOrZero(int i, int j) const {
        const int at = locate(i, j);
        return at == MatrixShape::kNotStored ? 0.0 : Elements()[at];
    }

    /// Fatal out of range.
    virtual CVector Col(int j) const;
    virtual CVector Row(int i) const;
    virtual MatrixCode InitCol(const CVector& column, int j);
    virtual MatrixCode InitRow(const CVector& row, int i);
    virtual MatrixCode SwitchRow(int a, int b);
    virtual MatrixCode SwitchCol(int a, int b);

    bool operator==(const CRectMat& other) const;
    CRectMat Transpose() const;

    /// An element, or for IsSym a difference, counts as zero up to `eps`. A matrix that is not square fails them all.
    bool IsSquare() const { return GetRows() == GetCols(); }
    bool IsUpTriang(double eps) const;
    bool IsLowTriang(double eps) const;
    bool IsSym(double eps) const;
    bool IsDiag(double eps) const;

    /// Fatal unless square. ToSym reads the lower triangle.
    CUpTriangMat ToUpTriang() const;
    CLowTriangMat ToLowTriang() const;
    CSymMat ToSym() const;
    /// Keeps the dimensions, whatever they are.
    CSquareMat ToSquare() const;
    /// Has as many elements as there are rows; those beyond the last column are zero.
    CDiagMat Diag() const;

    /// The singular value decomposition U·W·Vᵀ (Golub and Reinsch), with W unsorted. Sizes its arguments itself, and
    /// ends for any elements. kRectSvd: no convergence; kRectResize: U or V would be too large.
    MatrixCode Svd(CRectMat& u, CDiagMat& w, CSquareMat& v) const;
    /// The largest singular value over the smallest: infinite for a singular matrix, NaN for an empty one.
    double Cond() const;
    /// V·W⁻¹·Uᵀ. Fatal when a singular value is kSingularLimit or less.
    CRectMat PseudoInverse() const;
    /// The form for measured data: nothing, in silence, where PseudoInverse would stop or give no finite answer.
    std::optional<CRectMat> TryPseudoInverse() const;

protected:
    CRectMat(const MatrixShape& shape, double value);
    CRectMat(Packing packing, const CRectMat& source);

    /// Takes new dimensions: within the present storage with `keep`, else with new zeros. False, with nothing
    /// changed, when they do not fit.
    bool reshape(int rows, int cols, bool keep);
    void note_allocation();

private:
    // These would add storages whatever their packing; sums.h has the operators of matrices.
    using CStockData::operator+;
    using CStockData::operator-;
    using CStockData::operator+=;
    using CStockData::operator-=;

    /// Also guards against a storage that was cut short through the operations of CStockData.
    int locate(int i, int j) const {
        const int at = shape_.contains(i, j) ? shape_.position(i, j) : MatrixShape::kNotStored;
        return at < GetSize() ? at : MatrixShape::kNotStored;
    }
    double& scratch(int i, int j) const;
    /// Makes room for the dimensions, or empties the matrix when they are too large.
    void prepare(int rows, int cols);

    MatrixShape shape_;
    int alloc_rows_ = 0;
    int alloc_cols_ = 0;
};

template <class Element>
void CRectMat::Generate(int rows, int cols, Element element) {
    prepare(rows, cols);
    const MatrixShape shape = shape_;
    const std::span<double> elements = Elements();
    for (int i = 0; i < shape.rows; ++i) {
        const IndexRange columns = shape.stored_columns(i);
        for (int j = columns.begin; j < columns.end; ++j) elements[shape.position(i, j)] = element(i, j);
    }
}

}  // namespace converter
