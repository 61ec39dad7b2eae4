// The page around the game: checks the browser can run it, fetches the game's files
// with a progress bar, keeps the save in the browser's lasting storage (IndexedDB),
// unlocks sound on the first tap, pauses it while the tab is hidden, and gives tests
// and players window.delverdom.
'use strict';

(function () {
  var loading = document.getElementById('loading');
  var bar = document.querySelector('#bar div');
  var statusLine = document.getElementById('status');
  var canvas = document.getElementById('canvas');

  function fail(message) {
    loading.style.display = '';
    loading.classList.add('failed');
    statusLine.textContent = message;
    window.delverdomFailure = message;
  }

  // What this browser lacks, in the player's words, or null.
  function missingFeature() {
    if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function')
      return 'このブラウザは WebAssembly に対応していないため、ゲームを動かせません。最新のブラウザでお試しください。';
    var probe = document.createElement('canvas');
    var gl = null;
    try { gl = probe.getContext('webgl') || probe.getContext('experimental-webgl'); } catch (e) { gl = null; }
    if (!gl)
      return 'このブラウザでは WebGL が使えないため、ゲームを表示できません。設定でハードウェアアクセラレーションを有効にするか、別のブラウザでお試しください。';
    if (typeof indexedDB === 'undefined')
      return 'このブラウザではデータを保存できない設定（プライベートブラウズなど）のため、ゲームを始められません。';
    return null;
  }

  // The canvas's backing store holds no more than one device pixel per pixel of the
  // game's 1080 x 1920 canvas as the page letterboxes it: the pictures hold nothing
  // finer, so past that the compositor scales up what was drawn. The game (SDL's
  // canvas size and the safe area) reads the ratio from here.
  (function capPixelRatio() {
    var own = Object.getOwnPropertyDescriptor(window, 'devicePixelRatio');
    if (!own || !own.get || !own.configurable) return;
    Object.defineProperty(window, 'devicePixelRatio', {configurable: true, get: function () {
      var real = own.get.call(window) || 1;
      var cssPerCanvas = Math.min(window.innerWidth / 1080, window.innerHeight / 1920);
      return cssPerCanvas > 0 ? Math.min(real, 1 / cssPerCanvas) : real;
    }});
  })();

  var missing = missingFeature();
  if (missing) {
    fail(missing);
    return;
  }

  // The service worker keeps every file, so the game starts again with no network.
  if ('serviceWorker' in navigator && location.protocol !== 'file:') {
    // Each start also asks the host for a new version: it is fetched in the background
    // and takes over the cache, to be used from the next start on.
    navigator.serviceWorker.register('sw.js').then(function (r) {
      return r.update();
    }).catch(function (e) { console.warn('service worker: ' + e); });
  }
  // Ask the browser to keep the save even when the device runs short of space.
  if (navigator.storage && navigator.storage.persist) {
    navigator.storage.persist().then(function (granted) {
      window.delverdomPersisted = granted;
    }).catch(function () {});
  }

  // Downloads a file, telling the bar how far it got.
  function fetchWithProgress(url, size, onBytes) {
    return fetch(url).then(function (response) {
      if (!response.ok) throw new Error(url + ': ' + response.status);
      if (!response.body || !response.body.getReader) {
        return response.arrayBuffer().then(function (b) { onBytes(b.byteLength); return b; });
      }
      var reader = response.body.getReader();
      var parts = [];
      var got = 0;
      function pump() {
        return reader.read().then(function (r) {
          if (r.done) {
            var all = new Uint8Array(got);
            var at = 0;
            parts.forEach(function (p) { all.set(p, at); at += p.length; });
            return all.buffer;
          }
          parts.push(r.value);
          got += r.value.length;
          onBytes(r.value.length);
          return pump();
        });
      }
      return pump();
    });
  }

  // The save folder lives in IndexedDB; copies go out one at a time, and a change
  // made while one is going out is sent right after it.
  var syncing = false, syncAgain = false, syncWaiters = [];
  function syncSave() {
    if (syncing) { syncAgain = true; return; }
    syncing = true;
    FS.syncfs(false, function (err) {
      syncing = false;
      if (err) console.error('save: copying to IndexedDB failed: ' + err);
      if (syncAgain) { syncAgain = false; syncSave(); return; }
      var w = syncWaiters; syncWaiters = [];
      w.forEach(function (f) { f(); });
    });
  }
  function saveSettled() {
    return new Promise(function (resolve) {
      if (!syncing) resolve(); else syncWaiters.push(resolve);
    });
  }

  // Sound may only start after the player touched the page.
  function audioContext() { return Module.SDL2 && Module.SDL2.audioContext; }
  var unlocked = false;
  function unlockSound() {
    var ctx = audioContext();
    if (!ctx) return;
    unlocked = true;
    if (ctx.state === 'suspended' && !document.hidden) ctx.resume();
  }
  ['pointerdown', 'touchend', 'keydown'].forEach(function (type) {
    window.addEventListener(type, unlockSound, {capture: true, passive: true});
  });
  document.addEventListener('visibilitychange', function () {
    var ctx = audioContext();
    if (document.hidden) {
      if (ctx && ctx.state === 'running') ctx.suspend();
      if (Module.calledRun) { Module._delverdom_flush(); syncSave(); }
    } else if (ctx && unlocked) {
      ctx.resume();
    }
  });
  // No pinch zoom or double-tap zoom over the game, even where the viewport tag is ignored.
  document.addEventListener('gesturestart', function (e) { e.preventDefault(); });
  document.addEventListener('dblclick', function (e) { e.preventDefault(); }, {passive: false});

  var scripts = {};
  var ready;
  var readyPromise = new Promise(function (resolve) { ready = resolve; });

  var Module = window.Module = {
    canvas: canvas,
    print: function (t) { console.log(t); },
    printErr: function (t) { console.warn(t); },
    preRun: [function () {
      // The save goes to /save/delverdom/save.db, which IndexedDB keeps between visits.
      ENV.XDG_DATA_HOME = '/save';
      // The pictures the build baked, preloaded with the fonts.
      ENV.DELVERDOM_PICTURES = '/pictures';
      FS.mkdir('/save');
      FS.mount(IDBFS, {}, '/save');
      addRunDependency('save');
      FS.syncfs(true, function (err) {
        if (err) console.error('save: reading from IndexedDB failed: ' + err);
        removeRunDependency('save');
      });
    }],
    delverdomSaved: syncSave,
    delverdomFirstFrame: function () {
      // Milliseconds from the start of navigation to the title's first picture.
      window.delverdomFirstFrameAt = performance.now();
    },
    delverdomReady: function () {
      loading.style.display = 'none';
      canvas.focus();
      ready();
    },
    delverdomScriptDone: function (id, status, out, err) {
      var s = scripts[id];
      delete scripts[id];
      if (!s) return;
      if (status === 0) s.resolve(out);
      else s.reject(Object.assign(new Error(err.trim() || 'script failed'), {status: status, output: out}));
    },
    onAbort: function (what) {
      fail('ゲームの実行中に問題が起きました。ページを再読み込みしてください。（' + what + '）');
    },
  };

  window.delverdom = {
    ready: readyPromise,
    // Runs lines of the automation script language; resolves with what the runner prints.
    run: function (lines) {
      return readyPromise.then(function () {
        return new Promise(function (resolve, reject) {
          var text = Array.isArray(lines) ? lines.join('\n') : String(lines);
          var id = Module.ccall('delverdom_run', 'number', ['string'], [text]);
          scripts[id] = {resolve: resolve, reject: reject};
        });
      });
    },
    // Update plus draw of the recent frames: {p99, max, frames} in milliseconds.
    frameStats: function (reset) {
      var p = Module._malloc(12);
      Module._delverdom_frame_stats(p, reset ? 1 : 0);
      var v = Module.HEAPF32.subarray(p >> 2, (p >> 2) + 3);
      var r = {p99: v[0], max: v[1], frames: v[2]};
      Module._free(p);
      return r;
    },
    heapBytes: function () { return Module.HEAP8.length; },
    // The safe area as the game sees it: {x, y, w, h, width, height} in canvas pixels.
    safeArea: function () {
      var p = Module._malloc(24);
      Module._delverdom_safe_area(p);
      var v = Module.HEAPF32.subarray(p >> 2, (p >> 2) + 6);
      var r = {x: v[0], y: v[1], w: v[2], h: v[3], width: v[4], height: v[5]};
      Module._free(p);
      return r;
    },
    // Resolves once every change to the save has reached IndexedDB.
    saved: saveSettled,
    exportSave: exportSave,
    importSave: importSave,
    pickSave: pickSave,
  };

  function savePath() {
    return Module.UTF8ToString(Module._delverdom_flush());
  }

  // The save file as bytes; with `download`, also handed to the player as a .db file.
  function exportSave(download) {
    var path = savePath();
    if (!path || !FS.analyzePath(path).exists) throw new Error('まだセーブデータがありません。');
    var bytes = FS.readFile(path);
    if (download) {
      var url = URL.createObjectURL(new Blob([bytes], {type: 'application/vnd.sqlite3'}));
      var a = document.createElement('a');
      var d = new Date();
      var pad = function (n) { return (n < 10 ? '0' : '') + n; };
      a.href = url;
      a.download = 'delverdom-' + d.getFullYear() + pad(d.getMonth() + 1) + pad(d.getDate()) + '.db';
      document.body.appendChild(a);
      a.click();
      a.remove();
      setTimeout(function () { URL.revokeObjectURL(url); }, 10000);
    }
    return bytes;
  }

  // Replaces the save with these bytes once the game has checked them; the title
  // starts again on the new save. Rejects with the reason, and then nothing changed.
  function importSave(bytes) {
    return readyPromise.then(function () {
      var candidate = '/tmp/picked-save.db';
      FS.writeFile(candidate, new Uint8Array(bytes));
      var why = Module.UTF8ToString(Module.ccall('delverdom_import_save', 'number', ['string'], [candidate]));
      FS.unlink(candidate);
      if (why) throw new Error(why);
      return saveSettled().then(function () { return true; });
    });
  }

  // Lets the player choose a .db file and loads it; failures are told on screen.
  function pickSave() {
    var input = document.createElement('input');
    input.type = 'file';
    input.accept = '.db,application/vnd.sqlite3,application/octet-stream';
    input.onchange = function () {
      var f = input.files && input.files[0];
      if (!f) return;
      f.arrayBuffer().then(importSave).catch(function (e) {
        alert('セーブデータを読み込めませんでした：' + e.message);
      });
    };
    input.click();
  }

  fetch('files.json').then(function (r) { return r.json(); }).then(function (files) {
    var total = 0, got = 0;
    files.load.forEach(function (f) { total += files.sizes[f]; });
    function progress(n) {
      got += n;
      bar.style.width = Math.min(100, Math.round(got * 100 / total)) + '%';
    }
    return Promise.all(files.load.map(function (f) {
      return fetchWithProgress(f, files.sizes[f], progress).then(function (b) { return [f, b]; });
    }));
  }).then(function (loaded) {
    var got = {};
    loaded.forEach(function (p) { got[p[0]] = p[1]; });
    statusLine.textContent = '準備中…';
    Module.wasmBinary = got['app.wasm'];
    Module.getPreloadedPackage = function (name) { return got[name] || got['app.data']; };
    var s = document.createElement('script');
    s.src = 'app.js';
    s.onerror = function () { fail('ゲームのファイルを読み込めませんでした。通信状態を確かめて、ページを再読み込みしてください。'); };
    document.body.appendChild(s);
  }).catch(function (e) {
    fail('ゲームのファイルを読み込めませんでした。通信状態を確かめて、ページを再読み込みしてください。（' + e.message + '）');
  });
})();
