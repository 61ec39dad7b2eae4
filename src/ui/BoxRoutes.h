// BoxRoutes: what a tapped list box asks of its scene's controller. The town's
// and the mine's controllers derive from it and override the routes their scene
// offers; a route a scene does not offer only writes a line to the debug log.
// A box finds the controller by this type.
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
    // The blacksmith's main and sub material choosers and the workshop's chooser.
    virtual void AddMaterial(int ItemNumber, int MaterialNumber);
    virtual void AddSubMaterial(int ItemNumber, int MaterialNumber);
    virtual void AddScrollMaterial(int ItemNumber, int MaterialNumber);
};
