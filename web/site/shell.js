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

  // ---- Transfer codes ---------------------------------------------------------
  // A save carried by a QR code arrives as this page's address with #transfer=CODE
  // (a phone's camera app opens it). The code is read once and at once taken out of
  // the address bar and the history, so a reload, the back button or a shared
  // address never takes it again; the game reads it once it has started. A code
  // pasted into the page's box goes the same way.
  var transferCodes = [];
  function readTransferFragment() {
    var m = /(?:^#|&)transfer=([^&]*)/.exec(location.hash);
    if (!m) return;
    transferCodes.push(m[1]);
    history.replaceState(history.state, '', location.pathname + location.search);
  }
  readTransferFragment();
  window.addEventListener('hashchange', function () {
    readTransferFragment();
    if (Module.calledRun && window.delverdomReadyAt) takeTransferCodes();
  });
  function takeTransferCodes() {
    while (transferCodes.length) takeTransfer(transferCodes.shift());
  }
  // Hands a code to the game; resolves with '' when it asked the player (to load, or
  // for the next part of a series), else with what it told them.
  function takeTransfer(text) {
    return Module.ccall('delverdom_take_transfer', 'string', ['string'], [String(text)]);
  }
  // The box the player pastes a code into: a page may not read the clipboard unasked.
  function askTransferCode() {
    var old = document.getElementById('transfer-box');
    if (old) old.remove();
    var box = document.createElement('div');
    box.id = 'transfer-box';
    box.setAttribute('style', 'position:fixed;inset:0;display:flex;align-items:center;justify-content:center;' +
      'background:rgba(0,0,0,0.6);z-index:10');
    box.innerHTML = '<div style="background:#2c211a;border:2px solid #967046;border-radius:16px;padding:20px;' +
      'width:min(88vw,480px);display:flex;flex-direction:column;gap:12px;font-size:17px">' +
      '<label for="transfer-text">移す元でコピーしたコード（リンク）を貼り付けてください</label>' +
      '<textarea id="transfer-text" rows="6" style="font-size:15px;user-select:text;-webkit-user-select:text;' +
      'touch-action:auto;background:#1a130f;color:#f4e8d8;border:1px solid #967046;border-radius:8px"></textarea>' +
      '<div style="display:flex;gap:12px;justify-content:flex-end">' +
      '<button id="transfer-cancel" style="font-size:17px;padding:10px 18px">やめる</button>' +
      '<button id="transfer-take" style="font-size:17px;padding:10px 18px">読み込む</button></div></div>';
    document.body.appendChild(box);
    var text = document.getElementById('transfer-text');
    // Keys typed here are the box's, not the game's; Esc closes it as it closes a panel.
    box.addEventListener('keydown', function (e) {
      e.stopPropagation();
      if (e.key === 'Escape') { box.remove(); canvas.focus(); }
    });
    document.getElementById('transfer-cancel').onclick = function () { box.remove(); canvas.focus(); };
    document.getElementById('transfer-take').onclick = function () {
      var code = text.value.trim();
      box.remove();
      canvas.focus();
      if (code) takeTransfer(code);
    };
    text.focus();
  }

  var site = window.DELVERDOM_SITE;
  // When each scene was first drawn (ms from navigation), by scene index.
  window.delverdomSceneDrawnAt = {};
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

  function httpError(url, status) {
    var e = new Error(url + ': ' + status);
    e.status = status;
    return e;
  }
  // A file of this version the host no longer has: a new version went up since the page came.
  function gone(e) { return e && (e.status === 404 || e.status === 410); }

  // The file's response: from the cache storage when an earlier visit kept it, else
  // from the network, kept as it passes (a page the worker serves is kept by the worker).
  var cacheOpened = ('caches' in window) ? caches.open(CACHE).catch(function () { return null; }) : Promise.resolve(null);
  function getFile(url) {
    return cacheOpened.then(function (cache) {
      return (cache ? cache.match(url).catch(function () { return null; }) : Promise.resolve(null)).then(function (hit) {
        if (hit) { hit.fromCache = true; return hit; }
        return fetch(url).then(function (response) {
          if (!response.ok) throw httpError(url, response.status);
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
    } else if (ctx && unlocked && !leaving) {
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

  // A screen of the page's own over the game, with one button: the player's way on
  // when the game itself cannot go on (it ended, or its version is gone from the host).
  var sheet = document.getElementById('sheet');
  function showSheet(kind, heading, text, button, action) {
    sheet.dataset.kind = kind;
    sheet.querySelector('h1').textContent = heading;
    sheet.querySelector('p').textContent = text;
    var b = sheet.querySelector('button');
    b.textContent = button;
    b.onclick = action;
    sheet.hidden = false;
    window.delverdomSheet = kind;
    b.focus();
  }
  function hideSheet() {
    sheet.hidden = true;
    window.delverdomSheet = null;
  }

  // 終了する: the save is written out, then the page closes where the browser lets a
  // page close itself (a window a script opened); elsewhere (a home-screen launch, a
  // tab the player opened) a screen says the game is saved and can be closed, with
  // the way back to the title.
  var gameReady = false;
  function leave() {
    leaving = true;
    var ctx = audioContext();
    if (ctx && ctx.state === 'running') ctx.suspend();
    Module._delverdom_flush();
    syncSave();
    saveSettled().then(function () {
      var kept = !storageFailing && !saveUnread;
      showSheet('closed', '地底探訪',
        kept ? 'セーブしました。\nこのまま閉じてかまいません。' :
          'この端末にセーブできていません。\nいま閉じると、最後にセーブできたところから始まります。',
        'タイトルに戻る', backToTitle);
      try { window.close(); } catch (e) { /* the screen stays */ }
    });
  }
  function backToTitle() {
    hideSheet();
    leaving = false;
    guardHistory();
    Module._delverdom_resume();
    var ctx = audioContext();
    if (ctx && unlocked && !document.hidden) ctx.resume();
    canvas.focus();
  }

  // Pictures this version draws are gone from the host (a new version went up while
  // it ran): the game cannot go on without them, and says so. The save is written out
  // before the restart, which starts the new version where the player was.
  function offerRestart() {
    if (window.delverdomSheet === 'restart') return;
    showSheet('restart', '新しい版があります',
      'このゲームの新しい版が公開されたため、続きの絵を読み込めません。\n再起動すると、新しい版で続きから遊べます（セーブデータはそのままです）。',
      '再起動する', function () {
        leaving = true;
        var restart = function () { location.reload(); };
        if (!Module.calledRun) { restart(); return; }
        Module._delverdom_flush();
        syncSave();
        saveSettled().then(restart, restart);
      });
  }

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
    delverdomSceneDrawn: function (index) {
      window.delverdomSceneDrawnAt[index] = performance.now();
    },
    delverdomLeave: leave,
    delverdomReady: function () {
      gameReady = true;
      guardHistory();
      if (saveUnread || storageFailing) Module._delverdom_storage_failing(1);
      loading.style.display = 'none';
      canvas.focus();
      ready();
      window.delverdomReadyAt = performance.now();
      takeTransferCodes();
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
    takeTransfer: function (text) { return readyPromise.then(function () { return takeTransfer(text); }); },
    askTransferCode: askTransferCode,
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
  var shelfDir = folderOf(shelf.index);
  // Each pack in the order of need: its size, what has arrived, whether its files are
  // in place, and its lines of the scale's index (the pictures it holds).
  var packs = shelf.packs.map(function (p) {
    return {name: p.name, url: p.url, bytes: p.bytes, lines: p.lines, got: 0, placed: false, files: null, entries: null};
  });
  var packByName = {};
  packs.forEach(function (p) { packByName[p.name] = p; });
  window.delverdomPictureScale = scale;
  var pictureDir = '/pictures/' + scale + '/';

  function folderOf(url) { return url.slice(0, url.lastIndexOf('/') + 1); }

  // A scale's index: {w, h, file, name} a line, in its lines' order (each pack's together).
  function parseIndex(buffer) {
    return new TextDecoder().decode(buffer).split('\n').filter(Boolean).map(function (line) {
      var f = line.split('\t');
      return {w: f[0], h: f[1], file: f[2], name: f.slice(3).join('\t')};
    });
  }
  // A picture on its own beside the packs, named by its content's hash as the file in
  // the pack is (make_site.py writes them).
  function pieceUrl(dir, file) {
    return dir + 'picture.' + file.slice(0, 12) + file.slice(file.lastIndexOf('.'));
  }
  function filesOf(entries) {
    var seen = {};
    return entries.map(function (e) { return e.file; }).filter(function (f) { return seen[f] ? false : (seen[f] = true); });
  }
  var indexEntries = null, gotIndex;
  var indexArrived = new Promise(function (resolve) { gotIndex = resolve; });
  function setIndex(buffer) {
    indexEntries = parseIndex(buffer);
    var at = 0;
    packs.forEach(function (p) {
      if (typeof p.lines !== 'number') return;
      p.entries = indexEntries.slice(at, at + p.lines);
      at += p.lines;
    });
    gotIndex();
  }
  // Files written in the place of another version's: their bytes are not what their name says.
  var standIns = {};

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

  function packFiles(url, onBytes) { return fetchBytes(url, onBytes).then(unpack); }

  // A pack's files: the pack as kept, else its pictures kept on their own by an earlier
  // version (a new version that changed a few pictures costs just those), else the pack
  // from the host (a first visit: one request).
  function loadPack(pack, onBytes) {
    return cacheOpened.then(function (cache) {
      if (!cache) return packFiles(pack.url, onBytes);
      return cache.match(pack.url).catch(function () { return null; }).then(function (hit) {
        if (hit) return packFiles(pack.url, onBytes);
        return indexArrived.then(function () {
          if (!pack.entries) return packFiles(pack.url, onBytes);
          var want = filesOf(pack.entries);
          return Promise.all(want.map(function (f) {
            return cache.match(pieceUrl(shelfDir, f)).catch(function () { return null; });
          })).then(function (kept) {
            var missing = kept.filter(function (k) { return !k; }).length;
            if (missing > want.length / 2) return packFiles(pack.url, onBytes);
            window.delverdomPiecesFetched = (window.delverdomPiecesFetched || 0) + missing;
            // A picture the host lacks on its own (a host given only the packs): the pack whole.
            return Promise.all(want.map(function (f, i) {
              var bytes = kept[i] ? kept[i].arrayBuffer() : fetchBytes(pieceUrl(shelfDir, f), onBytes);
              return bytes.then(function (b) { return [f, new Uint8Array(b)]; });
            })).catch(function () { return packFiles(pack.url, onBytes); });
          });
        });
      });
    });
  }

  // The version the host has now, when it is not this one: its config and its index at
  // this scale; null when the host still has this version.
  var newer = null;
  function newVersion() {
    if (!newer) {
      newer = fetch('./', {cache: 'no-store', credentials: 'same-origin'}).then(function (r) {
        if (!r.ok) throw httpError('./', r.status);
        return r.text();
      }).then(function (text) {
        var m = /window\.DELVERDOM_SITE = (\{.*?\});<\/script>/.exec(text);
        if (!m) throw new Error('the page on the host names no version');
        var other = JSON.parse(m[1]);
        if (other.version === site.version) return null;
        var theirs = other.pictures && other.pictures[scale];
        if (!theirs) return {site: other, shelf: null, entries: []};
        return fetchBytes(theirs.index, function () {}).then(function (b) {
          return {site: other, shelf: theirs, entries: parseIndex(b)};
        });
      });
      newer.then(function (v) { if (!v) newer = null; }, function () { newer = null; });
    }
    return newer;
  }

  // A pack of this version the host no longer has: its pictures from the new version,
  // each the same file or, where it changed, the new one of the same name and size
  // in its place. Rejects with `lost` (the names no version can give) when some cannot be had.
  function fromNewVersion(pack, onBytes) {
    return newVersion().then(function (other) {
      if (!other) throw httpError(pack.url, 404);
      window.delverdomFollowed = other.site.version;
      var dir = other.shelf ? folderOf(other.shelf.index) : shelfDir;
      var now = {};
      other.entries.forEach(function (e) { now[e.name] = e; });
      var theirs = other.shelf && other.shelf.packs.filter(function (p) { return p.name === pack.name; })[0];
      var whole = theirs ? packFiles(theirs.url, onBytes).catch(function () { return []; }) : Promise.resolve([]);
      return Promise.all([whole, indexArrived]).then(function (got) {
        var had = {};
        got[0].forEach(function (f) { had[f[0]] = f[1]; });
        var lost = [], out = {}, asked = {};
        var entries = pack.entries || [];
        return Promise.all(entries.map(function (e) {
          if (asked[e.file]) return asked[e.file];
          var bytes;
          if (had[e.file]) {
            bytes = Promise.resolve(had[e.file]);
          } else {
            var n = now[e.name];
            if (!n || n.w !== e.w || n.h !== e.h) { lost.push(e.name); return null; }
            standIns[e.file] = true;
            bytes = had[n.file] ? Promise.resolve(had[n.file]) :
              fetchBytes(pieceUrl(dir, n.file), onBytes).then(function (b) { return new Uint8Array(b); });
          }
          asked[e.file] = bytes.then(function (b) { out[e.file] = b; }, function () { lost.push(e.name); });
          return asked[e.file];
        })).then(function () {
          if (lost.length || !pack.entries)
            throw Object.assign(new Error(pack.name + ': the new version lacks ' + (lost.join(', ') || 'the list')), {lost: lost});
          return Object.keys(out).map(function (f) { return [f, out[f]]; });
        });
      });
    });
  }

  function fetchPack(pack, onBytes) {
    var count = function (n) { pack.got += n; if (onBytes) onBytes(n); };
    return loadPack(pack, count).catch(function (e) {
      if (!gone(e)) throw e;
      return fromNewVersion(pack, count);
    }).then(function (files) {
      pack.files = files;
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
    var next = packs.filter(function (p) { return !p.files && !p.placed && !p.lost; })[0];
    if (!next) return;
    fetchPack(next).then(fetchBehind, function (e) {
      next.got = 0;
      if (e.lost) {
        // Pictures this version draws are gone from the host: only a restart on the new version has them.
        console.warn('pictures: ' + e.message);
        next.lost = true;
        offerRestart();
        fetchBehind();
        return;
      }
      console.warn('pictures: ' + e.message + '; trying again shortly');
      setTimeout(fetchBehind, 3000);
    });
  }

  // Once every file of this version is here: the page itself is kept too (from the
  // browser's own cache, not the network), each picture on its own beside its pack
  // (what the next version's packs are made of, when it changes only a few), and
  // files of older versions are let go.
  function allArrived() {
    window.delverdomAllArrived = true;
    // Tests wait on this before they look at what the cache keeps.
    window.delverdomCacheTidied = cacheOpened.then(function (cache) {
      if (!cache) return;
      var page = new URL('./', location.href).href;
      var keep = {}, pieces = {};
      site.files.forEach(function (f) { keep[new URL(f, location.href).href] = true; });
      filesOf(indexEntries || []).forEach(function (f) {
        if (!standIns[f]) pieces[new URL(pieceUrl(shelfDir, f), location.href).href] = f;
      });
      fetch(page, {cache: 'force-cache'}).then(function (r) { if (r.ok) return cache.put(page, r); }).catch(function () {});
      return cache.keys().then(function (keys) {
        var there = {};
        keys.forEach(function (k) { there[k.url] = true; });
        return Promise.all(keys.filter(function (k) { return /\.[0-9a-f]{12}\.[a-z]+$/.test(k.url) && !keep[k.url] && !pieces[k.url]; })
          .map(function (k) { return cache.delete(k); })).then(function () {
          return Promise.all(Object.keys(pieces).filter(function (u) { return !there[u]; }).map(function (u) {
            var f = pieces[u];
            var type = /\.png$/.test(f) ? 'image/png' : 'image/webp';
            return cache.put(u, new Response(FS.readFile(pictureDir + f), {headers: {'Content-Type': type}}));
          }));
        });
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
  function cannotLoad(e) {
    fail('ゲームのファイルを読み込めませんでした。通信状態を確かめて、ページを再読み込みしてください。（' + e.message + '）');
  }
  // A file of the start gone from the host: a new version went up while this page
  // came; before the title there is nothing to keep, so the page starts again on it
  // (once: a host that keeps answering with a page whose files it lacks is a fault).
  var failed = function (e) {
    if (gameReady || !(gone(e) || e.lost)) { cannotLoad(e); return; }
    newVersion().then(function (other) {
      var key = 'delverdom-restarted-for';
      var tried = null;
      try { tried = sessionStorage.getItem(key); } catch (err) { tried = null; }
      if (!other || tried === other.site.version) { cannotLoad(e); return; }
      try { sessionStorage.setItem(key, other.site.version); } catch (err) { /* a restart without the note */ }
      statusLine.textContent = '新しい版を読み込み直しています…';
      leaving = true;
      location.reload();
    }, function () { cannotLoad(e); });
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
    setIndex(index);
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
