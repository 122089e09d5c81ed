/*
 * Parses and writes JSON and converts its numbers, reporting bad input by exceptions. ParseJson
 * hands the library's parser events to a builder that keeps a stack of open containers and ends
 * with one root value. The Read functions take numbers out of such values and accept numeric text
 * too. They fail with a JsonReadFailure, whose path PrefixMember and PrefixIndex extend from the
 * innermost place outward, and RethrowAsJsonError turns it into a JsonError.
 */
#include "values/Json.h"

#include <charconv>
#include <cmath>
#include <system_error>
#include <unordered_map>

#include "platform/NumberText.h"

namespace nf {

std::string DumpJson(const Json& json) {
    // Indents by two spaces and keeps non-ASCII text as it is. Invalid UTF-8 in a string is
    // written as the replacement character; the library's default handler would throw instead.
    return json.dump(2, ' ', false, Json::error_handler_t::replace);
}

namespace {

// Builds the value from the parser's events. The library's own builder looks every key up in
// the insertion-ordered object it fills, which is quadratic in the number of keys; here each
// open object keeps a hash index of its keys beside it.
class LinearBuilder {
public:
    using number_integer_t = Json::number_integer_t;
    using number_unsigned_t = Json::number_unsigned_t;
    using number_float_t = Json::number_float_t;
    using string_t = Json::string_t;
    using binary_t = Json::binary_t;

    explicit LinearBuilder(std::vector<std::string>* repeatedTopKeys) : repeatedTopKeys_(repeatedTopKeys) {}

    bool null() { return Put(Json(nullptr)); }
    bool boolean(bool value) { return Put(Json(value)); }
    bool number_integer(number_integer_t value) { return Put(Json(value)); }
    bool number_unsigned(number_unsigned_t value) { return Put(Json(value)); }
    bool number_float(number_float_t value, const string_t&) { return Put(Json(value)); }
    bool string(string_t& value) { return Put(Json(std::move(value))); }
    bool binary(binary_t& value) { return Put(Json::binary(std::move(value))); }
    bool start_object(std::size_t) { return Open(Json::object()); }
    bool key(string_t& name) {
        // The name waits in the open object's frame until its value is complete. A nested
        // container gets its own frame, so its keys don't overwrite this one.
        frames_.back().key = std::move(name);
        return true;
    }
    bool end_object() { return Close(); }
    bool start_array(std::size_t) { return Open(Json::array()); }
    bool end_array() { return Close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& error) {
        throw JsonError(std::string("malformed JSON: ") + error.what());
    }

    Json Take() { return std::move(root_); }

private:
    // One container still being filled. The key and index serve objects only; the index maps a key
    // to its position in the members, which stays right when the vector reallocates.
    struct Frame {
        Json value;
        std::string key;
        std::unordered_map<std::string, std::size_t> index;
    };

    // Attaches a finished value to the innermost open container, or makes it the root when none is
    // open. Scalars arrive here directly, containers through Close.
    bool Put(Json value) {
        if (frames_.empty()) {
            root_ = std::move(value);
            return true;
        }
        Frame& frame = frames_.back();
        if (frame.value.is_array()) {
            frame.value.get_ref<Json::array_t&>().push_back(std::move(value));
            return true;
        }
        // Works on the vector beneath the ordered object, because the object's own insertion
        // searches the existing keys first.
        auto& members = static_cast<Json::object_t::Container&>(frame.value.get_ref<Json::object_t&>());
        const auto [at, fresh] = frame.index.try_emplace(frame.key, members.size());
        if (fresh) {
            // The index made its own copy of the key above, so the name can be moved into the
            // member here.
            members.emplace_back(std::move(frame.key), std::move(value));
            return true;
        }
        // A repeated key keeps its first place and takes the last value, as the library does.
        if (frames_.size() == 1 && repeatedTopKeys_) repeatedTopKeys_->push_back(frame.key);
        // For {"a":1,"b":2,"a":3} the result is a=3, b=2. A key seen three times at the top level
        // is reported twice.
        members[at->second].second = std::move(value);
        return true;
    }
    bool Open(Json value) {
        // Counts the containers already open, so exactly kMaxJsonDepth nested levels are accepted
        // and the next one throws.
        if (frames_.size() >= kMaxJsonDepth)
            throw JsonError("malformed JSON: nested deeper than " + std::to_string(kMaxJsonDepth) + " levels");
        frames_.push_back(Frame{std::move(value), {}, {}});
        return true;
    }
    bool Close() {
        // The value must leave its frame before the pop, and the pop must come before Put, so that
        // Put sees the parent, whose pending key is still waiting.
        Json done = std::move(frames_.back().value);
        frames_.pop_back();
        return Put(std::move(done));
    }

    std::vector<Frame> frames_;
    Json root_;
    std::vector<std::string>* repeatedTopKeys_;
};

}  // namespace

Json ParseJson(std::string_view text, std::vector<std::string>* repeatedTopKeys) {
    LinearBuilder builder(repeatedTopKeys);
    try {
        // The returned flag needs no check: each handler of the builder either returns true or
        // throws, so Take runs only after a complete parse.
        Json::sax_parse(text.begin(), text.end(), &builder, nlohmann::detail::input_format_t::json, /*strict=*/true,
                        /*ignore_comments=*/true);
    } catch (const Json::exception& error) {
        throw JsonError(std::string("malformed JSON: ") + error.what());
    }
    return builder.Take();
}

void JsonFail(std::string message) { throw detail::JsonReadFailure{{}, std::move(message)}; }

void JsonFailType(const char* expected, const Json& found) {
    JsonFail(std::string("expected ") + expected + ", found " + found.type_name());
}

// Goes through the float's shortest decimal text, so 0.1f becomes 0.1 and not 0.10000000149011612,
// which a plain cast would give.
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
    // NaN fails both comparisons above and is cast here. Finite values beyond the float range must
    // not reach this cast, since its result would be undefined.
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
    // from_chars takes a minus sign but no plus, so a leading plus is dropped first. The whole
    // text must be consumed: "12x", "1.0" and "" fail, as do values beyond 64 bits.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    const auto result = std::from_chars(text.data(), text.data() + text.size(), out);
    return !text.empty() && result.ec == std::errc() && result.ptr == text.data() + text.size();
}

// An integral double in the int64 range, else a failure.
std::int64_t WholeNumber(double d) {
    // NaN is refused here because it differs from itself; infinity equals its own truncation and
    // is caught by the range test below.
    if (!(d == std::trunc(d))) JsonFail("expected a whole number, found " + std::to_string(d));
    // The upper bound is exclusive because 2^63 - 1 has no exact double; -2^63 has one and is
    // allowed.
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
    // Unsigned values must be tested first: the library also counts them as integers, and reading
    // a large one as signed would wrap to a negative number.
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
    // Signed, floating and text values pass through the signed reader, so their limit is
    // 9223372036854775807; only numbers stored as unsigned use the full range.
    const std::int64_t value = ReadInt64(in);
    if (value < 0) JsonFail("the number " + std::to_string(value) + " is out of range");
    return static_cast<std::uint64_t>(value);
}

std::int64_t ParseIntegerKey(std::string_view key) {
    std::int64_t value = 0;
    if (!ParseIntegerText(key, value)) JsonFail("expected a whole number as key, found \"" + std::string(key) + "\"");
    return value;
}

// Puts an outer name before the path gathered so far. From "price", index 2 gives "[2].price",
// then member "items" gives "items[2].price": a dot goes before a name but not before a bracket.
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
    // An empty path means the failure is at the value being read itself, so the message stands
    // without a place.
    if (failure.path.empty()) throw JsonError(failure.message);
    throw JsonError(failure.path + ": " + failure.message);
}

}  // namespace detail
}  // namespace nf
