// The saved form of the profile ("profile.json" and the cloud copy hold the same text).
#include "values/Json.h"

#include "profile/ProfileData.h"

namespace nf {

// A ship's position: an object of its coordinates "x", "y", "z".
template <>
struct JsonCodec<engine::Vec3> {
    static void Write(Json& out, const engine::Vec3& v) {
        out = Json::object();
        WriteAxis(out, "x", v.x);
        WriteAxis(out, "y", v.y);
        WriteAxis(out, "z", v.z);
    }

    static void Read(const Json& in, engine::Vec3& v) {
        if (!in.is_object()) JsonFailType("an object", in);
        ReadAxis(in, "x", v.x);
        ReadAxis(in, "y", v.y);
        ReadAxis(in, "z", v.z);
    }

private:
    static void WriteAxis(Json& out, const char* name, float axis) {
        Json item;
        detail::WriteValue(item, axis);  // keeps NaN readable ("NaN"), where a bare number would not be
        out[name] = std::move(item);
    }

    static void ReadAxis(const Json& in, const char* name, float& axis) {
        const auto it = in.find(name);
        if (it == in.end()) return;
        try {
            detail::ReadValue(*it, axis);
        } catch (detail::JsonReadFailure& failure) {
            detail::PrefixMember(failure, name);
            throw;
        }
    }
};

ProfileData ParseProfileText(std::string_view text) {
    const Json json = ParseJson(text);
    if (!json.is_object()) throw JsonError(std::string("a profile must be a JSON object, found ") + json.type_name());
    ProfileData profile;
    ReadJson(json, profile);
    return profile;
}

std::string ToCompactJsonText(const ProfileData& profile) { return ToJson(profile).dump(); }

}  // namespace nf

NF_JSON_TEXT_INSTANTIATE(nf::ProfileData);
