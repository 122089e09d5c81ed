/*
 * Mends a record in place and keeps the account of it. Each repair ends in Fix, which logs one
 * line and stores the same text; Refuse goes through Fix too, so a refused record also reports
 * Mended().
 */
#include "values/RecordCheck.h"

#include <cstdio>

#include "platform/Log.h"

namespace nf {

void RecordCheck::Fix(std::string_view field, const std::string& what) {
    std::string line = record_ + ": " + std::string(field) + " " + what;
    engine::log::Error(line);
    fixes_.push_back(std::move(line));
}

void RecordCheck::Refuse(std::string_view field, const std::string& why) {
    refusals_.push_back(why);
    Fix(field, "cannot be used: " + why);
}

void RecordCheck::Curve(std::string_view field, Formula& formula, const Formula& fallback, double x) {
    const double coefficients[] = {formula.offset,
                                   formula.linearMultiplier,
                                   formula.powerFunctionMultiplier,
                                   formula.powerFunctionPower,
                                   formula.exponentialFunctionMultiplier,
                                   formula.exponentialFunctionBase,
                                   formula.exponentialFunctionPowerMultiplier,
                                   formula.exponentialFunctionPowerOffset};
    bool finite = true;
    for (const double c : coefficients) finite = finite && std::isfinite(c);
    // Finite coefficients can still give an infinite or undefined result, so the curve is also
    // evaluated, at x alone; other points are not tested.
    if (finite && std::isfinite(formula.Calculate(x))) return;
    Fix(field, "is not a finite curve; the default used");
    formula = fallback;
}

std::string RecordCheck::NumberText(double value) {
    char buffer[32];
    // Six significant digits are kept, so 1234567 is logged as 1.23457e+06.
    std::snprintf(buffer, sizeof buffer, "%.6g", value);
    return buffer;
}

}  // namespace nf
