/*
 * Turns a sprite into a textured quad in viewport pixels. WorldView::For builds the
 * world-to-viewport transform from the camera, Map combines it with an object's own transform, and
 * DrawWorld sends the corners of LocalRect through both before handing them to the renderer.
 */
#include "platform/render/SpriteRenderer.h"

#include <algorithm>
#include <utility>

#include "platform/GameObject.h"
#include "platform/render/Camera.h"

namespace engine {

WorldView WorldView::For(const Camera& camera) {
    WorldView v;
    v.camera = &camera;
    v.viewportWidth = camera.ViewportWidth();
    v.viewportHeight = camera.ViewportHeight();
    v.pixelsPerUnit = camera.PixelsPerUnit();
    Vec3 eye = camera.transform().position();
    float ppu = v.pixelsPerUnit;
    // Y is negated because viewport y runs down. With 100 pixels per unit, an 800x600 viewport and
    // the eye at (1, 2), the offsets are 300 and 500, so the eye lands on (400, 300), the centre.
    v.worldToViewport = {ppu, 0, 0, -ppu, v.viewportWidth / 2 - eye.x * ppu, v.viewportHeight / 2 + eye.y * ppu};
    return v;
}

QuadCorners WorldView::Map(const Affine2& localToWorld, const Rect& local) const {
    Affine2 m = worldToViewport * localToWorld;
    return {m.Apply({local.xMin(), local.yMax()}), m.Apply({local.xMax(), local.yMax()}),
            m.Apply({local.xMax(), local.yMin()}), m.Apply({local.xMin(), local.yMin()})};
}

Rect SpriteRenderer::LocalRect() const {
    if (!sprite) return {};
    Vec2 s = size ? *size : sprite->WorldSize();
    Vec2 p = sprite->Pivot();
    // A 2x1 sprite with pivot {0.5, 0.5} gives {-1, -0.5, 2, 1}.
    return {-p.x * s.x, -p.y * s.y, s.x, s.y};
}

Rect SpriteRenderer::WorldBounds() const { return transform().LocalToWorld().MapBounds(LocalRect()); }

void SpriteRenderer::DrawWorld(const WorldView& view, Renderer& renderer) {
    if (!visible || !sprite || color.a <= 0) return;
    QuadCorners q = view.Map(transform().LocalToWorld(), LocalRect());
    // Swapping mapped corners mirrors the picture inside the same quad, so WorldBounds holds for
    // flipped sprites even with an off-centre pivot.
    if (flipX) {
        std::swap(q.topLeft, q.topRight);
        std::swap(q.bottomLeft, q.bottomRight);
    }
    if (flipY) {
        std::swap(q.topLeft, q.bottomLeft);
        std::swap(q.topRight, q.bottomRight);
    }
    Texture* texture = sprite->TextureFor(renderer);
    if (!texture) return;
    DrawOptions options;
    options.tint = color;
    options.grayscale = grayscale;
    // IsOpaque comes last in the test below because its first call may scan the whole region.
    options.blend = blend;
    // Over an opaque picture at full alpha, blending changes nothing but costs a read per pixel.
    if (blend == BlendMode::Alpha && color.a >= 1 && sprite->IsOpaque()) options.blend = BlendMode::Opaque;
    renderer.DrawQuad(texture, sprite->Region(), q, options);
}

}  // namespace engine
