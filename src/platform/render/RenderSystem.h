#pragma once
// Draws a frame at the engine's render step: BeginFrame (the main camera's background, or
// black), every pass in ascending Order() (registration order among equals), EndFrame.
// It has a WorldPass of its own, registered at construction; the UI registers its canvas pass
// (kUiOrder). Passes and renderer are not owned. Frame pacing is the loop's business.
#include <vector>

#include "platform/Engine.h"
#include "platform/render/RenderPass.h"
#include "platform/render/Renderer.h"
#include "platform/render/WorldPass.h"

namespace engine {

class RenderSystem : public EngineSystem {
public:
    explicit RenderSystem(Renderer* renderer = nullptr, bool withWorldPass = true);

    void SetRenderer(Renderer* renderer) { renderer_ = renderer; }
    Renderer* renderer() const { return renderer_; }

    void AddPass(RenderPass* pass);  // once; null ignored
    void RemovePass(RenderPass* pass);
    const std::vector<RenderPass*>& Passes() const { return passes_; }
    WorldPass& World() { return world_; }

    // The clear colour of this frame: Camera::Main()'s background, or black.
    static Color ClearColor();

    void Render(Engine& engine) override;
    std::uint64_t FramesRendered() const { return frames_; }

private:
    Renderer* renderer_;
    WorldPass world_;
    std::vector<RenderPass*> passes_;
    std::vector<RenderPass*> ordered_;
    std::uint64_t frames_ = 0;
};

}  // namespace engine
