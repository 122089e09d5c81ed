#pragma once
// Registers its node under a name so that other code can find it (where a reward flies to,
// where a hint points). The first node registered under a name keeps it until ResetAnchors,
// which the splash screen calls before the game scene loads.
#include <map>
#include <string>

#include "platform/Component.h"
#include "platform/Object.h"

namespace nf {

class Anchor : public engine::Component {
public:
    Anchor() = default;
    explicit Anchor(std::string anchorName) : anchor(std::move(anchorName)) {}

    std::string anchor;

    // Empty: nothing. Otherwise takes the name, and registers the node unless the name is taken.
    void SetAnchor(const std::string& a);

    // The registered node; null for an empty or unknown name, or a destroyed node.
    static engine::GameObject* Locate(const std::string& name);
    static void ResetAnchors() { cache_.clear(); }

    void Awake() override { SetAnchor(anchor); }
    std::string TypeName() const override { return "Anchor"; }

private:
    static std::map<std::string, engine::Ref<engine::GameObject>> cache_;
};

}  // namespace nf
