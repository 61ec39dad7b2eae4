// The panels of the title, built hidden: the play records, the four guides (mines,
// tools, blocks, privacy), the credits and the collector's records.
#pragma once

namespace eng {
class SceneObject;
}
class AwakeController;

namespace title {

void BuildPlayDataPanel(eng::SceneObject& canvas, AwakeController& title);
void BuildGuidePanels(eng::SceneObject& canvas, AwakeController& title);
void BuildRecordPanels(eng::SceneObject& canvas, AwakeController& title);

}  // namespace title
