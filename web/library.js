// The game's JavaScript side in the browser, linked into game.js (--js-library): keeping the
// data folder in IndexedDB, and downloads. The page (web/page.js) mounts the folder and
// fills it before the game starts; it sets Module.cfStorage.refused when the browser keeps
// no data for the page.
mergeInto(LibraryManager.library, {
  // Every flush (fsync), deletion or rename in the IndexedDB folder asks for a copy to
  // IndexedDB. Copies run one at a time; a request made while one runs gets the next. SQLite
  // commits by deleting its journal after the last flush, so that deletion asks as well.
  cf_storage_install__deps: ['$FS', '$MEMFS', '$IDBFS'],
  cf_storage_install: function() {
    var storage = Module.cfStorage || (Module.cfStorage = {});
    storage.requested = 0;
    storage.synced = 0;
    storage.running = false;
    storage.scheduled = false;
    storage.failure = '';
    storage.retries = 0;
    function kept(node) {
      return !!node && !!node.mount && node.mount.type === IDBFS && !storage.refused;
    }
    function copy() {
      storage.scheduled = false;
      if (storage.running) return;
      storage.running = true;
      var generation = storage.requested;
      FS.syncfs(false, function(error) {
        storage.running = false;
        if (error && error.errno !== undefined && storage.retries < 20) {
          // A file changed while the copy ran (a database dropped its journal): the copy
          // runs again, and the next one sees the folder as it is.
          storage.retries++;
          setTimeout(kick, 10);
          return;
        }
        storage.retries = 0;
        if (error) {
          var why = String(error && error.message || error);
          if (why !== storage.failure) {
            err('warning: Storage: the browser could not keep the game\'s data (' + why +
                '); the game runs, but new saves cannot be kept');
          }
          storage.failure = why;
          storage.synced = storage.requested;
          return;
        }
        if (storage.failure) err('Storage: the browser keeps the game\'s data again');
        storage.failure = '';
        storage.synced = generation;
        if (storage.requested > storage.synced) kick();
      });
    }
    function kick() {
      if (storage.scheduled || storage.running) return;
      storage.scheduled = true;
      setTimeout(copy, 0);
    }
    storage.request = function() {
      storage.requested++;
      kick();
    };
    // The file and folder operations of MEMFS, which the IndexedDB folder's nodes share.
    if (!MEMFS.ops_table) FS.writeFile('/tmp/.cf-storage', '');
    var fileStream = MEMFS.ops_table.file.stream;
    fileStream.fsync = function(stream) {
      if (kept(stream.node)) storage.request();
      return 0;
    };
    var dirNode = MEMFS.ops_table.dir.node;
    ['unlink', 'rename', 'rmdir'].forEach(function(name) {
      var original = dirNode[name];
      dirNode[name] = function(parent) {
        var result = original.apply(this, arguments);
        if (kept(parent)) storage.request();
        return result;
      };
    });
  },

  cf_storage_pending__proxy: 'sync',
  cf_storage_pending: function() {
    var storage = Module.cfStorage;
    return storage && !storage.refused && !storage.failure && storage.requested > storage.synced ? 1 : 0;
  },

  cf_download__proxy: 'sync',
  cf_download: function(name, data, size) {
    var bytes = HEAPU8.slice(data, data + size);
    var link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([bytes], {type: 'application/json'}));
    link.download = UTF8ToString(name);
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(function() { URL.revokeObjectURL(link.href); }, 60000);
  },
});
