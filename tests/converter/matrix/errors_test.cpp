/*
 * Pins the two ways in which the matrix classes refuse a call. Methods that return an int answer
 * with a code of their own, listed in a table of code and calls, and must leave the objects
 * usable. Misused operators and conversions print a text and end the process, so each of those
 * runs as a death test and its whole output is compared.
 */
#include <unistd.h>

#include <functional>

#include <gmock/gmock.h>

#include "converter/matrix/least_square.h"
#include "converter/matrix/matrices.h"

namespace converter {
namespace {

TEST(MatrixErrors, EachRefusalHasItsCode) {
    // The objects are shared by the whole table. A refused call must not change them, or later
    // rows would meet other sizes than those given here.
    CStockData stock(3, 1.0);
    CVector v(2);
    CRectMat rect(2, 3, 1.0);
    CSquareMat square(2);
    CLowTriangMat low(2);
    CUpTriangMat up(2);
    CSymMat sym(2);
    CDiagMat diag(2);
    CLeastSquare lsq(2);
    CRectMat u;
    CDiagMat w;
    CSquareMat right;
    double sigma0sq = 0.0;
    // The calls run while the table is built, from top to bottom. InitSize is refused once an
    // object has a size, even for the same one. The largest stock is 32767 elements: 200 * 200 =
    // 40000 is too many, and so is a symmetric matrix of order 256, which packs 256 * 257 / 2 =
    // 32896. Diagonals of 1e-20 count as singular. The observations fail for a wrong length, a
    // zero last argument or no unknowns.
    const std::pair<int, std::vector<int>> table[] = {
        {100, {stock.GetInRange(2, v), stock.GetInRange(-1, v)}},
        {101, {stock.SetInRange(2, v), stock.SetInRange(-1, v)}},
        {102, {stock.SetSize(4), stock.SetSize(-1, 0.0)}},
        {103, {CStockData().Allocate(-1), CStockData().Allocate(32768)}},
        {104, {stock.SwitchElements(0, 3), stock.SwitchElements(-1, 0)}},
        {200, {v.InitSize(2), CVector().InitSize(-1)}},
        {201, {v.Resize(3, true), v.Resize(-1, 1.0, false)}},
        {300, {rect.InitCol(v, 3), rect.InitCol(v.Transpose(), 0), rect.InitCol(CVector(3), 0)}},
        {301, {rect.InitRow(rect.Row(0), 2), rect.InitRow(CVector(3), 0), rect.InitRow(v.Transpose(), 0)}},
        {302, {rect.InitSize(2, 3), CRectMat().InitSize(-1, 1), CRectMat().InitSize(200, 200)}},
        {303, {rect.Resize(3, 3, true), rect.Resize(3, 2, true), rect.Resize(7, 1, 0.0, true)}},
        {304, {CRectMat(3, 3, NAN).Svd(u, w, right)}},
        {305, {rect.SwitchCol(0, 3)}},
        {306, {rect.SwitchRow(2, 0)}},
        {400, {square.InitSize(2), CSquareMat().InitSize(3, 4), CSquareMat().InitSize(-1)}},
        {401, {square.Resize(-1), sym.Resize(-1), diag.Resize(-1, 2.0)}},
        {500, {low.InitCol(v, 0), up.InitCol(v, 0)}},
        {501, {low.InitRow(v, 0)}},
        {502, {low.InitSize(2), CUpTriangMat().InitSize(1, 2)}},
        {503, {low.Resize(3, true), up.Resize(-1, 0.0, false)}},
        {504, {up.SwitchCol(0, 1)}},
        {505, {up.SwitchRow(0, 1)}},
        {510, {CUpTriangMat(2, 1e-20).Inverse(up)}},
        {520, {CLowTriangMat(2, 1e-20).Inverse(low)}},
        {600, {sym.InitCol(v, 0)}},
        {601, {sym.InitRow(v, 0)}},
        {602, {sym.InitSize(2), CSymMat().InitSize(256)}},
        {603, {CSymMat(2).Inverse(sym)}},
        {604, {sym.Resize(3, true)}},
        {605, {sym.SwitchCol(0, 1)}},
        {606, {sym.SwitchRow(0, 1)}},
        {700, {diag.InitCol(v, 0)}},
        {701, {diag.InitRow(v, 0)}},
        {702, {diag.InitSize(2, 2)}},
        {703, {CDiagMat(2, 1e-20).Inverse(diag)}},
        {704, {diag.Resize(3, 1.0, true)}},
        {705, {diag.SwitchCol(0, 1)}},
        {706, {diag.SwitchRow(0, 1)}},
        {800, {lsq.AddObs(CVector(3), 1, 1), lsq.AddObs(v, 1, 0), CLeastSquare().AddObs(CVector(), 1, 1)}},
        {801, {lsq.AddObsBlock(rect, v, sym + CDiagMat(2, 1.0)), lsq.AddObsBlock(square, v, sym)}},
        {803, {lsq.InitLsq(3), CLeastSquare().InitLsq(0)}},
        {804, {lsq.Solve(v, sym, sigma0sq)}},
    };
    // Comparing whole vectors shows at once which call of a row gave another code.
    for (const auto& [code, results] : table) EXPECT_EQ(results, std::vector<int>(results.size(), code));

    EXPECT_EQ(stock, CStockData(3, 1.0));
    EXPECT_EQ(v, CVector(2));
    EXPECT_EQ(rect, CRectMat(2, 3, 1.0));
    EXPECT_EQ(sym, CSymMat(2));
    // No refused observation was counted: 0 observations less 2 unknowns.
    EXPECT_EQ(lsq.GetRedundancy(), -2);
}

TEST(MatrixErrorsDeathTest, MisuseEndsTheProcessWithItsText) {
    // Column and row have the same size, so the cases that combine them fail for their orientation
    // alone. The cases with CVector(3) fail for the size.
    CVector column(2);
    const CVector row = column.Transpose();
    CRectMat rect(2, 3);
    CSquareMat square(3);
    CSymMat sym(2);
    // The text may name a method further down than the one called: PseudoInverse of the zero
    // matrix ends in the product with a diagonal matrix, and SolveAXEqualToB of a matrix of ones,
    // which is singular, ends in inv. Changing such an inner call changes the text expected here.
    const std::pair<std::string, std::function<void()>> table[] = {
        {"Elt", [&] { column.Elt(2); }},
        {"[]", [&] { column[-1]; }},
        {"- : sizes are different", [&] { column - CVector(3); }},
        {"+= : sizes are different", [&] { column += CVector(3); }},
        {"operator +", [&] { column + row; }},
        {"v1*v2", [&] { column.operator*(row); }},
        {"v*vt", [&] { row.OuterSym(); }},
        {"CVector::*(CRectMat)", [&] { operator*(row, square); }},
        {"CVector::*(CSymMat)", [&] { operator*(column, sym); }},
        {"CRectMat::Col", [&] { rect.Col(3); }},
        {"ToSym", [&] { rect.ToSym(); }},
        {"CRectMat::operator +", [&] { rect + square; }},
        {"operator CRectMat::operator-=", [&] { sym -= CSymMat(3); }},
        {"CSquareMat::operator -(Sym)", [&] { square - sym; }},
        {"CSquareMat::operator +=(Up)", [&] { square += CUpTriangMat(2); }},
        {"CLowTriangMat::operator +(Square)", [&] { CLowTriangMat(2) + square; }},
        {"CRectMat::operator* vecteur", [&] { operator*(rect, column); }},
        {"CRectMat::operator* matrice rectangulaire", [&] { operator*(square, rect); }},
        {"CSquareMat::*(Diag)", [&] { operator*(square, CDiagMat(2)); }},
        {"CSquareMat::*(Diag)", [&] { square.PseudoInverse(); }},
        {"CSquareMat::operator t(*p)", [&] { square.t(&sym); }},
        {"CSquareMat::SolveAXEqualToB", [&] { square.SolveAXEqualToB(sym); }},
        {"CSquareMat::inv", [&] { CSquareMat(3, 1.0).SolveAXEqualToB(square); }},
    };
    // The redirection and the misuse run in a child process, so the exit ends only that child, and
    // neither the output nor the objects of the test itself are touched. The text has to match
    // completely, so an extra line of output fails too.
    for (const auto& [text, misuse] : table) {
        // A death test sees standard error only.
        EXPECT_EXIT((dup2(STDERR_FILENO, STDOUT_FILENO), misuse()), testing::ExitedWithCode(255),
                    testing::Eq("Stop!\nError in " + text + "\n"));
    }
}

}  // namespace
}  // namespace converter
