// Starts Debian's Chromium (found on PATH) headless for puppeteer-core, with
// the flags the tests use; puppeteer-core never downloads a browser.
// QCHEF_HEADED=1 shows the window instead (on a display, for example Xvfb).
'use strict';

const {execFileSync} = require('child_process');
const puppeteer = require('puppeteer-core');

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

async function launch(userDataDir, extraArgs = []) {
  const args = [...extraArgs, '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
                '--disable-component-update', '--disable-sync', '--autoplay-policy=user-gesture-required',
                '--window-size=1024,768'];
  if (process.env.QCHEF_HEADED === '1') {
    // A display without a GPU (Xvfb): WebGL through the software renderer.
    args.splice(args.indexOf('--disable-gpu'), 1, '--enable-unsafe-swiftshader');
  }
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return puppeteer.launch({
    executablePath: chromiumPath(),
    headless: process.env.QCHEF_HEADED !== '1',
    userDataDir: userDataDir,
    args: args,
    defaultViewport: {width: 1024, height: 768, hasTouch: true, isMobile: false},
  });
}

module.exports = {launch};
