// SystemMassage: the transient message banner. It writes one text in red (a
// refusal) or white (a success) and hides its own object 1.5 seconds later. The
// caller shows the banner's object first. Each message gets its full time: a new
// one makes the hide an earlier one scheduled do nothing.
#pragma once

#include <string>

#include "engine/SceneObject.h"
#include "engine/Ui.h"

class SystemMassage : public eng::Component {
public:
    std::string Massage;          // kept for the scene; no operation reads it
    eng::Ref<eng::Label> Text;    // where the message is written

    // Seconds a message stays before the banner hides.
    static constexpr double kShowSeconds = 1.5;

    // Writes the message in red.
    void MassageWriting(const std::string& Massage);
    // Writes the message in white.
    void MassageWritingWhite(const std::string& Massage);
    // Writes SP in decimal followed at once by the message, in white.
    void SPMassageWriting(const std::string& Massage, int SP);
    // Hides the banner's object.
    void InvokeFalse();

private:
    void Write(const std::string& text, eng::Color color);

    unsigned shown_ = 0;  // counts messages; a hide belongs to the one it was scheduled for
};
