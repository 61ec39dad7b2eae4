// The page around the game: checks the browser can run it, fetches the game's files
// with a progress bar, keeps the save in the browser's lasting storage (IndexedDB),
// unlocks sound on the first tap, pauses it while the tab is hidden, and gives tests
// and players window.delverdom.
//
// What the title needs comes first: the module (compiled while it downloads), the
// fonts and the title's pictures. The other scenes' pictures follow behind it, one
// pack a scene at the scale the screen needs, in the order a player meets them; a
// scene asked for early waits on the game's loading card. Every file's name holds
// its content's hash, and each is kept in the browser's cache storage as it
// arrives, so it crosses the network once per version (the service worker, sw.js,
// serves the page itself from there when there is no network).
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

  var site = window.DELVERDOM_SITE;
  var CACHE = 'delverdom-files';
  // The service worker serves the page when there is no network. A start that it
  // already served also asks the host whether the worker itself changed. Only then:
  // asked while the first visit's worker is still installing, Chromium never
  // finishes that update job, and every later register() and update() of the
  // site waits behind it for as long as the browser runs.
  var controlled = !!(navigator.serviceWorker && navigator.serviceWorker.controller);
  if ('serviceWorker' in navigator && location.protocol !== 'file:') {
    navigator.serviceWorker.register('sw.js').then(function (r) {
      window.delverdomWorkerRegistered = true;
      if (controlled && !r.installing && !r.waiting) return r.update();
    }).catch(function (e) { console.warn('service worker: ' + e); });
  }
  // Whether the browser keeps the save even when the device runs short of space.
  // Only looked at here: asking (which Firefox puts to the player as a question)
  // waits until the save holds something worth keeping, a game played past the title.
  var persistAsked = false;
  if (navigator.storage && navigator.storage.persisted) {
    navigator.storage.persisted().then(function (kept) {
      if (window.delverdomPersisted === undefined) window.delverdomPersisted = kept;
      if (kept) persistAsked = true;
    }).catch(function () {});
  }
  function askToKeepSave() {
    if (persistAsked || !(navigator.storage && navigator.storage.persist)) return;
    if (!Module.calledRun || Module._delverdom_scene() < 1) return;
    persistAsked = true;
    navigator.storage.persist().then(function (granted) {
      window.delverdomPersisted = granted;
    }).catch(function () {});
  }

  // The file's response: from the cache storage when an earlier visit kept it, else
  // from the network, kept as it passes (a page the worker serves is kept by the worker).
  var cacheOpened = ('caches' in window) ? caches.open(CACHE).catch(function () { return null; }) : Promise.resolve(null);
  function getFile(url) {
    return cacheOpened.then(function (cache) {
      return (cache ? cache.match(url).catch(function () { return null; }) : Promise.resolve(null)).then(function (hit) {
        if (hit) { hit.fromCache = true; return hit; }
        return fetch(url).then(function (response) {
          if (!response.ok) throw new Error(url + ': ' + response.status);
          if (cache && !navigator.serviceWorker.controller)
            cache.put(url, response.clone()).catch(function (e) { console.warn('cache: ' + url + ': ' + e); });
          return response;
        });
      });
    });
  }

  // A response's body as it arrives, telling onBytes of each part.
  function counted(response, onBytes) {
    if (!response.body || !response.body.getReader) {
      return response.arrayBuffer().then(function (b) { onBytes(b.byteLength); return new Response(b, {headers: response.headers}); });
    }
    var reader = response.body.getReader();
    var stream = new ReadableStream({
      pull: function (controller) {
        return reader.read().then(function (r) {
          if (r.done) { controller.close(); return; }
          onBytes(r.value.length);
          controller.enqueue(r.value);
        });
      },
      cancel: function (why) { reader.cancel(why); },
    });
    return Promise.resolve(new Response(stream, {headers: response.headers}));
  }

  // Downloads a file whole, telling the bar how far it got (a file the cache kept is
  // read in one go: counting it piece by piece would only cost a slow phone time).
  function fetchBytes(url, onBytes) {
    return getFile(url).then(function (r) {
      if (!r.fromCache) return counted(r, onBytes).then(function (c) { return c.arrayBuffer(); });
      return r.arrayBuffer().then(function (b) { onBytes(b.byteLength); return b; });
    });
  }

  // The module, compiled while it downloads where the host names it application/wasm;
  // elsewhere (a host that calls it something else, an older browser) downloaded whole, then compiled.
  // A module kept from an earlier visit goes to the compiler as the cache gave it:
  // Chromium then keeps the compiled code beside it and the next start skips compiling.
  function compileModule(url, onBytes) {
    return getFile(url).then(function (r) {
      if (!r.fromCache) return counted(r, onBytes);
      onBytes(site.sizes[url] || 0);
      return r;
    }).then(function (r) {
      var type = (r.headers.get('Content-Type') || '').split(';')[0].trim();
      if (WebAssembly.compileStreaming && type === 'application/wasm') {
        window.delverdomCompiled = 'streaming';
        return WebAssembly.compileStreaming(r);
      }
      window.delverdomCompiled = 'whole';
      if (type !== 'application/wasm') console.warn(url + ' came as "' + type + '", not application/wasm: compiled once whole');
      return r.arrayBuffer().then(function (b) { return WebAssembly.compile(b); });
    });
  }

  // The scale of pictures to fetch: the smallest whose pixels are at least the
  // screen's where the game's 1080 x 1920 canvas is shown (a sharp phone takes the
  // full pictures, a small desktop window smaller ones).
  function pictureScale() {
    var ratio = window.devicePixelRatio || 1;
    var need = Math.min(window.innerWidth * ratio / 1080, window.innerHeight * ratio / 1920);
    var scales = Object.keys(site.pictures).map(Number).sort(function (a, b) { return a - b; });
    for (var i = 0; i < scales.length; i++) if (scales[i] >= need - 1e-6) return String(scales[i]);
    return String(scales[scales.length - 1]);
  }

  // A pack: a 4-byte length, a JSON list of [file, bytes], then the files one after another.
  function unpack(buffer) {
    var view = new DataView(buffer);
    var n = view.getUint32(0);
    var table = JSON.parse(new TextDecoder().decode(new Uint8Array(buffer, 4, n)));
    var at = 4 + n;
    return table.map(function (e) {
      var part = new Uint8Array(buffer, at, e[1]);
      at += e[1];
      return [e[0], part];
    });
  }

  // The save folder lives in IndexedDB; copies go out one at a time, and a change
  // made while one is going out is sent right after it. A copy the browser refuses
  // (storage full, site data cleared with the game open, a closing connection)
  // lights the game's save indicator and is tried again every few seconds until
  // one gets through. When the save could not be read at the start, nothing is
  // copied at all: the game then runs on an empty folder, and copying that would
  // wipe the save the storage still holds.
  var syncing = false, syncAgain = false, syncWaiters = [], storageFailing = false, retry = null;
  var saveUnread = false;
  function tellStorage(failing) {
    if (failing === storageFailing) return;
    storageFailing = failing;
    window.delverdomStorageFailing = failing;
    if (Module.calledRun) Module._delverdom_storage_failing(failing ? 1 : 0);
  }
  function syncSave() {
    if (saveUnread) { tellStorage(true); return; }
    if (syncing) { syncAgain = true; return; }
    syncing = true;
    FS.syncfs(false, function (err) {
      syncing = false;
      if (err) {
        console.error('save: copying to IndexedDB failed: ' + err);
        tellStorage(true);
        if (!retry) retry = setTimeout(function () { retry = null; syncSave(); }, 2000);
      } else {
        tellStorage(false);
        askToKeepSave();
      }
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
  // The back button closes the topmost panel, as Esc does: an entry of the page's
  // own in the history takes the press, and is put back for the next one. Leaving
  // while a dig is on is asked first.
  var leaving = false;
  function guardHistory() {
    if (!history.state || !history.state.delverdomGuard) history.pushState({delverdomGuard: true}, '');
  }
  window.addEventListener('popstate', function () {
    if (leaving || !Module.calledRun) return;
    guardHistory();
    Module._delverdom_back();
  });
  window.addEventListener('beforeunload', function (e) {
    if (leaving || !Module.calledRun || Module._delverdom_scene() !== 2) return;
    e.preventDefault();
    e.returnValue = '';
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
      // The pictures at the screen's scale, in that scale's own folder so the game
      // knows what it was given (and budgets its textures by it): the title's are
      // written before the game starts, the others as they arrive.
      ENV.DELVERDOM_PICTURES = '/pictures';
      FS.mkdir('/save');
      FS.mount(IDBFS, {}, '/save');
      addRunDependency('save');
      FS.syncfs(true, function (err) {
        if (err) {
          console.error('save: reading from IndexedDB failed: ' + err);
          saveUnread = true;
        }
        removeRunDependency('save');
      });
    }],
    delverdomSaved: syncSave,
    delverdomFirstFrame: function () {
      // Milliseconds from the start of navigation to the title's first picture.
      window.delverdomFirstFrameAt = performance.now();
      fetchRest();
    },
    delverdomLeave: function () {
      leaving = true;
      history.go(-2);
      setTimeout(function () { window.close(); }, 500);
    },
    delverdomReady: function () {
      guardHistory();
      if (saveUnread || storageFailing) Module._delverdom_storage_failing(1);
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

  // Lets the player choose a .db file and loads it; the game says on screen that it
  // did, or why it could not (its reason already says "読み込めませんでした").
  function pickSave() {
    var input = document.createElement('input');
    input.type = 'file';
    input.accept = '.db,application/vnd.sqlite3,application/octet-stream';
    input.onchange = function () {
      var f = input.files && input.files[0];
      if (!f) return;
      f.arrayBuffer().then(importSave).catch(function (e) {
        Module.ccall('delverdom_notice', null, ['string'], [e.message]);
      });
    };
    input.click();
  }

  // ---- Loading ----------------------------------------------------------------
  var scale = pictureScale();
  var shelf = site.pictures[scale];
  // Each pack in the order of need: its size, what has arrived, whether its files are in place.
  var packs = shelf.packs.map(function (p) { return {name: p.name, url: p.url, bytes: p.bytes, got: 0, placed: false, files: null}; });
  var packByName = {};
  packs.forEach(function (p) { packByName[p.name] = p; });
  window.delverdomPictureScale = scale;
  var pictureDir = '/pictures/' + scale + '/';

  // The files go into the game's file system once it exists (the module's preRun).
  var fsReady = false;
  function place(pack) {
    if (!fsReady || !pack.files || pack.placed) return;
    pack.files.forEach(function (f) { FS.writeFile(pictureDir + f[0], f[1]); });
    pack.files = null;
    pack.placed = true;
    // A picture a frame asked for before its pack came stood clear; it is read now.
    if (Module.calledRun && Module._delverdom_pictures_arrived) Module._delverdom_pictures_arrived();
    if (packs.every(function (p) { return p.placed; })) allArrived();
  }

  // How much of what scene `index` needs is in place, from 0 to 1: every pack that
  // holds a picture the scene holds (site.scenes, from the build's walk through the game).
  Module.delverdomScenePictures = function (index) {
    var need = (site.scenes[index] || []).map(function (name) { return packByName[name]; }).filter(Boolean);
    if (need.every(function (p) { return p.placed; })) return 1;
    var total = 0, got = 0;
    need.forEach(function (p) { total += p.bytes; got += p.placed ? p.bytes : Math.min(p.got, p.bytes); });
    return Math.min(0.99, got / Math.max(1, total));
  };

  function fetchPack(pack, onBytes) {
    return fetchBytes(pack.url, function (n) { pack.got += n; if (onBytes) onBytes(n); }).then(function (b) {
      pack.files = unpack(b);
      place(pack);
    });
  }

  // The rest, one pack at a time so the next scene's arrives first, once what the
  // title needs is here (on a start the worker serves, once the title's first frame
  // is drawn: unpacking the rest from the cache would only slow the title's start):
  // before, the rest would share the network with the module and the title. (A page
  // whose title is held back, as a tab opened in the background is, starts them a
  // little later anyway.)
  var restStarted = false;
  function fetchRest() {
    if (restStarted) return;
    restStarted = true;
    fetchBehind();
  }
  function fetchBehind() {
    var next = packs.filter(function (p) { return !p.files && !p.placed; })[0];
    if (!next) return;
    fetchPack(next).then(fetchBehind, function (e) {
      console.warn('pictures: ' + e.message + '; trying again shortly');
      next.got = 0;
      setTimeout(fetchBehind, 3000);
    });
  }

  // Once every file of this version is here: the page itself is kept too (from the
  // browser's own cache, not the network), and files of older versions are let go.
  function allArrived() {
    window.delverdomAllArrived = true;
    // Tests wait on this before they look at what the cache keeps.
    window.delverdomCacheTidied = cacheOpened.then(function (cache) {
      if (!cache) return;
      var page = new URL('./', location.href).href;
      var keep = {};
      site.files.forEach(function (f) { keep[new URL(f, location.href).href] = true; });
      fetch(page, {cache: 'force-cache'}).then(function (r) { if (r.ok) return cache.put(page, r); }).catch(function () {});
      return cache.keys().then(function (keys) {
        return Promise.all(keys.filter(function (k) { return /\.[0-9a-f]{12}\.[a-z]+$/.test(k.url) && !keep[k.url]; })
          .map(function (k) { return cache.delete(k); }));
      });
    }).catch(function (e) { console.warn('cache: ' + e); });
  }

  var title = packs[0];
  // The fonts, in the pictures' pack form, go into /fonts.
  var fonts = {files: null, placed: false};
  function placeFonts() {
    if (!fsReady || !fonts.files || fonts.placed) return;
    fonts.files.forEach(function (f) { FS.writeFile('/fonts/' + f[0], f[1]); });
    fonts.files = null;
    fonts.placed = true;
  }
  var total = site.sizes[site.wasm] + site.sizes[site.fonts] + site.sizes[site.js] + site.sizes[shelf.index] + title.bytes;
  var got = 0;
  function progress(n) {
    got += n;
    bar.style.width = Math.min(100, Math.round(got * 100 / total)) + '%';
  }
  var failed = function (e) {
    fail('ゲームのファイルを読み込めませんでした。通信状態を確かめて、ページを再読み込みしてください。（' + e.message + '）');
  };
  // The module, the page's script and the pictures' index first: the game starts on
  // them, opening its screen, sound and save while the fonts and the title's own
  // pictures arrive, which it waits for before it builds the title. Those are asked
  // for once half the module is in: sooner, they would hold the module back; later,
  // the game would wait for them with its opening done.
  var titleArriving = null;
  function fetchTitle() {
    if (!titleArriving) {
      titleArriving = Promise.all([
        fetchBytes(site.fonts, progress).then(function (b) { fonts.files = unpack(b); placeFonts(); }),
        fetchPack(title, progress),
      ]);
      titleArriving.then(function () { if (!controlled) fetchRest(); }, failed);
    }
    return titleArriving;
  }
  Module.delverdomTitleReady = function () { return title.placed && fonts.placed; };
  var moduleGot = 0;
  var compiled = compileModule(site.wasm, function (n) {
    progress(n);
    moduleGot += n;
    if (moduleGot >= site.sizes[site.wasm] * 0.5) fetchTitle();
  });
  compiled.then(fetchTitle, failed);
  Promise.all([
    fetchBytes(site.js, progress).then(function (b) { return new TextDecoder().decode(b); }),
    fetchBytes(shelf.index, progress),
  ]).then(function (loaded) {
    // The rest comes behind the title's first frame.
    setTimeout(fetchRest, 8000);
    var index = new Uint8Array(loaded[1]);
    Module.preRun.push(function () {
      FS.mkdir('/fonts');
      FS.mkdir('/pictures');
      FS.mkdir(pictureDir);
      FS.writeFile(pictureDir + 'index.txt', index);
      fsReady = true;
      placeFonts();
      packs.forEach(place);
    });
    Module.instantiateWasm = function (imports, done) {
      compiled.then(function (module) { return WebAssembly.instantiate(module, imports); })
        .then(function (instance) { done(instance); })
        .catch(failed);
      return {};
    };
    statusLine.textContent = '準備中…';
    var s = document.createElement('script');
    s.text = loaded[0];
    document.body.appendChild(s);
  }).catch(failed);
})();
