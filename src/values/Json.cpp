#include "values/Json.h"

#include <charconv>
#include <cmath>
#include <system_error>

#include "platform/NumberText.h"

namespace nf {

std::string DumpJson(const Json& json) {
    return json.dump(2, ' ', false, Json::error_handler_t::replace);
}

Json ParseJson(std::string_view text) {
    try {
        return Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/true,
                           /*ignore_comments=*/true);
    } catch (const Json::exception& error) {
        throw JsonError(std::string("malformed JSON: ") + error.what());
    }
}

void JsonFail(std::string message) { throw detail::JsonReadFailure{{}, std::move(message)}; }

void JsonFailType(const char* expected, const Json& found) {
    JsonFail(std::string("expected ") + expected + ", found " + found.type_name());
}

double JsonFloatToDouble(float value) {
    if (!std::isfinite(value)) return static_cast<double>(value);
    double result = 0;
    engine::text::Parse(engine::text::Shortest(value), result);
    return result;
}

float JsonDoubleToFloat(double value) {
    constexpr double kMax = static_cast<double>(std::numeric_limits<float>::max());
    // Half a unit in the last place of the largest float (2^103): below max + that, IEEE
    // rounding still gives the largest float; from there on, infinity.
    const double halfUlp = std::ldexp(1.0, 103);
    if (value > kMax) return value < kMax + halfUlp ? std::numeric_limits<float>::max()
                                                    : std::numeric_limits<float>::infinity();
    if (value < -kMax) return value > -kMax - halfUlp ? -std::numeric_limits<float>::max()
                                                      : -std::numeric_limits<float>::infinity();
    return static_cast<float>(value);
}

namespace detail {
namespace {

bool ParseNumberText(std::string_view text, double& out) {
    if (text == "NaN") {
        out = std::numeric_limits<double>::quiet_NaN();
        return true;
    }
    if (text == "Infinity") {
        out = std::numeric_limits<double>::infinity();
        return true;
    }
    if (text == "-Infinity") {
        out = -std::numeric_limits<double>::infinity();
        return true;
    }
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    return engine::text::Parse(text, out);
}

bool ParseIntegerText(std::string_view text, std::int64_t& out) {
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    const auto result = std::from_chars(text.data(), text.data() + text.size(), out);
    return !text.empty() && result.ec == std::errc() && result.ptr == text.data() + text.size();
}

// An integral double in the int64 range, else a failure.
std::int64_t WholeNumber(double d) {
    if (!(d == std::trunc(d))) JsonFail("expected a whole number, found " + std::to_string(d));
    if (d < -9223372036854775808.0 || d >= 9223372036854775808.0)
        JsonFail("the number " + std::to_string(d) + " is out of range");
    return static_cast<std::int64_t>(d);
}

}  // namespace

double ReadDouble(const Json& in) {
    if (in.is_number()) return in.get<double>();
    if (in.is_string()) {
        double value = 0;
        if (ParseNumberText(in.get_ref<const std::string&>(), value)) return value;
        JsonFail("expected a number, found the string \"" + in.get<std::string>() + "\"");
    }
    JsonFailType("a number", in);
}

std::int64_t ReadInt64(const Json& in) {
    if (in.is_number_unsigned()) {
        const auto u = in.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
            JsonFail("the number " + std::to_string(u) + " is out of range");
        return static_cast<std::int64_t>(u);
    }
    if (in.is_number_integer()) return in.get<std::int64_t>();
    if (in.is_number_float()) return WholeNumber(in.get<double>());
    if (in.is_string()) {
        std::int64_t value = 0;
        if (ParseIntegerText(in.get_ref<const std::string&>(), value)) return value;
        JsonFail("expected a whole number, found the string \"" + in.get<std::string>() + "\"");
    }
    JsonFailType("a whole number", in);
}

std::uint64_t ReadUInt64(const Json& in) {
    if (in.is_number_unsigned()) return in.get<std::uint64_t>();
    const std::int64_t value = ReadInt64(in);
    if (value < 0) JsonFail("the number " + std::to_string(value) + " is out of range");
    return static_cast<std::uint64_t>(value);
}

std::int64_t ParseIntegerKey(std::string_view key) {
    std::int64_t value = 0;
    if (!ParseIntegerText(key, value)) JsonFail("expected a whole number as key, found \"" + std::string(key) + "\"");
    return value;
}

void PrefixMember(JsonReadFailure& failure, std::string_view name) {
    std::string path(name);
    if (!failure.path.empty()) {
        if (failure.path.front() != '[') path += '.';
        path += failure.path;
    }
    failure.path = std::move(path);
}

void PrefixIndex(JsonReadFailure& failure, std::size_t index) {
    std::string path = "[" + std::to_string(index) + "]";
    if (!failure.path.empty()) {
        if (failure.path.front() != '[') path += '.';
        path += failure.path;
    }
    failure.path = std::move(path);
}

void RethrowAsJsonError(const JsonReadFailure& failure) {
    if (failure.path.empty()) throw JsonError(failure.message);
    throw JsonError(failure.path + ": " + failure.message);
}

}  // namespace detail
}  // namespace nf
