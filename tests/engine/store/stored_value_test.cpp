/*
 * Checks how a stored value is read as a 32-bit int and how it is put into words. One table runs
 * ToInt over integers, reals, text, a blob and null, pairing each value with either the number it
 * yields or a piece of the refusal message. The second test holds Describe to a length limit and
 * to escaped output for text.
 */
#include "engine/store/stored_value.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace {

using engine::StoredValue;

TEST(StoredValueTest, OnlyA32BitIntegerIsAccepted) {
  struct Case {
    const char* name;
    StoredValue value;
    std::optional<int> expected;
    const char* described;  // what the refusal names
  };
  const std::vector<Case> cases = {
      {"zero", StoredValue::Integer(0), 0, ""},
      {"negative", StoredValue::Integer(-250), -250, ""},
      {"smallest", StoredValue::Integer(INT_MIN), INT_MIN, ""},
      {"largest", StoredValue::Integer(INT_MAX), INT_MAX, ""},
      {"just above", StoredValue::Integer(static_cast<long long>(INT_MAX) + 1), std::nullopt, "INTEGER 2147483648"},
      {"just below", StoredValue::Integer(static_cast<long long>(INT_MIN) - 1), std::nullopt, "INTEGER -2147483649"},
      {"huge real", StoredValue::Real(1e300), std::nullopt, "REAL 1.0000000000000001e+300"},
      {"fractional real", StoredValue::Real(2.5), std::nullopt, "REAL 2.5"},
      {"not a number", StoredValue::Real(std::nan("")), std::nullopt, "REAL"},
      {"text level", StoredValue::Text("seven"), std::nullopt, "TEXT \"seven\""},
      {"text of digits", StoredValue::Text("12"), std::nullopt, "TEXT \"12\""},
      {"empty text", StoredValue::Text(""), std::nullopt, "TEXT \"\""},
      {"blob", StoredValue::Blob(std::string("\0\1\2\3", 4)), std::nullopt, "BLOB of 4 bytes"},
      {"null", StoredValue::Null(), std::nullopt, "NULL"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string refusal;
    EXPECT_EQ(c.value.ToInt(&refusal), c.expected);
    // Asks whether the optional holds a value, not whether the number is nonzero, so the row
    // expecting 0 counts as accepted.
    if (c.expected) {
      EXPECT_TRUE(refusal.empty());
      continue;
    }
    // A substring search, so the not-a-number row pins only the word REAL and not how the value is
    // spelled.
    EXPECT_NE(refusal.find(c.described), std::string::npos) << refusal;
    EXPECT_NE(refusal.find("not a 32-bit integer"), std::string::npos) << refusal;
    EXPECT_EQ(c.value.ToInt(), std::nullopt) << "the same without asking why";
  }
}

// The refusal goes into a log line: long or binary text must not flood or garble it.
TEST(StoredValueTest, TheDescriptionOfTextIsShortAndPrintable) {
  const std::string described = StoredValue::Text(std::string(5000, 'x') + "\n\x01\"").Describe();
  EXPECT_LT(described.size(), 64u) << described;
  EXPECT_NE(described.find("..."), std::string::npos);
  // The explicit length 6 keeps the zero byte, where a plain C string would end. The inner quote
  // must come out as \x22, so the only bare quotes are the enclosing ones.
  const std::string control = StoredValue::Text(std::string("a\nb\0c\"", 6)).Describe();
  EXPECT_EQ(control, "TEXT \"a\\x0ab\\x00c\\x22\"");
}

}  // namespace
