// The interface elements a scene is made of: labels, images, rounded panels,
// buttons, sliders, bars, scroll views and the camera. They are components; the
// renderer draws them in hierarchy order and the engine's pointer path drives the
// controls. An element's rectangle is its object's layout (SceneObject::CanvasRect).
#pragma once

#include <functional>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/Component.h"
#include "engine/Geometry.h"

namespace eng {

enum class Align { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

// Text, laid out inside the object's rectangle; lines break where the text has
// line breaks and where a line would overflow the width (Japanese line-breaking rules).
class Label : public Component {
public:
    std::string text;  // UTF-8
    Color color = kWhite;
    float fontSize = 40;  // canvas units
    bool bold = false;
    Align align = Align::Left;
    VAlign valign = VAlign::Middle;
    // An outline (width > 0) or a drop shadow keeps text readable over pictures.
    Color outlineColor = kBlack;
    float outlineWidth = 0;
    bool shadow = false;
    float lineSpacing = 1.25f;
};

// A picture from the picture facility, tinted by a colour (alpha is the opacity).
class Image : public Component {
public:
    std::string picture;  // the picture's name; empty draws a plain rectangle of `color`
    Color color = kWhite;
    bool preserveAspect = false;
    bool blocksPointer = true;  // taps on it do not reach controls beneath
    // The part of the picture shown, as fractions of its width and height.
    Rect uv{0, 0, 1, 1};
};

// A rectangle with rounded corners and a border: panels, cards, button faces.
class RoundRect : public Component {
public:
    Color fill = Color::Rgb255(40, 30, 24, 230);
    Color border = Color::Rgb255(0, 0, 0, 0);
    float borderWidth = 0;
    float radius = 24;
    // An optional second fill colour for a top-to-bottom gradient (alpha 0: none).
    Color fillBottom = kClear;
    bool blocksPointer = true;
};

// Formats an operation name with its bound arguments the way automation scripts
// name controls: numbers in decimal, truth values as true/false: Op("StartDig", 1)
// gives "StartDig(1)", Op("Finish") gives "Finish()".
template <class... Args>
std::string Op(std::string_view name, const Args&... args)
{
    std::ostringstream out;
    out << name << '(';
    bool first = true;
    auto put = [&](const auto& a) {
        if (!first) out << ',';
        first = false;
        if constexpr (std::is_same_v<std::decay_t<decltype(a)>, bool>) out << (a ? "true" : "false");
        else out << a;
    };
    (put(args), ...);
    (void)put;  // unused when the operation takes no arguments
    out << ')';
    return out.str();
}

// A control bound to one operation. A press and release on it runs the operation.
class Button : public Component {
public:
    std::string op;  // e.g. "ChoiceUI(5)"
    std::function<void()> onClick;
    bool interactable = true;
    // Held down by the pointer now (drawn pressed).
    bool pressed = false;
    // Esc presses it when it is the topmost such control a tap could reach: the
    // close button of a panel or dialog.
    bool closesPanel = false;
    // Enter and Space press it likewise: a dialog's default answer.
    bool isDefault = false;

    Button& Bind(std::string opName, std::function<void()> fn)
    {
        op = std::move(opName);
        onClick = std::move(fn);
        return *this;
    }
};

// A horizontal slider from minValue to maxValue with a change event.
class Slider : public Component {
public:
    std::string op;
    float minValue = 0;
    float maxValue = 1;
    float value = 0;
    bool interactable = true;
    std::function<void(float)> onChange;
    Color track = Color::Rgb255(70, 55, 45);
    Color fillColor = Color::Rgb255(240, 190, 80);
    Color knob = kWhite;

    // Sets the value as a drag would: clamped, and the change event fires when it changes.
    void SetValue(float v)
    {
        if (v < minValue) v = minValue;
        if (v > maxValue) v = maxValue;
        if (v == value) return;
        value = v;
        if (onChange) onChange(value);
    }
    void SetValueWithoutNotify(float v) { value = v < minValue ? minValue : (v > maxValue ? maxValue : v); }
};

// A progress bar (experience, durability): `fraction` of it filled from the left.
class Bar : public Component {
public:
    float fraction = 0;
    Color back = Color::Rgb255(30, 22, 18, 220);
    Color fillColor = Color::Rgb255(120, 200, 90);
    float radius = 8;
};

// A panel whose content is taller than itself: its first child is the content,
// scrolled vertically by drag and wheel and clipped to the panel.
class ScrollView : public Component {
public:
    float scroll = 0;  // canvas units scrolled from the top
    float contentHeight = 0;  // set by whoever fills the content
    // Canvas units a second the list keeps moving after a flick; it slows down by
    // itself, stops at either end, and a press on the list catches it.
    float velocity = 0;
};

// The camera that shows the world: its object's world position is the centre of
// the view; orthoSize is half the height of the view in world units.
class Camera : public Component {
public:
    float orthoSize = 5;
    Color background = Color::Rgb255(20, 16, 14);
};

}  // namespace eng
