// Measures the page's frame times per view: plays each script in real time
// (one frame per animation frame, not fast) with the trace on and prints,
// per scene, the frames drawn and the mean, 95th percentile and longest time
// of the main loop's frame (input, steps and drawing calls; the browser
// composites afterwards).
//
//   node frame-times.js BASE_URL SCRIPT_PATH...    (tests/web/run.sh serves one)
'use strict';

const fs = require('fs');
const os = require('os');
const path = require('path');
const {launch} = require('./chromium');

async function main() {
  const [base0, ...scripts] = process.argv.slice(2);
  const base = base0.endsWith('/') ? base0 : base0 + '/';
  const userDataDir = fs.mkdtempSync(path.join(os.tmpdir(), 'qchef-chromium-'));
  const browser = await launch(userDataDir);
  try {
    for (const script of scripts) {
      const context = await browser.createBrowserContext();
      const page = await context.newPage();
      await page.goto(base + 'index.html?trace=1&script=' + encodeURIComponent(script), {waitUntil: 'load'});
      await page.waitForFunction(() => /^(PASS|FAIL)/.test(document.title), {timeout: 30 * 60 * 1000});
      const title = await page.title();
      const scenes = await page.evaluate(() => Module.qchefSceneFrames);
      console.log(script + ': ' + title);
      for (const [name, f] of Object.entries(scenes)) {
        const sorted = f.all.slice().sort((a, b) => a - b);
        const p95 = sorted[Math.floor(0.95 * (sorted.length - 1))];
        console.log('  ' + name.padEnd(24) + String(f.frames).padStart(6) + ' frames  mean ' +
                    (f.totalMs / f.frames).toFixed(2) + ' ms  p95 ' + p95.toFixed(2) + ' ms  max ' +
                    f.maxMs.toFixed(1) + ' ms');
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
