// The families of the game's pictures, one file each; RegisterGamePictures calls them all.
#pragma once

namespace eng {
class Pictures;
}

namespace art {

void RegisterBlockPictures(eng::Pictures& pictures);      // blocks and cracks
void RegisterItemPictures(eng::Pictures& pictures);       // items and pickaxes
void RegisterScrollPictures(eng::Pictures& pictures);
void RegisterArtifactPictures(eng::Pictures& pictures);
void RegisterCharacterPictures(eng::Pictures& pictures);
void RegisterPlacePictures(eng::Pictures& pictures);      // facility interiors and buttons, the map, mine panels
void RegisterInterfacePictures(eng::Pictures& pictures);  // icons, effects, banners, title, mini-games, app icon
void RegisterOpeningPictures(eng::Pictures& pictures);    // the village by the sea and the relics' cavern

}  // namespace art
