/*
 * Changes the held amounts and announces each change through ProfileHost messages.
 * UpdateAttentions is virtual, so a derived record can put a real rebuild behind the same calls.
 */
#include "profile/BaseProfileData.h"

#include "profile/ProfileHost.h"

namespace nf {

void BaseProfileData::UpdateAttentions() { ProfileHost::Publish(ProfileMessage::AttentionUpdate); }

void BaseProfileData::ResetGame(const ProfileData&) {}

void BaseProfileData::Migrate() { ProfileHost::Publish(ProfileMessage::UpdateSettings); }

void BaseProfileData::SetItem(EntityId id, double value) {
    resources.Set(id, value);
    // Runs whatever manuallyCheckUpdateAttentions says, unlike in AddResources and SpendResources.
    UpdateAttentions();
    ProfileHost::Publish(ProfileMessage::EntityUpdate, id);
}

void BaseProfileData::AddResources(const Resources& res) {
    resources = GameUtils::Summ(resources, res);
    if (!manuallyCheckUpdateAttentions) UpdateAttentions();
    ProfileHost::Publish(ProfileMessage::EntityUpdate);
}

void BaseProfileData::SpendResources(const Resources& price) {
    resources = GameUtils::Minus(resources, price);
    ProfileHost::Publish(ProfileMessage::EntityUpdate);
    if (!manuallyCheckUpdateAttentions) UpdateAttentions();
}

bool BaseProfileData::IsEnough(const Resources& res) const {
    for (const auto& [id, amount] : res) {
        // A price of Time alone is therefore always enough. An absent id counts as 0.
        if (id == EntityId::Time) continue;
        if (resources.Get(id, 0.0) < amount) return false;
    }
    return true;
}

void BaseProfileData::MakeAttention(std::string_view path, AttentionType type) {
    // For "a.b.c" the dots at 1 and 3 give "a" and "a.b"; the full path follows after the loop. A
    // prefix carries the type of the last mark made under it.
    for (std::size_t dot = path.find('.'); dot != std::string_view::npos; dot = path.find('.', dot + 1))
        attentions.Set(std::string(path.substr(0, dot)), type);
    attentions.Set(std::string(path), type);
}

AttentionType BaseProfileData::CheckAttention(const std::string& path) const {
    return attentions.Get(path, AttentionType::None);
}

}  // namespace nf
