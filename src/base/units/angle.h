#pragma once

#include "platform/export.h"

enum DegreeUnit : int {
    DU_DEGREE,
    DU_GRAD,  ///< 400 to the turn
    DU_RADIAN,
};

/// An angle. Every getter and output member first brings the stored angle into (-pi, pi].
///
/// Where an angle comes in parts, the first part that is not zero carries the sign: -0.5 degrees is (0, -30, 0).
/// The seconds carry it when degrees and minutes are zero, even as -0.0.
/// The members that return an int always return 1.
class PELLANOR_EXPORT tDegree {
public:
    /// The bits of the `flags` of the output members.
    static constexpr int kLatin1Sign = 1;  ///< the degree sign is the byte 0xB0 in place of MS-DOS's 0xF8
    static constexpr int kHemisphere = 2;  ///< "N" or "S" in front, in place of a minus sign
    static constexpr int kEastWest = 4;    ///< with kHemisphere: "E" or "W"
    static constexpr int kNoSigns = 8;     ///< no degree, minute and second signs

    tDegree();
    tDegree(const tDegree& other);
    tDegree(double value, DegreeUnit unit);
    /// Without this, a whole number and a unit could also be taken for degrees and minutes.
    tDegree(int value, DegreeUnit unit) : tDegree(static_cast<double>(value), unit) {}
    tDegree(int degrees, double minutes);
    tDegree(int degrees, int minutes, double seconds);
    tDegree& operator=(const tDegree& other);

    /// Halves go up, also below zero.
    static double Round(double value, int decimals);

    double GetRad();
    double GetDegree();
    double GetGrad();
    int GetRad(double& radians, int decimals);
    int GetDegree(double& degrees, int decimals);
    int GetGrad(double& grads, int decimals);
    int GetDegree(int& degrees, double& minutes, int decimals);
    int GetDegree(int& degrees, int& minutes, double& seconds, int decimals);

    /// Into [0, 2 pi).
    int Shift_pos();
    /// Into (-pi, pi].
    int Shift_neg();

    /// The three share one buffer of 128 characters, which the next call of any of them overwrites.
    /// Only OutD heeds the unit: it prints degrees for DU_DEGREE and grads for any other.
    const char* OutD(DegreeUnit unit, int decimals, int flags = 0);
    const char* OutDM(DegreeUnit unit, int decimals, int flags = 0);
    const char* OutDMS(DegreeUnit unit, int decimals, int flags = 0);

    /// Prints degrees, minutes and seconds with five decimals as a line on standard output.
    int Out();

protected:
    double radians_ = 0;
};
