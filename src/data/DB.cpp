// The small shared operations of every controller.
#include <string>

#include "data/DB.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Tween.h"

void DB::SeceneManage(int Number) { GetEngine().LoadScene(Number); }

// The jolt that tells the player a strike or a repair was refused.
void DB::Shake(eng::SceneObject& ShakeObj) { eng::Shake(ShakeObj, eng::Vec2{0.2f, 0.2f}, 0.3); }

void DB::Log(const std::string& text, int num)
{
    // Log("EXP", 5) writes "EXPは [ 5 ]です".
    eng::log::Debug(text + "は [ " + std::to_string(num) + " ]です");
}

// The colour tags are written into the line as they are, spaces included.
void DB::RedLog(const std::string& text, int num)
{
    // Goes out through the same Debug call as Log, so only the text sets it apart; the space
    // before です is missing in Log's line.
    eng::log::Debug("< color = red >" + text + "は [ " + std::to_string(num) + " ] です</ color >");
}
