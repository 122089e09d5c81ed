/*
 * Gives doubles the text that tables print, choosing plain or exponent form from the decimal
 * exponent of the shortest digits.
 */
#include "values/HashTable.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/NumberText.h"

namespace nf {

std::string DoubleToText(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    char buf[64];
    // Shortest round-trip digits in scientific form: "-d.ddde+XX".
    std::string sci = engine::text::Shortest(value, engine::text::Notation::Scientific);
    const auto ePos = sci.find('e');
    const int exponent = std::atoi(sci.c_str() + ePos + 1);
    if (value != 0 && (exponent >= 15 || exponent < -4)) {
        // Only the exponent is rewritten, with a sign and at least two digits: 1.5e+20 gives
        // "1.5E+20" and 0.00001 gives "1E-05".
        std::snprintf(buf, sizeof buf, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
        sci.resize(ePos);
        sci.append(buf);
        return sci;
    }
    return engine::text::Shortest(value, engine::text::Notation::Fixed);
}

}  // namespace nf
