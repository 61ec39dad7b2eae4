// bench_picture_decode: reads pictures from one baked folder as a scene's first frame
// does (PictureFolder::Read: file, decode, RGBA), one thread, and prints the
// milliseconds of each pass and the bytes read.
//
//   bench_picture_decode FOLDER PASSES NAME...     (names "-": read from stdin, a line each)
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "engine/pictures/PictureFolder.h"

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: bench_picture_decode FOLDER PASSES NAME... (or - for names on stdin)\n");
        return 2;
    }
    eng::PictureFolder folder;
    std::string error;
    if (!folder.Open(argv[1], error)) {
        std::fprintf(stderr, "bench_picture_decode: %s\n", error.c_str());
        return 1;
    }
    const int passes = std::max(1, std::atoi(argv[2]));
    std::vector<std::string> names;
    for (int i = 3; i < argc; ++i) {
        if (std::string(argv[i]) != "-") names.push_back(argv[i]);
        else
            for (std::string line; std::getline(std::cin, line);)
                if (!line.empty()) names.push_back(line);
    }
    std::size_t bytes = 0, count = 0;
    for (const auto& n : names) {
        std::string file;
        if (!folder.FileOf(n, file)) continue;
        bytes += std::filesystem::file_size(std::filesystem::path(folder.Dir()) / file);
        ++count;
    }
    std::printf("pictures %zu bytes %zu\n", count, bytes);
    for (int p = 0; p < passes; ++p) {
        const auto t0 = std::chrono::steady_clock::now();
        for (const auto& n : names) {
            eng::PictureImage img;
            if (folder.FileOf(n, error) && !folder.Read(n, img, error)) {
                std::fprintf(stderr, "bench_picture_decode: %s: %s\n", n.c_str(), error.c_str());
                return 1;
            }
        }
        std::printf("pass %.2f ms\n", std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    return 0;
}
