// Carrying the save to another device by camera: the settings' 「QRコードで移す」
// shows the save as QR codes (one, or a short numbered series for a big save), each a
// link to the browser game that a phone's own camera app opens; the text under it is
// the same link, to copy. 「コードで読み込む」 takes such a link pasted, and the
// browser takes one it was opened with. A code taken goes the way of a save file
// taken back (SaveImport.h): its rows checked one by one, both saves shown and asked,
// the replaced save kept and the way back offered.
#pragma once

#include <string>

namespace eng {
class Engine;
class Scene;
}

namespace title {

// The web address the codes link to: --transfer-address, else in a browser the
// page's own, else the game's home page.
std::string TransferAddress(eng::Engine& engine);

// Adds the row of 「QRコードで移す」 (ShowTransferCode()) and 「コードで読み込む」
// (TakeTransferCode()) under the settings' save row, growing the card.
void AddTransferCodeRow(eng::Scene& scene);

// Adds the panels: the code shown ("TransferCode") and the taking of one ("TransferTake").
void BuildTransferCodePanels(eng::Scene& scene);

// Takes a code the player pasted or the page was opened with (the link or the code
// alone): asks whether to load it, or asks for the next part of a series, or says why
// not. False with `message` when nothing was asked (and nothing changed).
bool TakeTransferCode(eng::Engine& engine, const std::string& text, std::string& message);

}  // namespace title
