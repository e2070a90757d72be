/*
 * Checks the operators between the six matrix kinds against results worked out element by element.
 * A table builder pairs every left kind with every right kind and collects one letter for each
 * pair, so a single string comparison pins the result kinds of all 36 combinations. Other tests
 * cover vectors, scaling in place and operands whose orders do not match, where the result may be
 * an operand or empty instead of an error.
 */
#include <string>
#include <tuple>

#include "converter/matrix/matrices.h"

namespace converter {
namespace {

using Kinds = std::tuple<CRectMat, CSquareMat, CDiagMat, CSymMat, CLowTriangMat, CUpTriangMat>;

/// Calls `visit` with a random matrix of each kind, in the order of Kinds.
template <class Visit>
void for_each_kind(RandomMatrices& random, int n, Visit visit) {
    // The tuple is built only for its types. The fold over the comma runs from left to right,
    // which fixes both the order of the letters and which random numbers each kind receives.
    std::apply([&](auto... kind) { (visit(random.matrix<decltype(kind)>(n, n)), ...); }, Kinds());
}

template <class Kind>
char letter_of(const Kind& a) {
    // The packing is used as an index into the letters, so their order has to follow the
    // enumeration: square, diagonal, symmetric, lower, upper. The rectangular kind is told apart
    // by its type instead.
    return std::same_as<Kind, CRectMat> ? 'R' : "QDSLU"[static_cast<int>(a.GetShape().packing)];
}

/// One letter for each pair of kinds, a word for each left operand.
template <class Describe>
std::string table_of(int left_order, int right_order, Describe describe) {
    // One generator serves both loops, so the right operands are drawn anew for each left one.
    RandomMatrices random;
    std::string table;
    for_each_kind(random, left_order, [&](const auto& a) {
        if (!table.empty()) table += ' ';
        for_each_kind(random, right_order, [&](const auto& b) { table += describe(a, b); });
    });
    return table;
}

template <class Element>
CRectMat tabulated(int n, Element element) {
    CRectMat result;
    result.Generate(n, n, element);
    return result;
}

TEST(Arithmetic, ProductsOfAllKindsEqualThoseOfTheirFullForms) {
    const std::string kinds = table_of(3, 3, [](const auto& a, const auto& b) {
        const auto element = [&](int i, int j) { return a(i, 0) * b(0, j) + a(i, 1) * b(1, j) + a(i, 2) * b(2, j); };
        EXPECT_TRUE(near(a * b, tabulated(3, element))) << letter_of(a) << letter_of(b);
        return letter_of(a * b);
    });
    // The third word has a diagonal matrix on the left: times a triangular one it keeps L or U,
    // but times a symmetric one it gives Q, since scaling rows breaks the symmetry.
    EXPECT_EQ(kinds, "RRRRRR RQQQQQ RQDQLU RQQQQQ RQLQLQ RQUQQU");
}

TEST(Arithmetic, SumsAndDifferencesOfAllKindsEqualThoseOfTheirFullForms) {
    const std::string kinds = table_of(3, 3, [](const auto& a, const auto& b) {
        SCOPED_TRACE((std::string{letter_of(a), letter_of(b)}));
        EXPECT_TRUE(near(a + b, tabulated(3, [&](int i, int j) { return a(i, j) + b(i, j); })));
        EXPECT_TRUE(near(a - b, tabulated(3, [&](int i, int j) { return a(i, j) - b(i, j); })));
        return letter_of(a - b);
    });
    // Here a diagonal with a symmetric matrix stays S, unlike in the product, while lower with
    // upper fills the square and gives Q.
    EXPECT_EQ(kinds, "RRRRRR RQQQQQ RQDSLU RQSSQQ RQLQLQ RQUQQU");
}

TEST(Arithmetic, EachKindAgreesWithItsFullForm) {
    RandomMatrices random;
    const CVector v = random.column(4);
    const CDiagMat d(v);
    // The matrix is taken by copy because the end of the body changes it in place.
    for_each_kind(random, 4, [&](auto a) {
        SCOPED_TRACE(letter_of(a));
        const CRectMat full(a);
        // The vector becomes a matrix of one column, so the matrix and vector products can be
        // checked by way of the product of full matrices.
        const CRectMat column = v.Outer(CVector(1, 1.0, Orientation::kRow));
        EXPECT_TRUE(near(a * v, (full * column).Col(0)));
        EXPECT_TRUE(near(v.Transpose() * a, (column.Transpose() * full).Row(0)));
        EXPECT_TRUE(near(a.Transpose(), tabulated(4, [&](int i, int j) { return full(j, i); })));
        EXPECT_TRUE(near(a.Col(1), full.Col(1)) && near(a.Row(2), full.Row(2)));
        EXPECT_TRUE(near(-(3.0 * a) / 2.0, tabulated(4, [&](int i, int j) { return -1.5 * full(i, j); })));
        // The same object is on both sides, so the sum must not depend on elements it has already
        // overwritten. Subtracting a diagonal matrix works in place for all six kinds.
        a += a;
        a -= d;
        EXPECT_TRUE(near(a, full * 2.0 - d));
    });
}

TEST(Arithmetic, ScalesColumnsInPlace) {
    CUpTriangMat u(2, 1.0);
    u *= CDiagMat(vector_of({2, 3}));
    // This is a zero matrix of order 3, not a factor of 3. Its order does not match, and u stays
    // as the line before left it.
    u *= CDiagMat(3);
    EXPECT_TRUE(near(u, matrix_of({{2, 3}, {0, 3}})));
}

TEST(Arithmetic, ZerosOfAPackingDoNotSpreadInfinities) {
    // In full form element (1, 0) would be 0 * infinity + 1 * 2, which is NaN. Skipping the zeros
    // outside the diagonal gives 2.
    EXPECT_EQ((CDiagMat(2, 1.0) * matrix_of({{INFINITY, 1}, {2, 3}}))(1, 0), 2.0);
}

TEST(Arithmetic, ProductsOfDifferentOrdersGiveAnOperandOrNothing) {
    const std::string outcomes = table_of(2, 3, []<class A, class B>(const A& a, const B& b) {
        using namespace matrix_detail;
        // These pairs are marked and not multiplied, because a mismatch of orders in them ends the
        // process.
        if ((Full<A> && Full<B>) || (Square<A> && Diagonal<B>)) return '!';
        const auto product = a * b;
        // The letters tell whether the left operand came back, the right one or an empty matrix. A
        // question mark would mean anything else, and the table expects none.
        return near(product, a) ? 'l' : near(product, b) ? 'r' : product.GetRows() == 0 ? '0' : '?';
    });
    EXPECT_EQ(outcomes, "!!l0ll !!!0ll rrl0rr rr0000 rrl0l0 rrl00l");

    // A row on the right has the wrong orientation for a product, and each kind answers in its own
    // way: empty, the row itself, or a computed vector. The diagonal matrix of order 3 gives 2 * 1
    // twice and 0 for the third element, which the row lacks.
    const CVector row(2, 1.0, Orientation::kRow);
    EXPECT_EQ((CSymMat(2) * row).GetSize(), 0);
    EXPECT_TRUE(near(CUpTriangMat(2) * row, row));
    EXPECT_TRUE(near(CLowTriangMat(2) * row, CVector(2)));
    EXPECT_TRUE(near(CLowTriangMat(3) * row, row));
    EXPECT_TRUE(near(CDiagMat(3, 2.0) * row, vector_of({2, 2, 0})));
}

TEST(Arithmetic, UncheckedSumsKeepTheLeftOrder) {
    // Only the overlap takes part: 1 - 3 gives -2 in the corner and the other elements stay 1. In
    // the next line the upper matrix of order 9 counts only with its first two rows and columns.
    EXPECT_TRUE(near(CSymMat(2, 1.0) - CDiagMat(1, 3.0), matrix_of({{-2, 1}, {1, 1}})));
    EXPECT_TRUE(near(CLowTriangMat(2, 1.0) + CUpTriangMat(9, 2.0), matrix_of({{3, 2}, {1, 3}})));
}

}  // namespace
}  // namespace converter
