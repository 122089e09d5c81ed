#include "framework/LocalizedText.h"

#include <stdexcept>

#include "framework/Localization.h"
#include "platform/GameObject.h"

namespace nf {
namespace {

LocalizedText::TextViewWriter& Writer() {
    static LocalizedText::TextViewWriter writer;
    return writer;
}

}  // namespace

void LocalizedText::SetTextViewWriter(TextViewWriter writer) { Writer() = std::move(writer); }

void LocalizedText::UpdateLocalizedText() {
    const std::string text = prefix + Localization::Translate(key, false) + suffix;
    const TextViewWriter& writer = Writer();
    if (!writer || !writer(gameObject(), text))
        throw std::logic_error(GetSignature() + " has no text view to show '" + key + "'");
}

void LocalizedText::Awake() {
    Subscribe(MessageId::SwitchLanguage, [this](const std::any&) { UpdateLocalizedText(); });
    Subscribe(MessageId::GlobalUpdate, [this](const std::any&) { UpdateLocalizedText(); });
}

void LocalizedText::OnEnable() { UpdateLocalizedText(); }

}  // namespace nf
