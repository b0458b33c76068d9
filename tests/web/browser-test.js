// Plays the browser build in Debian's headless Chromium, driven over its
// DevTools protocol by puppeteer-core (which downloads no browser):
//   1 the title appears: the canvas is not blank and the play button's
//     green is where the button is;
//   2 a touch on play (touch events) reaches the dish list; the browser's
//     back and Escape go back to the title, where back and "yes" end on the
//     bye page;
//   3 each play script given ends with the runner's success
//     (index.html?script=PATH&fast=1; the page's title begins PASS or FAIL),
//     each in a fresh profile as headless runs get a fresh data folder;
//   4 a failing script reports FAIL with the runner's line; a setting stored
//     by one visit is there on the next; without WebGL the page says so;
//   5 a second finger is ignored; a slow download shows a growing progress
//     bar; refused storage gives one console line and the game plays on; a
//     damaged picture gives one console line and the game plays on; sound
//     waits for the first touch; a hidden tab stops the game's clock and its
//     sound.
//
//   node browser-test.js BASE_URL [SCRIPT_PATH...]    (paths relative to BASE_URL)
// Writes the measurements as "measure NAME VALUE" lines; exit status 0 when
// every check held.
'use strict';

const fs = require('fs');
const os = require('os');
const path = require('path');
const {launch} = require('./chromium');
const {collectConsole, screenshotPixels, waitForLine, waitFrames} = require('./page-helpers');

const DESIGN = {width: 1024, height: 768};
// Points inside the play button (design space, y up) and its green; they
// stay green while the button pulses (up to 1.2 times its size).
const PLAY = {x: 492.5, y: 301};
const PLAY_GREEN = {rgb: [76, 175, 80], points: [[430, 275], [492, 275], [560, 280], [590, 300]]};
const SCRIPT_TIMEOUT_MS = 15 * 60 * 1000;

// Design point (y up) to page pixels of a canvas filling the viewport.
function toPage(page, x, y) {
  const vp = page.viewport();
  return {x: x * vp.width / DESIGN.width, y: (DESIGN.height - y) * vp.height / DESIGN.height};
}

function near(rgb, want, tolerance) {
  return rgb.every((v, i) => Math.abs(v - want[i]) <= tolerance);
}

let failures = 0;
function check(ok, what) {
  console.log((ok ? 'ok   ' : 'FAIL ') + what);
  if (!ok) failures++;
}

// Puppeteer's own evaluations count as a user's gesture, which would let
// sound start without a touch: a page that checks sound is read through
// these instead.
async function quietValue(cdp, expression) {
  const r = await cdp.send('Runtime.evaluate', {expression: expression, returnByValue: true});
  return r.result.value;
}

async function quietWait(cdp, expression, ms) {
  const deadline = Date.now() + ms;
  while (Date.now() < deadline) {
    if (await quietValue(cdp, expression)) return true;
    await new Promise((r) => setTimeout(r, 50));
  }
  return false;
}

async function quietFrames(cdp, n) {
  const start = await quietValue(cdp, '(window.Module && Module.qchefFrameCount) || 0');
  return quietWait(cdp, '(window.Module && Module.qchefFrameCount) >= ' + (start + n), 60000);
}

// What a hidden or shown tab tells the page (headless tabs stay visible):
// the event that SDL turns into the window's hidden or shown.
async function setHidden(cdp, hidden) {
  await quietValue(cdp, `(() => {
    Object.defineProperty(document, 'hidden', {configurable: true, get: () => ${hidden}});
    Object.defineProperty(document, 'visibilityState', {configurable: true, get: () => '${hidden ? 'hidden' : 'visible'}'});
    document.dispatchEvent(new Event('visibilitychange'));
  })()`);
}

const AUDIO_STATE = '(() => { const c = window.Module && Module.SDL2 && Module.SDL2.audioContext; ' +
                    'return {state: c ? c.state : "none", mixed: qchefAudio.blocks, audible: qchefAudio.audible}; })()';
const GAME_AND_SOUND = '({time: Module.qchefGameTime, mixed: qchefAudio.blocks})';

async function titleAndTouch(browser, base) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  const lines = collectConsole(page);
  await page.goto(base + 'index.html?trace=1', {waitUntil: 'load'});
  await page.waitForFunction(() => window.Module && 'qchefFirstFrameMs' in Module, {timeout: 120000});
  const firstFrame = await page.evaluate(() => Module.qchefFirstFrameMs);
  console.log('measure page-load-to-title-ms ' + Math.round(firstFrame));
  await waitFrames(page, 90);  // the title's entrance is over

  const points = PLAY_GREEN.points.map(([x, y]) => {
    const p = toPage(page, x, y);
    return [p.x, p.y];
  });
  const shot = await screenshotPixels(page, points);
  check(shot.distinctColours > 50, 'the title is drawn (' + shot.distinctColours + ' colours sampled)');
  check(shot.at.every((rgb) => near(rgb, PLAY_GREEN.rgb, 40)),
        'the play button is green where it should be: ' + JSON.stringify(shot.at));

  const tap = toPage(page, PLAY.x, PLAY.y);
  await page.touchscreen.tap(tap.x, tap.y);
  check(await waitForLine(lines, / scene Levelscreen\b/, 30000), 'a touch on play reaches the dish list');

  // The browser's back is the game's back key: the dish list goes back to
  // the title, and on the title it asks whether to quit.
  lines.length = 0;
  await page.goBack();
  check(await waitForLine(lines, / scene Mainscreen\b/, 30000), 'the browser\'s back leaves the dish list');
  // Escape is the back key too.
  lines.length = 0;
  await page.touchscreen.tap(tap.x, tap.y);
  await waitForLine(lines, / scene Levelscreen\b/, 30000);
  lines.length = 0;
  await page.keyboard.press('Escape');
  check(await waitForLine(lines, / scene Mainscreen\b/, 30000), 'Escape leaves the dish list');
  await waitFrames(page, 60);

  // The first finger is followed: a second one put down on play meanwhile
  // does nothing.
  const cdp = await page.createCDPSession();
  const first = toPage(page, 250, 430);
  lines.length = 0;
  await cdp.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: [{x: first.x, y: first.y, id: 0}]});
  await waitFrames(page, 2);
  await cdp.send('Input.dispatchTouchEvent', {type: 'touchMove', touchPoints: [{x: first.x + 20, y: first.y, id: 0}]});
  await cdp.send('Input.dispatchTouchEvent',
                 {type: 'touchStart', touchPoints: [{x: first.x + 20, y: first.y, id: 0}, {x: tap.x, y: tap.y, id: 1}]});
  await waitFrames(page, 2);
  await cdp.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
  await waitFrames(page, 30);
  check(!lines.some((l) => / scene Levelscreen\b/.test(l)), 'a second finger on play during a drag is ignored');

  await page.goBack();
  await waitFrames(page, 40);  // the quit popup is up
  const yes = toPage(page, 176, 202);
  await page.touchscreen.tap(yes.x, yes.y);
  let bye = '';
  try {
    await page.waitForFunction(() => !document.getElementById('message').hidden, {timeout: 30000});
    bye = await page.evaluate(() => document.getElementById('message').textContent);
  } catch (e) {
    bye = '(no page)';
  }
  check(/^Bye!/.test(bye), 'back on the title and "yes" end the game on the bye page: ' + bye);
  if (!/^Bye!/.test(bye)) console.log(lines.slice(-20).join('\n'));
  await context.close();
}

// Plays one script in a page of context (after prepare(page), if given);
// returns the page's title and what the loading bar showed.
async function runScript(context, base, script, prepare) {
  const page = await context.newPage();
  const lines = collectConsole(page);
  if (prepare) await prepare(page);
  const started = Date.now();
  await page.goto(base + 'index.html?script=' + encodeURIComponent(script) + '&fast=1', {waitUntil: 'load'});
  let title = '';
  try {
    await page.waitForFunction(() => /^(PASS|FAIL)/.test(document.title), {timeout: SCRIPT_TIMEOUT_MS});
    title = await page.title();
    await page.waitForFunction(() => !window.Module || Module.qchefStorageSettled(), {timeout: 30000});
  } catch (e) {
    title = title || 'FAIL no result within ' + SCRIPT_TIMEOUT_MS / 1000 + ' s';
  }
  const line = await page.evaluate(() => document.getElementById('qchef-result').textContent);
  const loading = await page.evaluate(() => ({
    widths: window.qchefWidths || [],
    gone: getComputedStyle(document.getElementById('loading')).display === 'none',
  }));
  await page.close();
  return {title: title, line: line, seconds: (Date.now() - started) / 1000, console: lines, loading: loading};
}

async function playScript(browser, base, script) {
  const context = await browser.createBrowserContext();
  const r = await runScript(context, base, script);
  check(r.title.startsWith('PASS'), script + ': ' + r.line + ' (' + r.seconds.toFixed(1) + ' s)');
  if (!r.title.startsWith('PASS')) console.log(r.console.slice(-20).join('\n'));
  await context.close();
}

async function badInputAndStorage(browser, base) {
  let context = await browser.createBrowserContext();
  let r = await runScript(context, base, 'scripts/expect-fails.play');
  check(r.title === 'FAIL ' + r.line && /expect-fails\.play:3: expect scene Levelscreen: the running scene is Mainscreen/.test(r.line),
        'a failing script reports FAIL and the runner\'s line: ' + r.line);
  r = await runScript(context, base, 'scripts/no-such-script.play');
  check(r.title.startsWith('FAIL') && /cannot be read/.test(r.line), 'a missing script reports FAIL: ' + r.line);
  r = await runScript(context, base, 'http://example.invalid/scripts/dabeli-whole-dish.play');
  check(r.title.startsWith('FAIL') && /must be a file of this page's site/.test(r.line),
        'a script from another site is refused: ' + r.line);
  await context.close();

  context = await browser.createBrowserContext();
  r = await runScript(context, base, 'scripts/settings-store.play');
  const kept = await runScript(context, base, 'scripts/settings-kept.play');
  check(r.title.startsWith('PASS') && kept.title.startsWith('PASS'),
        'a stored setting is there on the next visit: ' + r.line + ' / ' + kept.line);
  await context.close();
}

// A slow download of the assets with the browser's storage refused: the
// progress bar grows and goes at the title, one console line says the
// settings are not stored, and a script that writes a setting still passes.
async function slowLoadWithoutStorage(browser, base) {
  const context = await browser.createBrowserContext();
  const r = await runScript(context, base, 'scripts/settings-store.play', async (page) => {
    await page.evaluateOnNewDocument(() => {
      IDBFactory.prototype.open = () => {
        throw new DOMException('storage refused by the test', 'SecurityError');
      };
      window.qchefWidths = [];
      document.addEventListener('DOMContentLoaded', () => {
        const bar = document.getElementById('progress');
        new MutationObserver(() => window.qchefWidths.push(bar.style.width))
            .observe(bar, {attributes: true, attributeFilter: ['style']});
      });
    });
    const cdp = await page.createCDPSession();
    await cdp.send('Network.enable');
    await cdp.send('Network.setCacheDisabled', {cacheDisabled: true});
    await cdp.send('Network.emulateNetworkConditions',
                   {offline: false, latency: 0, downloadThroughput: 10e6, uploadThroughput: -1});
  });
  const widths = r.loading.widths.map((w) => parseFloat(w));
  const growing = widths.every((w, i) => i === 0 || w >= widths[i - 1]);
  check(new Set(widths.filter((w) => w > 0 && w < 100)).size >= 3 && growing && widths[widths.length - 1] === 100 &&
            r.loading.gone,
        'the progress bar grows while the assets load and goes at the title: ' + r.loading.widths.join(' '));
  const warned = r.console.filter((l) => /settings cannot be stored in this browser/.test(l));
  check(r.title.startsWith('PASS') && warned.length === 1,
        'refused storage: one console line and settings kept in memory: ' + r.line + ' / ' + warned.join(' | '));
  await context.close();
}

// Storage that is full: the settings load, each write fails; one console
// line, and the setting stays in memory.
async function fullStorage(browser, base) {
  const context = await browser.createBrowserContext();
  const r = await runScript(context, base, 'scripts/settings-store.play', (page) =>
    page.evaluateOnNewDocument(() => {
      IDBObjectStore.prototype.put = () => {
        throw new DOMException('storage full in the test', 'QuotaExceededError');
      };
    }));
  const warned = r.console.filter((l) => /settings cannot be stored in this browser/.test(l));
  check(r.title.startsWith('PASS') && warned.length === 1,
        'full storage: one console line and settings kept in memory: ' + r.line + ' / ' + warned.join(' | '));
  await context.close();
}

// A damaged picture in the packed assets (its bytes zeroed past the PNG
// signature, as read from the package's file list): one console line naming
// it, and the game reaches the dish list that shows it. The same page checks
// that sound waits for the first touch, and that the touch's own click comes
// after the audio context is told to resume, so it is not lost.
async function firstTouchAndDamagedPicture(browser, base) {
  const name = 'bg13.png';
  const html = await (await fetch(base + 'index.html')).text();
  const build = JSON.parse(/window\.qchefBuild = (.*?);<\/script>/.exec(html)[1]);
  const pack = Object.values(build.packs).find((p) => name in p.files);
  check(pack !== undefined, 'a pack lists ' + name);
  if (!pack) return;
  const [start, length] = pack.files[name];
  const data = Buffer.from(await (await fetch(base + pack.file)).arrayBuffer());
  data.fill(0, start + 16, start + length);
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  const lines = collectConsole(page);
  await page.setRequestInterception(true);
  page.on('request', (req) => {
    if (new URL(req.url()).pathname.endsWith('/' + pack.file)) {
      req.respond({status: 200, contentType: 'application/octet-stream', body: data});
    } else {
      req.continue();
    }
  });
  await page.evaluateOnNewDocument(() => {
    // Headless Chromium starts every audio context running; a phone's
    // browser starts it suspended until a gesture, as here. What the game's
    // mixer gives the speakers is counted: blocks mixed and blocks not silent.
    window.qchefAudio = {blocks: 0, audible: 0};
    window.AudioContext = class extends window.AudioContext {
      constructor(...args) {
        super(...args);
        this.suspend();
      }
      createScriptProcessor(...args) {
        const node = super.createScriptProcessor(...args);
        Object.defineProperty(node, 'onaudioprocess', {
          set(mix) {
            node.addEventListener('audioprocess', (e) => {
              mix(e);
              window.qchefAudio.blocks++;
              if (e.outputBuffer.getChannelData(0).some((v) => v !== 0)) window.qchefAudio.audible++;
            });
          },
        });
        return node;
      }
    };
  });
  const cdp = await page.createCDPSession();
  await page.goto(base + 'index.html?trace=1', {waitUntil: 'load'});
  await quietWait(cdp, 'window.Module && "qchefFirstFrameMs" in Module', 120000);
  await quietFrames(cdp, 90);
  const soundBefore = await quietValue(cdp, AUDIO_STATE);
  const tap = toPage(page, PLAY.x, PLAY.y);
  await page.touchscreen.tap(tap.x, tap.y);
  const reached = await waitForLine(lines, / scene Levelscreen\b/, 30000);
  await quietFrames(cdp, 20);
  await quietWait(cdp, 'qchefAudio.audible > 0', 10000);
  const soundAfter = await quietValue(cdp, AUDIO_STATE);
  check(soundBefore.state === 'suspended' && soundBefore.mixed === 0 && soundAfter.state === 'running' &&
            soundAfter.audible > 0 && lines.some((l) => / sound Button_Click\.mp3$/.test(l)),
        'sound starts at the first touch, which clicks: ' + JSON.stringify([soundBefore, soundAfter]));

  // A hidden tab puts the game in the background: its clock stands still
  // and no sound is mixed while the page's frames go on (a really hidden tab
  // gets no frames at all, so only the page can stop the sound at once);
  // shown, both run again.
  await setHidden(cdp, true);
  await quietFrames(cdp, 2);
  const hidden = await quietValue(cdp, GAME_AND_SOUND);
  await quietFrames(cdp, 20);
  const hiddenLater = await quietValue(cdp, GAME_AND_SOUND);
  await setHidden(cdp, false);
  await quietFrames(cdp, 20);
  const shown = await quietValue(cdp, GAME_AND_SOUND);
  check(hiddenLater.time === hidden.time && hiddenLater.mixed <= hidden.mixed + 1 && shown.time > hiddenLater.time + 0.1 &&
            shown.mixed > hiddenLater.mixed,
        'a hidden tab pauses the game and its sound, a shown one resumes them: ' +
            JSON.stringify([hidden, hiddenLater, shown]));

  const named = lines.filter((l) => l.includes(name));
  check(reached && named.length === 1 && /showing a placeholder$/.test(named[0]),
        'a damaged picture: one console line and the dish list still shows: ' + named.join(' | '));
  await context.close();
}

async function withoutWebGl(base) {
  const userDataDir = fs.mkdtempSync(path.join(os.tmpdir(), 'qchef-chromium-'));
  const browser = await launch(userDataDir, ['--disable-3d-apis']);
  try {
    const page = await browser.newPage();
    await page.goto(base + 'index.html', {waitUntil: 'load'});
    const text = await page.evaluate(() => document.getElementById('message').hidden ? '' :
                                       document.getElementById('message').textContent);
    check(/needs a browser with WebAssembly and WebGL/.test(text), 'without WebGL the page says so: ' + text);
  } finally {
    await browser.close();
    fs.rmSync(userDataDir, {recursive: true, force: true});
  }
}

async function main() {
  const [base0, ...scripts] = process.argv.slice(2);
  if (!base0) {
    console.error('usage: node browser-test.js BASE_URL [SCRIPT_PATH...]');
    process.exit(2);
  }
  const base = base0.endsWith('/') ? base0 : base0 + '/';
  const userDataDir = fs.mkdtempSync(path.join(os.tmpdir(), 'qchef-chromium-'));
  const browser = await launch(userDataDir);
  try {
    await titleAndTouch(browser, base);
    for (const s of scripts) await playScript(browser, base, s);
    await badInputAndStorage(browser, base);
    await slowLoadWithoutStorage(browser, base);
    await fullStorage(browser, base);
    await firstTouchAndDamagedPicture(browser, base);
  } finally {
    await browser.close();
    fs.rmSync(userDataDir, {recursive: true, force: true});
  }
  await withoutWebGl(base);
  console.log(failures === 0 ? 'browser: all checks held' : 'browser: ' + failures + ' checks failed');
  process.exit(failures === 0 ? 0 : 1);
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
