#include "platform/render/RenderSystem.h"

#include <algorithm>

#include "platform/render/Camera.h"

namespace engine {

RenderSystem::RenderSystem(Renderer* renderer, bool withWorldPass) : renderer_(renderer) {
    if (withWorldPass) AddPass(&world_);
}

void RenderSystem::AddPass(RenderPass* pass) {
    if (!pass || std::find(passes_.begin(), passes_.end(), pass) != passes_.end()) return;
    passes_.push_back(pass);
}

void RenderSystem::RemovePass(RenderPass* pass) {
    passes_.erase(std::remove(passes_.begin(), passes_.end(), pass), passes_.end());
}

Color RenderSystem::ClearColor() {
    const Camera* camera = Camera::Main();
    return camera ? camera->backgroundColor : Color::Black();
}

void RenderSystem::Render(Engine& engine) {
    if (!renderer_) return;
    if (Camera* camera = Camera::Main())
        camera->SetViewportSize(static_cast<float>(renderer_->ViewportWidth()), static_cast<float>(renderer_->ViewportHeight()));
    renderer_->BeginFrame(ClearColor());
    // The viewport may have changed size at BeginFrame (a resized window).
    if (Camera* camera = Camera::Main())
        camera->SetViewportSize(static_cast<float>(renderer_->ViewportWidth()), static_cast<float>(renderer_->ViewportHeight()));
    ordered_ = passes_;  // a pass may add or remove passes while drawing
    std::stable_sort(ordered_.begin(), ordered_.end(),
                     [](const RenderPass* a, const RenderPass* b) { return a->Order() < b->Order(); });
    // Passes under one that covers the whole viewport would only be painted over.
    std::size_t first = ordered_.size();
    while (first > 0 && !ordered_[first - 1]->HidesBelow(engine, *renderer_)) --first;
    if (first > 0) --first;
    for (std::size_t i = first; i < ordered_.size(); ++i) {
        RenderPass* pass = ordered_[i];
        if (std::find(passes_.begin(), passes_.end(), pass) == passes_.end()) continue;  // removed meanwhile
        renderer_->SetClip(std::nullopt);  // no pass inherits another's clip
        pass->Draw(engine, *renderer_);
    }
    renderer_->EndFrame();
    ++frames_;
}

}  // namespace engine
