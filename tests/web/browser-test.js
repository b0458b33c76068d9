// Plays the browser build in Debian's headless Chromium, driven over its
// DevTools protocol by puppeteer-core (which downloads no browser):
//   1 the title appears: the canvas is not blank and the play button's
//     green is where the button is;
//   2 a touch on play (touch events) reaches the dish list;
//   3 each play script given ends with the runner's success
//     (index.html?script=PATH&fast=1; the page's title begins PASS or FAIL).
//
//   node browser-test.js BASE_URL [SCRIPT_PATH...]    (paths relative to BASE_URL)
// Writes the measurements as "measure NAME VALUE" lines; exit status 0 when
// every check held.
'use strict';

const fs = require('fs');
const os = require('os');
const path = require('path');
const {execFileSync} = require('child_process');
const puppeteer = require('puppeteer-core');

const DESIGN = {width: 1024, height: 768};
// Points inside the play button (design space, y up) and its green.
const PLAY = {x: 492.5, y: 301};
const PLAY_GREEN = {rgb: [76, 175, 80], points: [[400, 290], [590, 300], [492, 275], [560, 280]]};
const SCRIPT_TIMEOUT_MS = 15 * 60 * 1000;

function chromiumPath() {
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('sh', ['-c', 'command -v ' + name], {encoding: 'utf8'}).trim();
    } catch (e) {
      // try the next name
    }
  }
  throw new Error('no chromium on PATH (tools/deps.sh web installs it)');
}

async function launch(userDataDir) {
  const args = ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
                '--disable-component-update', '--disable-sync', '--autoplay-policy=user-gesture-required',
                '--window-size=1024,768'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return puppeteer.launch({
    executablePath: chromiumPath(),
    headless: true,
    userDataDir: userDataDir,
    args: args,
    defaultViewport: {width: 1024, height: 768, hasTouch: true, isMobile: false},
  });
}

// Design point (y up) to page pixels of a canvas filling the viewport.
function toPage(page, x, y) {
  const vp = page.viewport();
  return {x: x * vp.width / DESIGN.width, y: (DESIGN.height - y) * vp.height / DESIGN.height};
}

// The pixels of a screenshot, read back through the page's own decoder.
async function screenshotPixels(page, points) {
  const png = await page.screenshot({encoding: 'base64', type: 'png'});
  return page.evaluate(async (b64, pts) => {
    const blob = await (await fetch('data:image/png;base64,' + b64)).blob();
    const bmp = await createImageBitmap(blob);
    const c = document.createElement('canvas');
    c.width = bmp.width;
    c.height = bmp.height;
    const g = c.getContext('2d');
    g.drawImage(bmp, 0, 0);
    const all = g.getImageData(0, 0, c.width, c.height).data;
    const colours = new Set();
    for (let i = 0; i < all.length; i += 4 * 97) colours.add((all[i] << 16) | (all[i + 1] << 8) | all[i + 2]);
    const at = pts.map(([x, y]) => Array.from(g.getImageData(Math.round(x), Math.round(y), 1, 1).data.slice(0, 3)));
    return {distinctColours: colours.size, at: at};
  }, png, points);
}

function near(rgb, want, tolerance) {
  return rgb.every((v, i) => Math.abs(v - want[i]) <= tolerance);
}

async function waitFrames(page, n) {
  await page.waitForFunction((k) => window.Module && Module.qchefFrameTimes &&
                                        Module.qchefFrameTimes.length >= k, {timeout: 60000}, n);
}

let failures = 0;
function check(ok, what) {
  console.log((ok ? 'ok   ' : 'FAIL ') + what);
  if (!ok) failures++;
}

async function titleAndTouch(browser, base) {
  const page = await browser.newPage();
  const lines = [];
  page.on('console', (m) => lines.push(m.text()));
  page.on('pageerror', (e) => lines.push('page error: ' + e.message));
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
  let reached = false;
  const deadline = Date.now() + 30000;
  while (!reached && Date.now() < deadline) {
    reached = lines.some((l) => / scene Levelscreen\b/.test(l));
    if (!reached) await new Promise((r) => setTimeout(r, 100));
  }
  check(reached, 'a touch on play reaches the dish list');
  if (!reached) console.log(lines.slice(-20).join('\n'));
  await page.close();
}

async function playScript(browser, base, script) {
  const page = await browser.newPage();
  const lines = [];
  page.on('console', (m) => lines.push(m.text()));
  page.on('pageerror', (e) => lines.push('page error: ' + e.message));
  const started = Date.now();
  await page.goto(base + 'index.html?script=' + encodeURIComponent(script) + '&fast=1', {waitUntil: 'load'});
  let title = '';
  try {
    await page.waitForFunction(() => /^(PASS|FAIL)/.test(document.title), {timeout: SCRIPT_TIMEOUT_MS});
    title = await page.title();
  } catch (e) {
    title = 'FAIL no result within ' + SCRIPT_TIMEOUT_MS / 1000 + ' s';
  }
  const resultLine = await page.evaluate(() => document.getElementById('qchef-result').textContent);
  check(title.startsWith('PASS'), script + ': ' + resultLine + ' (' + ((Date.now() - started) / 1000).toFixed(1) + ' s)');
  if (!title.startsWith('PASS')) console.log(lines.slice(-20).join('\n'));
  await page.close();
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
  } finally {
    await browser.close();
    fs.rmSync(userDataDir, {recursive: true, force: true});
  }
  console.log(failures === 0 ? 'browser: all checks held' : 'browser: ' + failures + ' checks failed');
  process.exit(failures === 0 ? 0 : 1);
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
