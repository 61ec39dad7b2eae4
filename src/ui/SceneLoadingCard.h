// SceneLoadingCard: the card a scene shows while the next scene's pictures are
// still on their way (the browser build downloads them behind the title): a short
// line and a bar that fills as they arrive, over the dimmed scene, which takes no
// taps meanwhile. It goes with the scene once the next one is built.
#pragma once

namespace eng {
class Scene;
}

inline constexpr const char* kSceneLoadingText = "読み込み中…";

// Shows the card over `scene` (made the first time), with `fraction` (0 to 1) of
// the pictures here.
void ShowSceneLoading(eng::Scene& scene, float fraction);
