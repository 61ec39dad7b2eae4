#include "audio/SoundSheet.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <system_error>

#include "audio/SoundLibrary.h"

namespace sound {

namespace {

// WAV numbers are little-endian, so the bytes are split by hand, whatever the machine's own order:
// 0x1234 goes out as 34 12.
void Put16(std::ofstream& out, std::uint16_t v)
{
    const char b[2] = {static_cast<char>(v & 0xff), static_cast<char>(v >> 8)};
    out.write(b, 2);
}

void Put32(std::ofstream& out, std::uint32_t v)
{
    const char b[4] = {static_cast<char>(v & 0xff), static_cast<char>((v >> 8) & 0xff),
                       static_cast<char>((v >> 16) & 0xff), static_cast<char>(v >> 24)};
    out.write(b, 4);
}

// Decibels below full scale of a level from 0 to 1; silence reads -inf.
double Dbfs(double level) { return level > 0 ? 20 * std::log10(level) : -INFINITY; }

}  // namespace

std::string SheetFileName(const std::string& soundName)
{
    // The slash would otherwise name a subfolder: "bgm/town" becomes "bgm-town.wav".
    std::string file = soundName;
    std::replace(file.begin(), file.end(), '/', '-');
    return file + ".wav";
}

bool WriteWav(const eng::SoundClip& clip, const std::string& path, std::string& error)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) {
        error = "cannot open " + path + " for writing";
        return false;
    }
    const std::uint16_t channels = static_cast<std::uint16_t>(clip.channels);
    const std::uint32_t rate = static_cast<std::uint32_t>(clip.sampleRate);
    // Two bytes for each 16-bit sample.
    const std::uint32_t data = static_cast<std::uint32_t>(clip.samples.size() * 2);
    out.write("RIFF", 4);
    // The RIFF size counts all that follows this field: 4 bytes for "WAVE", 24 for the format
    // block with its header, 8 for the data header, then the samples.
    Put32(out, 36 + data);
    out.write("WAVEfmt ", 8);
    Put32(out, 16);  // the size of a plain PCM format block
    Put16(out, 1);   // PCM
    Put16(out, channels);
    Put32(out, rate);
    // Bytes per second: 44100 Hz in stereo gives 176400.
    Put32(out, rate * channels * 2);
    Put16(out, static_cast<std::uint16_t>(channels * 2));
    Put16(out, 16);
    out.write("data", 4);
    Put32(out, data);
    for (std::int16_t s : clip.samples) Put16(out, static_cast<std::uint16_t>(s));
    // Flushed before the check, so that a failure to write out buffered bytes is reported too.
    out.flush();
    if (!out) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

bool WriteSoundSheet(const std::string& dir, std::string& error)
{
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        error = "cannot make the folder " + dir + ": " + ec.message();
        return false;
    }
    std::vector<std::string> names = MusicNames();
    names.insert(names.end(), EffectNames().begin(), EffectNames().end());

    const std::string indexPath = (std::filesystem::path(dir) / "index.txt").string();
    std::ofstream index(indexPath, std::ios::trunc);
    if (!index) {
        error = "cannot write " + indexPath;
        return false;
    }
    index << "# file  seconds  peak-dBFS  rms-dBFS\n";
    for (const std::string& name : names) {
        const std::shared_ptr<const Piece> piece = ScoreOf(name);
        if (!piece) {
            error = "no sound is made for " + name;
            return false;
        }
        // Music: its whole cycle until it repeats, as it sounds when it plays on.
        const std::optional<eng::SoundClip> clip = piece->once ? WriteOnce(*piece) : WriteCycle(*piece);
        const std::string file = SheetFileName(name);
        if (!WriteWav(*clip, (std::filesystem::path(dir) / file).string(), error)) return false;
        double peak = 0, sum = 0;
        for (std::int16_t s : clip->samples) {
            const double v = s / 32768.0;
            peak = std::max(peak, std::fabs(v));
            sum += v * v;
        }
        const double rms = clip->samples.empty() ? 0 : std::sqrt(sum / static_cast<double>(clip->samples.size()));
        char line[160];
        std::snprintf(line, sizeof line, "%-18s %8.3f %8.1f %8.1f\n", file.c_str(), clip->Seconds(), Dbfs(peak),
                      Dbfs(rms));
        index << line;
    }
    index.flush();
    if (!index) {
        error = "cannot write " + indexPath;
        return false;
    }
    return true;
}

}  // namespace sound
