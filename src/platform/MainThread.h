#pragma once
// Worker threads hand their results to the main thread here; the engine runs the posted
// tasks at the start of each frame, in posting order.
#include <functional>

namespace engine {

// Safe to call from any thread.
void PostToMainThread(std::function<void()> task);
// Runs every task posted so far (tasks posted meanwhile wait for the next call).
// Main thread only. Returns how many ran.
int RunMainThreadTasks();

}  // namespace engine
