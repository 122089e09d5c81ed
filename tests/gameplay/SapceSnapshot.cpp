// Plays the scene headless for a few seconds on a fresh profile and saves the last frame.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "SnapshotHost.h"

// Exits with 2 when the output path is missing, and with 1 when no renderer can be made or the
// frame cannot be saved.
int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: sapce-snapshot <out.png> [seconds] [assets folder]\n");
        return 2;
    }
    const double seconds = argc > 2 ? std::atof(argv[2]) : 6;
    auto renderer = nf::snapshot::Prepare("sapce-snapshot", argc > 3 ? argv[3] : "assets");
    if (!renderer) return 1;
    int code = 0;
    nf::snapshot::OnGameScene(
        *renderer, [] {},
        [](nf::ProfileData& p) {
            p.ships = {{1, {-2, -4, 0}}, {2, {1, -5, 0}}, {3, {2.5f, -3, 0}}, {1, {-0.5f, -2.5f, 0}}};
        },
        [&](engine::Engine& engine) {
            // Fixed steps keep the picture independent of the machine's speed: 6 seconds are about
            // 360 steps. Text that is no number reads as 0 and runs none.
            for (double t = 0; t < seconds; t += 1.0 / 60) engine.Step(1.0 / 60);
            std::string error;
            if (!renderer->SaveFrame(argv[1], &error)) {
                std::fprintf(stderr, "cannot save: %s\n", error.c_str());
                code = 1;
            }
        });
    return code;
}
