/*
 * Fills the picture store it is given by passing the same reference to the eight art families in
 * turn, keeping no state itself.
 */
#include "art/GameArt.h"

#include "art/ArtFamilies.h"

void RegisterGamePictures(eng::Pictures& pictures)
{
    art::RegisterBlockPictures(pictures);
    art::RegisterItemPictures(pictures);
    art::RegisterScrollPictures(pictures);
    art::RegisterArtifactPictures(pictures);
    art::RegisterCharacterPictures(pictures);
    art::RegisterPlacePictures(pictures);
    art::RegisterInterfacePictures(pictures);
    art::RegisterOpeningPictures(pictures);
}
