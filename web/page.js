// The page around the game: checks the browser, downloads the game and its
// asset packs (the title's first, the dishes' while the title shows), keeps
// the stored settings in IndexedDB, turns the browser's back gesture into
// the back key, starts sound at the first touch, asks for full screen and
// landscape, pauses in portrait, keeps the screen awake while playing,
// offers a way on from every failure and reports a play script's result.
//
// Address: index.html[?script=PATH[&fast=1]][&trace=1][&stand-ins=1]
//   script     a play script fetched from PATH (relative to this page, same site)
//   fast       frames stepped as fast as the browser goes, not one per frame
//   trace      the game's trace lines in the console
//   stand-ins  the desktop's labelled ad stand-in boards (for tests)
//
// Sections: messages and the WebGL check; downloads; storage; back, sound,
// screen; service worker; game.
'use strict';

(function () {
  const build = window.qchefBuild;
  const params = new URLSearchParams(location.search);
  const canvas = document.getElementById('canvas');
  const loading = document.getElementById('loading');
  const progress = document.getElementById('progress');
  const message = document.getElementById('message');
  const messageText = document.getElementById('message-text');
  const messageButton = document.getElementById('message-button');
  const fullscreenButton = document.getElementById('fullscreen');
  const result = document.getElementById('qchef-result');
  const dataDir = '/libsdl';  // where SDL keeps the user's data in a browser
  // A download that receives nothing for this long has stalled.
  const stallMs = window.qchefStallMs || 15000;

  // A message over everything, with one button that leads on (or none).
  function showMessage(text, buttonText, onButton) {
    loading.classList.add('done');
    canvas.style.visibility = 'hidden';
    messageText.textContent = text;
    messageButton.hidden = !buttonText;
    messageButton.textContent = buttonText || '';
    messageButton.onclick = onButton ? () => {
      hideMessage();
      onButton();
    } : null;
    message.hidden = false;
  }
  function hideMessage() {
    message.hidden = true;
    canvas.style.visibility = '';
  }

  // The result of a play script, for a person and for a test.
  function report(pass, line) {
    result.textContent = line;
    result.hidden = false;
    document.title = (pass ? 'PASS ' : 'FAIL ') + line;
  }

  function webGlWorks() {
    try {
      const c = document.createElement('canvas');
      return !!(c.getContext('webgl') || c.getContext('experimental-webgl'));
    } catch (e) {
      return false;
    }
  }

  // WebAssembly with its own exceptions (the game is built with them): a
  // function holding an empty try with a catch-all validates.
  function webAssemblyWorks() {
    try {
      return typeof WebAssembly === 'object' && WebAssembly.validate(new Uint8Array([
        0, 97, 115, 109, 1, 0, 0, 0,  // the header
        1, 4, 1, 96, 0, 0,  // one type: no parameters, no results
        3, 2, 1, 0,  // one function of it
        10, 8, 1, 6, 0, 6, 64, 25, 11, 11,  // its body: try, catch_all, end, end
      ]));
    } catch (e) {
      return false;
    }
  }

  const scriptParam = params.get('script');
  if (!webAssemblyWorks() || !webGlWorks()) {
    showMessage('This game needs a browser with WebAssembly and WebGL. ' +
                'Please open it in an up-to-date browser.');
    if (scriptParam !== null) report(false, 'no WebAssembly or WebGL in this browser');
    return;
  }
  if (!build) {
    showMessage('This page belongs to a built site: tools/run-web.sh makes one.');
    return;
  }

  // A script comes from this page's own site only.
  let script = null;
  if (scriptParam !== null) {
    const url = new URL(scriptParam, location.href);
    const name = decodeURIComponent(url.pathname.split('/').pop() || '');
    if (url.origin !== location.origin || !/^[\w.-]+$/.test(name)) {
      report(false, 'the script must be a file of this page\'s site: ' + scriptParam);
      return;
    }
    script = {url: url.href, file: '/scripts/' + name, name: name};
  }

  const args = ['--assets', '/assets'];
  if (script) args.push('--script', script.file);
  if (params.get('fast') === '1') args.push('--fast');
  if (params.get('trace') === '1') args.push('--trace');
  if (params.get('stand-ins') === '1') args.push('--stand-ins');

  // The store page opens in a new tab that gets no handle on this one.
  const openWindow = window.open.bind(window);
  window.open = function (url) {
    return openWindow(url, '_blank', 'noopener,noreferrer');
  };

  // No scrolling, zooming or menus on long presses.
  for (const type of ['touchstart', 'touchmove', 'touchend', 'gesturestart']) {
    canvas.addEventListener(type, (e) => e.preventDefault(), {passive: false});
  }
  document.addEventListener('contextmenu', (e) => e.preventDefault());

  // ------------------------------------------------------------ downloads

  // The bytes of url; progress(n) after each piece. Fails when the server
  // refuses, the connection drops or nothing arrives for stallMs.
  function download(url, progressFn) {
    const abort = new AbortController();
    let timer = 0;
    const stalled = () => {
      timer = setTimeout(() => abort.abort(), stallMs);
    };
    const fresh = () => {
      clearTimeout(timer);
      stalled();
    };
    stalled();
    return fetch(url, {signal: abort.signal})
      .then((r) => {
        if (r.status === 404) throw Object.assign(new Error('HTTP 404'), {gone: true});
        if (!r.ok) throw new Error('HTTP ' + r.status);
        fresh();
        const reader = r.body.getReader();
        const pieces = [];
        let got = 0;
        const next = () => reader.read().then(({done, value}) => {
          if (done) return;
          fresh();
          pieces.push(value);
          got += value.length;
          if (progressFn) progressFn(got);
          return next();
        });
        return next().then(() => {
          const all = new Uint8Array(got);
          let at = 0;
          for (const p of pieces) {
            all.set(p, at);
            at += p.length;
          }
          return all;
        });
      })
      .catch((err) => {
        if (err.gone) throw err;
        throw new Error(abort.signal.aborted ? 'nothing arrived for ' + stallMs / 1000 + ' s' : String(err));
      })
      .finally(() => clearTimeout(timer));
  }

  const DOWNLOAD_FAILED = 'The game could not be downloaded: the connection was lost or is too slow.';
  // A file of this build that the site no longer has: a newer build has
  // replaced it, and only a fresh start gets that one whole.
  function replaced() {
    if (running) flushStorage();
    showMessage('The game has been updated.', 'Start the new version', () => location.reload());
  }

  // The packs: each downloaded once, its files written into /assets.
  const packs = {};
  for (const name of Object.keys(build.packs)) {
    packs[name] = {name: name, info: build.packs[name], got: 0, state: 'waiting', bytes: null, waiters: []};
  }
  let fsReady = false;
  function writePack(p) {
    const FS = Module.FS;
    try { FS.mkdirTree('/assets'); } catch (e) { /* there already */ }
    for (const [file, [offset, length]] of Object.entries(p.info.files)) {
      FS.writeFile('/assets/' + file, p.bytes.subarray(offset, offset + length));
    }
    p.bytes = null;
    p.state = 'ready';
  }
  function packArrived(p) {
    if (fsReady && p.state === 'arrived') writePack(p);
    if (p.state !== 'ready') return;
    for (const w of p.waiters.splice(0)) w();
  }
  function fetchPack(p) {
    if (p.state === 'loading' || p.state === 'arrived' || p.state === 'ready') return;
    p.state = 'loading';
    p.got = 0;
    download(p.info.file, (n) => {
      p.got = n;
      showProgress();
    }).then((bytes) => {
      p.bytes = bytes;
      p.state = 'arrived';
      packArrived(p);
      backgroundNext();
    }, (err) => {
      console.warn('the pack ' + p.info.file + ' did not arrive (' + err.message + ')');
      if (err.gone) {
        p.state = 'gone';  // nothing waits for it any more: the page starts anew
        return replaced();
      }
      p.state = 'failed';
      for (const f of failedListeners.splice(0)) f(p);
      backgroundNext();
    });
  }
  const failedListeners = [];
  // Resolves when every pack named has its files in /assets; a failure on
  // the way gives the message and its retry button.
  function whenPacks(names, onFailed) {
    return new Promise((resolve) => {
      const check = () => {
        const left = names.map((n) => packs[n]).filter((p) => p.state !== 'ready');
        if (left.length === 0) return resolve();
        const failed = left.find((p) => p.state === 'failed');
        if (failed) {
          onFailed(() => {
            for (const p of left) if (p.state === 'failed') p.state = 'waiting';
            check();
          });
          return;
        }
        for (const p of left) {
          if (p.state === 'waiting') fetchPack(p);
        }
        left[0].waiters.push(check);
        failedListeners.push(check);
      };
      check();
    });
  }

  // The dishes follow the title, one pack at a time, once the title shows.
  let background = false;
  function backgroundNext() {
    if (!background) return;
    if (build.order.some((n) => packs[n].state === 'loading')) return;
    const next = build.order.map((n) => packs[n]).find((p) => p.state === 'waiting');
    if (next) {
      fetchPack(next);
    } else if (build.order.every((n) => packs[n].state === 'ready')) {
      registerWorker();
    }
  }

  // The loading bar: the first start's bytes, or those of the packs a dish
  // waits for.
  let barPacks = null;
  function showProgress() {
    let got = 0;
    let total = 0;
    if (barPacks) {
      for (const p of barPacks) {
        total += p.info.bytes;
        got += p.state === 'ready' || p.state === 'arrived' ? p.info.bytes : p.got;
      }
    } else {
      total = build.wasmBytes;
      got = wasmGot;
      for (const n of startPacks) {
        const p = packs[n];
        total += p.info.bytes;
        got += p.state === 'loading' ? p.got : p.state === 'waiting' || p.state === 'failed' ? 0 : p.info.bytes;
      }
    }
    const pct = total > 0 ? Math.min(100, Math.round(100 * got / total)) : 100;
    progress.style.width = pct + '%';
    loading.setAttribute('aria-valuenow', String(pct));
  }

  // A dish the game asks for waits on the loading page until its packs are
  // there; the game asks again every few frames, and stops asking when it
  // has gone elsewhere (the back key), which hides the bar again.
  let waitTimer = 0;
  let waitingFor = '';
  function assetsReady(group) {
    const names = build.dishes[group];
    if (!names || names.every((n) => packs[n].state === 'ready')) {
      if (waitingFor) endWait();
      return true;
    }
    if (waitingFor !== group) {
      waitingFor = group;
      barPacks = names.map((n) => packs[n]);
      showProgress();
      loading.classList.remove('done');
      whenPacks(names, (retry) => showMessage(DOWNLOAD_FAILED, 'Try again', () => {
        loading.classList.remove('done');
        retry();
      }));
    }
    clearTimeout(waitTimer);
    waitTimer = setTimeout(endWait, 600);
    return false;
  }
  function endWait() {
    clearTimeout(waitTimer);
    waitingFor = '';
    barPacks = null;
    if (running) loading.classList.add('done');
  }

  // ------------------------------------------------------------- storage

  // The stored settings: the in-memory file system's data folder mirrored to
  // IndexedDB. Settings are written to a temporary file and renamed over the
  // old one; each rename into the folder is saved soon after. Without
  // IndexedDB the game plays on with its settings in memory.
  let storageWarned = false;
  let storageOff = false;
  let saveTimer = 0;
  function storageFailed(err) {
    if (!storageWarned) {
      storageWarned = true;
      console.warn('settings cannot be stored in this browser (' + err +
                   '); they are kept until the page closes');
    }
  }
  let saving = 0;
  function saveStorage(done) {
    saveTimer = 0;
    if (storageOff) {
      if (done) done();
      return;
    }
    saving++;
    Module.FS.syncfs(false, (err) => {
      saving--;
      if (err) storageFailed(err);
      if (done) done();
    });
  }
  function mountStorage() {
    const FS = Module.FS;
    try { FS.mkdir(dataDir); } catch (e) { /* there already */ }
    if (typeof indexedDB === 'undefined' || !indexedDB) {
      storageOff = true;
      storageFailed('no IndexedDB');
      return;
    }
    try {
      FS.mount(Module.IDBFS, {}, dataDir);
    } catch (err) {
      storageOff = true;
      storageFailed(err);
      return;
    }
    const rename = FS.rename;
    FS.rename = function (from, to) {
      const r = rename.apply(this, arguments);
      if (String(to).startsWith(dataDir + '/') && !saveTimer) saveTimer = setTimeout(saveStorage, 100);
      return r;
    };
    Module.addRunDependency('qchef-storage');
    try {
      FS.syncfs(true, (err) => {
        if (err) storageFailed(err);
        Module.removeRunDependency('qchef-storage');
      });
    } catch (err) {
      storageFailed(err);
      Module.removeRunDependency('qchef-storage');
    }
  }
  function flushStorage(done) {
    clearTimeout(saveTimer);
    saveStorage(done);
  }

  function fetchScript() {
    if (!script) return;
    Module.addRunDependency('qchef-script');
    fetch(script.url, {cache: 'no-store'})
      .then((r) => {
        if (!r.ok) throw new Error('HTTP ' + r.status);
        return r.text();
      })
      .then((text) => {
        Module.FS.mkdirTree('/scripts');
        Module.FS.writeFile(script.file, text);
      })
      .catch((err) => console.error('the script ' + script.url + ' could not be fetched: ' + err))
      .finally(() => Module.removeRunDependency('qchef-script'));
  }

  // The packs the start waits for: the title's, or every pack for a script
  // (whose timing must not depend on the network).
  const startPacks = (script ? build.order : ['title']).concat(params.get('stand-ins') === '1' ? ['stand-ins'] : []);
  function loadStartPacks() {
    fsReady = true;
    const names = startPacks;
    for (const n of Object.keys(packs)) packArrived(packs[n]);
    Module.addRunDependency('qchef-packs');
    whenPacks(names, (retry) => showMessage(DOWNLOAD_FAILED, 'Try again', () => {
      loading.classList.remove('done');
      retry();
    })).then(() => Module.removeRunDependency('qchef-packs'));
  }

  // -------------------------------------------------- back, sound, screen

  // The back gesture stays on the page: one history entry that every "back"
  // consumes and puts back, turned into the game's back key.
  let running = false;
  function trapBack() {
    history.pushState({qchef: true}, '');
    window.addEventListener('popstate', () => {
      if (!running) return;
      history.pushState({qchef: true}, '');
      Module._qchef_back();
    });
  }

  // Browsers start sound only after a gesture; the game's sound waits for
  // it (the mixer does not advance while the audio context is suspended).
  function audio() {
    return window.Module && Module.SDL2 && Module.SDL2.audioContext;
  }
  let hidden = document.visibilityState === 'hidden';
  let soundHeld = false;
  function resumeSound() {
    const ctx = audio();
    if (ctx && ctx.state === 'suspended' && !hidden && !portrait.matches) ctx.resume();
  }
  for (const type of ['pointerdown', 'pointerup', 'touchend', 'mousedown', 'keydown']) {
    document.addEventListener(type, resumeSound, true);
  }

  // The first tap asks for full screen where the browser allows it, then
  // for landscape; the corner button switches full screen on and off.
  const canFullscreen = !!(document.fullscreenEnabled && document.documentElement.requestFullscreen);
  let askedFullscreen = false;
  function enterFullscreen() {
    return document.documentElement.requestFullscreen({navigationUI: 'hide'})
      .then(() => {
        if (screen.orientation && screen.orientation.lock) {
          return screen.orientation.lock('landscape').catch(() => {});
        }
      })
      .catch(() => {});
  }
  if (canFullscreen && !script) {
    fullscreenButton.hidden = false;
    fullscreenButton.addEventListener('click', () => {
      askedFullscreen = true;
      if (document.fullscreenElement) {
        document.exitFullscreen().catch(() => {});
      } else {
        enterFullscreen();
      }
    });
    document.addEventListener('pointerdown', (e) => {
      if (askedFullscreen || e.target === fullscreenButton || !running) return;
      askedFullscreen = true;
      enterFullscreen();
    }, true);
  }

  // Held upright, a phone shows the notice and the game stands still: no
  // game time passes and no sound plays until it is turned back. A hidden
  // tab gets no animation frames, so the game hears that it is in the
  // background only once the tab is shown again: the page holds the sound at
  // once, and lets it go on when the tab is shown.
  const portrait = matchMedia('(orientation: portrait) and (pointer: coarse)');
  function holdOrGo() {
    const hold = hidden || portrait.matches || contextLost;
    Module.qchefHeld = portrait.matches || contextLost;
    const ctx = audio();
    if (hold && ctx && ctx.state === 'running') {
      soundHeld = true;
      ctx.suspend();
    } else if (!hold && soundHeld) {
      soundHeld = false;
      if (ctx) ctx.resume();
    }
    keepAwake();
  }
  portrait.addEventListener('change', holdOrGo);
  document.addEventListener('visibilitychange', () => {
    hidden = document.visibilityState === 'hidden';
    if (hidden && saveTimer) flushStorage();
    holdOrGo();
  });

  // The screen stays on while the game plays; the lock goes when the tab is
  // hidden (the browser drops it then anyway) and is taken again when shown.
  let wakeLock = null;
  function keepAwake() {
    const want = running && !hidden && !portrait.matches;
    if (want && !wakeLock && navigator.wakeLock) {
      wakeLock = navigator.wakeLock.request('screen');
      wakeLock.then((lock) => {
        lock.addEventListener('release', () => {
          if (wakeLock && wakeLock.lock === lock) wakeLock = null;
        });
        wakeLock.lock = lock;
        if (!(running && !hidden && !portrait.matches)) keepAwake();
      }, () => {
        wakeLock = null;
      });
    } else if (!want && wakeLock) {
      const held = wakeLock;
      wakeLock = null;
      held.then((lock) => lock.release()).catch(() => {});
    }
  }

  // A lost WebGL context takes every picture on the GPU with it. The game
  // stands still (no game time passes) until the browser gives the context
  // back; then the game makes its renderer again, its pictures go up again
  // from their files, and it goes on where it was. When the context does not
  // come back soon, or the renderer cannot be made again, the page offers to
  // start again at the title, the settings saved first.
  const RESTORE_WAIT_MS = 3000;
  let contextLost = false;
  let restoreTimer = 0;
  function offerRestart() {
    clearTimeout(restoreTimer);
    showMessage('The game\'s pictures were lost.', 'Tap to continue', () => {
      showMessage('Starting again\u2026');
      flushStorage(() => location.reload());
    });
  }
  canvas.addEventListener('webglcontextlost', (e) => {
    e.preventDefault();  // the page restores the context: the browser may give it back
    if (!running) return;
    contextLost = true;
    holdOrGo();
    showMessage('Getting the pictures back\u2026');
    restoreTimer = setTimeout(offerRestart, RESTORE_WAIT_MS);
  });
  canvas.addEventListener('webglcontextrestored', () => {
    if (!running || !contextLost) return;
    clearTimeout(restoreTimer);
    if (!Module._qchef_restore_graphics()) {
      offerRestart();
      return;
    }
    contextLost = false;
    hideMessage();
    holdOrGo();
  });

  // ------------------------------------------------------ service worker

  // After the first visit the page and this build's files come from the
  // service worker, offline too; a new build is installed whole by its own
  // worker and runs at the next launch.
  let workerAsked = false;
  function registerWorker() {
    if (workerAsked || !('serviceWorker' in navigator) || !/^https?:$/.test(location.protocol)) return;
    workerAsked = true;
    navigator.serviceWorker.register('sw.js', {updateViaCache: 'none'})
      .catch((err) => console.warn('the page cannot be kept for offline play (' + err + ')'));
  }

  // ----------------------------------------------------------------- game

  // Frame times of the main loop (the last 600), and with the trace on, per
  // scene: for measurements.
  const frameTimes = [];
  const sceneFrames = {};
  let scene = '';
  let frameStart = 0;
  function print(text) {
    const m = /^[\d.]+ scene (\S+)/.exec(text);
    if (m) scene = m[1];
    console.log(text);
  }

  let wasmGot = 0;
  let wasmBytes = null;
  function fetchWasm() {
    wasmBytes = download(build.wasm, (n) => {
      wasmGot = n;
      showProgress();
    });
    return wasmBytes;
  }

  window.Module = {
    canvas: canvas,
    arguments: args,
    preRun: [mountStorage, fetchScript, loadStartPacks],
    print: print,
    printErr: (text) => console.error(text),
    // The module's bytes come through the page's own download, with its bar
    // and its retry.
    instantiateWasm: (imports, receive) => {
      const attempt = () => wasmBytes
        .then((bytes) => WebAssembly.instantiate(bytes, imports))
        .then((r) => receive(r.instance, r.module), (err) => {
          console.warn('the game\'s code did not arrive (' + err.message + ')');
          if (err.gone) return replaced();
          showMessage(DOWNLOAD_FAILED, 'Try again', () => {
            loading.classList.remove('done');
            fetchWasm();
            attempt();
          });
        });
      attempt();
      return {};
    },
    onRuntimeInitialized: () => {
      progress.style.width = '100%';
      loading.classList.add('done');
      running = true;
      trapBack();
      keepAwake();
    },
    preMainLoop: () => { frameStart = performance.now(); },
    postMainLoop: () => {
      const now = performance.now();
      if (!('qchefFirstFrameMs' in Module)) {
        Module.qchefFirstFrameMs = now;
        background = true;
        backgroundNext();
      }
      Module.qchefFrameCount = (Module.qchefFrameCount || 0) + 1;
      const ms = now - frameStart;
      frameTimes.push(ms);
      if (frameTimes.length > 600) frameTimes.shift();
      if (scene) {
        const f = sceneFrames[scene] || (sceneFrames[scene] = {frames: 0, totalMs: 0, maxMs: 0, all: []});
        f.frames++;
        f.totalMs += ms;
        f.maxMs = Math.max(f.maxMs, ms);
        f.all.push(ms);
      }
    },
    qchefFrameTimes: frameTimes,
    qchefSceneFrames: sceneFrames,
    qchefAssetsReady: assetsReady,
    // Each pack's state (waiting, loading, arrived, ready, failed, gone), for tests.
    qchefPackStates: () => Object.fromEntries(Object.values(packs).map((p) => [p.name, p.state])),
    qchefHeld: false,
    // True when every settings write has reached IndexedDB (or failed).
    qchefStorageSettled: () => saving === 0 && !saveTimer,
    // A crash of the game: said at once, not left to a timeout.
    onAbort: (what) => {
      running = false;
      if (script) report(false, 'the game stopped: ' + what);
      showMessage('Something went wrong.', 'Start again', () => location.reload());
    },
    // Called by the game when it stops.
    qchefStopped: (status, scripted, text) => {
      running = false;
      keepAwake();
      if (saveTimer) flushStorage();
      if (scripted) {
        report(status === 0, status === 0 ? script.name + ': every command ran' : text);
      } else if (status === 0) {
        showMessage('Bye! Thank you for cooking with us.', 'Play again', () => location.reload());
      } else {
        showMessage('The game could not start.', 'Try again', () => location.reload());
      }
    },
  };
  holdOrGo();

  fetchWasm();
  for (const n of startPacks) fetchPack(packs[n]);
  function loadGame() {
    const game = document.createElement('script');
    game.src = build.js;
    game.onerror = () => {
      game.remove();
      showMessage(DOWNLOAD_FAILED, 'Try again', () => {
        loading.classList.remove('done');
        loadGame();
      });
    };
    document.body.appendChild(game);
  }
  loadGame();
})();
