#include "platform/web/kept_runs.h"

#include <emscripten.h>

namespace Web {

// The bodies below are JavaScript, which the formatter would break.
// clang-format off
// A browser with no IndexedDB at all is told apart first: the runtime's file system would stop the
// game on it, not answer with an error.
EM_JS(void, MountAndRead, (const char* folder), {
  const path = UTF8ToString(folder);
  const notKept = (why) => console.warn("This browser does not keep the game's replays between visits (" + why + ")");
  FS.mkdir(path);
  if (typeof indexedDB === "undefined" || !indexedDB) {
    notKept("it has no IndexedDB");
    _HuedropKeptRunsLoaded(0);
    return;
  }
  FS.mount(IDBFS, {}, path);
  FS.syncfs(true, (error) => {
    if (error) notKept(error);
    _HuedropKeptRunsLoaded(error ? 0 : 1);
  });
});

EM_JS(void, WriteBack, (), {
  const state = Module.keptRunsWrite || (Module.keptRunsWrite = { busy: false, again: false });
  if (state.busy) {
    state.again = true;
    return;
  }
  const write = () => {
    state.busy = true;
    state.again = false;
    FS.syncfs(false, (error) => {
      state.busy = false;
      if (error) console.warn("The game's replays could not be kept (" + error + ")");
      if (state.again) write();
    });
  };
  write();
});
// clang-format on

void LoadKeptRuns() { MountAndRead(kKeptRunsFolder); }

void SaveKeptRuns() { WriteBack(); }

}  // namespace Web
