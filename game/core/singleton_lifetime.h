#pragma once
// Singleton holders live as long as the Engine that was running when they were
// filled: when it shuts down they are emptied, newest first, so every engine
// (every test world) starts with fresh managers. Filled while no engine runs,
// a holder keeps its object until the process ends.
#include <functional>

void ResetWhenEngineStops(std::function<void()> reset);
