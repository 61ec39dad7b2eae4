// The town as the game builds it, with the guild's mini-games built into the
// guild's panel and the pinball board into the world, over an in-memory save.
#pragma once

#include <map>
#include <string>

#include "../TownFixture.h"
#include "engine/physics/Physics.h"
#include "town/minigames/MiniGamePart.h"
#include "town/minigames/MiniGameScreen.h"
#include "town/minigames/Pinball.h"
#include "town/minigames/Roulette.h"

struct MiniGameFixture : TownFixture {
    MiniGamePart* part = nullptr;

    explicit MiniGameFixture(std::map<std::string, int> save = SettledSave()) : TownFixture(Tickets(std::move(save)))
    {
        Reload();
        part = engine.ActiveScene().Find<MiniGamePart>();
    }

    // A save without the key holds the new game's three tickets.
    static std::map<std::string, int> Tickets(std::map<std::string, int> save)
    {
        save.try_emplace("u_minigame_ticket", 3);
        return save;
    }

    // The ball in play, or nullptr.
    Pinball* Ball() { return engine.ActiveScene().Find<Pinball>(); }
    // The board's collider tagged `tag`.
    eng::Collider* Tagged(const std::string& tag)
    {
        eng::Collider* found = nullptr;
        engine.ActiveScene().ForEach([&](eng::SceneObject& o) {
            for (const auto& c : o.Components())
                if (auto* collider = dynamic_cast<eng::Collider*>(c.get()); collider && !found && collider->tag == tag)
                    found = collider;
        });
        return found;
    }
    // A touch of the ball on the board's collider tagged `tag`, as the physics reports it.
    void Touch(const std::string& tag)
    {
        Pinball* ball = Ball();
        eng::Collider* other = Tagged(tag);
        ASSERT_TRUE(ball && other) << tag;
        eng::Collision hit;
        hit.self = ball->Object().Get<eng::Collider>();
        hit.other = other;
        ball->OnCollisionEnter(hit);
    }
    void Enter(const std::string& tag)
    {
        Pinball* ball = Ball();
        eng::Collider* zone = Tagged(tag);
        ASSERT_TRUE(ball && zone) << tag;
        ball->OnTriggerEnter(*ball->Object().Get<eng::Collider>(), *zone);
    }
    // A finger coming down anywhere on the screen.
    void Press(eng::Vec2 at = {540, 1100})
    {
        engine.GetInput().Push({eng::PointerEvent::Kind::Press, at});
        engine.GetInput().Push({eng::PointerEvent::Kind::Release, at});
        Frame();
    }
    // Runs frames until the ball is gone or `seconds` have passed; the seconds it took.
    double PlayOut(double seconds)
    {
        const double start = engine.Time();
        while (Ball() && engine.Time() - start < seconds) Frame();
        return engine.Time() - start;
    }
};
