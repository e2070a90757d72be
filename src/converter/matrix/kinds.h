#pragma once

#include <concepts>

#include "converter/matrix/diag_mat.h"
#include "converter/matrix/sym_mat.h"
#include "converter/matrix/triang_mat.h"

// The groups of kinds by which the operators choose their result and their answer to operands that do not fit.

namespace converter::matrix_detail {

template <class T>
concept Rectangular = std::same_as<T, CRectMat>;
template <class T>
concept Square = std::same_as<T, CSquareMat>;
template <class T>
concept Diagonal = std::same_as<T, CDiagMat>;
template <class T>
concept Symmetric = std::same_as<T, CSymMat>;
template <class T>
concept Lower = std::same_as<T, CLowTriangMat>;
template <class T>
concept Upper = std::same_as<T, CUpTriangMat>;

template <class T>
concept Full = Rectangular<T> || Square<T>;
template <class T>
concept Triangular = Lower<T> || Upper<T>;
template <class T>
concept AnyMatrix = Full<T> || Diagonal<T> || Symmetric<T> || Triangular<T>;

/// The full kind that holds a result of A and B.
template <class A, class B>
using FullKind = std::conditional_t<Rectangular<A> || Rectangular<B>, CRectMat, CSquareMat>;

}  // namespace converter::matrix_detail
