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

module.exports = {collectConsole, waitForLine, waitFrames};
