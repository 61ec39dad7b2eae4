// BoxRoutes: what a tapped list box asks of its scene's controller: the cards.
// The town's and the mine's controllers derive from it and override the routes
// their scene offers; a route a scene does not offer only writes a line to the
// debug log. A box finds the controller by this type.
//
// MaterialRoutes: what a material box asks of the counter whose chooser it lies
// in (the forge's main and sub slots, the workshop's slots). The counter gives
// itself to each box it spawns, so a tap reaches it in one hop.
#pragma once

class BoxRoutes {
public:
    virtual ~BoxRoutes() = default;

    // The item card of item id Number.
    virtual void ItemInfoInstant(int Number);
    // The artifact card of artifact Number.
    virtual void ArtifactInfoInstant(int Number);
    // The town's scroll card.
    virtual void ScrollInfoInstant(int Number);
    // The mine's scroll card with its use button.
    virtual void OpneScrollInfo(int Number);
    // The town's pickaxe card, for the list the box came from.
    virtual void OpnePickaxeInfo(int Number, int Status);
};

class MaterialRoutes {
public:
    virtual ~MaterialRoutes() = default;

    // The blacksmith's main and sub material slots and the workshop's slots.
    virtual void AddMaterial(int ItemNumber, int MaterialNumber);
    virtual void AddSubMaterial(int ItemNumber, int MaterialNumber);
    virtual void AddScrollMaterial(int ItemNumber, int MaterialNumber);
};
