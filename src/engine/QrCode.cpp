#include "engine/QrCode.h"

#include <qrencode.h>

#include <algorithm>

#include "engine/pictures/PixelCanvas.h"

namespace eng {

bool MakeQr(const std::string& head, const std::string& tail, int mostVersion, QrSymbol& out)
{
    QRinput* input = QRinput_new2(0, QR_ECLEVEL_M);
    if (!input) return false;
    bool ok = (head.empty() ||
               QRinput_append(input, QR_MODE_8, static_cast<int>(head.size()),
                              reinterpret_cast<const unsigned char*>(head.data())) == 0) &&
              (tail.empty() ||
               QRinput_append(input, QR_MODE_AN, static_cast<int>(tail.size()),
                              reinterpret_cast<const unsigned char*>(tail.data())) == 0);
    QRcode* code = ok ? QRcode_encodeInput(input) : nullptr;
    QRinput_free(input);
    if (!code) return false;
    ok = code->version <= mostVersion;
    if (ok) {
        out.version = code->version;
        out.size = code->width;
        out.dark.resize(static_cast<std::size_t>(code->width) * static_cast<std::size_t>(code->width));
        for (std::size_t i = 0; i < out.dark.size(); ++i) out.dark[i] = code->data[i] & 1;
    }
    QRcode_free(code);
    return ok;
}

void PaintQr(const QrSymbol& symbol, PixelCanvas& canvas)
{
    canvas.Clear(kWhite);
    const int modules = symbol.size + 2 * kQrQuietZone;
    if (symbol.size <= 0) return;
    const int cell = std::max(1, std::min(canvas.Width(), canvas.Height()) / modules);
    const int x0 = (canvas.Width() - cell * modules) / 2 + cell * kQrQuietZone;
    const int y0 = (canvas.Height() - cell * modules) / 2 + cell * kQrQuietZone;
    // Whole pixels, no smoothing: a module's edge is sharp at any size.
    for (int y = 0; y < symbol.size * cell; ++y)
        for (int x = 0; x < symbol.size * cell; ++x)
            if (symbol.Dark(x / cell, y / cell)) canvas.Set(x0 + x, y0 + y, kBlack);
}

}  // namespace eng
