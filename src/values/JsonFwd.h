#pragma once
// the one JSON convention of every saved or received record, the light half.
//
// A record lists its JSON members once, in field order, inside its class:
//
//     struct Formula {
//         double offset = 0;
//         double linearMultiplier = 0;
//         NF_JSON_FIELDS(offset, linearMultiplier)
//     };
//     struct ConfigData : BaseConfigData {
//         float adsTimeInterval = 60;
//         NF_JSON_FIELDS_DERIVED(BaseConfigData, adsTimeInterval)   // base members first
//     };
//
// Each listed field is written under its own name (the stringized identifier), so the JSON
// member names can never drift from the field names. A record whose JSON name differs from
// the C++ name, or which needs something special, writes the visitor by hand instead:
//
//     template <class Self, class V> static void VisitJsonFields(Self& self, V& v) {
//         v("name", self.member);
//     }
//
// This header does not include nlohmann/json; it is cheap to include from record headers.
// Serializing needs values/Json.h, included only by .cpp files. The text functions below are
// declared here and defined for a record type T by NF_JSON_TEXT_INSTANTIATE(T) (values/Json.h)
// in that record's .cpp file, so callers of ToJsonText/ReadJsonText need no JSON header.
//
// Enumerations are written as their numbers, except as map keys, where their names are
// written. An enumeration used as a HashTable key therefore needs names: EntityId has them
// (values/Json.h); other enumerations declare them with NF_JSON_ENUM_NAMES inside namespace nf.
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

// ---- one-name-once field lists ------------------------------------------------------------
// A recursive __VA_OPT__ for-each (C++20); handles up to a few hundred arguments.
#define NF_PP_PARENS ()
#define NF_PP_EXPAND(...) NF_PP_EXPAND3(NF_PP_EXPAND3(NF_PP_EXPAND3(NF_PP_EXPAND3(__VA_ARGS__))))
#define NF_PP_EXPAND3(...) NF_PP_EXPAND2(NF_PP_EXPAND2(NF_PP_EXPAND2(NF_PP_EXPAND2(__VA_ARGS__))))
#define NF_PP_EXPAND2(...) NF_PP_EXPAND1(NF_PP_EXPAND1(NF_PP_EXPAND1(NF_PP_EXPAND1(__VA_ARGS__))))
#define NF_PP_EXPAND1(...) __VA_ARGS__
// NF_PP_FOR_EACH(m, a, b, c) -> m(a) m(b) m(c)
#define NF_PP_FOR_EACH(macro, ...) __VA_OPT__(NF_PP_EXPAND(NF_PP_FOR_EACH_STEP(macro, __VA_ARGS__)))
#define NF_PP_FOR_EACH_STEP(macro, first, ...) \
    macro(first) __VA_OPT__(NF_PP_FOR_EACH_AGAIN NF_PP_PARENS(macro, __VA_ARGS__))
#define NF_PP_FOR_EACH_AGAIN() NF_PP_FOR_EACH_STEP
// NF_PP_FOR_EACH_ARG(m, x, a, b) -> m(x, a) m(x, b)
#define NF_PP_FOR_EACH_ARG(macro, arg, ...) \
    __VA_OPT__(NF_PP_EXPAND(NF_PP_FOR_EACH_ARG_STEP(macro, arg, __VA_ARGS__)))
#define NF_PP_FOR_EACH_ARG_STEP(macro, arg, first, ...) \
    macro(arg, first) __VA_OPT__(NF_PP_FOR_EACH_ARG_AGAIN NF_PP_PARENS(macro, arg, __VA_ARGS__))
#define NF_PP_FOR_EACH_ARG_AGAIN() NF_PP_FOR_EACH_ARG_STEP

#define NF_JSON_VISIT_ONE_(field) nfVisitor(#field, nfSelf.field);

// The record's JSON members, in field order. Works for const and non-const records.
#define NF_JSON_FIELDS(...)                                                    \
    template <class NfSelf, class NfVisitor>                                   \
    static void VisitJsonFields(NfSelf& nfSelf, NfVisitor& nfVisitor) {        \
        (void)nfSelf;                                                          \
        (void)nfVisitor;                                                       \
        NF_PP_FOR_EACH(NF_JSON_VISIT_ONE_, __VA_ARGS__)                        \
    }

// The same for a record derived from another record: the base's members come first.
#define NF_JSON_FIELDS_DERIVED(Base, ...)                                      \
    template <class NfSelf, class NfVisitor>                                   \
    static void VisitJsonFields(NfSelf& nfSelf, NfVisitor& nfVisitor) {        \
        Base::VisitJsonFields(nfSelf, nfVisitor);                              \
        NF_PP_FOR_EACH(NF_JSON_VISIT_ONE_, __VA_ARGS__)                        \
    }

namespace nf {

// Every failure of reading or writing JSON: malformed text, a member of the wrong kind, an
// unknown enumeration name as a map key, a number out of range. The text names the member
// path ("weapons[2].damage.offset: ...").
class JsonError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Names of an enumeration, for its use as a map key. Specialized with NF_JSON_ENUM_NAMES,
// or by hand with `static std::string Name(E)` and `static std::optional<E> Parse(std::string_view)`.
template <class E>
struct JsonEnumNames;

// Text form of a record: indented JSON (two spaces), members in field order.
template <class T>
std::string ToJsonText(const T& value);
// Reads `text` into `into`: members present in the text replace the current values whole,
// members absent keep them, unknown members are ignored. Throws JsonError.
template <class T>
void ReadJsonText(std::string_view text, T& into);
// A new T (its constructor defaults) read from `text`.
template <class T>
T FromJsonText(std::string_view text) {
    T value{};
    ReadJsonText(text, value);
    return value;
}

}  // namespace nf

#define NF_JSON_ENUM_ENTRY_(Enum, name) std::pair<Enum, std::string_view>{Enum::name, #name},

// Inside namespace nf: NF_JSON_ENUM_NAMES(ChestType, Free, Light, Medium, Huge, Epic)
// Names read back exactly (case-sensitive); decimal digits of a value are read too.
#define NF_JSON_ENUM_NAMES(Enum, ...)                                                       \
    template <>                                                                             \
    struct JsonEnumNames<Enum> {                                                            \
        static constexpr std::pair<Enum, std::string_view> kEntries[] = {                   \
            NF_PP_FOR_EACH_ARG(NF_JSON_ENUM_ENTRY_, Enum, __VA_ARGS__)};                    \
        static std::string Name(Enum value) {                                               \
            for (const auto& entry : kEntries)                                              \
                if (entry.first == value) return std::string(entry.second);                 \
            return std::to_string(static_cast<long long>(value));                           \
        }                                                                                   \
        static std::optional<Enum> Parse(std::string_view text) {                           \
            for (const auto& entry : kEntries)                                              \
                if (entry.second == text) return entry.first;                               \
            return ::nf::JsonEnumFromDigits<Enum>(text);                                    \
        }                                                                                   \
    }

namespace nf {

// Decimal digits (optionally signed) of an enumeration's number, for names not in the table.
template <class E>
std::optional<E> JsonEnumFromDigits(std::string_view text) {
    if (text.empty()) return std::nullopt;
    std::size_t i = (text[0] == '-' || text[0] == '+') ? 1 : 0;
    if (i == text.size()) return std::nullopt;
    long long value = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        value = value * 10 + (text[i] - '0');
        if (value > 2147483648LL) return std::nullopt;
    }
    if (text[0] == '-') value = -value;
    if (value > 2147483647LL) return std::nullopt;
    return static_cast<E>(value);
}

}  // namespace nf
