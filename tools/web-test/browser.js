// What the browser test and benchmark share: the site's server (tools/web-serve), Debian's
// headless Chromium driven over the DevTools protocol (chrome-remote-interface), and a page
// of the game with its console, taps and screenshots.
//
// Sections: processes -> the browser -> a page of the game.
'use strict';

const {spawn} = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const CDP = require('chrome-remote-interface');

const root = path.resolve(__dirname, '..', '..');

// --- Processes ------------------------------------------------------------------------------

// Resolves with the first match of pattern in what the process writes to stream.
function waitForOutput(child, stream, pattern, what, timeoutMs = 20000) {
  return new Promise((resolve, reject) => {
    let seen = '';
    const timer = setTimeout(() => reject(new Error(`${what} did not start within ${timeoutMs} ms:\n${seen}`)), timeoutMs);
    const onData = (chunk) => {
      seen += chunk.toString();
      const match = seen.match(pattern);
      if (match) {
        clearTimeout(timer);
        child[stream].off('data', onData);
        resolve(match);
      }
    };
    child[stream].on('data', onData);
    child.once('exit', (code) => {
      clearTimeout(timer);
      reject(new Error(`${what} exited (${code}) before it started:\n${seen}`));
    });
  });
}

// tools/web-serve on a free loopback port; resolves with {url, stop}.
async function startServer(site = path.join(root, 'build-web', 'site')) {
  const child = spawn(path.join(root, 'tools', 'web-serve'), ['0', '--root', site, '--quiet'], {stdio: ['ignore', 'pipe', 'inherit']});
  const match = await waitForOutput(child, 'stdout', /on (http:\/\/127\.0\.0\.1:\d+\/)/, 'tools/web-serve');
  return {url: match[1], stop: () => child.kill()};
}

// --- The browser ----------------------------------------------------------------------------

// A test that dies or is stopped takes its browsers with it.
const live = new Set();
const killLive = () => {
  for (const child of live) try { process.kill(-child.pid, 'SIGKILL'); } catch (error) { /* gone */ }
};
process.once('exit', killLive);
for (const signal of ['SIGINT', 'SIGTERM']) process.once(signal, () => { killLive(); process.exit(1); });

// Debian's Chromium, headless, with a fresh profile. Chromium refuses to run as root inside
// its sandbox, so the sandbox is left off only when this runs as root.
async function launchBrowser({width = 1280, height = 720, profile} = {}) {
  // A profile given is one an earlier browser left (its saves, its storage).
  profile = profile || fs.mkdtempSync(path.join(os.tmpdir(), 'cogniflux-chromium-'));
  const args = [
    '--headless=new', '--use-gl=swiftshader', '--enable-unsafe-swiftshader', '--disable-gpu-sandbox',
    '--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run',
    '--disable-quic', '--no-default-browser-check', '--disable-features=Translate,MediaRouter',
    '--autoplay-policy=user-gesture-required', '--hide-scrollbars', '--mute-audio',
    `--window-size=${width},${height}`, `--user-data-dir=${profile}`, '--remote-debugging-port=0', 'about:blank',
  ];
  if (process.getuid && process.getuid() === 0) args.unshift('--no-sandbox');
  const child = spawn('/usr/bin/chromium', args, {stdio: ['ignore', 'ignore', 'pipe'], detached: true});
  live.add(child);
  child.once('exit', () => live.delete(child));
  const match = await waitForOutput(child, 'stderr', /DevTools listening on ws:\/\/127\.0\.0\.1:(\d+)\//, 'chromium');
  const port = Number(match[1]);
  let killed = false;
  const kill = (signal = 'SIGKILL') => {
    if (killed) return;
    killed = true;
    try { process.kill(-child.pid, signal); } catch (error) { /* gone already */ }
  };
  return {
    port, profile, child, kill,
    closeTarget: (target) => CDP.Close({port, id: target.id}),
    // Ends the browser, waits for it, and removes its profile unless keepProfile.
    async close({keepProfile = false} = {}) {
      const exited = new Promise((resolve) => child.once('exit', resolve));
      kill();
      await Promise.race([exited, new Promise((resolve) => setTimeout(resolve, 3000))]);
      if (!keepProfile) fs.rmSync(profile, {recursive: true, force: true});
    },
  };
}

// --- A page of the game ---------------------------------------------------------------------

class GamePage {
  constructor(client) {
    this.client = client;
    this.lines = [];        // every console line, in order: {level, text, time}
    this.waiters = [];
    this.errors = [];       // exceptions the page threw
  }

  // A new tab of browser, sized width x height CSS pixels at deviceScaleFactor, touch on
  // when mobile.
  static async open(browser, {width = 1280, height = 720, deviceScaleFactor = 1, mobile = false, beforeLoad} = {}) {
    const target = await CDP.New({port: browser.port, url: 'about:blank'});
    const client = await CDP({port: browser.port, target});
    const page = new GamePage(client);
    page.target = target;
    page.size = {width, height, deviceScaleFactor};
    const {Page, Runtime, Emulation} = client;
    await Promise.all([Page.enable(), Runtime.enable()]);
    Runtime.consoleAPICalled(({type, args}) => {
      const text = args.map((a) => (a.value !== undefined ? String(a.value) : a.description || '')).join(' ');
      page.addLine(type, text);
    });
    Runtime.exceptionThrown(({exceptionDetails}) => {
      const text = exceptionDetails.exception ? exceptionDetails.exception.description : exceptionDetails.text;
      page.errors.push(text);
      page.addLine('exception', text);
    });
    await Emulation.setDeviceMetricsOverride({width, height, deviceScaleFactor, mobile, screenWidth: width, screenHeight: height});
    if (mobile) await Emulation.setTouchEmulationEnabled({enabled: true, maxTouchPoints: 5});
    // The tab in front and focused, as the one a player looks at: the game pauses a board
    // when its window loses the focus.
    await Page.bringToFront();
    await Emulation.setFocusEmulationEnabled({enabled: true});
    if (beforeLoad) await beforeLoad(client);
    return page;
  }

  addLine(level, text) {
    const line = {level, text, time: Date.now()};
    this.lines.push(line);
    if (process.env.COGNIFLUX_WEB_VERBOSE) console.log(`  [console.${level}] ${text}`);
    this.waiters = this.waiters.filter((w) => {
      if (!w.pattern.test(text)) return true;
      clearTimeout(w.timer);
      w.resolve(line);
      return false;
    });
  }

  // Resolves with the first console line (from now on, or seen already when past) that
  // matches pattern.
  waitForLine(pattern, timeoutMs = 60000, {past = true} = {}) {
    if (past) {
      const seen = this.lines.find((l) => pattern.test(l.text));
      if (seen) return Promise.resolve(seen);
    }
    return new Promise((resolve, reject) => {
      const waiter = {pattern, resolve};
      waiter.timer = setTimeout(() => {
        this.waiters = this.waiters.filter((w) => w !== waiter);
        reject(new Error(`no console line matching ${pattern} within ${timeoutMs} ms; the last lines:\n` +
          this.lines.slice(-15).map((l) => `  ${l.level}: ${l.text}`).join('\n')));
      }, timeoutMs);
      this.waiters.push(waiter);
    });
  }

  async goto(url) {
    this.lines = [];
    const loaded = this.client.Page.loadEventFired();
    await this.client.Page.navigate({url});
    await loaded;
  }

  async reload() {
    this.lines = [];
    const loaded = this.client.Page.loadEventFired();
    await this.client.Page.reload({ignoreCache: true});
    await loaded;
  }

  async evaluate(expression) {
    const {result, exceptionDetails} = await this.client.Runtime.evaluate({expression, awaitPromise: true, returnByValue: true});
    if (exceptionDetails) throw new Error(`${expression}: ${exceptionDetails.text}`);
    return result.value;
  }

  // Waits until the game has drawn its first frame.
  async firstFrame(timeoutMs = 30000) {
    await this.waitForLine(/^First frame drawn/, timeoutMs);
  }

  // A point of the 1280 x 720 reference canvas in CSS pixels of this page (the canvas
  // fills the page; the reference fits its shorter side).
  toPage(x, y) {
    const scale = Math.min(this.size.width / 1280, this.size.height / 720);
    return {x: x * scale, y: y * scale};
  }

  async touch(type, points) {
    await this.client.Input.dispatchTouchEvent({type, touchPoints: points.map((p, id) => ({x: p.x, y: p.y, id: p.id ?? id}))});
  }

  // A tap at a canvas point: one finger down and up, as a phone sends it.
  async tap(x, y, holdMs = 60) {
    const p = this.toPage(x, y);
    await this.touch('touchStart', [p]);
    await sleep(holdMs);
    await this.touch('touchEnd', []);
  }

  // A drag from one canvas point to another in steps, over ms.
  async drag(x1, y1, x2, y2, ms = 600, steps = 20) {
    const a = this.toPage(x1, y1);
    const b = this.toPage(x2, y2);
    await this.touch('touchStart', [a]);
    for (let i = 1; i <= steps; i++) {
      await sleep(ms / steps);
      await this.touch('touchMove', [{x: a.x + (b.x - a.x) * i / steps, y: a.y + (b.y - a.y) * i / steps}]);
    }
    await this.touch('touchEnd', []);
  }

  async key(key, code, keyCode) {
    const {Input} = this.client;
    await Input.dispatchKeyEvent({type: 'keyDown', key, code, windowsVirtualKeyCode: keyCode});
    await Input.dispatchKeyEvent({type: 'keyUp', key, code, windowsVirtualKeyCode: keyCode});
  }

  async screenshot(file) {
    const {data} = await this.client.Page.captureScreenshot({format: 'png'});
    fs.writeFileSync(file, Buffer.from(data, 'base64'));
    return file;
  }

  async close() {
    try { await this.client.close(); } catch (error) { /* the browser is gone */ }
  }
}

// A browser with one page of the game; closed when fn is done, whatever happens.
async function withPage(options, fn) {
  const browser = await launchBrowser(options);
  try {
    const page = await GamePage.open(browser, options);
    return await fn(page, browser);
  } finally {
    await browser.close();
  }
}

function sleep(ms) { return new Promise((resolve) => setTimeout(resolve, ms)); }

module.exports = {root, startServer, launchBrowser, GamePage, withPage, sleep};
