#pragma once
// Renderer: draws the scene over an SDL_Renderer as textured quads (SDL_RenderGeometry),
// each with its node's world transform, with opacity and tint in the vertex colours, and
// clip rectangles. The scene is laid out in points; on the screen the design width (the
// program's, see AppDescription) fills the pixel width, so one point is pixelWidth /
// designWidth pixels and the visible height is ceil(pixelHeight / (pixelWidth / designWidth))
// points. Off-screen targets
// (RenderTexture) use one point per pixel. The SDL_Renderer belongs to the platform.
#include <vector>

#include "engine/base/Affine.h"
#include "engine/base/Color.h"
#include "engine/base/Vec2.h"

struct SDL_Renderer;

namespace engine {

class Image;
class Texture;

class Renderer {
public:
    Renderer(SDL_Renderer* sdl, int pixelWidth, int pixelHeight, float designWidth);

    SDL_Renderer* getSdlRenderer() const { return m_sdl; }
    int getPixelWidth() const { return m_pixelWidth; }
    int getPixelHeight() const { return m_pixelHeight; }
    float getDesignWidth() const { return m_designWidth; }
    // Points per screen pixel: designWidth / pixelWidth.
    float getPointsPerPixel() const { return m_designWidth / float(m_pixelWidth); }
    // The screen in points: the design width by ceil(pixelHeight · pointsPerPixel).
    Size getVisibleSize() const;

    // Clears the current target (the screen, or an off-screen target).
    void clear(Color4B color);
    // A quad covering (0, 0)–(size) in node space, showing `texRect` (texture pixels,
    // top-left origin) of `texture`, mapped so the rectangle's top edge is the node's top.
    void drawTexture(const Texture& texture, const Rect& texRect, const Affine& transform,
                     Size size, Color4B color);
    // A solid quad covering (0, 0)–(size) in node space.
    void drawSolid(const Affine& transform, Size size, Color4B color);

    // Clip to a rectangle in world points (intersected with the clip in force).
    void pushClip(const Rect& worldRect);
    void popClip();

    // Draws into `target` (one point per pixel, origin at its bottom-left) until endTarget.
    void beginTarget(Texture& target);
    void endTarget();
    // The pixels of the current target (the screen or a target), RGBA, top row first.
    Image readPixels();

    // Counts quads drawn since the last clear of the screen (for benchmarks and tests).
    int getQuadCount() const { return m_quads; }

private:
    struct View {
        float pixelsPerPoint;
        int pixelHeight;
        int pixelWidth;
        Texture* target;
    };
    struct PixelRect {
        int x0, y0, x1, y1;
    };
    void toPixels(const Affine& t, Size size, float out[8]) const;
    void applyClip();

    SDL_Renderer* m_sdl;
    int m_pixelWidth;
    int m_pixelHeight;
    float m_designWidth;
    View m_view;
    std::vector<View> m_viewStack;
    std::vector<PixelRect> m_clips;
    std::vector<std::vector<PixelRect>> m_clipStacks;
    int m_quads = 0;
};

}  // namespace engine
