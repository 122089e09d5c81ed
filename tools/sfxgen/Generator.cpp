/*
 * Builds one list of jobs, music before effects, and lets several threads take from it until it
 * runs out. Each job is rendered, encoded and written by the thread that took it, and an atomic
 * index is all that shares out the work. The manifest follows once every job has succeeded, in
 * list order, so it doesn't depend on which thread finished first.
 */
#include "sfxgen/Generator.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <thread>

#include "sfxgen/Effects.h"
#include "sfxgen/Music.h"
#include "sfxgen/Wav.h"

namespace sfx {
namespace {

struct Job {
    Asset asset;
    Recipe recipe;
};

std::vector<Job> AllJobs() {
    std::vector<Job> jobs;
    // Music first: the long tracks start early so the threads finish together.
    for (Recipe& r : MusicRecipes()) jobs.push_back({{"Music", r.name}, std::move(r)});
    // Braced initialisers are evaluated left to right, so r.name is copied before r is moved from.
    // Keep the asset ahead of the recipe in Job.
    for (Recipe& r : EffectRecipes()) jobs.push_back({{"Sounds", r.name}, std::move(r)});
    return jobs;
}

std::vector<std::uint8_t> ManifestOf(const std::vector<Job>& jobs) {
    std::string text;
    for (const Job& job : jobs) text += job.asset.RelativePath() + "\n";
    return {text.begin(), text.end()};
}

}  // namespace

std::vector<Asset> AllAssets() {
    std::vector<Asset> assets;
    for (const Job& job : AllJobs()) assets.push_back(job.asset);
    return assets;
}

Summary Generate(const std::filesystem::path& outDir, unsigned threads) {
    const std::vector<Job> jobs = AllJobs();
    std::atomic<std::size_t> next{0};
    std::atomic<std::size_t> bytes{0};
    std::mutex failureLock;
    std::exception_ptr failure;
    auto work = [&] {
        // Each increment returns a different index, so no job is done twice. The index may run
        // past the end, which simply ends the loop.
        for (std::size_t i = next++; i < jobs.size(); i = next++) {
            try {
                const std::vector<std::uint8_t> wav = EncodeWav(jobs[i].recipe.render());
                WriteFile(outDir / jobs[i].asset.RelativePath(), wav);
                bytes += wav.size();
            } catch (...) {
                const std::lock_guard<std::mutex> lock(failureLock);
                if (!failure) failure = std::current_exception();
                // Stops the other workers from taking new jobs; those already under way still
                // finish.
                next = jobs.size();
            }
        }
    };
    std::vector<std::thread> pool;
    // Counts from 1 because the calling thread works too: 4 threads start 3 more, and 0 or 1
    // starts none.
    for (unsigned t = 1; t < std::max(1u, threads); ++t) pool.emplace_back(work);
    work();
    for (std::thread& thread : pool) thread.join();
    // Read only after every join, so no worker can still be writing it. An exception that left a
    // thread's function would end the program, hence the detour through exception_ptr.
    if (failure) std::rethrow_exception(failure);
    const std::vector<std::uint8_t> manifest = ManifestOf(jobs);
    WriteFile(outDir / kManifestName, manifest);
    // The extra file is the manifest, which counts in the totals but doesn't list itself.
    return {jobs.size() + 1, bytes + manifest.size()};
}

}  // namespace sfx
