/*
 * Shows the plate unless MapPermit holds 1 for the mine; a missing user or key counts as closed.
 */
#include "town/guide/MapLock.h"

#include "player/UserData.h"
#include "ui/UiKit.h"

void MapLock::Refresh()
{
    const UserData* u = user.Get();
    const bool open = u && u->MapPermit.ContainsKey(mapIndex) && u->MapPermit[mapIndex] == 1;
    ui::Show(plate, !open);
}
