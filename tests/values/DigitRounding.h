#pragma once
// Number texts worked out the long way round, through printf's digits, to check the quick
// formatting against.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace nf::reference {

// One decimal, rounded half up on the value's first 15 significant digits; no "-" on zero.
inline std::string TenthsByDigits(double value) {
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%.14e", std::fabs(value));
    std::string digits;
    const char* p = buffer;
    for (; *p != 'e'; ++p)
        if (*p != '.') digits += *p;
    const long keep = std::strtol(p + 1, nullptr, 10) + 2;
    std::string tenths;  // the kept digits, then padded with zeros
    for (long i = 0; i < keep; ++i) tenths += i < 15 ? digits[static_cast<std::size_t>(i)] : '0';
    if (keep >= 0 && keep < 15 && digits[static_cast<std::size_t>(keep)] >= '5') {
        std::size_t i = tenths.size();
        for (; i > 0 && tenths[i - 1] == '9'; --i) tenths[i - 1] = '0';
        if (i == 0) tenths.insert(tenths.begin(), '1');
        else ++tenths[i - 1];
    }
    while (tenths.size() < 2) tenths.insert(tenths.begin(), '0');
    std::string whole = tenths.substr(0, tenths.size() - 1);
    whole.erase(0, std::min(whole.find_first_not_of('0'), whole.size() - 1));
    const bool zero = whole == "0" && tenths.back() == '0';
    return (value < 0 && !zero ? "-" : "") + whole + "." + tenths.back();
}

// A whole double's exact digits.
inline std::string WholeByPrintf(double whole) {
    if (whole == 0) return "0";
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, "%.0f", whole);
    return buffer;
}

}  // namespace nf::reference
