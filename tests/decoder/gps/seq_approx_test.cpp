/*
 * Checks the sequential least-squares estimator against results that can be worked out by hand.
 * Observations are added one at a time, and the solution, variances and covariance are then read
 * from the accumulated state. Most tests start from the small line fit of fitted_line(), the
 * others from an estimator with two or three unknowns. The last test covers misuse, which is
 * reported by std::logic_error and not by a return value.
 */
#include "decoder/gps/seq_approx.h"

#include <array>
#include <cmath>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace decoder {
namespace {

using Pair = std::array<double, 2>;

auto is_near(const std::vector<double>& expected) {
    return testing::Pointwise(testing::DoubleNear(1e-12), expected);
}

Pair solution_of(const SeqApprox& estimator) {
    Pair x{};
    estimator.solution(x);
    return x;
}

/// The line through (0, 1), (1, 3) and (2, 4), the last with the weight 2. The normal matrix is [4 5; 5 9] and the
/// right-hand side (12, 19).
SeqApprox fitted_line() {
    // Room for three unknowns, of which two are in use. The number after the coefficients is a
    // variance, so 0.5 gives the weight 2.
    SeqApprox line(3, 2);
    line.add_single(1, 0, 1, 1, false);
    line.add_observation(3, Pair{1, 1}, 1, false);
    line.add_observation(4, Pair{1, 2}, 0.5, false);
    return line;
}

TEST(SeqApprox, AgreesWithTheNormalEquations) {
    SeqApprox line = fitted_line();
    // The determinant is 4 * 9 - 5 * 5 = 11, and the solution (9 * 12 - 5 * 19, 4 * 19 - 5 * 12) /
    // 11.
    EXPECT_THAT(solution_of(line), is_near({13.0 / 11, 16.0 / 11}));
    EXPECT_NEAR(line.solution_norm2(), 425.0 / 121, 1e-12);
    EXPECT_THAT(std::vector(line.atpl().begin(), line.atpl().end()), is_near({12, 19}));
    // The same sums without weights: 1 + 3 + 4 = 8 and 3 + 2 * 4 = 11.
    EXPECT_THAT(std::vector(line.atl().begin(), line.atl().end()), is_near({8, 11}));

    Pair values{};
    // The return value is the sum of the variances, 9/11 + 4/11.
    EXPECT_NEAR(line.variances(values), 13.0 / 11, 1e-12);
    EXPECT_THAT(values, is_near({9.0 / 11, 4.0 / 11}));
    symmat covariance(2);
    line.get_covariance(covariance);
    EXPECT_NEAR(covariance.element(1, 0), -5.0 / 11, 1e-12);

    // Both come from the squares of the observations as given, 1 + 9 + 2 * 16 = 42 with weights
    // and 1 + 9 + 16 = 26 without.
    EXPECT_EQ(line.variance_factor(), 42);
    EXPECT_EQ(line.unweighted_variance_factor(), 26);
    // Scales the variances by the factor 42 and returns their sum, while the array receives the
    // square roots.
    EXPECT_NEAR(line.std_devs(values), 42 * 13.0 / 11, 1e-10);
    EXPECT_NEAR(values[1], std::sqrt(42 * 4.0 / 11), 1e-12);

    line.reset();
    EXPECT_EQ(line.std_devs(values), -1);
    EXPECT_EQ(line.variance_factor(), 1);
}

TEST(SeqApprox, RejectionChangesOnlyTheResidual) {
    SeqApprox estimator(2);
    estimator.add_observation(0, Pair{1, 0}, 0.5, true);
    // The solution is 0 after the first observation, so 101 misses it by 101. The last argument
    // turns this check on; the variance of 1e-201 and the NaN below are refused even without it.
    EXPECT_FALSE(estimator.add_observation(101, Pair{1, 0}, 0.5, true));
    EXPECT_EQ(estimator.residual(), 101);
    EXPECT_FALSE(estimator.add_observation(1, Pair{1, 0}, 1e-201, false));
    EXPECT_FALSE(estimator.add_observation(std::nan(""), Pair{1, 0}, 1, false));
    EXPECT_EQ(estimator.observations(), 1);

    EXPECT_TRUE(estimator.add_observation(101, Pair{1, 0}, 0.5, false));
    // An observation with no coefficients is accepted but moves nothing: the solution stays at the
    // mean of 0 and 101.
    EXPECT_TRUE(estimator.add_observation(7, Pair{0, 0}, 1, true));
    EXPECT_THAT(solution_of(estimator), is_near({50.5, 0}));
}

TEST(SeqApprox, FixingAnUnknownMovesTheOthers) {
    SeqApprox line = fitted_line();
    Pair values{};
    ASSERT_TRUE(line.fix_unknown(0, 1, values));
    // How far each unknown moves when the first moves by 1: the covariance -5/11 over the variance
    // 9/11.
    EXPECT_THAT(values, is_near({1, -5.0 / 9}));
    line.fix_unknown(0, 1);
    // With the first unknown held at 1, the second normal equation leaves (19 - 5 * 1) / 9 = 14/9,
    // with the variance 1/9.
    EXPECT_THAT(solution_of(line), is_near({1, 14.0 / 9}));
    line.variances(values);
    EXPECT_THAT(values, is_near({0, 1.0 / 9}));
}

TEST(SeqApprox, CovarianceSurvivesFactoring) {
    symmat given(3);
    for (int col = 0; col < 3; ++col) {
        // Fills one triangle of a positive definite matrix. The comparison below swaps row and
        // column, so it also shows that the two triangles agree.
        for (int row = 0; row <= col; ++row) given.element(row, col) = 1.0 / (1 + row + col);
    }
    SeqApprox estimator(3);
    ASSERT_TRUE(estimator.set_covariance(given));
    symmat back(3);
    estimator.get_covariance(back);
    for (int k = 0; k < 9; ++k) EXPECT_NEAR(back.element(k / 3, k % 3), given.element(k % 3, k / 3), 1e-14);

    // With 1 and 1/5 on the diagonal, a covariance of 5 makes the matrix indefinite, so it has no
    // factor.
    given.element(0, 2) = 5;
    EXPECT_FALSE(estimator.set_covariance(given));
}

TEST(SeqApprox, BrokenPreconditionsThrow) {
    EXPECT_THROW(SeqApprox(2, 3), std::logic_error);
    SeqApprox estimator(2);
    EXPECT_THROW(estimator.set_unknowns(3), std::logic_error);
    EXPECT_THROW(estimator.fix_unknown(2, 0), std::logic_error);
    EXPECT_THROW(estimator.set_covariance(symmat(3)), std::logic_error);
    estimator.destroy();
    EXPECT_THROW(estimator.reset(), std::logic_error);
    EXPECT_THROW(symmat(2).element(0, 2), std::logic_error);
}

}  // namespace
}  // namespace decoder
