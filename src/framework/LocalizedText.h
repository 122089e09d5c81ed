#pragma once
// Shows a translated key in the text view on its own scene object, and refreshes on
// language changes and each time it is enabled.
#include <functional>
#include <string>

#include "framework/Common.h"

namespace nf {

class LocalizedText : public Common {
public:
    LocalizedText() = default;
    explicit LocalizedText(std::string translationKey, std::string textPrefix = {}, std::string textSuffix = {})
        : key(std::move(translationKey)), prefix(std::move(textPrefix)), suffix(std::move(textSuffix)) {}

    std::string key;
    std::string prefix;
    std::string suffix;

    // prefix + translation + suffix into the text view. Throws std::logic_error when the
    // object has no text view.
    void UpdateLocalizedText();

    void Awake() override;
    void OnEnable() override;

    // Writes a text into the text view of an object; false when the object has none. The
    // engine's RichText label is the text view unless another writer is installed; an empty
    // writer puts the RichText one back.
    using TextViewWriter = std::function<bool(engine::GameObject& object, const std::string& text)>;
    static void SetTextViewWriter(TextViewWriter writer);
};

}  // namespace nf
