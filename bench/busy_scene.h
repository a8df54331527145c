#pragma once
// The load of a busy scene, shared by the engine benchmarks: 700 ticking behaviours, 300 moving
// trigger boxes and 200 looping tweens, each on an object of its own, times `scale`.
namespace bench {

// Builds it in the running world; every object is a root.
void BuildBusyScene(int scale);
// Objects BuildBusyScene(scale) makes.
constexpr int BusySceneObjects(int scale) {
    return 1200 * scale;
}

}  // namespace bench
