// Before the program starts: the saved folder (/save) is the browser's IndexedDB storage,
// read into the program's file system first. The settings store then works on it as on a disk;
// the runner copies the folder back after each save (bubble_storage_save). One copy is one
// IndexedDB transaction: a tab closed in the middle of it keeps the whole former folder.
(function() {
  var before = Module['preRun'] || [];
  if (typeof before === 'function') before = [before];
  before.push(function() {
    FS.mkdir('/save');
    FS.mount(IDBFS, {}, '/save');
    addRunDependency('bubble-storage');
    FS.syncfs(true, function(error) {
      if (error) console.warn('web: the browser storage cannot be read: ' + error);
      removeRunDependency('bubble-storage');
    });
  });
  Module['preRun'] = before;
})();
