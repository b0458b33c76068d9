// Waiting on a page of the game and reading what it prints, shared by the
// browser tests.
'use strict';

// Every console line and page error of page, as they come.
function collectConsole(page) {
  const lines = [];
  page.on('console', (m) => lines.push(m.text()));
  page.on('pageerror', (e) => lines.push('page error: ' + e.message));
  return lines;
}

// Waits (real time, at most ms) until a console line matches re.
async function waitForLine(lines, re, ms) {
  const deadline = Date.now() + ms;
  while (Date.now() < deadline) {
    if (lines.some((l) => re.test(l))) return true;
    await new Promise((r) => setTimeout(r, 50));
  }
  return false;
}

// Waits until the page has drawn n more frames.
async function waitFrames(page, n) {
  const start = await page.evaluate(() => (window.Module && Module.qchefFrameCount) || 0);
  await page.waitForFunction((k) => window.Module && Module.qchefFrameCount >= k, {timeout: 60000}, start + n);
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

module.exports = {collectConsole, screenshotPixels, waitForLine, waitFrames};
