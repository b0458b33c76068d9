// The browser build as an app on a phone, in Debian's headless Chromium
// (software WebGL: no GPU here), driven by puppeteer-core:
//   1 the title's first frame on a phone network (fast 4G: 9 Mbit/s, 60 ms,
//     and a 4x slower CPU), the bytes on the wire before it, the whole site,
//     a second visit's first frame and a first one on slow 4G; what the
//     server sends;
//   2 the canvas's backing store at device pixel ratios 1, 2 and 3 (capped
//     at 2), with taps at known design points at each: the dish list's next
//     arrow, then the locked dish, whose video the page's host grants at
//     once; frame times at 1 and 2 side by side;
//   3 no installability errors; an offline reload plays a whole dish;
//   4 build A visited, build B deployed: the reload runs B whole;
//   5 the title's pack alone shows the title, the dish list, the gate and
//     the quit popup; every dead
//     end's message and its way on: a failed and a stalled
//     download, a file a newer build has replaced, a dish whose pack is
//     late or fails, a lost WebGL context (given back, and not), no
//     IndexedDB, no WebAssembly exceptions, and the bye page's
//     "play again";
//   6 the stand-in boards only with ?stand-ins=1; full screen, landscape
//     and the wake lock asked for where allowed; upright, the game stands
//     still.
//
//   node app-test.js BASE_URL SITE_DIR SITE_B_DIR
// Writes the figures as "measure NAME VALUE" lines; exit status 0 when
// every check held.
'use strict';

const fs = require('fs');
const os = require('os');
const path = require('path');
const {spawn} = require('child_process');
const {launch} = require('./chromium');
const {collectConsole, screenshotPixels, waitForLine, waitFrames} = require('./page-helpers');

const DESIGN = {width: 1024, height: 768};
const PLAY = [492.5, 301];
const NEXT_PAGE = [967.5, 461.5];
const CENTRE_DISH = [504.5, 533];
const MORE_APPS = [964, 708];
const GATE_CLOSE = [842, 634];
const FAST_4G = {offline: false, latency: 60, downloadThroughput: 9e6 / 8, uploadThroughput: 9e6 / 8};
const SLOW_4G = {offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 0.75e6 / 8};
const CPU_SLOWDOWN = 4;
// Goals, with a margin for a shared machine where it is time.
const FIRST_FRAME_GOAL_MS = 3000;
const FIRST_FRAME_MARGIN = 1.5;
const SLOW_FIRST_FRAME_GOAL_MS = 8000;
const SECOND_VISIT_GOAL_MS = 1000;
const BYTES_BEFORE_TITLE_GOAL = 1.5e6;
// The whole site's goal: 3 MB compressed (the figure is printed).
const SITE_BYTES_LIMIT = 3e6;

let failures = 0;
function check(ok, what) {
  console.log((ok ? 'ok   ' : 'FAIL ') + what);
  if (!ok) failures++;
}
function measure(name, value) {
  console.log('measure ' + name + ' ' + value);
}
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// A server of its own for a folder, to be stopped (the network gone) or
// given another build.
async function serve(dir) {
  const server = spawn('python3', [path.join(__dirname, '../../web/serve.py'), dir, '0'],
                       {stdio: ['ignore', 'pipe', 'inherit']});
  const url = await new Promise((resolve, reject) => {
    server.stdout.once('data', (d) => resolve(String(d).trim().split('\n')[0]));
    server.once('exit', () => reject(new Error('the server stopped')));
  });
  return {url: url, stop: () => new Promise((r) => {
    server.once('exit', r);
    server.kill();
  })};
}

function copySite(from, to) {
  fs.rmSync(to, {recursive: true, force: true});
  fs.cpSync(from, to, {recursive: true});
}

function buildOf(dir) {
  const html = fs.readFileSync(path.join(dir, 'index.html'), 'utf8');
  return JSON.parse(/window\.qchefBuild = (.*?);<\/script>/.exec(html)[1]);
}

async function firstFrame(page, ms = 120000) {
  await page.waitForFunction(() => window.Module && 'qchefFirstFrameMs' in Module, {timeout: ms});
  return page.evaluate(() => Module.qchefFirstFrameMs);
}

// The game at url in a browser context of its own, its console collected,
// once its first frame is drawn.
async function openGame(browser, url) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  const lines = collectConsole(page);
  await page.goto(url, {waitUntil: 'load'});
  await firstFrame(page);
  return {context, page, lines};
}

// Presses the message's button, which loads the page again: whether the game
// came back at its title.
async function buttonBackToTitle(page, lines) {
  lines.length = 0;
  await Promise.all([page.waitForNavigation({waitUntil: 'load'}), page.click('#message-button')]);
  return firstFrame(page, 60000).then(() => waitForLine(lines, / scene Mainscreen\b/, 10000), () => false);
}

// A design point (y up) to page pixels of the canvas filling the viewport.
async function tapDesign(page, [x, y]) {
  const size = await page.evaluate(() => [innerWidth, innerHeight]);
  await page.touchscreen.tap(x * size[0] / DESIGN.width, (DESIGN.height - y) * size[1] / DESIGN.height);
}

async function phone(page, width, height, dpr, portrait = false) {
  const cdp = await page.createCDPSession();
  await cdp.send('Emulation.setDeviceMetricsOverride', {
    width: width, height: height, deviceScaleFactor: dpr, mobile: true,
    screenOrientation: portrait ? {type: 'portraitPrimary', angle: 0} : {type: 'landscapePrimary', angle: 90},
  });
  await cdp.send('Emulation.setTouchEmulationEnabled', {enabled: true, maxTouchPoints: 5});
  return cdp;
}

// Waits until the service worker controls the page and its build's cache
// holds every file it lists.
async function workerReady(page) {
  await page.waitForFunction(async () => {
    const r = await navigator.serviceWorker.getRegistration();
    if (!r || !r.active || !navigator.serviceWorker.controller) return false;
    const keys = await caches.keys();
    return keys.some((k) => k === 'qchef-' + qchefBuild.id);
  }, {timeout: 120000, polling: 200});
}

// ------------------------------------------------------------ 1 speed

// What the server sends: precompressed files with their encoding, hashed
// files for good, the page and the worker asked again each time.
async function serverHeaders(base) {
  const build = buildOf(process.argv[3]);
  const head = async (file) => {
    const r = await fetch(base + file, {headers: {'Accept-Encoding': 'br, gzip'}});
    await r.arrayBuffer();
    return {type: r.headers.get('content-type'), encoding: r.headers.get('content-encoding'),
            cache: r.headers.get('cache-control')};
  };
  const wasm = await head(build.wasm);
  const pack = await head(build.packs.title.file);
  const page = await head('index.html');
  const worker = await head('sw.js');
  check(wasm.type === 'application/wasm' && wasm.encoding === 'br' && /immutable/.test(wasm.cache) &&
            /immutable/.test(pack.cache) && page.cache === 'no-cache' && page.encoding === 'br' &&
            worker.cache === 'no-cache',
        'the server sends brotli copies, hashed files as immutable, the page and worker as no-cache: ' +
            JSON.stringify({wasm, pack, page, worker}));
}

async function phoneNetwork(browser, base) {
  await serverHeaders(base);
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  const cdp = await page.createCDPSession();
  await cdp.send('Network.enable');
  await cdp.send('Network.emulateNetworkConditions', FAST_4G);
  await cdp.send('Emulation.setCPUThrottlingRate', {rate: CPU_SLOWDOWN});
  await page.goto(base + 'index.html', {waitUntil: 'domcontentloaded'});
  const ms = await firstFrame(page);
  // Everything the page had asked for when the title drew (the dishes' packs
  // start after it).
  const before = await page.evaluate((t) => {
    const nav = performance.getEntriesByType('navigation')[0];
    return performance.getEntriesByType('resource').filter((e) => e.startTime < t)
        .reduce((n, e) => n + e.transferSize, nav.transferSize);
  }, ms);
  measure('first-frame-fast-4g-4x-cpu-ms', Math.round(ms));
  measure('bytes-before-first-frame', before);
  check(ms <= FIRST_FRAME_GOAL_MS * FIRST_FRAME_MARGIN,
        'the title draws within ' + FIRST_FRAME_GOAL_MS + ' ms (x' + FIRST_FRAME_MARGIN + ' for this machine) on fast 4G ' +
        'with a 4x slower CPU: ' + Math.round(ms) + ' ms');
  check(before <= BYTES_BEFORE_TITLE_GOAL, 'at most 1.5 MB on the wire before the title: ' + before);
  // The rest follows while the title shows.
  await cdp.send('Emulation.setCPUThrottlingRate', {rate: 1});
  await cdp.send('Network.emulateNetworkConditions', {offline: false, latency: 0, downloadThroughput: -1,
                                                      uploadThroughput: -1});
  await page.waitForFunction(() => Object.values(Module.qchefPackStates()).filter((s) => s !== 'ready').length === 1,
                             {timeout: 120000});
  await workerReady(page);
  const site = await page.evaluate(() => performance.getEntriesByType('resource')
      .filter((e) => !e.name.includes('/sw.js'))
      .reduce((n, e) => n + e.transferSize, performance.getEntriesByType('navigation')[0].transferSize));
  measure('bytes-whole-site', site);
  check(site <= SITE_BYTES_LIMIT, 'the whole site comes to ' + site + ' bytes (limit ' + SITE_BYTES_LIMIT + ')');

  // A second visit: the service worker's copies.
  await cdp.send('Network.emulateNetworkConditions', FAST_4G);
  await cdp.send('Emulation.setCPUThrottlingRate', {rate: CPU_SLOWDOWN});
  await page.goto(base + 'index.html', {waitUntil: 'domcontentloaded'});
  const again = await firstFrame(page);
  measure('first-frame-second-visit-ms', Math.round(again));
  check(again <= SECOND_VISIT_GOAL_MS * FIRST_FRAME_MARGIN,
        'a second visit draws the title within ' + SECOND_VISIT_GOAL_MS + ' ms (x' + FIRST_FRAME_MARGIN + '): ' +
        Math.round(again) + ' ms');
  await cdp.send('Emulation.setCPUThrottlingRate', {rate: 1});

  await context.close();

  // Slow 4G (1.6 Mbit/s, 150 ms), the CPU as slow: a first visit.
  const slow = await browser.createBrowserContext();
  const slowPage = await slow.newPage();
  const slowCdp = await slowPage.createCDPSession();
  await slowCdp.send('Network.enable');
  await slowCdp.send('Network.emulateNetworkConditions', SLOW_4G);
  await slowCdp.send('Emulation.setCPUThrottlingRate', {rate: CPU_SLOWDOWN});
  await slowPage.goto(base + 'index.html', {waitUntil: 'domcontentloaded'});
  const slowMs = await firstFrame(slowPage);
  measure('first-frame-slow-4g-4x-cpu-ms', Math.round(slowMs));
  check(slowMs <= SLOW_FIRST_FRAME_GOAL_MS * FIRST_FRAME_MARGIN,
        'the title draws within ' + SLOW_FIRST_FRAME_GOAL_MS + ' ms (x' + FIRST_FRAME_MARGIN + ') on slow 4G with a 4x ' +
        'slower CPU: ' + Math.round(slowMs) + ' ms');
  await slow.close();

  // Installable: asked in the browser's own profile (its other contexts are
  // private windows, which install nothing).
  const own = await browser.newPage();
  await own.goto(base + 'index.html', {waitUntil: 'load'});
  await firstFrame(own);
  const owncdp = await own.createCDPSession();
  const errors = await owncdp.send('Page.getInstallabilityErrors');
  check(errors.installabilityErrors.length === 0,
        'installable: no installability errors ' + JSON.stringify(errors.installabilityErrors));
  const manifest = await (await fetch(base + 'manifest.webmanifest')).json();
  check(manifest.display === 'fullscreen' && manifest.orientation === 'landscape' &&
            ['192x192', '512x512'].every((s) => manifest.icons.some((i) => i.sizes === s)) &&
            manifest.icons.some((i) => i.purpose === 'maskable'),
        'the manifest: fullscreen, landscape, icons 192, 512 and maskable');
  await own.close();
}

// ------------------------------------------------- 2 pixels and touches

// Taps the dish list's next arrow, then the centre dish: vada pav's page is
// locked, the page's host grants the video at once, and a second tap starts
// the dish. Returns what happened.
async function nextPageAndLockedDish(page, lines) {
  await tapDesign(page, PLAY);
  const list = await waitForLine(lines, / scene Levelscreen\b/, 20000);
  await waitFrames(page, 40);  // the fade is over; the stand-in's 3 s would not be
  lines.length = 0;
  await tapDesign(page, NEXT_PAGE);
  await waitFrames(page, 70);
  await tapDesign(page, CENTRE_DISH);
  const video = await waitForLine(lines, / host ApplovinInterstitial$| scene DabeliView\b/, 5000) &&
                lines.some((l) => / host ApplovinInterstitial$/.test(l));
  if (!video) {
    return {list, video, granted: false, started: false, dabeli: lines.some((l) => / scene DabeliView\b/.test(l))};
  }
  const granted = await waitForLine(lines, / setting AllowApplovin false$/, 5000);
  await waitFrames(page, 10);
  await tapDesign(page, CENTRE_DISH);
  const started = await waitForLine(lines, / scene VadaPav_View_1\b/, 20000);
  const dabeli = lines.some((l) => / scene DabeliView\b/.test(l));
  return {list, video, granted, started, dabeli};
}

async function pixelsAndTouches(browser, base) {
  for (const dpr of [1, 2, 3]) {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    const lines = collectConsole(page);
    await phone(page, 844, 390, dpr);
    await page.goto(base + 'index.html?trace=1', {waitUntil: 'load'});
    await firstFrame(page);
    await waitFrames(page, 60);
    const store = await page.evaluate(() => [canvas.width, canvas.height, innerWidth, innerHeight]);
    const want = [Math.round(store[2] * Math.min(dpr, 2)), Math.round(store[3] * Math.min(dpr, 2))];
    check(Math.abs(store[0] - want[0]) <= 1 && Math.abs(store[1] - want[1]) <= 1,
          'DPR ' + dpr + ': backing store ' + store[0] + 'x' + store[1] + ' for ' + store[2] + 'x' + store[3] +
              ' CSS pixels (want ' + want.join('x') + ')');
    const r = await nextPageAndLockedDish(page, lines);
    check(r.list && r.video && r.granted && r.started && !r.dabeli,
          'DPR ' + dpr + ': taps on play, the next arrow and the locked dish land; its video is granted at once ' +
              'and no stand-in board takes a tap: ' + JSON.stringify(r));
    await context.close();
  }
}

// Frame rates of the title on a phone's screen at DPR 1 and 2 in one run
// (software WebGL here: the figures say how the pixels' cost grows, not
// what a phone's GPU does).
async function frameRates(browser, base) {
  const result = {};
  for (const dpr of [1, 2]) {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await phone(page, 844, 390, dpr);
    await page.goto(base + 'index.html', {waitUntil: 'load'});
    await firstFrame(page);
    await waitFrames(page, 60);
    const n0 = await page.evaluate(() => Module.qchefFrameCount);
    const t0 = Date.now();
    await sleep(3000);
    const n1 = await page.evaluate(() => Module.qchefFrameCount);
    const mean = await page.evaluate(() => {
      const t = Module.qchefFrameTimes.slice(-120);
      return t.reduce((a, b) => a + b, 0) / t.length;
    });
    result[dpr] = {fps: (n1 - n0) * 1000 / (Date.now() - t0), loopMs: mean};
    await context.close();
  }
  measure('title-fps-dpr1', result[1].fps.toFixed(1));
  measure('title-fps-dpr2', result[2].fps.toFixed(1));
  measure('title-loop-ms-dpr1', result[1].loopMs.toFixed(2));
  measure('title-loop-ms-dpr2', result[2].loopMs.toFixed(2));
  measure('title-fps-ratio-dpr2-to-dpr1', (result[2].fps / result[1].fps).toFixed(2));
}

// -------------------------------------------------- 3 and 4 the worker

async function offlineAndUpdate(browser, siteA, siteB) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'qchef-site-'));
  copySite(siteA, dir);
  let server = await serve(dir);
  const base = server.url;
  try {
    // Offline: a visit, a dish played (by its script, which the worker
    // keeps as it passes), then the same again without a network.
    let context = await browser.createBrowserContext();
    let page = await context.newPage();
    await page.goto(base + 'index.html', {waitUntil: 'load'});
    await workerReady(page);
    const script = 'index.html?script=scripts/dabeli-whole-dish.play&fast=1';
    await page.goto(base + script, {waitUntil: 'load'});
    await page.waitForFunction(() => /^(PASS|FAIL)/.test(document.title), {timeout: 600000});
    const online = await page.title();
    await server.stop();
    await page.reload({waitUntil: 'load'});
    await page.waitForFunction(() => /^(PASS|FAIL)/.test(document.title), {timeout: 600000});
    check(online.startsWith('PASS') && (await page.title()).startsWith('PASS'),
          'offline, a reload plays the whole dabeli dish: ' + online + ' / ' + (await page.title()));
    await context.close();

    // An update: build A visited and kept, build B deployed; the reload runs
    // B's page with B's files only.
    server = await serve(dir);
    const url = server.url;
    context = await browser.createBrowserContext();
    page = await context.newPage();
    await page.goto(url + 'index.html', {waitUntil: 'load'});
    await firstFrame(page);
    await workerReady(page);
    copySite(siteB, dir);
    const a = buildOf(siteA);
    const b = buildOf(siteB);
    const hashedOf = (build) => new Set([build.js, build.wasm, ...Object.values(build.packs).map((p) => p.file)]);
    const filesA = hashedOf(a);
    const filesB = hashedOf(b);
    const asked = [];
    page.on('request', (req) => asked.push(path.basename(new URL(req.url()).pathname)));
    await page.reload({waitUntil: 'load'});
    await firstFrame(page);
    const label = await page.evaluate(() => ({
      page: qchefBuild.label,
      pack: new TextDecoder().decode(Module.FS.readFile('/assets/build-label.txt')),
    }));
    const mixed = asked.filter((f) => filesA.has(f));
    check(label.page === b.label && label.pack === b.label && mixed.length === 0 &&
              [b.js, b.wasm, b.packs.title.file].every((f) => asked.includes(f)),
          'build B deployed after A was kept: the reload runs B whole (' + JSON.stringify(label) + ', files of A asked for: ' +
              JSON.stringify(mixed) + ')');
    check(filesA.size === filesB.size && [...filesB].every((f) => !filesA.has(f)), 'every hashed file of B has a name of its own');
    await context.close();
  } finally {
    await server.stop().catch(() => {});
    fs.rmSync(dir, {recursive: true, force: true});
  }
}

// ------------------------------------------------------- 5 dead ends

async function failedAndStalledDownloads(browser, base) {
  const build = buildOf(process.argv[3]);  // site A's table
  for (const how of ['failed', 'stalled', 'gone']) {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.evaluateOnNewDocument(() => {
      window.qchefStallMs = 1500;
    });
    await page.setRequestInterception(true);
    let refused = 0;
    const held = [];
    const file = how === 'stalled' ? build.wasm : build.packs.title.file;
    page.on('request', (req) => {
      if (path.basename(new URL(req.url()).pathname) === file && refused === 0) {
        refused++;
        if (how === 'failed') req.abort('connectionreset');
        else if (how === 'gone') req.respond({status: 404, body: 'replaced by a newer build'});
        else held.push(req);  // never answered
        return;
      }
      req.continue();
    });
    await page.goto(base + 'index.html', {waitUntil: 'load'});
    if (how === 'stalled') {
      const shown = await page.evaluate(() => ({
        loading: getComputedStyle(document.getElementById('loading')).display !== 'none',
        pictures: [...document.querySelectorAll('#loading img')].map((i) => i.alt + ' ' + i.naturalWidth),
        bar: !!document.getElementById('progress'),
      }));
      check(shown.loading && shown.bar && shown.pictures.length === 2 && shown.pictures.every((p) => !/ 0$/.test(p)),
            'the loading page shows the game\'s name and title pictures with its bar: ' + JSON.stringify(shown));
    }
    let text = '';
    try {
      await page.waitForFunction(() => !document.getElementById('message').hidden, {timeout: 20000});
      text = await page.evaluate(() => document.getElementById('message').innerText);
    } catch (e) {
      text = '(no message)';
    }
    let after = false;
    const button = how === 'gone' ? /Start the new version/ : /Try again/;
    if (button.test(text)) {
      if (how === 'gone') {
        await Promise.all([page.waitForNavigation({waitUntil: 'load'}), page.click('#message-button')]);
      } else {
        await page.click('#message-button');
      }
      after = await firstFrame(page, 60000).then(() => true, () => false);
    }
    if (how === 'gone') {
      check(/has been updated/.test(text) && after,
            'a file the site no longer has (a newer build is there): a message, and "Start the new version" ' +
                'reaches the title: ' + JSON.stringify(text));
    } else {
      check(/could not be downloaded/.test(text) && after,
            'a ' + how + ' download: a message, and "Try again" reaches the title: ' + JSON.stringify(text));
    }
    for (const r of held) r.abort().catch(() => {});
    await context.close();
  }
}

// A dish chosen before its pack has arrived: late, it waits on the loading
// bar and then starts; failed, a message offers to try again, which starts it.
async function lateDish(browser, base) {
  const build = buildOf(process.argv[3]);  // site A's table
  for (const how of ['late', 'failed']) {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    const lines = collectConsole(page);
    await page.setRequestInterception(true);
    let release = null;
    const late = new Promise((r) => {
      release = r;
    });
    let asked = 0;
    page.on('request', (req) => {
      if (path.basename(new URL(req.url()).pathname) === build.packs.dabeli.file && asked++ === 0) {
        late.then(() => (how === 'late' ? req.continue() : req.abort('connectionreset')));
        return;
      }
      req.continue();
    });
    await page.goto(base + 'index.html?trace=1', {waitUntil: 'load'});
    await firstFrame(page);
    await tapDesign(page, PLAY);
    await waitForLine(lines, / scene Levelscreen\b/, 20000);
    await waitFrames(page, 40);
    await tapDesign(page, CENTRE_DISH);
    await sleep(1500);
    const waiting = await page.evaluate(() => ({
      bar: getComputedStyle(document.getElementById('loading')).display !== 'none',
      width: document.getElementById('progress').style.width,
    }));
    const early = lines.some((l) => / scene DabeliView\b/.test(l));
    release();
    let text = '';
    if (how === 'failed') {
      try {
        await page.waitForFunction(() => !document.getElementById('message').hidden, {timeout: 10000});
        text = await page.evaluate(() => document.getElementById('message').innerText);
        await page.click('#message-button');
      } catch (e) {
        text = '(no message)';
      }
    }
    const started = await waitForLine(lines, / scene DabeliView\b/, 30000);
    await waitFrames(page, 10);
    const gone = await page.evaluate(() => getComputedStyle(document.getElementById('loading')).display === 'none' &&
                                           document.getElementById('message').hidden);
    check(waiting.bar && !early && started && gone && (how === 'late' || /Try again/.test(text)),
          how === 'late' ? 'a dish whose pack is late waits on the loading bar (' + waiting.width + '), then starts: ' +
                               JSON.stringify({waiting, early, started, gone}) :
                           'a dish whose pack fails: a message, and "Try again" starts the dish: ' +
                               JSON.stringify({text, early, started, gone}));
    await context.close();
  }
}

// The title's pack alone holds all the dish list shows: with every dish's
// sticker stored and the other packs held back, no picture is missing.
async function titlePackAlone(browser, base) {
  const build = buildOf(process.argv[3]);  // site A's table
  const context = await browser.createBrowserContext();
  let page = await context.newPage();
  await page.goto(base + 'index.html?script=scripts/stickers-store.play&fast=1', {waitUntil: 'load'});
  await page.waitForFunction(() => /^(PASS|FAIL)/.test(document.title), {timeout: 60000});
  await page.waitForFunction(() => Module.qchefStorageSettled(), {timeout: 30000});
  const stored = await page.title();
  await page.close();
  page = await context.newPage();
  const lines = collectConsole(page);
  await page.setBypassServiceWorker(true);  // the network's answers, held back below
  await page.setRequestInterception(true);
  const title = path.basename(build.packs.title.file);
  const others = new Set(Object.values(build.packs).map((p) => p.file).filter((f) => f !== title));
  const held = [];
  page.on('request', (req) => {
    if (others.has(path.basename(new URL(req.url()).pathname))) held.push(req);
    else req.continue();
  });
  await page.goto(base + 'index.html?trace=1', {waitUntil: 'load'});
  await firstFrame(page);
  await tapDesign(page, PLAY);
  const list = await waitForLine(lines, / scene Levelscreen\b/, 20000);
  await waitFrames(page, 60);
  // Back on the title: the grown-ups' gate of the more-apps button, closed,
  // then the quit popup of the back key.
  lines.length = 0;
  await page.goBack();
  const back = await waitForLine(lines, / scene Mainscreen\b/, 20000);
  await waitFrames(page, 60);
  await tapDesign(page, MORE_APPS);
  await sleep(1500);
  await tapDesign(page, GATE_CLOSE);
  await waitFrames(page, 20);
  await page.goBack();
  const popup = await waitForLine(lines, / setting rectads true$/, 5000);  // the quit popup is built
  await waitFrames(page, 60);
  const missing = lines.filter((l) => /placeholder/.test(l));
  check(stored.startsWith('PASS') && list && back && popup && held.length > 0 && missing.length === 0,
        'the title\'s pack alone shows the title, the dish list with every sticker, the grown-ups\' gate and the ' +
            'quit popup: ' + JSON.stringify({stored, back, popup, held: held.length, missing}));
  for (const r of held) r.abort().catch(() => {});
  await context.close();
}

async function lostContextNoStorageAndBye(browser, base) {
  // A lost WebGL context given back: the game stands still meanwhile, then
  // goes on in the same scene, drawn again, without a reload.
  let {context, page, lines} = await openGame(browser, base + 'index.html?trace=1');
  await tapDesign(page, PLAY);
  await waitForLine(lines, / scene Levelscreen\b/, 10000);
  await waitFrames(page, 60);
  const loseOrRestore = (what) => page.evaluate((w) => {
    window.qchefLoser = window.qchefLoser ||
        (canvas.getContext('webgl2') || canvas.getContext('webgl')).getExtension('WEBGL_lose_context');
    qchefLoser[w]();
  }, what);
  await loseOrRestore('loseContext');
  await page.waitForFunction(() => !document.getElementById('message').hidden, {timeout: 10000});
  const waiting = await page.evaluate(() => document.getElementById('message').innerText);
  const lostAt = await page.evaluate(() => Module.qchefGameTime);
  await sleep(500);
  const stillAt = await page.evaluate(() => Module.qchefGameTime);
  lines.length = 0;
  await loseOrRestore('restoreContext');
  await page.waitForFunction(() => document.getElementById('message').hidden, {timeout: 10000}).catch(() => {});
  await waitFrames(page, 30);
  const after = await page.evaluate(() => ({time: Module.qchefGameTime, navigations: performance.getEntriesByType(
      'navigation').length, shown: document.getElementById('message').hidden}));
  const shot = await screenshotPixels(page, []);
  const newScene = lines.filter((l) => / scene \S+/.test(l));
  check(/getting the pictures back/i.test(waiting) && stillAt === lostAt && after.shown && after.time > lostAt &&
            newScene.length === 0 && shot.distinctColours > 50,
        'a lost WebGL context given back: the game stands still, then goes on in the same scene, drawn again: ' +
            JSON.stringify({waiting, lostAt, stillAt, after, newScene, colours: shot.distinctColours}));
  await context.close();

  // A context that does not come back: "tap to continue" starts again at
  // the title.
  ({context, page, lines} = await openGame(browser, base + 'index.html?trace=1'));
  await waitFrames(page, 30);
  await page.evaluate(() => {
    const gl = canvas.getContext('webgl2') || canvas.getContext('webgl');
    gl.getExtension('WEBGL_lose_context').loseContext();
  });
  let text = '';
  try {
    await page.waitForFunction(() => !document.getElementById('message-button').hidden &&
                                   !document.getElementById('message').hidden, {timeout: 10000});
    text = await page.evaluate(() => document.getElementById('message').innerText);
  } catch (e) {
    text = '(no message)';
  }
  let again = false;
  if (/Tap to continue/.test(text)) again = await buttonBackToTitle(page, lines);
  check(/pictures were lost/.test(text) && again,
        'a lost WebGL context that does not come back: a message, and "Tap to continue" starts again at the title: ' +
            JSON.stringify(text));
  await context.close();

  // No IndexedDB at all: one console line, and a setting is kept in memory.
  context = await browser.createBrowserContext();
  page = await context.newPage();
  lines = collectConsole(page);
  await page.evaluateOnNewDocument(() => {
    Object.defineProperty(window, 'indexedDB', {value: undefined, configurable: true});
  });
  await page.goto(base + 'index.html?script=scripts/settings-store.play&fast=1', {waitUntil: 'load'});
  await page.waitForFunction(() => /^(PASS|FAIL)/.test(document.title), {timeout: 120000});
  const warned = lines.filter((l) => /settings cannot be stored in this browser/.test(l));
  check((await page.title()).startsWith('PASS') && warned.length === 1,
        'no IndexedDB: the game plays with its settings in memory and says so once: ' + (await page.title()) + ' / ' +
            warned.join(' | '));
  await context.close();

  // A browser whose WebAssembly has no exceptions of its own (the game is
  // built with them; here validate refuses every module, as such a browser
  // refuses the page's probe): the page says what it needs, the game is not
  // downloaded.
  context = await browser.createBrowserContext();
  page = await context.newPage();
  await page.evaluateOnNewDocument(() => {
    WebAssembly.validate = () => false;
  });
  await page.goto(base + 'index.html', {waitUntil: 'load'});
  const needs = await page.evaluate(() => ({
    text: document.getElementById('message').hidden ? '' : document.getElementById('message').innerText,
    wasm: performance.getEntriesByType('resource').filter((e) => e.name.endsWith('.wasm')).length,
  }));
  check(/needs a browser with WebAssembly and WebGL/.test(needs.text) && needs.wasm === 0,
        'a browser without WebAssembly exceptions: the page says what it needs: ' + JSON.stringify(needs));
  await context.close();

  // The bye page after the quit popup's "yes" offers to play again.
  ({context, page, lines} = await openGame(browser, base + 'index.html?trace=1'));
  await waitFrames(page, 60);
  await page.goBack();
  await waitFrames(page, 40);
  await tapDesign(page, [176, 202]);
  text = '';
  try {
    await page.waitForFunction(() => !document.getElementById('message').hidden, {timeout: 20000});
    text = await page.evaluate(() => document.getElementById('message').innerText);
  } catch (e) {
    text = '(no page)';
  }
  again = false;
  if (/Play again/.test(text)) again = await buttonBackToTitle(page, lines);
  check(/^Bye!/.test(text) && again, 'the bye page offers "Play again", which starts at the title: ' + JSON.stringify(text));
  await context.close();
}

// ------------------------------------------- 6 ads, screen, orientation

async function standInsOnlyWhenAsked(browser, base) {
  // Asked for, the interstitial's board covers the dish list and takes the
  // first tap: the next arrow does nothing and the centre dish is dabeli's.
  const {context, page, lines} = await openGame(browser, base + 'index.html?trace=1&stand-ins=1');
  await waitFrames(page, 60);
  const r = await nextPageAndLockedDish(page, lines);
  check(r.dabeli && !r.video, 'with ?stand-ins=1 the stand-in board is there and takes the first tap: ' + JSON.stringify(r));
  await context.close();
}

async function screenAndOrientation(browser, base) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  const lines = collectConsole(page);
  await page.evaluateOnNewDocument(() => {
    window.qchefAsked = [];
    const asked = (what) => window.qchefAsked.push(what);
    const fullscreen = Element.prototype.requestFullscreen;
    Element.prototype.requestFullscreen = function (...a) {
      asked('fullscreen');
      return fullscreen.apply(this, a);
    };
    if (screen.orientation) {
      screen.orientation.lock = (o) => {
        asked('lock ' + o);
        return Promise.resolve();
      };
    }
    // Headless grants no wake lock: a stand-in that records its use.
    Object.defineProperty(navigator, 'wakeLock', {value: {
      request: (type) => {
        asked('wake ' + type);
        const lock = new EventTarget();
        lock.release = () => {
          asked('release');
          lock.dispatchEvent(new Event('release'));
          return Promise.resolve();
        };
        return Promise.resolve(lock);
      },
    }});
  });
  const cdp = await phone(page, 844, 390, 2);
  await page.goto(base + 'index.html?trace=1', {waitUntil: 'load'});
  await firstFrame(page);
  await waitFrames(page, 60);
  await tapDesign(page, PLAY);
  await waitForLine(lines, / scene Levelscreen\b/, 20000);
  await sleep(500);
  const asked = await page.evaluate(() => window.qchefAsked.slice());
  const fullscreen = await page.evaluate(() => !!document.fullscreenElement);
  check(asked.includes('fullscreen') && asked.includes('lock landscape') && fullscreen,
        'the first tap asks for full screen, then landscape: ' + JSON.stringify(asked));
  check(await page.evaluate(() => !document.getElementById('fullscreen').hidden), 'a corner button switches full screen');
  check(asked[0] === 'wake screen', 'the screen is kept awake while the game plays');

  // Hidden: the wake lock goes; shown: it comes back.
  const setHidden = (hidden) => page.evaluate((h) => {
    Object.defineProperty(document, 'visibilityState', {configurable: true, get: () => (h ? 'hidden' : 'visible')});
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
  await setHidden(true);
  await sleep(200);
  await setHidden(false);
  await sleep(200);
  const later = await page.evaluate((n) => window.qchefAsked.slice(n), asked.length);
  check(later[0] === 'release' && later.includes('wake screen'),
        'a hidden tab releases the wake lock, a shown one takes it again: ' + JSON.stringify(later));

  // Upright: the game's clock stands still until the phone is turned back.
  await page.evaluate(() => document.exitFullscreen().catch(() => {}));
  await cdp.send('Emulation.setDeviceMetricsOverride', {width: 390, height: 844, deviceScaleFactor: 2, mobile: true,
                                                         screenOrientation: {type: 'portraitPrimary', angle: 0}});
  await sleep(300);
  const t0 = await page.evaluate(() => Module.qchefGameTime);
  await sleep(1000);
  const t1 = await page.evaluate(() => Module.qchefGameTime);
  const notice = await page.evaluate(() => getComputedStyle(document.getElementById('turn')).display !== 'none');
  const sound = await page.evaluate(() => Module.SDL2.audioContext.state);
  await cdp.send('Emulation.setDeviceMetricsOverride', {width: 844, height: 390, deviceScaleFactor: 2, mobile: true,
                                                         screenOrientation: {type: 'landscapePrimary', angle: 90}});
  await sleep(1000);
  const t2 = await page.evaluate(() => Module.qchefGameTime);
  const soundAfter = await page.evaluate(() => Module.SDL2.audioContext.state);
  check(notice && t1 === t0 && t2 > t1 + 0.3 && sound === 'suspended' && soundAfter === 'running',
        'upright, the notice shows and game time and sound stand still; turned back they run: ' +
            JSON.stringify([t0, t1, t2, sound, soundAfter]));
  await context.close();
}

async function main() {
  const [base0, siteA, siteB] = process.argv.slice(2);
  if (!base0 || !siteA || !siteB) {
    console.error('usage: node app-test.js BASE_URL SITE_DIR SITE_B_DIR');
    process.exit(2);
  }
  const base = base0.endsWith('/') ? base0 : base0 + '/';
  const userDataDir = fs.mkdtempSync(path.join(os.tmpdir(), 'qchef-chromium-'));
  const browser = await launch(userDataDir);
  // QCHEF_ONLY=name,name runs only those parts (while working on one).
  const only = (process.env.QCHEF_ONLY || '').split(',').filter(Boolean);
  const parts = {phoneNetwork, pixelsAndTouches, frameRates, offlineAndUpdate, failedAndStalledDownloads, lateDish, titlePackAlone,
                 lostContextNoStorageAndBye, standInsOnlyWhenAsked, screenAndOrientation};
  try {
    for (const [name, part] of Object.entries(parts)) {
      if (only.length && !only.includes(name)) continue;
      const started = Date.now();
      await part(browser, name === 'offlineAndUpdate' ? siteA : base, siteB);
      console.log('     (' + name + ': ' + ((Date.now() - started) / 1000).toFixed(1) + ' s)');
    }
  } finally {
    await browser.close();
    fs.rmSync(userDataDir, {recursive: true, force: true});
  }
  console.log(failures === 0 ? 'app: all checks held' : 'app: ' + failures + ' checks failed');
  process.exit(failures === 0 ? 0 : 1);
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
