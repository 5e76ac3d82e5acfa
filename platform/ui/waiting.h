#pragma once
// Waiting on the user-interface thread: the program has no worker threads, so a wait (for the
// server to become ready, for instance) keeps handling window events meanwhile.

#include <chrono>

namespace tolvar::ui {

// Handles the window events that are pending, then returns.
void DoEvents();

// Waits `duration` while handling window events (timers, painting, input).
void Pause(std::chrono::milliseconds duration);

}  // namespace tolvar::ui
