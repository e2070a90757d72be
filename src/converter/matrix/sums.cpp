/*
 * Computes a sum or difference element by element, and words the fatal text for operands that do
 * not fit.
 */
#include "converter/matrix/sums.h"

#include <string>

namespace converter::matrix_detail {

void combine(const CRectMat& a, std::string_view symbol, const CRectMat& b, CRectMat& result) {
    const double sign = symbol.starts_with('-') ? -1.0 : 1.0;
    // Works in place because both operands are read at (i, j) before that element is written.
    result.Generate(a.GetRows(), a.GetCols(),
                    [&](int i, int j) { return a.ValueOrZero(i, j) + sign * b.ValueOrZero(i, j); });
}

// For "CSquareMat", "+" and "Diag" the text is "Error in CSquareMat::operator +(Diag)".
void stop_sum(std::string_view owner, std::string_view symbol, std::string_view operand) {
    std::string text = "Error in ";
    if (operand.empty() && symbol.ends_with('=')) {
        text.append("operator ").append(owner).append("::operator").append(symbol);
    } else {
        text.append(owner).append("::operator ").append(symbol);
        if (!operand.empty()) text.append("(").append(operand).append(")");
    }
    stop(text.c_str());
}

}  // namespace converter::matrix_detail
