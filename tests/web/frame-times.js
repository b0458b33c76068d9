// Measures the page's frame times per view: plays each script in real time
// (one frame per animation frame, not fast) with the trace on and prints,
// per scene, the frames drawn and the mean, 95th percentile and longest time
// of the main loop's frame (input, steps and drawing calls), and beside them
// the frames the browser delivered: the intervals between its animation
// frames (what a player sees, the compositing and the GPU process included),
// as frames per second and the share of intervals over 17.5 ms. Then the
// same over every scene, and the first frame's main-loop time.
//
//   node frame-times.js BASE_URL SCRIPT_PATH...    (tests/web/run.sh serves one)
'use strict';

const fs = require('fs');
const os = require('os');
const path = require('path');
const {launch} = require('./chromium');

// In the page, before its own script: the scene on show (from the trace
// lines the page prints) and the interval before each animation frame.
function recordAnimationFrames() {
  const intervals = {};
  let scene = '';
  let last = 0;
  const log = console.log.bind(console);
  console.log = (...args) => {
    const m = /^[\d.]+ scene (\S+)/.exec(String(args[0]));
    if (m) scene = m[1];
    log(...args);
  };
  const tick = (now) => {
    if (last && scene) (intervals[scene] = intervals[scene] || []).push(now - last);
    last = now;
    requestAnimationFrame(tick);
  };
  requestAnimationFrame(tick);
  window.qchefAnimationFrameIntervals = intervals;
}

function delivered(intervals) {
  if (!intervals || intervals.length === 0) return '  (no animation frames)';
  const mean = intervals.reduce((a, b) => a + b, 0) / intervals.length;
  const over = intervals.filter((t) => t > 17.5).length;
  return '  delivered ' + (1000 / mean).toFixed(1) + ' fps, ' + (100 * over / intervals.length).toFixed(1) +
         ' % over 17.5 ms';
}

function line(name, frames, all, intervals) {
  const sorted = all.slice().sort((a, b) => a - b);
  const p95 = sorted[Math.floor(0.95 * (sorted.length - 1))];
  const mean = all.reduce((a, b) => a + b, 0) / all.length;
  return '  ' + name.padEnd(24) + String(frames).padStart(6) + ' frames  loop mean ' + mean.toFixed(2) +
         ' ms  p95 ' + p95.toFixed(2) + ' ms  max ' + sorted[sorted.length - 1].toFixed(1) + ' ms' +
         delivered(intervals);
}

async function main() {
  const [base0, ...scripts] = process.argv.slice(2);
  const base = base0.endsWith('/') ? base0 : base0 + '/';
  const userDataDir = fs.mkdtempSync(path.join(os.tmpdir(), 'qchef-chromium-'));
  const browser = await launch(userDataDir);
  try {
    for (const script of scripts) {
      const context = await browser.createBrowserContext();
      const page = await context.newPage();
      await page.evaluateOnNewDocument(recordAnimationFrames);
      await page.goto(base + 'index.html?trace=1&script=' + encodeURIComponent(script), {waitUntil: 'load'});
      await page.waitForFunction(() => /^(PASS|FAIL)/.test(document.title), {timeout: 30 * 60 * 1000});
      const title = await page.title();
      const scenes = await page.evaluate(() => Module.qchefSceneFrames);
      const raf = await page.evaluate(() => window.qchefAnimationFrameIntervals);
      console.log(script + ': ' + title);
      const all = [];
      const allIntervals = [];
      let first = null;
      for (const [name, f] of Object.entries(scenes)) {
        if (first === null && f.all.length > 0) first = {name, ms: f.all[0]};
        console.log(line(name, f.frames, f.all, raf[name]));
        all.push(...f.all);
        allIntervals.push(...(raf[name] || []));
      }
      if (all.length > 0) console.log(line('ALL', all.length, all, allIntervals));
      if (first) {
        const later = all.slice(1).reduce((a, b) => Math.max(a, b), 0);
        console.log('  first frame (' + first.name + '): ' + first.ms.toFixed(1) + ' ms of main loop; the longest after it ' +
                    later.toFixed(1) + ' ms');
      }
      await context.close();
    }
  } finally {
    await browser.close();
    fs.rmSync(userDataDir, {recursive: true, force: true});
  }
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
