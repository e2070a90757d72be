/*
 * Checks decompositions by multiplying their factors back together and inverses by comparing them
 * with the identity or the full form. It covers the singular value, LU and Cholesky decompositions
 * and the inverses of the packed kinds, on random matrices of small orders. Hand-made singular
 * matrices then pin how failure is reported: by an empty result, a code other than 0 or a printed
 * text, depending on the method.
 */
#include "converter/matrix/matrices.h"

namespace converter {
namespace {

CDiagMat identity(int n) {
    return CDiagMat(n, 1.0);
}

void expect_decomposes(const CRectMat& a) {
    CRectMat u;
    CDiagMat w;
    CSquareMat v;
    ASSERT_EQ(a.Svd(u, w, v), 0);
    EXPECT_TRUE(near(u * w * v.Transpose(), a));
    EXPECT_TRUE(near(v.Transpose() * v, identity(a.GetCols())));
    // With fewer rows than columns the columns of u cannot all be orthonormal, so only v is tested
    // then.
    EXPECT_TRUE(a.GetRows() < a.GetCols() || near(u.Transpose() * u, identity(a.GetCols())));
    EXPECT_GE(w.Elt(w.IndexOfMin()), 0.0);
}

TEST(Svd, ReproducesMatricesOfAnyShapeAndRank) {
    RandomMatrices random;
    for (int rows = 1; rows <= 9; ++rows) {
        for (int cols = 1; cols <= 9; ++cols) {
            SCOPED_TRACE(testing::Message() << rows << " by " << cols);
            CRectMat a = random.matrix(rows, cols);
            expect_decomposes(a);
            // A column of zeros lowers the rank; the remainder keeps its index below the number of
            // columns. The product after it has at most rank 2 whatever its size.
            a.InitCol(CVector(rows), rows % cols);
            expect_decomposes(a);
            expect_decomposes(random.matrix(rows, 2) * random.matrix(2, cols));
        }
    }
    expect_decomposes(random.matrix<CSymMat>(4, 4));
}

TEST(Svd, GivesConditionAndPseudoInverse) {
    // The transpose times the matrix is {{25, 20}, {20, 25}} with eigenvalues 45 and 5, so the
    // singular values have the ratio sqrt(9) = 3. A zero column makes the smallest one 0 and the
    // condition infinite.
    EXPECT_NEAR(matrix_of({{3, 0}, {4, 5}}).Cond(), 3.0, 1e-12);
    EXPECT_EQ(matrix_of({{1, 0}, {2, 0}}).Cond(), INFINITY);

    const CRectMat a = RandomMatrices().matrix(9, 4);
    // The normal equations give the pseudo-inverse only when the columns are independent, as those
    // of this tall random matrix are.
    const CRectMat expected = (a.Transpose() * a).ToSquare().inv() * a.Transpose();
    EXPECT_TRUE(near(a.PseudoInverse(), expected));
    EXPECT_TRUE(near(a.TryPseudoInverse().value(), expected));
}

TEST(Svd, SingularAndNonFiniteInputEndsQuietly) {
    EXPECT_FALSE(matrix_of({{1, 0}, {2, 0}, {3, 0}}).TryPseudoInverse());
    for (const double bad : {NAN, INFINITY, -INFINITY}) {
        // Puts the bad number in each of the 5 * 4 elements in turn. The search has to end without
        // a result wherever it stands, and the determinant must print nothing.
        for (int at = 0; at < 20; ++at) {
            CRectMat a = RandomMatrices().matrix(5, 4);
            a.Elt(at) = bad;
            EXPECT_FALSE(a.TryPseudoInverse()) << bad << " at " << at;
            EXPECT_EQ(printed_by([&] { (a.Transpose() * a).ToSquare().Det(); }), "");
        }
    }
}

TEST(Lu, InvertsAndSolves) {
    RandomMatrices random;
    for (int n = 1; n <= 8; ++n) {
        const auto a = random.matrix<CSquareMat>(n, n);
        const auto b = random.matrix<CSquareMat>(n, n);
        EXPECT_TRUE(near(a * a.inv(), identity(n), 1e-10));
        EXPECT_TRUE(near(a * a.SolveAXEqualToB(b), b, 1e-10));
        EXPECT_NEAR((a * b).Det(), a.Det() * b.Det(), 1e-10);
    }
}

TEST(Lu, PivotsAndRefusesSingularMatrices) {
    // The zero in the corner forces an exchange of rows, which is where the minus sign comes from.
    EXPECT_EQ(matrix_of<CSquareMat>({{0, 1}, {1, 0}}).Det(), -1.0);

    const auto singular = matrix_of<CSquareMat>({{1, 2}, {2, 4}});
    // After the exchange the pivots are 2 and 4 * -0.5 + 2 = 0. The determinant is not 0, because
    // 1e-30 stands in for the zero pivot: -(2 * 1e-30). Code that looks for singular matrices must
    // not compare it with 0.
    EXPECT_EQ(singular.Det(), -2e-30);
    EXPECT_EQ(printed_by([&] { EXPECT_EQ(singular.inv().GetOrder(), 0); }), "Stop!\nError in CSquareMat::inv\n");

    const auto zero_row = matrix_of<CSquareMat>({{1, 2}, {0, 0}});
    // A row of zeros is refused by the factorisation itself, so here the determinant is exactly 0
    // and a text is printed.
    EXPECT_EQ(printed_by([&] { EXPECT_EQ(zero_row.Det(), 0.0); }), "Stop!\nError in lu\n");
    EXPECT_EQ(singular.LuSolve({0, 2}, CVector(2)).GetSize(), 0);
}

template <class Kind>
class PackedKind : public testing::Test {};
using PackedKinds = testing::Types<CDiagMat, CSymMat, CLowTriangMat, CUpTriangMat>;
TYPED_TEST_SUITE(PackedKind, PackedKinds);

TYPED_TEST(PackedKind, InverseAndDeterminantAreThoseOfTheFullForm) {
    RandomMatrices random;
    for (int n = 1; n <= 7; ++n) {
        TypeParam a = random.regular<TypeParam>(n);
        // The full copy is taken first, since the last step overwrites a with its own inverse.
        const CSquareMat full = a.ToSquare();
        EXPECT_NEAR(a.Det() / full.Det(), 1.0, 1e-12);
        EXPECT_TRUE(near(a * a.Inverse(), identity(n)));

        // The target starts with another order and stale values, so the inverse has to bring it to
        // order n and replace them.
        TypeParam target(2, 9.0);
        if (n > 1) {
            EXPECT_EQ(a.Inverse(target), 0);
            EXPECT_TRUE(near(target, full.inv()));
        }
        EXPECT_EQ(a.Inverse(a), 0);
        EXPECT_TRUE(near(a, full.inv()));
    }
}

TYPED_TEST(PackedKind, RefusesToInvertASingularMatrix) {
    const auto a = matrix_of<TypeParam>({{2, 0}, {0, 0}});
    EXPECT_EQ(a.Inverse().GetOrder(), 0);

    TypeParam target(2);
    EXPECT_NE(a.Inverse(target), 0);
    // After a failure the target is not to be used. The diagonal and triangular kinds have already
    // written 1 / 2 when they meet the zero pivot, while the symmetric kind has left its zero.
    EXPECT_EQ(target(0, 0), (std::same_as<TypeParam, CSymMat> ? 0.0 : 0.5));
}

TEST(Cholesky, FactorsAndSolves) {
    RandomMatrices random;
    const auto s = random.regular<CSymMat>(6);
    const CUpTriangMat r = s.Cholesky();
    EXPECT_TRUE(near(r.Transpose() * r, s));
    const CVector b = random.column(6);
    EXPECT_TRUE(near(r * r.BackSolve(b), b));
    EXPECT_DOUBLE_EQ(s.SqrtDiagSum(6, 0, 1, 2, 3, 4, 5), std::sqrt(s.Trace()));
    // The first argument is the number of indices that follow, so with 2 the sum takes elements 1
    // and 4 and ignores the 5.
    EXPECT_DOUBLE_EQ(s.SqrtDiagSum(2, 1, 4, 5), std::sqrt(s(1, 1) + s(4, 4)));

    // This matrix is not positive definite: the second pivot is 1 - 2 * 2 = -3. The factor takes
    // the root of its absolute value, so its transpose times itself no longer gives the input.
    EXPECT_EQ(matrix_of<CSymMat>({{1, 2}, {2, 1}}).Cholesky()(1, 1), std::sqrt(3.0));
}

}  // namespace
}  // namespace converter
