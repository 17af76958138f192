#include "tests/support/ciede2000.h"

#include <cmath>
#include <numbers>

namespace testing_support {
namespace {

constexpr double kPi = std::numbers::pi;
double Rad(double degrees) { return degrees * kPi / 180; }
double Deg(double radians) { return radians * 180 / kPi; }
double Pow7Ratio(double c) { return std::sqrt(std::pow(c, 7) / (std::pow(c, 7) + std::pow(25.0, 7))); }

double LabF(double t) {
  constexpr double kEpsilon = 216.0 / 24389.0, kKappa = 24389.0 / 27.0;
  return t > kEpsilon ? std::cbrt(t) : (kKappa * t + 16) / 116;
}

// Hue angle in degrees, 0 to 360; 0 for a grey.
double Hue(double a, double b) {
  if (a == 0 && b == 0) return 0;
  const double h = Deg(std::atan2(b, a));
  return h < 0 ? h + 360 : h;
}

double MeanHue(double h1, double h2, bool grey) {
  if (grey) return h1 + h2;
  if (std::fabs(h1 - h2) <= 180) return (h1 + h2) / 2;
  return h1 + h2 < 360 ? (h1 + h2 + 360) / 2 : (h1 + h2 - 360) / 2;
}

double HueStep(double h1, double h2, bool grey) {
  if (grey) return 0;
  double dh = h2 - h1;
  if (dh > 180) dh -= 360;
  if (dh < -180) dh += 360;
  return dh;
}

}  // namespace

Ciede2000::Lab Ciede2000::FromLinearRgb(double r, double g, double b) {
  // sRGB primaries to XYZ, normalised to the D65 white.
  const double x = (0.4124564 * r + 0.3575761 * g + 0.1804375 * b) / 0.95047;
  const double y = 0.2126729 * r + 0.7151522 * g + 0.0721750 * b;
  const double z = (0.0193339 * r + 0.1191920 * g + 0.9503041 * b) / 1.08883;
  const double fx = LabF(x), fy = LabF(y), fz = LabF(z);
  return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

double Ciede2000::Distance(const Lab& x, const Lab& y) {
  const double g = 0.5 * (1 - Pow7Ratio((std::hypot(x.a, x.b) + std::hypot(y.a, y.b)) / 2));
  const double a1 = (1 + g) * x.a, a2 = (1 + g) * y.a;
  const double c1 = std::hypot(a1, x.b), c2 = std::hypot(a2, y.b);
  const double h1 = Hue(a1, x.b), h2 = Hue(a2, y.b);
  const bool grey = c1 * c2 == 0;
  const double dL = y.L - x.L, dC = c2 - c1;
  const double dH = 2 * std::sqrt(c1 * c2) * std::sin(Rad(HueStep(h1, h2, grey) / 2));
  const double lMean = (x.L + y.L) / 2, cMean = (c1 + c2) / 2, hMean = MeanHue(h1, h2, grey);
  const double t = 1 - 0.17 * std::cos(Rad(hMean - 30)) + 0.24 * std::cos(Rad(2 * hMean)) +
                   0.32 * std::cos(Rad(3 * hMean + 6)) - 0.20 * std::cos(Rad(4 * hMean - 63));
  const double sL = 1 + 0.015 * (lMean - 50) * (lMean - 50) / std::sqrt(20 + (lMean - 50) * (lMean - 50));
  const double sC = 1 + 0.045 * cMean, sH = 1 + 0.015 * cMean * t;
  const double rotation = 30 * std::exp(-std::pow((hMean - 275) / 25, 2));
  const double rT = -std::sin(Rad(2 * rotation)) * 2 * Pow7Ratio(cMean);
  const double l = dL / sL, c = dC / sC, h = dH / sH;
  return std::sqrt(l * l + c * c + h * h + rT * c * h);
}

}  // namespace testing_support
