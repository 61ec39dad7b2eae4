// The town's strip drawn into windows of a phone's and a large tablet's size: while
// the camera pans between the facilities the sky is painted across the view, and
// no texture is made larger than the renderer holds (the strip is laid in tiles).
#include <gtest/gtest.h>

#include <SDL.h>

#include "TownFixture.h"
#include "art/GameArt.h"
#include "engine/pictures/Pictures.h"
#include "engine/render/Graphics.h"
#include "../support/OffscreenText.h"

namespace {

struct Pixel {
    int r, g, b;
};

Pixel At(SDL_Surface* s, int x, int y)
{
    const auto* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
    return {p[0], p[1], p[2]};
}

}  // namespace

TEST(TownStrip, TheSkyIsPaintedWhilePanningAtEveryWindowSize)
{
    TownFixture t;
    eng::Scene& scene = t.engine.ActiveScene();
    scene.Canvas().SetActive(false);  // the world alone, without the interface over it
    eng::SceneObject& camera = scene.Find<eng::Camera>()->Object();
    const float y = camera.LocalPosition().y;
    eng::Pictures pictures;
    RegisterGamePictures(pictures);

    for (const auto& [w, h] : {std::pair{1080, 1920}, std::pair{2160, 3840}}) {
        OffscreenText out(w, h);
        ASSERT_TRUE(out.error.empty()) << out.error;
        eng::render::Graphics graphics(out.renderer, *out.fonts, pictures);
        // Between the facilities, west and east of them all, as the camera passes.
        for (float x : {-34.f, -15.f, -5.f, 10.f, 30.f}) {
            camera.SetLocalPosition({x, y});
            graphics.DrawScene(scene, eng::render::FitCanvas(w, h));
            SDL_RenderFlush(out.renderer);
            graphics.EndFrame();
            for (int column : {w / 8, w / 2, w * 7 / 8}) {
                const Pixel p = At(out.surface, column, h / 10);
                EXPECT_GT(p.b, 120) << w << "x" << h << " camera at " << x << ", column " << column << ": "
                                    << p.r << "," << p.g << "," << p.b;
                EXPECT_GT(p.b, p.r) << "the evening sky is bluer than it is red up high";
            }
        }
        EXPECT_LE(graphics.Shapes().LargestSide(), graphics.MaxTextureSide()) << w << "x" << h;
        EXPECT_LE(graphics.PictureTextures().LargestSide(), graphics.MaxTextureSide());
    }
}
