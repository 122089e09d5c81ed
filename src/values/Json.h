#pragma once
// the one JSON convention of every saved or received record, the heavy half.
// Include only from .cpp files that serialize (it pulls in nlohmann/json).
//
// What the convention writes and reads (fixed in code):
// - a record (NF_JSON_FIELDS) is an object of its listed members, in field order;
// - bool, integers, doubles as JSON literals; whole doubles keep a trailing ".0"; NaN and the
//   infinities as the strings "NaN", "Infinity", "-Infinity" (the platform library's form);
// - float members are written with their shortest single-precision digits (0.005f as 0.005);
// - enumerations as their numbers; as HashTable keys, by name (JsonEnumNames); integer keys
//   as decimal digits, string keys as they are;
// - std::vector as an array, std::optional as null or its value, HashTable as an object in
//   insertion order;
// - anything else through a JsonCodec<T> specialization (see below).
// Reading: a member present in the text replaces the current value whole (a nested record,
// list or map is created anew from its constructor defaults and then filled from the text),
// an absent member keeps its value, unknown members (including "$type") are ignored. A JSON
// null read into a number, bool or enumeration is an error; into a string, list, map or
// record it gives that type's empty/default value (the platform's null reference); into an
// optional it gives nullopt. Failures throw JsonError naming the member path.
//
// Entry points: ToJson / ReadJson on nlohmann values, DumpJson / ParseJson for text, and the
// text functions of JsonFwd.h, made linkable for a record by NF_JSON_TEXT_INSTANTIATE(T).
#include <concepts>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "values/EntityId.h"
#include "values/HashTable.h"
#include "values/JsonFwd.h"

namespace nf {

using Json = nlohmann::ordered_json;

template <>
struct JsonEnumNames<EntityId> {
    static std::string Name(EntityId id) { return ToString(id); }
    static std::optional<EntityId> Parse(std::string_view text) { return ParseEntityId(text); }
};

// Customization point for a type that is neither a record, a container nor a scalar:
//     template <> struct JsonCodec<engine::Vec3> {
//         static void Write(Json& out, const engine::Vec3& v);
//         static void Read(const Json& in, engine::Vec3& v);   // JsonFail(...) on bad input
//     };
// `Read` receives a value constructed with its defaults and never a null (null gives T{}).
template <class T>
struct JsonCodec {};

// Indented text (two spaces per level, "\n" line ends, no trailing newline). Invalid UTF-8 in
// strings is replaced by U+FFFD rather than failing.
std::string DumpJson(const Json& json);
// How deeply arrays and objects may nest in a parsed text.
constexpr std::size_t kMaxJsonDepth = 256;
// Parses a whole text (comments are skipped) in time linear in its size. A key given twice in
// one object keeps its first place and its last value; `repeatedTopKeys`, when given, gets
// each such key of the top-level object. Throws JsonError on malformed text.
Json ParseJson(std::string_view text, std::vector<std::string>* repeatedTopKeys = nullptr);

// A reading failure at the current value; the reader adds the member path.
[[noreturn]] void JsonFail(std::string message);
// "expected <what>, found <the JSON kind of j>".
[[noreturn]] void JsonFailType(const char* expected, const Json& found);

// The double that prints as the shortest digits of a float (0.005f -> 0.005).
double JsonFloatToDouble(float value);
// The nearest float; beyond the float range, an infinity of the same sign (as the platform).
float JsonDoubleToFloat(double value);

namespace detail {

// A failure while reading, with the path of members and indices leading to it.
struct JsonReadFailure {
    std::string path;
    std::string message;
};

void PrefixMember(JsonReadFailure& failure, std::string_view name);
void PrefixIndex(JsonReadFailure& failure, std::size_t index);
[[noreturn]] void RethrowAsJsonError(const JsonReadFailure& failure);

struct JsonProbeVisitor {
    template <class F>
    void operator()(const char*, F&) {}
};

template <class T>
concept JsonRecord = requires(T& value, JsonProbeVisitor& visitor) {
    T::VisitJsonFields(value, visitor);
};

template <class T>
concept JsonCustom = requires(Json& out, const Json& in, T& value) {
    JsonCodec<T>::Write(out, std::as_const(value));
    JsonCodec<T>::Read(in, value);
};

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

// HashTable and the classes derived from it (ResourcesFormula).
template <class T>
concept JsonTable = requires {
    typename T::key_type;
    typename T::mapped_type;
} && std::derived_from<T, HashTable<typename T::key_type, typename T::mapped_type>>;

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E e, std::string_view text) {
    { JsonEnumNames<E>::Name(e) } -> std::convertible_to<std::string>;
    { JsonEnumNames<E>::Parse(text) } -> std::same_as<std::optional<E>>;
};

double ReadDouble(const Json& in);
std::int64_t ReadInt64(const Json& in);
std::uint64_t ReadUInt64(const Json& in);
std::int64_t ParseIntegerKey(std::string_view key);

template <class K>
std::string KeyText(const K& key) {
    if constexpr (std::is_convertible_v<const K&, std::string_view>) {
        return std::string(std::string_view(key));
    } else if constexpr (std::is_enum_v<K>) {
        static_assert(NamedEnum<K>, "an enumeration used as a JSON map key needs NF_JSON_ENUM_NAMES");
        return JsonEnumNames<K>::Name(key);
    } else {
        static_assert(std::is_integral_v<K>, "JSON map keys are strings, enumerations or integers");
        return std::to_string(key);
    }
}

template <class K>
K KeyFromText(const std::string& text) {
    if constexpr (std::is_same_v<K, std::string>) {
        return text;
    } else if constexpr (std::is_enum_v<K>) {
        static_assert(NamedEnum<K>, "an enumeration used as a JSON map key needs NF_JSON_ENUM_NAMES");
        std::optional<K> key = JsonEnumNames<K>::Parse(text);
        if (!key) JsonFail("unknown name \"" + text + "\"");
        return *key;
    } else {
        static_assert(std::is_integral_v<K>, "JSON map keys are strings, enumerations or integers");
        const std::int64_t value = ParseIntegerKey(text);
        if (value < static_cast<std::int64_t>(std::numeric_limits<K>::min()) ||
            (value > 0 && static_cast<std::uint64_t>(value) >
                              static_cast<std::uint64_t>(std::numeric_limits<K>::max())))
            JsonFail("key \"" + text + "\" is out of range");
        return static_cast<K>(value);
    }
}

template <class T>
void ReadValue(const Json& in, T& value);

// Reads a member's value the way the convention replaces it: a fresh T filled from the text.
template <class T>
void ReadReplacing(const Json& in, T& value) {
    if constexpr (JsonRecord<T> || JsonTable<T> || IsVector<T>::value || JsonCustom<T>) {
        T fresh{};
        ReadValue(in, fresh);
        value = std::move(fresh);
    } else {
        ReadValue(in, value);
    }
}

struct JsonWriteVisitor {
    Json& out;
    template <class F>
    void operator()(const char* name, const F& field);
};

struct JsonReadVisitor {
    const Json& in;
    template <class F>
    void operator()(const char* name, F& field) {
        const auto it = in.find(name);
        if (it == in.end()) return;  // absent: keep the current value
        try {
            ReadReplacing(*it, field);
        } catch (JsonReadFailure& failure) {
            PrefixMember(failure, name);
            throw;
        }
    }
};

template <class T>
void WriteValue(Json& out, const T& value) {
    if constexpr (JsonCustom<T>) {
        JsonCodec<T>::Write(out, value);
    } else if constexpr (JsonRecord<T>) {
        out = Json::object();
        JsonWriteVisitor visitor{out};
        T::VisitJsonFields(value, visitor);
    } else if constexpr (std::is_same_v<T, bool>) {
        out = value;
    } else if constexpr (std::is_same_v<T, float>) {
        WriteValue(out, JsonFloatToDouble(value));
    } else if constexpr (std::is_floating_point_v<T>) {
        const double d = static_cast<double>(value);
        if (d != d)
            out = "NaN";
        else if (d == std::numeric_limits<double>::infinity())
            out = "Infinity";
        else if (d == -std::numeric_limits<double>::infinity())
            out = "-Infinity";
        else
            out = d;
    } else if constexpr (std::is_integral_v<T>) {
        out = value;
    } else if constexpr (std::is_enum_v<T>) {
        out = static_cast<std::int64_t>(value);
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        out = std::string(std::string_view(value));
    } else if constexpr (IsOptional<T>::value) {
        if (value)
            WriteValue(out, *value);
        else
            out = nullptr;
    } else if constexpr (IsVector<T>::value) {
        out = Json::array();
        for (const auto& element : value) {
            Json item;
            WriteValue(item, element);
            out.push_back(std::move(item));
        }
    } else if constexpr (JsonTable<T>) {
        out = Json::object();
        for (const auto& [key, element] : value) {
            Json item;
            WriteValue(item, element);
            out[KeyText(key)] = std::move(item);
        }
    } else {
        static_assert(sizeof(T) == 0, "no JSON form for this type: add NF_JSON_FIELDS or a JsonCodec");
    }
}

template <class F>
void JsonWriteVisitor::operator()(const char* name, const F& field) {
    Json item;
    WriteValue(item, field);
    out[name] = std::move(item);
}

template <class T>
void ReadNonNull(const Json& in, T& value);

template <class T>
void ReadValue(const Json& in, T& value) {
    if constexpr (IsOptional<T>::value) {
        if (in.is_null()) {
            value.reset();
        } else {
            typename T::value_type inner{};
            ReadValue(in, inner);
            value = std::move(inner);
        }
    } else if constexpr (std::is_arithmetic_v<T> || std::is_enum_v<T>) {
        if (in.is_null()) JsonFailType(std::is_same_v<T, bool> ? "a boolean" : "a number", in);
        ReadNonNull(in, value);
    } else {
        if (in.is_null())  // the platform's null reference: the type's empty value
            value = T{};
        else
            ReadNonNull(in, value);
    }
}

template <class T>
void ReadNonNull(const Json& in, T& value) {
    if constexpr (JsonCustom<T>) {
        JsonCodec<T>::Read(in, value);
    } else if constexpr (JsonRecord<T>) {
        if (!in.is_object()) JsonFailType("an object", in);
        JsonReadVisitor visitor{in};
        T::VisitJsonFields(value, visitor);
    } else if constexpr (std::is_same_v<T, bool>) {
        if (!in.is_boolean()) JsonFailType("a boolean", in);
        value = in.get<bool>();
    } else if constexpr (std::is_same_v<T, float>) {
        value = JsonDoubleToFloat(ReadDouble(in));
    } else if constexpr (std::is_floating_point_v<T>) {
        value = static_cast<T>(ReadDouble(in));
    } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
        const std::int64_t v = ReadInt64(in);
        if (v < static_cast<std::int64_t>(std::numeric_limits<T>::min()) ||
            v > static_cast<std::int64_t>(std::numeric_limits<T>::max()))
            JsonFail("the number " + std::to_string(v) + " is out of range");
        value = static_cast<T>(v);
    } else if constexpr (std::is_integral_v<T>) {
        const std::uint64_t v = ReadUInt64(in);
        if (v > static_cast<std::uint64_t>(std::numeric_limits<T>::max()))
            JsonFail("the number " + std::to_string(v) + " is out of range");
        value = static_cast<T>(v);
    } else if constexpr (std::is_enum_v<T>) {
        if (in.is_string()) {
            if constexpr (NamedEnum<T>) {
                std::optional<T> parsed = JsonEnumNames<T>::Parse(in.get_ref<const std::string&>());
                if (!parsed) JsonFail("unknown name \"" + in.get<std::string>() + "\"");
                value = *parsed;
            } else {
                JsonFailType("a number", in);
            }
        } else {
            using U = std::underlying_type_t<T>;
            U raw{};
            ReadValue(in, raw);
            value = static_cast<T>(raw);
        }
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!in.is_string()) JsonFailType("a string", in);
        value = in.get<std::string>();
    } else if constexpr (IsVector<T>::value) {
        if (!in.is_array()) JsonFailType("an array", in);
        T result;
        result.reserve(in.size());
        std::size_t index = 0;
        for (const Json& item : in) {
            typename T::value_type element{};
            try {
                ReadValue(item, element);
            } catch (JsonReadFailure& failure) {
                PrefixIndex(failure, index);
                throw;
            }
            result.push_back(std::move(element));
            ++index;
        }
        value = std::move(result);
    } else if constexpr (JsonTable<T>) {
        if (!in.is_object()) JsonFailType("an object", in);
        T result{};
        for (const auto& [name, item] : in.items()) {
            try {
                typename T::key_type key = KeyFromText<typename T::key_type>(name);
                typename T::mapped_type element{};
                ReadValue(item, element);
                result.Set(key, std::move(element));
            } catch (JsonReadFailure& failure) {
                PrefixMember(failure, name);
                throw;
            }
        }
        value = std::move(result);
    } else {
        static_assert(sizeof(T) == 0, "no JSON form for this type: add NF_JSON_FIELDS or a JsonCodec");
    }
}

}  // namespace detail

// The JSON value of `value`.
template <class T>
Json ToJson(const T& value) {
    Json out;
    detail::WriteValue(out, value);
    return out;
}

// Reads `in` into `into`. For a record: members present replace the current values whole,
// absent members keep them. For anything else the value is replaced. Throws JsonError.
template <class T>
void ReadJson(const Json& in, T& into) {
    try {
        detail::ReadValue(in, into);
    } catch (const detail::JsonReadFailure& failure) {
        detail::RethrowAsJsonError(failure);
    }
}

template <class T>
T FromJson(const Json& in) {
    T value{};
    ReadJson(in, value);
    return value;
}

template <class T>
std::string ToJsonText(const T& value) {
    return DumpJson(ToJson(value));
}

template <class T>
void ReadJsonText(std::string_view text, T& into) {
    ReadJson(ParseJson(text), into);
}

}  // namespace nf

// At global scope in the record's .cpp file: makes ToJsonText/ReadJsonText of T linkable for
// callers that include only the record's header (and so only JsonFwd.h).
#define NF_JSON_TEXT_INSTANTIATE(T)                                   \
    template std::string nf::ToJsonText<T>(const T&);                 \
    template void nf::ReadJsonText<T>(std::string_view, T&)
