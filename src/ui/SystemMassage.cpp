#include "ui/SystemMassage.h"

#include "engine/Log.h"

void SystemMassage::Write(const std::string& text, eng::Color color)
{
    if (eng::Label* label = Text.Get()) {
        label->color = color;
        label->text = text;
    } else {
        eng::log::Error("SystemMassage on " + Object().Path() + " has no text label for: " + text);
    }
    // Only the latest message's hide may take the banner down, so a message shown
    // just after another still gets its full time.
    const unsigned shown = ++shown_;
    Invoke([this, shown] { if (shown == shown_) InvokeFalse(); }, kShowSeconds, "SystemMassage.InvokeFalse");
}

void SystemMassage::MassageWriting(const std::string& Massage) { Write(Massage, eng::Color{1, 0, 0, 1}); }

void SystemMassage::MassageWritingWhite(const std::string& Massage) { Write(Massage, eng::Color{1, 1, 1, 1}); }

void SystemMassage::SPMassageWriting(const std::string& Massage, int SP)
{
    // Nothing is put between the two: SP 5 with "pt" reads "5pt".
    Write(std::to_string(SP) + Massage, eng::Color{1, 1, 1, 1});
}

void SystemMassage::InvokeFalse() { Object().SetActive(false); }
