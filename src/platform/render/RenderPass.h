#pragma once
// One layer of a frame's drawing. The render system runs its passes in ascending order:
// the world (sprites through the camera) first, the UI canvases over it.
namespace engine {

class Engine;
class Renderer;

class RenderPass {
public:
    static constexpr int kWorldOrder = 0;
    static constexpr int kUiOrder = 100;

    virtual ~RenderPass() = default;
    virtual int Order() const = 0;
    virtual void Draw(Engine& engine, Renderer& renderer) = 0;
    // Whether this pass will cover the whole viewport opaquely this frame, so the passes below
    // it need not be drawn (asked before drawing, topmost pass first).
    virtual bool HidesBelow(Engine& /*engine*/, Renderer& /*renderer*/) { return false; }
};

}  // namespace engine
