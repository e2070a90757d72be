#pragma once

#include <string_view>

#include "converter/matrix/kinds.h"

// Sums and differences of any two kinds. A difference is always the left operand minus the right one.
//
// The result is of the operands' kind when they share one or when one of them is diagonal, otherwise full. Different
// dimensions are fatal for operands of one kind, for a full left operand, and for a triangular with a square matrix.
// For the other pairs the result has the left operand's order, and elements that the right one lacks count as zero.

namespace converter {
namespace matrix_detail {

/// `symbol` is "+", "-", "+=" or "-=". `result` may be either operand.
PELLANOR_EXPORT void combine(const CRectMat& a, std::string_view symbol, const CRectMat& b, CRectMat& result);

/// Ends the process with a text that names the operator.
[[noreturn]] PELLANOR_EXPORT void stop_sum(std::string_view owner, std::string_view symbol, std::string_view operand);

template <class A, class B>
using SumKind =
    std::conditional_t<std::same_as<A, B> || Diagonal<B>, A, std::conditional_t<Diagonal<A>, B, FullKind<A, B>>>;

template <class A, class B>
void require_same_dimensions(const A& a, std::string_view symbol, const B& b) {
    if (a.GetRows() == b.GetRows() && a.GetCols() == b.GetCols()) return;
    if constexpr (Square<A> && !Full<B>) {
        stop_sum("CSquareMat", symbol, Diagonal<B> ? "Diag" : Symmetric<B> ? "Sym" : Lower<B> ? "Low" : "Up");
    } else if constexpr (Triangular<A> && Square<B>) {
        stop_sum(Lower<A> ? "CLowTriangMat" : "CUpTriangMat", symbol, "Square");
    } else if constexpr (std::same_as<A, B> || Rectangular<A> || Rectangular<B>) {
        stop_sum("CRectMat", symbol, "");
    }
}

template <class A, class B>
SumKind<A, B> combined(const A& a, std::string_view symbol, const B& b) {
    require_same_dimensions(a, symbol, b);
    SumKind<A, B> result;
    combine(a, symbol, b, result);
    return result;
}

template <class A, class B>
A& combine_in_place(A& a, std::string_view symbol, const B& b) {
    static_assert(Full<A> || std::same_as<A, SumKind<A, B>>, "the left operand's kind cannot hold the result");
    require_same_dimensions(a, symbol, b);
    combine(a, symbol, b, a);
    return a;
}

}  // namespace matrix_detail

template <matrix_detail::AnyMatrix A, matrix_detail::AnyMatrix B>
auto operator+(const A& a, const B& b) {
    return matrix_detail::combined(a, "+", b);
}

template <matrix_detail::AnyMatrix A, matrix_detail::AnyMatrix B>
auto operator-(const A& a, const B& b) {
    return matrix_detail::combined(a, "-", b);
}

template <matrix_detail::AnyMatrix A, matrix_detail::AnyMatrix B>
A& operator+=(A& a, const B& b) {
    return matrix_detail::combine_in_place(a, "+=", b);
}

template <matrix_detail::AnyMatrix A, matrix_detail::AnyMatrix B>
A& operator-=(A& a, const B& b) {
    return matrix_detail::combine_in_place(a, "-=", b);
}

}  // namespace converter
