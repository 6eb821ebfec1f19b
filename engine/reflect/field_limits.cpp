/*
 * Words a range for error messages, treating the float extremes as no bound: Between(0, 1) gives
 * "between 0 and 1".
 */
#include "engine/reflect/field_limits.hpp"

#include <iomanip>
#include <sstream>

namespace engine {

namespace {
std::string Number(double value) {
    std::ostringstream s;
    // Ten digits keep 1234567 whole; the default six would print 1.23457e+06.
    s << std::setprecision(10) << value;
    return s.str();
}
}  // namespace

std::string Limits::Describe() const {
    bool bounded = max < FloatMax();
    if (min <= -FloatMax()) return bounded ? "at most " + Number(max) : "any number";
    if (!bounded) return aboveMin ? "above " + Number(min) : Number(min) + " or more";
    return aboveMin ? "above " + Number(min) + " and at most " + Number(max)
                    : "between " + Number(min) + " and " + Number(max);
}

}  // namespace engine
