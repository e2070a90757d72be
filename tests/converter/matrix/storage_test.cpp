/*
 * Pins down how vectors and matrices store, resize, compare and guard their elements. Many tests
 * copy the raw storage into a std::vector and compare it element by element, so they fix the order
 * in memory as well as the values. The later tests cover resizing, access out of range and sizes
 * that are refused.
 */
#include <gmock/gmock.h>

#include "converter/matrix/matrices.h"

namespace converter {
namespace {

using testing::ElementsAre;

std::vector<double> stored(const CStockData& storage) {
    return {storage.Elements().begin(), storage.Elements().end()};
}

TEST(StockData, KeepsElementsBeyondItsSizeButDoesNotCopyThem) {
    CStockData a(4, 7.0);
    // The assignment shrinks a to two elements but leaves the old sevens behind them. The copy
    // takes over just 1 and 2, so growing it again brings up zeros.
    a = vector_of({1, 2});
    CStockData copy = a;
    EXPECT_EQ((a + a).GetCapacity(), 2);
    EXPECT_EQ((-a).GetCapacity(), 2);
    a.SetSize(4);
    copy.SetSize(4);
    EXPECT_THAT(stored(a), ElementsAre(1, 2, 7, 7));
    EXPECT_THAT(stored(copy), ElementsAre(1, 2, 0, 0));
}

TEST(StockData, CopiesRangesUpToItsEnd) {
    CStockData a(4);
    CStockData part(2);
    // The elements become 0, 0, 5, 6, and after the exchange 0, 6, 5, 0. Reading starts at index 1
    // and takes as many elements as part holds, which gives 6, 5.
    EXPECT_EQ(a.SetInRange(2, vector_of({5, 6})), 0);
    EXPECT_EQ(a.SwitchElements(1, 3), 0);
    EXPECT_EQ(a.GetInRange(1, part), 0);
    EXPECT_THAT(stored(part), ElementsAre(6, 5));
}

TEST(StockData, SearchesPreferTheLowestIndex) {
    // Ties are built in: 5 stands at 2 and 4, -6 at 5 and 6, and magnitude 2 at 1 and 3.
    const CVector v = vector_of({3, -2, 5, 2, 5, -6, -6});
    EXPECT_EQ(v.IndexOfMax(), 2);
    EXPECT_EQ(v.IndexOfMin(), 5);
    EXPECT_EQ(v.IndexOfMaxAbs(), 5);
    EXPECT_EQ(v.IndexOfMinAbs(), 1);
    // An empty storage also answers 0, so callers cannot tell it from a maximum in the first
    // place.
    EXPECT_EQ(CStockData().IndexOfMax(), 0);
}

TEST(StockData, EqualityIsBitForBitAndHeedsShape) {
    // Comparing doubles would give the opposite in both lines: 0.0 equals -0.0, and a NaN never
    // equals itself.
    EXPECT_NE(CStockData(1, 0.0), CStockData(1, -0.0));
    EXPECT_EQ(CStockData(1, NAN), CStockData(1, NAN));
    EXPECT_NE(CRectMat(2, 3), CRectMat(3, 2));
    EXPECT_NE(CVector(2), CVector(2).Transpose());
    EXPECT_EQ(CVector(2), CVector(2, 0.0, Orientation::kEither));
}

TEST(Vector, ArithmeticFollowsOrientation) {
    const CVector column = vector_of({2.5, -1.25});
    const CVector either = vector_of({1, 2}, Orientation::kEither);
    // In this line and the next the result has the orientation of the right operand, and near
    // checks that along with the values.
    EXPECT_TRUE(near(column - either, vector_of({1.5, -3.25}, Orientation::kEither)));
    EXPECT_TRUE(near(either + 2 * column, vector_of({6, -0.5})));
    EXPECT_TRUE(near(either.Transpose(), either));
    EXPECT_TRUE(near(column.Transpose().Frac(), vector_of({0.5, -0.25}, Orientation::kRow)));
    // A row times a column is a plain number: 2.5 * 2 - 1.25 * 8 = -5.
    EXPECT_EQ(column.Transpose() * vector_of({2, 8}), -5.0);
    EXPECT_TRUE(near(either.Outer(vector_of({3, 4, 5}, Orientation::kRow)), matrix_of({{3, 4, 5}, {6, 8, 10}})));
    EXPECT_TRUE(near(either.OuterSym(), matrix_of({{1, 2}, {2, 4}})));
}

TEST(Matrix, EachKindStoresItsOwnElements) {
    const CRectMat a = matrix_of({{1, 2, 3}, {4, 5, 6}, {7, 8, 9}});
    EXPECT_THAT(stored(a.ToSquare()), ElementsAre(1, 2, 3, 4, 5, 6, 7, 8, 9));
    EXPECT_THAT(stored(a.Diag()), ElementsAre(1, 5, 9));
    // The lower triangle is stored row by row and the upper one column by column, so both can grow
    // by a row or column at the end.
    EXPECT_THAT(stored(a.ToLowTriang()), ElementsAre(1, 4, 5, 7, 8, 9));
    EXPECT_THAT(stored(a.ToUpTriang()), ElementsAre(1, 2, 5, 3, 6, 9));
    // ToSym takes the lower triangle and mirrors it: 4, 7 and 8 replace 2, 3 and 6.
    EXPECT_THAT(stored(CRectMat(a.ToSym())), ElementsAre(1, 4, 7, 4, 5, 8, 7, 8, 9));
    EXPECT_THAT(stored(CRectMat(a.ToUpTriang())), ElementsAre(1, 2, 3, 0, 5, 6, 0, 0, 9));
    EXPECT_THAT(stored(CRectMat(3, 2, 1.0).Diag()), ElementsAre(1, 1, 0));

    int is_stored = 0;
    // Element (0, 2) is found at its mirror image (2, 0), behind the 1 + 2 elements of the first
    // two rows, hence 3. A lower triangle has no such mirror and reports the element as not
    // stored.
    EXPECT_EQ(a.ToSym().Index(0, 2, &is_stored), 3);
    EXPECT_EQ(is_stored, 1);
    EXPECT_EQ(a.ToLowTriang().Index(0, 2, &is_stored), 0);
    EXPECT_EQ(is_stored, 0);
}

TEST(Matrix, ShapeTestsAllowTheirTolerance) {
    const CRectMat a = matrix_of({{1, 2}, {0.5, 3}});
    // The element below the diagonal is 0.5, the one above is 2, and they differ by 1.5. Each
    // tolerance equals its limit, so the limits are inclusive.
    EXPECT_TRUE(a.IsUpTriang(0.5) && a.IsLowTriang(2) && a.IsSym(1.5) && a.IsDiag(2));
    EXPECT_FALSE(a.IsUpTriang(0.4) || a.IsLowTriang(1) || a.IsSym(1.4) || a.IsDiag(1));
    EXPECT_FALSE(CRectMat(2, 3).IsSym(1));
}

TEST(Matrix, SetsAndExchangesRowsAndColumns) {
    CRectMat a(2, 3);
    // After the row and the column the matrix is 1, 4, 3 over 0, 5, 0. Exchanging the rows, then
    // the outer columns, gives the expected result.
    a.InitRow(vector_of({1, 2, 3}, Orientation::kEither), 0);
    a.InitCol(vector_of({4, 5}), 1);
    a.SwitchRow(0, 1);
    a.SwitchCol(0, 2);
    EXPECT_EQ(a, matrix_of({{0, 5, 0}, {3, 4, 1}}));

    auto square = matrix_of<CSquareMat>({{1, 2}, {3, 4}});
    // Source and destination are the same object, so no element may be overwritten before it has
    // been read.
    square.t(&square);
    EXPECT_THAT(stored(square), ElementsAre(1, 3, 2, 4));
}

TEST(Matrix, KeepingResizeHidesAndRestoresTheLastRows) {
    const auto original = RandomMatrices().matrix<CSymMat>(3, 3);
    CSymMat s = original;
    s.Resize(2, true);
    EXPECT_THAT(stored(s), ElementsAre(original(0, 0), original(1, 0), original(1, 1)));
    s.Resize(3, true);
    EXPECT_EQ(s, original);
    s.Resize(5);
    EXPECT_EQ(s, CSymMat(5));
    EXPECT_EQ(s.GetAllocRows(), 3);

    CRectMat a = matrix_of({{1, 2, 3}, {4, 5, 6}});
    a.Resize(1, 3, true);
    EXPECT_EQ(a, matrix_of({{1, 2, 3}}));
    a.Resize(2, 2, 7.0, true);
    EXPECT_EQ(a, CRectMat(2, 2, 7.0));
    EXPECT_EQ(a.GetAllocCols(), 3);
    a = CRectMat(2, 4);
    EXPECT_EQ(a.GetAllocCols(), 4);
}

TEST(Matrix, AccessOutsideTheStorageChangesNothing) {
    CLowTriangMat l(2, 1.0);
    // Element (0, 1) lies inside the matrix but above the stored triangle: writing it is silently
    // ignored. An index outside the matrix prints a message, which has a space before the line
    // break for a writable access and none for a const one.
    EXPECT_EQ(printed_by([&] { l(0, 1) = 5.0; }), "");
    EXPECT_EQ(printed_by([&] { l(2, 0) = 6.0; }), "Stop! \nError in ()\n");
    EXPECT_EQ(printed_by([&] { EXPECT_EQ(std::as_const(l)(0, -1), 0.0); }), "Stop!\nError in ()\n");
    EXPECT_EQ(std::as_const(l)(0, 1), 0.0);
    EXPECT_EQ(l, CLowTriangMat(2, 1.0));
    EXPECT_EQ(l.Col(2).GetSize() + l.Row(-1).GetSize(), 0);

    l.Allocate(0);
    EXPECT_EQ(l.Trace(), 0.0);
}

TEST(Matrix, WhatWouldBeTooLargeIsEmpty) {
    // Order 255 needs 255 * 256 / 2 = 32640 elements and is accepted, while order 256 needs 32896
    // and is refused.
    EXPECT_EQ(CSymMat(255).GetOrder(), 255);
    EXPECT_EQ(CSymMat(256).GetOrder(), 0);
    // The product 2^32 would wrap to 0 in 32 bits, and in the next line two negative dimensions
    // would multiply to a positive 6. Checking just the product would miss both.
    EXPECT_EQ(CRectMat(1 << 16, 1 << 16).GetRows(), 0);
    EXPECT_EQ(CRectMat(-2, -3).GetSize(), 0);
    EXPECT_EQ((CRectMat(200, 1) * CRectMat(1, 200)).GetRows(), 0);
    EXPECT_EQ(CVector(300).OuterSym().GetOrder(), 0);
    // The result would have just 200 elements, yet it is refused too.
    EXPECT_EQ(CRectMat(1, 200).PseudoInverse().GetRows(), 0);
}

}  // namespace
}  // namespace converter
