// nf_sfxgen <output folder>: synthesizes the game's sound effects and music.
#include <chrono>
#include <exception>
#include <iostream>
#include <thread>

#include "sfxgen/Generator.h"

// Exits with 0 on success, 1 when a std::exception is caught and 2 for a wrong argument count, so
// a calling script can tell them apart.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: nf_sfxgen <output folder>\n";
        return 2;
    }
    // A steady clock keeps the reported time right even if the system time changes meanwhile.
    const auto started = std::chrono::steady_clock::now();
    try {
        const sfx::Summary summary = sfx::Generate(argv[1], std::thread::hardware_concurrency());
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
        std::cout << "nf_sfxgen: " << summary.files << " files, " << summary.bytes / 1024 << " KiB in " << ms.count()
                  << " ms\n";
    } catch (const std::exception& e) {
        std::cerr << "nf_sfxgen: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
