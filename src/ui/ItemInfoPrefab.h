// ItemInfoPrefab: the parts of an information card (item, scroll, artifact), for
// the operation that opens the card to fill in. It has no behaviour of its own.
#pragma once

#include "engine/SceneObject.h"
#include "engine/Ui.h"

class ItemInfoPrefab : public eng::Component {
public:
    eng::ObjectRef Icon;  // where the card's picture is spawned
    eng::Ref<eng::Label> Name;
    eng::Ref<eng::Label> Rare;
    eng::Ref<eng::Label> Amount;
    eng::Ref<eng::Label> Info;
    eng::Ref<eng::Label> Kind;
};
