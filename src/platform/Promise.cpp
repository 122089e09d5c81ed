/*
 * Turns errors into log text and combines void promises, side by side or one after another. Both
 * combinators return a promise that their continuations capture and settle, relying on later
 * settlements being ignored.
 */
#include "platform/Promise.h"

namespace engine {

std::string ErrorText(const Error& error) {
    if (!error) return "(no error)";
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "(unknown error)";
    }
}

Promise<void> All(const std::vector<Promise<void>>& promises) {
    Promise<void> out;
    if (promises.empty()) { out.Resolve(); return out; }
    // Starts at the full count because a settled promise runs its continuation inside Then: three
    // resolved ones count 2, 1, 0, and only the last resolves the result.
    auto left = std::make_shared<std::size_t>(promises.size());
    for (const auto& p : promises) {
        p.Then([out, left]() {
            if (--*left == 0) out.Resolve();
        }).Catch([out](Error e) { out.Reject(e); });
    }
    return out;
}

namespace {
void RunStep(std::shared_ptr<std::vector<std::function<Promise<void>()>>> steps, std::size_t index,
             Promise<void> out) {
    if (index >= steps->size()) { out.Resolve(); return; }
    Promise<void> step;
    // A step may throw before it has a promise to return; that too ends the chain as a rejection.
    try {
        step = (*steps)[index]();
    } catch (...) {
        out.Reject(std::current_exception());
        return;
    }
    step.Then([steps, index, out]() { RunStep(steps, index + 1, out); })
        .Catch([out](Error e) { out.Reject(e); });
}
}  // namespace

Promise<void> Sequence(std::vector<std::function<Promise<void>()>> steps) {
    Promise<void> out;
    RunStep(std::make_shared<std::vector<std::function<Promise<void>()>>>(std::move(steps)), 0, out);
    return out;
}

}  // namespace engine
