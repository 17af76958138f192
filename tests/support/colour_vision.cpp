#include "tests/support/colour_vision.h"

#include <algorithm>
#include <cmath>

namespace testing_support {
namespace {

using Matrix = double[3][3];

// Machado et al. 2009, table of severity 1.0.
constexpr Matrix kTypical = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
constexpr Matrix kProtanopia = {
    {0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}};
constexpr Matrix kDeuteranopia = {
    {0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}};
constexpr Matrix kTritanopia = {
    {1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}};

const Matrix& MatrixOf(ColourVision::Kind kind) {
  switch (kind) {
    case ColourVision::Kind::Typical: return kTypical;
    case ColourVision::Kind::Protanopia: return kProtanopia;
    case ColourVision::Kind::Deuteranopia: return kDeuteranopia;
    default: return kTritanopia;
  }
}

double Decode(double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); }
double Encode(double v) { return v <= 0.0031308 ? v * 12.92 : 1.055 * std::pow(v, 1 / 2.4) - 0.055; }
double Clamp(double v) { return std::clamp(v, 0.0, 1.0); }

}  // namespace

const char* ColourVision::Name(Kind kind) {
  switch (kind) {
    case Kind::Typical: return "typical";
    case Kind::Protanopia: return "protanopia";
    case Kind::Deuteranopia: return "deuteranopia";
    default: return "tritanopia";
  }
}

ColourVision::Linear ColourVision::ToLinear(engine::Color c) { return {Decode(c.r), Decode(c.g), Decode(c.b)}; }

engine::Color ColourVision::FromLinear(Linear c) {
  return {static_cast<float>(Encode(Clamp(c.r))), static_cast<float>(Encode(Clamp(c.g))),
          static_cast<float>(Encode(Clamp(c.b))), 1};
}

ColourVision::Linear ColourVision::Simulate(Linear c, Kind kind) {
  const Matrix& m = MatrixOf(kind);
  const double in[3] = {c.r, c.g, c.b};
  double out[3];
  for (int row = 0; row < 3; ++row) out[row] = Clamp(m[row][0] * in[0] + m[row][1] * in[1] + m[row][2] * in[2]);
  return {out[0], out[1], out[2]};
}

}  // namespace testing_support
