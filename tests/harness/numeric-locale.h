#pragma once
// Runs a block under another LC_NUMERIC, as a Brazilian desktop sets it, and puts the
// C locale back after. The setup tools make pt_BR.UTF-8; a machine without it fails
// loudly rather than passing under C.
#include <gtest/gtest.h>

#include <clocale>
#include <string>

namespace vqtest {

inline constexpr const char* kBrazil = "pt_BR.UTF-8";

class NumericLocale {
public:
    explicit NumericLocale(const char* name) : ok_(std::setlocale(LC_NUMERIC, name) != nullptr) {}
    ~NumericLocale() { std::setlocale(LC_NUMERIC, "C"); }
    NumericLocale(const NumericLocale&) = delete;
    NumericLocale& operator=(const NumericLocale&) = delete;

    // Whether the locale was there to switch to.
    bool ok() const { return ok_; }
    // The decimal mark C's number functions now use.
    static std::string decimalPoint() { return std::localeconv()->decimal_point; }

private:
    bool ok_;
};

}  // namespace vqtest
