#pragma once

#include "converter/matrix/kinds.h"

namespace converter {
namespace matrix_detail {

/// Sets the elements that `product`, a third matrix, stores. Terms that a packing makes zero are left out.
PELLANOR_EXPORT void multiply(const CRectMat& a, const CRectMat& b, CRectMat& product);
/// Elements that the vector lacks count as zero.
PELLANOR_EXPORT CVector multiply(const CRectMat& a, const CVector& column);
PELLANOR_EXPORT CVector multiply(const CVector& row, const CRectMat& a);

inline constexpr const char* kSquareTimesDiagonalText = "Error in CSquareMat::*(Diag)";

template <class Result>
Result product_of(const CRectMat& a, const CRectMat& b) {
    Result product;
    multiply(a, b, product);
    return product;
}

/// Whether A × B is of A's kind, and a copy of the left operand when the orders differ.
template <class A, class B>
concept KeepsLeft = (Diagonal<B> && !Symmetric<A>) || (Triangular<B> && (Full<A> || std::same_as<A, B>));

/// Likewise for B and the right operand.
template <class A, class B>
concept KeepsRight = (!Full<A> && Full<B>) || (Diagonal<A> && Triangular<B>);

}  // namespace matrix_detail

/// The product of any two kinds. Its kind, and what happens when the inner dimensions differ:
///
///     full × full                        full       fatal
///     CSquareMat × diagonal              square     fatal
///     full × diagonal or triangular      left's     a copy of the left operand
///     triangular × diagonal or own kind  left's     a copy of the left operand
///     diagonal × diagonal                diagonal   a copy of the left operand
///     packed × full                      right's    a copy of the right operand
///     diagonal × triangular              right's    a copy of the right operand
///     any other pair                     full       an empty matrix
template <matrix_detail::AnyMatrix A, matrix_detail::AnyMatrix B>
auto operator*(const A& a, const B& b) {
    using namespace matrix_detail;
    const bool fits = a.GetCols() == b.GetRows();
    if constexpr (Full<A> && Full<B>) require(fits, "Error in CRectMat::operator* matrice rectangulaire");
    if constexpr (Square<A> && Diagonal<B>) require(fits, kSquareTimesDiagonalText);

    if constexpr (KeepsLeft<A, B>) {
        return fits ? product_of<A>(a, b) : A(a);
    } else if constexpr (KeepsRight<A, B>) {
        return fits ? product_of<B>(a, b) : B(b);
    } else {
        return fits ? product_of<FullKind<A, B>>(a, b) : FullKind<A, B>();
    }
}

/// Scales the columns of a diagonal or triangular matrix; nothing happens when the orders differ.
template <class A>
requires matrix_detail::Diagonal<A> || matrix_detail::Triangular<A> A& operator*=(A& a, const CDiagMat& d) {
    return a = a * d;
}

/// A column vector. For a vector of another size, or a row vector: a full matrix is fatal, a symmetric one gives an
/// empty vector and an upper triangular one a copy of the vector. A lower triangular matrix gives that copy for
/// another size only, and a diagonal one checks nothing.
template <matrix_detail::AnyMatrix A>
CVector operator*(const A& a, const CVector& v) {
    using namespace matrix_detail;
    const bool fits = v.GetSize() == a.GetCols() && (Lower<A> || v.ServesAsColumn());
    if constexpr (Full<A>) require(fits, "Error in CRectMat::operator* vecteur");
    if (fits || Diagonal<A>) return multiply(a, v);
    return Triangular<A> ? v : CVector();
}

/// The row vector vᵀ·A. Fatal for another size, and before a symmetric or triangular matrix for a column vector.
template <matrix_detail::AnyMatrix A>
CVector operator*(const CVector& v, const A& a) {
    using namespace matrix_detail;
    const char* const text = Full<A>        ? "Error in CVector::*(CRectMat)"
                             : Diagonal<A>  ? "Error in CVector::*(CDiagMat)"
                             : Symmetric<A> ? "Error in CVector::*(CSymMat)"
                             : Lower<A>     ? "Error in CVector::*(CLowTriangMat)"
                                            : "Error in CVector::*(CUpTriangMat)";
    require(v.GetSize() == a.GetRows() && (Full<A> || Diagonal<A> || v.ServesAsRow()), text);
    return multiply(v, a);
}

}  // namespace converter
