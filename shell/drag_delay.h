#pragma once
// The start-up step that makes sure the desktop has a drag delay for dragging
// page objects. Qt always applies its own start-drag time and distance, so on
// this platform there is nothing to fix; the step keeps its place in start-up.

class Registry {
public:
    // True when the desktop lacks a drag delay setting. Never the case here.
    static bool NeedsDragDelay();
    // Called once by start-up; sets a drag delay when one is needed.
    static void FixDragDelay();
};
