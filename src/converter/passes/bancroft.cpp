/*
 * Solves for a receiver's place directly from four or more satellites, without a starting guess.
 * Squaring the range equations makes them linear but for one unknown scalar λ, so least squares
 * yields a line of candidates. A quadratic then picks λ, and the misfit to the measured ranges
 * decides between its roots.
 */
#include "converter/passes/bancroft.h"

#include <cmath>

#include "converter/matrix/matrix.h"

namespace converter {
namespace {

constexpr int kUnknowns = 4;

// The product in which time counts negative. For a satellite it is the squared distance from the
// Earth's centre less the squared pseudorange.
template <class U, class W>
double lorentz(const U& u, const W& w) {
    return u[0] * w[0] + u[1] * w[1] + u[2] * w[2] - u[3] * w[3];
}

obs::Xyz place_of(const SpaceTime& point) {
    return {point[0], point[1], point[2]};
}

// Element 3 is a pseudorange for a satellite and the clock offset in metres for the receiver.
double misfit(const SpaceTime& receiver, std::span<const SpaceTime> satellites) {
    double sum = 0;
    for (const SpaceTime& satellite : satellites) {
        const double residual = satellite[3] - obs::distance(place_of(satellite), place_of(receiver)) - receiver[3];
        sum += residual * residual;
    }
    return sum;
}

/// The receiver lies on the line λ r + q, where E λ² + 2 F λ + G is zero. Of two roots the better fit wins.
std::optional<SpaceTime> point_on_line(const CVector& r, const CVector& q, std::span<const SpaceTime> satellites) {
    const auto at = [&](double lambda) {
        // The linear system solves for the negated clock offset, so the last element changes its
        // sign back.
        return SpaceTime{lambda * r[0] + q[0], lambda * r[1] + q[1], lambda * r[2] + q[2], -lambda * r[3] - q[3]};
    };
    const double e = lorentz(r, r);
    const double f = lorentz(r, q) - 1;
    const double g = lorentz(q, q);
    // Without the square term one root is left, -G / (2F); with F zero too there is none.
    if (e == 0) return f != 0 ? std::optional(at(-g / (2 * f))) : std::nullopt;

    const double discriminant = f * f - e * g;
    if (discriminant < 0) return std::nullopt;
    const SpaceTime first = at((-f + std::sqrt(discriminant)) / e);
    const SpaceTime second = at((-f - std::sqrt(discriminant)) / e);
    // Squaring also admits a root whose distances come out negative, and the misfit exposes it.
    return misfit(first, satellites) > misfit(second, satellites) ? second : first;
}

}  // namespace

std::optional<obs::Xyz> bancroft_position(std::span<const SpaceTime> satellites) {
    const int count = static_cast<int>(satellites.size());
    if (count < kUnknowns) return std::nullopt;
    CRectMat b;
    b.Generate(count, kUnknowns, [&](int row, int column) { return satellites[row][column]; });
    // Four by four for any count of satellites. A column of zeros in `b` shows up here as a zero
    // row.
    const CSquareMat normal = (b.Transpose() * b).ToSquare();
    if (normal.HasZeroRow() || std::abs(normal.Det()) < kSingularLimit) return std::nullopt;
    const std::optional<CRectMat> inverse = b.TryPseudoInverse();
    if (!inverse) return std::nullopt;

    CVector half_norms(count);
    for (int row = 0; row < count; ++row) half_norms[row] = lorentz(satellites[row], satellites[row]) / 2;
    // The right-hand sides are λ plus half the norm of each satellite, so the two solutions are
    // the direction and the origin of the line.
    const auto receiver = point_on_line(*inverse * CVector(count, 1.0), *inverse * half_norms, satellites);
    // Also stops a NaN, which passes the comparisons in point_on_line.
    if (!receiver || !std::isfinite(obs::norm(place_of(*receiver)))) return std::nullopt;
    return place_of(*receiver);
}

}  // namespace converter
