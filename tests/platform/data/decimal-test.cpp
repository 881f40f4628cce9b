#include "platform/data/decimal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "tests/harness/numeric-locale.h"

namespace plat {
namespace {

struct ReadCase {
    const char* text;
    std::optional<double> value;
};

const ReadCase kReads[] = {
    {"640.5", 640.5},
    {"0.25", 0.25},
    {"-3.75", -3.75},
    {"+2", 2.0},
    {"  12  ", 12.0},
    {"1e3", 1000.0},
    {"2.5E-2", 0.025},
    {"-1.5e+2", -150.0},
    {"123456789012345678", 123456789012345678.0},
    {"1.7976931348623157e308", 1.7976931348623157e308},
    // A comma is no decimal mark in the service's answers, whatever the desktop says.
    {"640,5", std::nullopt},
    {"1e400", std::nullopt},
    {"inf", std::nullopt},
    {"nan", std::nullopt},
    {"", std::nullopt},
    {"   ", std::nullopt},
    {"12px", std::nullopt},
    {"+-2", std::nullopt},
    {"--2", std::nullopt},
    {"0x10", std::nullopt},
};

TEST(Decimal, ReadsTheSameUnderTheCAndTheBrazilianLocale) {
    for (const char* locale : {"C", vqtest::kBrazil}) {
        vqtest::NumericLocale scope(locale);
        ASSERT_TRUE(scope.ok()) << locale << " is missing: tools/setup makes it";
        for (const auto& c : kReads) {
            EXPECT_EQ(parseDecimal(c.text), c.value) << "\"" << c.text << "\" under " << locale;
        }
    }
}

TEST(Decimal, WritesAPointUnderTheBrazilianLocale) {
    vqtest::NumericLocale scope(vqtest::kBrazil);
    ASSERT_TRUE(scope.ok()) << vqtest::kBrazil << " is missing: tools/setup makes it";
    // The fixture is only worth something where C's functions write a comma.
    ASSERT_EQ(vqtest::NumericLocale::decimalPoint(), ",");
    struct Case {
        double value;
        const char* general;
        const char* fixed2;
    } cases[] = {
        {2.5, "2.5", "2.50"},
        {8, "8", "8.00"},
        {-0.125, "-0.125", "-0.12"},
        {12.345678, "12.345678", "12.35"},
        {1e20, "1e+20", "100000000000000000000.00"},
        {0.1 + 0.2, "0.3", "0.30"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(formatDecimal(c.value), c.general) << c.value;
        EXPECT_EQ(formatFixed(c.value, 2), c.fixed2) << c.value;
    }
    // Round trip at full precision, as a seek position goes to the media player.
    EXPECT_EQ(parseDecimal(formatDecimal(12.3456789012345678, 17)), 12.3456789012345678);
}

}  // namespace
}  // namespace plat
