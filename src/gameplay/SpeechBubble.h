#pragma once
// The mentor's speech bubble (the side menu "SpeechBubble"): closes after its timeout, when its
// action finishes, or, with neither, on a tap.
#include <memory>
#include <optional>
#include <string>

#include "framework/CommonWithModel.h"
#include "gameplay/GameplayTypes.h"
#include "gameplay/ScreenNames.h"

namespace engine::ui {
class Image;
class RichText;
}  // namespace engine::ui

namespace nf {

struct SpeechBubbleModel {
    std::string avatar;
    std::string text;
    float timeout = 0;
    AlertAction custom;
    std::optional<engine::Promise<void>> closePromise;
    engine::Promise<void> promise;
};

class SpeechBubble : public CommonWithModel<std::shared_ptr<SpeechBubbleModel>> {
public:
    static constexpr const char* kMenuName = screen::kSpeechBubble;

    engine::Ref<engine::ui::RichText> text;
    engine::Ref<engine::ui::Image> avatar;

    using Common::Populate;
    void Populate() override;
    void Close();

private:
    // Kept between showings, so a bubble shown again builds its names without allocating.
    std::string path_, key_;

    static void SelfClose(const std::shared_ptr<SpeechBubbleModel>& model);
};

}  // namespace nf
