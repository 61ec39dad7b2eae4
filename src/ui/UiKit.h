// UiKit: the few building blocks our screens are made of (panels, texts,
// pictures, buttons) in the game's colours, so that a scene builder reads like a
// description of the screen: what stands where, how large, saying what.
//
// Positions are canvas units from the top-left corner of the parent's rectangle.
#pragma once

#include <functional>
#include <string>

#include "engine/SceneObject.h"
#include "engine/Ui.h"

namespace ui {

// The game's palette: warm lamplight over dark rock.
inline constexpr eng::Color kInk = eng::Color::Rgb255(255, 246, 228);        // body text
inline constexpr eng::Color kMuted = eng::Color::Rgb255(196, 178, 156);      // captions
inline constexpr eng::Color kGold = eng::Color::Rgb255(255, 204, 92);        // values, stars
inline constexpr eng::Color kPanel = eng::Color::Rgb255(44, 33, 26);    // panels
inline constexpr eng::Color kPanelDeep = eng::Color::Rgb255(26, 19, 15);
inline constexpr eng::Color kCard = eng::Color::Rgb255(72, 56, 44);     // cards, boxes
inline constexpr eng::Color kEdge = eng::Color::Rgb255(150, 112, 70);        // panel borders
inline constexpr eng::Color kButton = eng::Color::Rgb255(214, 150, 62);      // main buttons
inline constexpr eng::Color kButtonBottom = eng::Color::Rgb255(168, 104, 40);
inline constexpr eng::Color kButtonQuiet = eng::Color::Rgb255(92, 74, 60);   // secondary buttons
inline constexpr eng::Color kDim = eng::Color::Rgb255(0, 0, 0, 150);         // behind modal panels

// Places o with its top-left corner at `at` of its parent, `size` large.
eng::SceneObject& At(eng::SceneObject& o, eng::Vec2 at, eng::Vec2 size);
// Places o with its bottom-left corner at.x right of and at.y above the parent's bottom-left corner.
eng::SceneObject& AtBottom(eng::SceneObject& o, eng::Vec2 at, eng::Vec2 size);
// Centres o on its parent, moved by offset.
eng::SceneObject& Centre(eng::SceneObject& o, eng::Vec2 size, eng::Vec2 offset = {});

// A rounded panel.
eng::RoundRect& Frame(eng::SceneObject& o, eng::Color fill = kPanel, float radius = 24, eng::Color border = kEdge,
                      float borderWidth = 3);
// A text on o.
eng::Label& Text(eng::SceneObject& o, std::string text, float size, eng::Color color = kInk,
                 eng::Align align = eng::Align::Left, bool bold = false);
// A picture on o; it lets taps through to the control beneath unless told otherwise.
eng::Image& Picture(eng::SceneObject& o, std::string picture, eng::Color tint = eng::kWhite, bool blocks = false);

// A child holding only a text, stretched over its parent with insets.
eng::Label& TextChild(eng::SceneObject& parent, std::string name, std::string text, float size,
                      eng::Color color = kInk, eng::Align align = eng::Align::Center, bool bold = false);

enum class ButtonStyle { Main, Quiet };
// A button bound to an operation, with a face and a caption; the object takes
// `name`, or the operation when name is empty.
eng::SceneObject& MakeButton(eng::SceneObject& parent, const std::string& name, const std::string& op,
                             const std::string& caption, std::function<void()> onClick,
                             ButtonStyle style = ButtonStyle::Main, float fontSize = 44);

// The font size of a box's count badge for a count of `digits` digits: long
// counts get smaller digits so that they stay on one line of the badge.
float CountFontSize(std::size_t digits);

// Shows or hides an object that may already be gone.
void Show(const eng::ObjectRef& o, bool shown);
// Sets the text of a label that may already be gone.
void SetText(const eng::Ref<eng::Label>& label, const std::string& text);

}  // namespace ui
