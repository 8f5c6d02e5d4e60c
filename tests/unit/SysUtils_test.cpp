// The shared text helpers, at the edges where their callers' rules differ:
// signs, blanks, leading zeros, the ends of the ranges and trailing text.
#include "forms/SysUtils.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// Three readers share one table. DecimalDigits takes digits alone, up to 4294967295;
// DecimalInteger also takes a minus sign and keeps to the range of int; LeadingInteger does the
// same but stops at the first character that is no digit, so "12:30" gives 12.
TEST(SysUtils, DecimalNumbersAreReadByTheirOwnRules) {
  struct Case {
    const char* Text;
    std::optional<std::uint32_t> Digits;
    std::optional<int> Integer;
    std::optional<int> Leading;
  };
  // A number out of range gives no value, neither a clamped nor a wrapped one, and text after it
  // does not change that, as "99999999999x" shows. The smallest int is written as a difference
  // because 2147483648 is no int literal.
  const Case Cases[] = {
      {"0", 0, 0, 0},
      {"007", 7, 7, 7},
      {"-5", std::nullopt, -5, -5},
      {"-0", std::nullopt, 0, 0},
      {"+5", std::nullopt, std::nullopt, std::nullopt},
      {" 5", std::nullopt, std::nullopt, std::nullopt},
      {"5 ", std::nullopt, std::nullopt, 5},
      {"12:30", std::nullopt, std::nullopt, 12},
      {"", std::nullopt, std::nullopt, std::nullopt},
      {"-", std::nullopt, std::nullopt, std::nullopt},
      {"x1", std::nullopt, std::nullopt, std::nullopt},
      {"2147483647", 2147483647u, 2147483647, 2147483647},
      {"2147483648", 2147483648u, std::nullopt, std::nullopt},
      {"-2147483648", std::nullopt, -2147483647 - 1, -2147483647 - 1},
      {"4294967295", 4294967295u, std::nullopt, std::nullopt},
      {"4294967296", std::nullopt, std::nullopt, std::nullopt},
      {"99999999999x", std::nullopt, std::nullopt, std::nullopt},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Text);
    EXPECT_EQ(DecimalDigits(C.Text), C.Digits);
    EXPECT_EQ(DecimalInteger(C.Text), C.Integer);
    EXPECT_EQ(LeadingInteger(C.Text), C.Leading);
  }
}

TEST(SysUtils, LettersCompareAndLowerInAsciiOnly) {
  EXPECT_TRUE(SameText("Wecker", "wECKER"));
  EXPECT_FALSE(SameText("Wecker", "Wecke"));
  // The last bytes, 84 and A4, differ by 0x20 just as ASCII capitals and small letters do; so do @
  // and ` below. A comparison that merely ignored that bit would take them for equal.
  EXPECT_FALSE(SameText("\xC3\x84", "\xC3\xA4")) << "no case beyond ASCII";
  EXPECT_FALSE(SameText("@", "`")) << "only letters have a case";
  EXPECT_EQ(LowerCase("TOP Ä@["), "top Ä@[");
}

}  // namespace
