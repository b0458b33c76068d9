// The page around the game: checks the browser, loads quorvelchef.js with
// the packed assets, keeps the stored settings in IndexedDB, turns the
// browser's back gesture into the back key, starts sound at the first touch
// and reports a play script's result.
//
// Address: index.html[?script=PATH[&fast=1]][&trace=1]
//   script  a play script fetched from PATH (relative to this page, same site)
//   fast    frames stepped as fast as the browser goes, not one per frame
//   trace   the game's trace lines in the console
'use strict';

(function () {
  const params = new URLSearchParams(location.search);
  const canvas = document.getElementById('canvas');
  const loading = document.getElementById('loading');
  const progress = document.getElementById('progress');
  const message = document.getElementById('message');
  const result = document.getElementById('qchef-result');
  const dataDir = '/libsdl';  // where SDL keeps the user's data in a browser

  function showMessage(text) {
    loading.classList.add('done');
    canvas.style.display = 'none';
    message.textContent = text;
    message.hidden = false;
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

  const scriptParam = params.get('script');
  if (typeof WebAssembly !== 'object' || !webGlWorks()) {
    showMessage('This game needs a browser with WebAssembly and WebGL. ' +
                'Please open it in an up-to-date browser.');
    if (scriptParam !== null) report(false, 'no WebAssembly or WebGL in this browser');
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

  // Browsers start sound only after a gesture; the game's sound waits for
  // it (the mixer does not advance while the audio context is suspended).
  function resumeSound() {
    const ctx = Module.SDL2 && Module.SDL2.audioContext;
    if (ctx && ctx.state === 'suspended') ctx.resume();
  }
  for (const type of ['pointerdown', 'pointerup', 'touchend', 'mousedown', 'keydown']) {
    document.addEventListener(type, resumeSound, true);
  }

  // The stored settings: the in-memory file system's data folder mirrored to
  // IndexedDB. Settings are written to a temporary file and renamed over the
  // old one; each rename into the folder is saved soon after.
  let storageWarned = false;
  let saveTimer = 0;
  function storageFailed(err) {
    if (!storageWarned) {
      storageWarned = true;
      console.warn('settings cannot be stored in this browser (' + err +
                   '); they are kept until the page closes');
    }
  }
  let saving = 0;
  function saveStorage() {
    saveTimer = 0;
    saving++;
    Module.FS.syncfs(false, (err) => {
      saving--;
      if (err) storageFailed(err);
    });
  }
  function mountStorage() {
    const FS = Module.FS;
    try {
      FS.mkdir(dataDir);
      FS.mount(Module.IDBFS, {}, dataDir);
    } catch (err) {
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

  window.Module = {
    canvas: canvas,
    arguments: args,
    preRun: [mountStorage, fetchScript],
    print: print,
    printErr: (text) => console.error(text),
    setStatus: (text) => {
      const m = /\(([\d.]+)\/([\d.]+)\)/.exec(text || '');
      if (m && Number(m[2]) > 0) {
        const pct = Math.min(100, Math.round(100 * Number(m[1]) / Number(m[2])));
        progress.style.width = pct + '%';
        loading.setAttribute('aria-valuenow', String(pct));
      }
    },
    onRuntimeInitialized: () => {
      progress.style.width = '100%';
      loading.classList.add('done');
      running = true;
      trapBack();
    },
    preMainLoop: () => { frameStart = performance.now(); },
    postMainLoop: () => {
      const now = performance.now();
      if (!('qchefFirstFrameMs' in Module)) Module.qchefFirstFrameMs = now;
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
    // True when every settings write has reached IndexedDB (or failed).
    qchefStorageSettled: () => saving === 0 && !saveTimer,
    // A crash of the game: said at once, not left to a timeout.
    onAbort: (what) => {
      running = false;
      if (script) report(false, 'the game stopped: ' + what);
      showMessage('Something went wrong. Please reload the page.');
    },
    // Called by the game when it stops.
    qchefStopped: (status, scripted, text) => {
      running = false;
      if (saveTimer) {
        clearTimeout(saveTimer);
        saveStorage();
      }
      if (scripted) {
        report(status === 0, status === 0 ? script.name + ': every command ran' : text);
      } else {
        showMessage(status === 0 ? 'Bye! Thank you for cooking with us.'
                                 : 'The game could not start. Please reload the page.');
      }
    },
  };
  // A hidden tab gets no animation frames, so the game hears that it is in
  // the background only once the tab is shown again: the page holds the
  // sound at once, and lets it go on when the tab is shown.
  let soundHeld = false;
  document.addEventListener('visibilitychange', () => {
    const ctx = Module.SDL2 && Module.SDL2.audioContext;
    if (document.visibilityState === 'hidden') {
      if (saveTimer) {
        clearTimeout(saveTimer);
        saveStorage();
      }
      if (ctx && ctx.state === 'running') {
        soundHeld = true;
        ctx.suspend();
      }
    } else if (soundHeld) {
      soundHeld = false;
      if (ctx) ctx.resume();
    }
  });

  const game = document.createElement('script');
  game.src = 'quorvelchef.js';
  game.onerror = () => showMessage('The game could not be loaded. Please reload the page.');
  document.body.appendChild(game);
})();
