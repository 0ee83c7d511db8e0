#pragma once

namespace Web {

// The page's recorded runs, in a folder of the runtime's files that the browser keeps in
// IndexedDB between visits. Without IndexedDB (some private modes) the folder lasts the visit.
inline constexpr const char* kKeptRunsFolder = "/data";

// Mounts the folder and reads into it what earlier visits kept; then, the browser having answered,
// calls HuedropKeptRunsLoaded(kept), which the front end defines, with 1 when the folder is kept
// across visits and 0 (said once in the console) when it is not.
void LoadKeptRuns();
// Writes the folder back to IndexedDB in the background: a write asked for while one is under way
// follows it.
void SaveKeptRuns();

}  // namespace Web
