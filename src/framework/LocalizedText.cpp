/*
 * Builds a label from prefix, translation and suffix and hands it to one writer shared by all
 * instances. The text is rebuilt on enabling and on the SwitchLanguage and GlobalUpdate messages.
 */
#include "framework/LocalizedText.h"

#include <stdexcept>

#include "framework/Localization.h"
#include "platform/GameObject.h"
#include "platform/ui/RichText.h"

namespace nf {
namespace {

bool WriteRichText(engine::GameObject& object, const std::string& text) {
    auto* label = object.GetComponent<engine::ui::RichText>();
    if (label) label->text = text;
    return label != nullptr;
}

LocalizedText::TextViewWriter& Writer() {
    static LocalizedText::TextViewWriter writer = WriteRichText;
    return writer;
}

}  // namespace

void LocalizedText::SetTextViewWriter(TextViewWriter writer) {
    Writer() = writer ? std::move(writer) : TextViewWriter(WriteRichText);
}

void LocalizedText::UpdateLocalizedText() {
    // With restrict off, a missing translation shows the key itself between prefix and suffix.
    const std::string text = prefix + Localization::Translate(key, false) + suffix;
    const TextViewWriter& writer = Writer();
    if (!writer || !writer(gameObject(), text))
        throw std::logic_error(GetSignature() + " has no text view to show '" + key + "'");
}

void LocalizedText::Awake() {
    Subscribe(MessageId::SwitchLanguage, [this](const std::any&) { UpdateLocalizedText(); });
    Subscribe(MessageId::GlobalUpdate, [this](const std::any&) { UpdateLocalizedText(); });
}

// Also writes the first text, since Awake only subscribes.
void LocalizedText::OnEnable() { UpdateLocalizedText(); }

}  // namespace nf
