// The data folder lives in memory while the game runs and is copied to IndexedDB after every
// save. Before main runs, the last copy is read back, so a reload goes on where it stopped.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir("/save");
  FS.mount(IDBFS, {}, "/save");
  addRunDependency("nebula-fleet-save");
  FS.syncfs(true, function (error) {
    // Without IndexedDB (a private window in some browsers) the game still runs, unsaved.
    if (error) console.warn("Nebula Fleet: the saved data could not be read: " + error);
    removeRunDependency("nebula-fleet-save");
  });
});

// One copy at a time: a save that comes while one runs is folded into one more copy after it.
Module.nfSaves = { running: false, again: false, done: 0, failed: 0 };
Module.nfPersist = function () {
  var saves = Module.nfSaves;
  if (saves.running) {
    saves.again = true;
    return;
  }
  saves.running = true;
  saves.again = false;
  FS.syncfs(false, function (error) {
    saves.running = false;
    if (error) {
      saves.failed++;
      console.warn("Nebula Fleet: the game could not be saved in this browser: " + error);
    } else {
      saves.done++;
    }
    if (saves.again) Module.nfPersist();
  });
};
