#include "data/util.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <locale>
#include <sstream>

#include "engine/core/node.h"
#include "engine/core/screen.h"

namespace {

constexpr float kNotchRatio = 1.99f;
constexpr float kPadRatio = 0.72f;

// Single precision on purpose: a 1000 x 1990 screen gives exactly 1.99f and is not a notch, where
// a double comparison would call it one.
float Ratio(int numerator, int denominator) { return static_cast<float>(numerator) / static_cast<float>(denominator); }

template <class F>
std::string Format(F value, int precision, bool fixed) {
  std::ostringstream out;
  out.imbue(std::locale::classic());  // a point, whatever the process locale says
  out.precision(precision);
  if (fixed)
    out << std::fixed;
  else
    out << std::scientific;
  out << value;
  return out.str();
}

template <class F>
F Parse(const std::string& text) {
  std::istringstream in(text);
  in.imbue(std::locale::classic());
  F value{};
  in >> value;
  return value;
}

// The shortest text that reads back as the same value, in the general format of the English
// culture: plain digits for moderate exponents, otherwise a mantissa with E+XX / E-XX.
template <class F>
std::string GeneralText(F value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  if (value == 0) return std::signbit(value) ? "-0" : "0";
  constexpr int kMaxDigits = std::numeric_limits<F>::max_digits10;
  // Where the general format switches to a mantissa and an exponent.
  constexpr int kFixedLimit = std::numeric_limits<F>::digits10 + (sizeof(F) == sizeof(float) ? 1 : 0);
  std::string scientific;
  int digits = 1;
  for (;; ++digits) {
    scientific = Format(value, digits - 1, false);
    if (digits == kMaxDigits || Parse<F>(scientific) == value) break;
  }
  const size_t e = scientific.find('e');
  const int exponent = std::atoi(scientific.c_str() + e + 1);
  if (exponent >= kFixedLimit || exponent < -4) {
    std::string mantissa = scientific.substr(0, e);
    const int magnitude = std::abs(exponent);
    return mantissa + (exponent < 0 ? "E-" : "E+") + (magnitude < 10 ? "0" : "") + std::to_string(magnitude);
  }
  return Format(value, std::max(0, digits - 1 - exponent), true);
}

}  // namespace

bool Util::HaveNotch() { return Ratio(engine::Screen::Height(), engine::Screen::Width()) > kNotchRatio; }

bool Util::IsPad() { return Ratio(engine::Screen::Width(), engine::Screen::Height()) > kPadRatio; }

void Util::ClearChildren(engine::Node* parent, int startIdx) {
  if (!parent || parent->ChildCount() == 0) return;
  // Collected first: destroying a child shifts the indices of those after it.
  const std::vector<engine::Node*> all = GetChildren(parent);
  const auto first = all.begin() + std::clamp(startIdx, 0, parent->ChildCount());
  const std::vector<engine::Node*> doomed(first, all.end());
  for (engine::Node* child : doomed) engine::Node::DestroyImmediate(child);
}

std::vector<engine::Node*> Util::GetChildren(const engine::Node* parent) {
  std::vector<engine::Node*> children;
  if (!parent) return children;
  for (int i = 0; i < parent->ChildCount(); ++i) children.push_back(parent->GetChild(i));
  return children;
}

std::string Util::DicToJsonString(const JsonEntries& kv) {
  std::string json = "{";
  for (size_t i = 0; i < kv.size(); ++i) {
    if (i > 0) json += ",";
    json += "\"" + kv[i].first + "\":" + ValueText(kv[i].second);
  }
  return json + "}";
}

std::string Util::ValueText(const JsonValue& value) {
  struct Writer {
    std::string operator()(std::nullptr_t) const { return ""; }
    std::string operator()(bool b) const { return b ? "True" : "False"; }
    std::string operator()(int i) const { return std::to_string(i); }
    std::string operator()(long long i) const { return std::to_string(i); }
    std::string operator()(float f) const { return GeneralText(f); }
    std::string operator()(double d) const { return GeneralText(d); }
    std::string operator()(const std::string& s) const { return "\"" + s + "\""; }
  };
  return std::visit(Writer{}, value);
}
