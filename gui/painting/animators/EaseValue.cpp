#include "gui/painting/animators/EaseValue.h"

#include <algorithm>
#include <cmath>
#include <limits>

// note [easing]
// With x = t / d and, for in-out, u = 2t / d split at u < 1:
//
//   curve  in                 out                      in-out u < 1     in-out u >= 1
//   quad   c x^2              c x (2 - x)              c/2 u^2          c/2 ((2 - v) v + 1), v = u - 1
//   cubic  c x^3              c ((x - 1)^3 + 1)        c/2 u^3          c/2 ((u - 2)^3 + 2)
//   quart  c x^4              c (1 - (x - 1)^4)        c/2 u^4          c/2 (2 - (u - 2)^4)
//   quint  c x^5              c ((x - 1)^5 + 1)        c/2 u^5          c/2 ((u - 2)^5 + 2)
//   sine   c (1 - cos x pi/2) c sin x pi/2             c/2 (1 - cos x pi) over the whole range
//   expo   c 2^(10 (x - 1))   c (1 - 2^(-10 x))        c/2 2^(10 v)     c/2 (2 - 2^(-10 v)), v = u - 1
//   circ   c (1 - sqrt(1-x^2)) c sqrt(1 - (x - 1)^2)   c/2 (1 - sqrt(1 - u^2))  c/2 (sqrt(1 - (u - 2)^2) + 1)
//
// each plus b. Expo answers b at t = 0 and b + c at t >= d where its formula only
// approaches them. Circ's radicands are held at 0 so that a time past the duration gives a
// number. Codes 8-10 answer 0, not b. A duration of 0 counts x as 1: animators with no
// frames per run step straight to the end instead of dividing by zero.

namespace {

constexpr double kHalfPi = 1.5707963267949;
constexpr double kPi = 3.1415926535898;

enum Direction : uint8_t
{
    kIn = 0,
    kOut = 1,
};

double Root(double radicand)
{
    return std::sqrt(std::max(radicand, 0.0));
}

// The eased fraction of the change for the in form, the out form or one half of in-out.
double Power(uint8_t direction, double x, double u, int power)
{
    const double sign = (power % 2 == 0) ? -1.0 : 1.0;
    if (direction == kIn)
        return std::pow(x, power);
    if (direction == kOut)
        return sign * std::pow(x - 1.0, power) + 1.0;
    if (u < 1.0)
        return 0.5 * std::pow(u, power);
    return 0.5 * (sign * std::pow(u - 2.0, power) + 2.0);
}

double Quad(uint8_t direction, double x, double u)
{
    if (direction == kIn)
        return x * x;
    if (direction == kOut)
        return x * (2.0 - x);
    if (u < 1.0)
        return 0.5 * u * u;
    const double v = u - 1.0;
    return 0.5 * ((2.0 - v) * v + 1.0);
}

double Sine(uint8_t direction, double x)
{
    if (direction == kIn)
        return 1.0 - std::cos(x * kHalfPi);
    if (direction == kOut)
        return std::sin(x * kHalfPi);
    return 0.5 * (1.0 - std::cos(x * kPi));
}

double Expo(uint8_t direction, double x, double u, uint32_t t, uint32_t d)
{
    if (direction == kIn)
        return t == 0 ? 0.0 : std::exp2(10.0 * (x - 1.0));
    if (direction == kOut)
        return t < d ? 1.0 - std::exp2(-10.0 * x) : 1.0;
    if (t == 0)
        return 0.0;
    if (t >= d)
        return 1.0;
    const double v = u - 1.0;
    return u < 1.0 ? 0.5 * std::exp2(10.0 * v) : 0.5 * (2.0 - std::exp2(-10.0 * v));
}

double Circ(uint8_t direction, double x, double u)
{
    if (direction == kIn)
        return 1.0 - Root(1.0 - x * x);
    if (direction == kOut)
        return Root(1.0 - (x - 1.0) * (x - 1.0));
    if (u < 1.0)
        return 0.5 * (1.0 - Root(1.0 - u * u));
    return 0.5 * (Root(1.0 - (u - 2.0) * (u - 2.0)) + 1.0);
}

double Fraction(uint8_t direction, uint8_t curve, uint32_t t, uint32_t d)
{
    const double x = static_cast<double>(t) / d;
    const double u = 2.0 * t / d;
    switch (curve) {
    case 1:
        return Quad(direction, x, u);
    case 2:
        return Power(direction, x, u, 3);
    case 3:
        return Power(direction, x, u, 4);
    case 4:
        return Power(direction, x, u, 5);
    case 5:
        return Sine(direction, x);
    case 6:
        return Expo(direction, x, u, t, d);
    case 7:
        return Circ(direction, x, u);
    default:
        return x;
    }
}

} // namespace

double EaseValue(uint8_t direction, uint8_t curve, int32_t b, int32_t c, uint32_t t, uint32_t d)
{
    if (curve >= 8 && curve <= 10)
        return 0.0;
    if (d == 0)
        return static_cast<double>(b) + c;
    // No change stays at b, also where a time far past the end overflows the curve.
    if (c == 0)
        return b;
    return b + c * Fraction(direction, curve, t, d);
}

int32_t TruncateToInt(double value)
{
    if (std::isnan(value))
        return 0;
    constexpr double kLowest = std::numeric_limits<int32_t>::min();
    constexpr double kHighest = std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(std::clamp(value, kLowest, kHighest));
}
