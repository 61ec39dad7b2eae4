// QrCode: the square of dark and light modules a camera reads, made by libqrencode
// (Debian's libqrencode4). The game only shows codes; a phone's own camera reads them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace eng {

class PixelCanvas;

struct QrSymbol {
    int version = 0;  // 1 to 40: the symbol is 17 + 4 * version modules a side
    int size = 0;     // modules a side, without the quiet zone
    std::vector<std::uint8_t> dark;  // size * size, row by row: 1 where dark
    bool Dark(int x, int y) const { return dark[static_cast<std::size_t>(y * size + x)] != 0; }
};

// The light margin a reader needs around the symbol, in modules.
inline constexpr int kQrQuietZone = 4;

// Encodes `head` as bytes followed by `tail` in the dense mode of digits and capital
// letters (a link and its code), at error correction level M (about 15% of the
// symbol may be lost: glare on a screen, a finger), in the smallest version that
// holds it; false when no version up to `mostVersion` does.
bool MakeQr(const std::string& head, const std::string& tail, int mostVersion, QrSymbol& out);

// Paints the symbol with its quiet zone, as large as whole modules fit on the
// canvas, centred, dark on white.
void PaintQr(const QrSymbol& symbol, PixelCanvas& canvas);

}  // namespace eng
