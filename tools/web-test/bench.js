// The browser build's figures (tools/bench-web runs this), each beside the desktop build's
// where the desktop has one. A benchmark: it prints what it measures against the targets
// and fails only when it cannot measure.
//
// Sections: set-up -> page weight -> first frame -> frames and memory -> idle -> running.
'use strict';

const {spawn} = require('child_process');
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const {root, startServer, launchBrowser, GamePage, withPage, sleep} = require('./browser.js');

// --- Set-up ---------------------------------------------------------------------------------

const desktop = process.env.COGNIFLUX_BINARY || path.join(root, 'build', 'cogniflux');
const site = path.join(root, 'build-web', 'site');
let server;
const mib = (bytes) => (bytes / 1048576).toFixed(2);
const kb = (bytes) => (bytes / 1000).toFixed(1);
const verdict = (ok) => (ok ? 'met' : 'NOT MET');

// The desktop game headless in a fresh data folder: what it printed and its peak resident
// memory.
function runDesktop(args) {
  return new Promise((resolve, reject) => {
    const data = fs.mkdtempSync(path.join(os.tmpdir(), 'cogniflux-desktop-'));
    const child = spawn(desktop, ['--headless', '--data-dir', data, ...args], {env: {...process.env, SDL_AUDIODRIVER: 'dummy'}});
    let text = '';
    let peak = 0;
    child.stdout.on('data', (d) => { text += d; });
    child.stderr.on('data', (d) => { text += d; });
    const poll = setInterval(() => {
      try {
        const status = fs.readFileSync(`/proc/${child.pid}/status`, 'utf8');
        peak = Math.max(peak, Number((status.match(/^VmHWM:\s+(\d+)/m) || [0, 0])[1]) * 1024);
      } catch (error) { /* exited */ }
    }, 200);
    child.on('error', reject);
    child.on('exit', (code) => {
      clearInterval(poll);
      fs.rmSync(data, {recursive: true, force: true});
      if (code !== 0) reject(new Error(`${desktop} ${args.join(' ')} exited ${code}:\n${text.slice(-2000)}`));
      else resolve({text, peak});
    });
  });
}

const slowFrames = (lines) => lines.filter((l) => /A frame took \d+ ms/.test(l)).map((l) => l.match(/A frame took .*/)[0]);

// --- Page weight ----------------------------------------------------------------------------

// Every file the first visit downloads, as the server sends it to a browser that takes gzip.
function fetchSize(url) {
  return new Promise((resolve, reject) => {
    http.get(url, {headers: {'Accept-Encoding': 'gzip'}}, (response) => {
      let size = 0;
      response.on('data', (chunk) => { size += chunk.length; });
      response.on('end', () => resolve({size, status: response.statusCode, encoding: response.headers['content-encoding'] || 'none'}));
    }).on('error', reject);
  });
}

async function pageWeight() {
  // What the page loaded, as the browser recorded it, so that no file is missed.
  const loaded = await withPage({}, async (page) => {
    await page.goto(server.url);
    await page.firstFrame(60000);
    return page.evaluate("performance.getEntriesByType('resource').map((e) => e.name).concat([location.href])");
  });
  const names = [...new Set(loaded.map((u) => new URL(u).pathname))].sort();
  let total = 0;
  console.log('page weight (compressed as tools/web-serve sends it; on disk):');
  for (const name of names) {
    const file = path.join(site, name === '/' ? 'index.html' : name);
    const sent = await fetchSize(new URL(name, server.url).href);
    if (sent.status !== 200) throw new Error(`${name}: the server answered ${sent.status}`);
    total += sent.size;
    const onDisk = fs.statSync(file).size;
    console.log(`  ${name.padEnd(18)} ${kb(sent.size).padStart(8)} kB sent (${sent.encoding}), ${kb(onDisk).padStart(8)} kB on disk`);
  }
  console.log(`  total              ${kb(total).padStart(8)} kB (at most 8 MB: ${verdict(total <= 8e6)}); the desktop has no download`);
}

// --- First frame ----------------------------------------------------------------------------

async function firstFrame() {
  const desktopRun = await runDesktop(['--seed', '1', '--max-seconds', '3']);
  const desktopMs = (desktopRun.text.match(/First frame drawn (\d+) ms/) || [])[1];
  const runs = [
    {name: 'loopback', limit: 1500},
    {name: '4x CPU throttling, 10 Mbit/s, 40 ms', limit: 4000, throttled: true},
  ];
  console.log('first drawn frame after navigation (best and worst of 3, a fresh profile each):');
  for (const run of runs) {
    const times = [];
    for (let i = 0; i < 3; i++) {
      times.push(await withPage({beforeLoad: async (client) => {
        await client.Network.enable();
        await client.Network.setCacheDisabled({cacheDisabled: true});
        if (!run.throttled) return;
        await client.Emulation.setCPUThrottlingRate({rate: 4});
        await client.Network.emulateNetworkConditions({offline: false, latency: 40,
          downloadThroughput: 10e6 / 8, uploadThroughput: 10e6 / 8});
      }}, async (page) => {
        await page.goto(server.url);
        await page.firstFrame(120000);
        return page.evaluate('Module.firstFrameTime');
      }));
    }
    const worst = Math.max(...times);
    console.log(`  ${run.name}: ${Math.round(Math.min(...times))} to ${Math.round(worst)} ms ` +
      `(at most ${run.limit} ms: ${verdict(worst <= run.limit)}); the desktop: ${desktopMs} ms after start-up`);
  }
}

// --- Frames and memory through an IQ test ---------------------------------------------------

async function playedTest() {
  const args = ['--mode', 'iq', '--autoplay', '--seed', '5', '--max-seconds', '150'];
  const desktopRun = await runDesktop(args);
  const desktopLines = desktopRun.text.split('\n');
  const web = await withPage({}, async (page) => {
    // Gaps between animation frames the page saw, beside the game's own frame times.
    await page.client.Page.addScriptToEvaluateOnNewDocument({source: `
      window.cfGaps = [];
      (function watch(last) {
        requestAnimationFrame(function (now) {
          if (last && now - last > 33.5) window.cfGaps.push(Math.round(now - last));
          watch(now);
        });
      })(0);`});
    await page.goto(`${server.url}?mode=iq&autoplay=1&seed=5&max-seconds=150`);
    await page.firstFrame(60000);
    await page.client.Performance.enable();
    let peak = {js: 0, wasm: 0, total: 0};
    const ended = page.waitForLine(/the game ended/, 200000);
    let done = false;
    ended.then(() => { done = true; }, () => { done = true; });
    while (!done) {
      const {metrics} = await page.client.Performance.getMetrics();
      const js = (metrics.find((m) => m.name === 'JSHeapTotalSize') || {}).value || 0;
      const wasm = await page.evaluate('Module.HEAP8 ? Module.HEAP8.buffer.byteLength : 0').catch(() => 0);
      if (js + wasm > peak.total) peak = {js, wasm, total: js + wasm};
      await sleep(1000);
    }
    await ended;
    return {
      lines: page.lines.map((l) => l.text),
      gaps: await page.evaluate('window.cfGaps'),
      result: (page.lines.find((l) => /^RESULT /.test(l.text)) || {}).text,
      peak,
    };
  });
  const webSlow = slowFrames(web.lines);
  const desktopSlow = slowFrames(desktopLines);
  const drew = (lines) => ((lines.find((l) => /Drew \d+ of/.test(l)) || '').match(/Drew .*/) || ['?'])[0];
  console.log('an IQ test autoplayed in real time at 1280x720 (seed 5, at most 150 s):');
  console.log(`  the page:    ${web.result || 'no RESULT'}`);
  // Headless, the desktop steps its frames without drawing them: its frame times are the
  // window's, which tools/measure-window measures.
  const desktopDrew = Number(((desktopLines.find((l) => /Drew \d+ of/.test(l)) || '').match(/Drew (\d+) of/) || [0, 0])[1]);
  const desktopFrames = desktopDrew > 1 ? String(desktopSlow.length) : 'not drawn headless (tools/measure-window has the window\'s)';
  console.log(`  frames over 33 ms, the page: ${webSlow.length} (none: ${verdict(webSlow.length === 0)}); the desktop: ${desktopFrames}`);
  for (const line of webSlow.slice(0, 12)) console.log(`    ${line}`);
  console.log(`  animation-frame gaps over 33 ms the page saw: ${web.gaps.length}${web.gaps.length ? ' (' + web.gaps.slice(0, 12).join(', ') + ' ms)' : ''}`);
  console.log(`  the page ${drew(web.lines)}; the desktop ${drew(desktopLines)}`);
  console.log(`  memory at its peak: JS heap ${mib(web.peak.js)} MiB + wasm memory ${mib(web.peak.wasm)} MiB = ` +
    `${mib(web.peak.total)} MiB (under 256 MB: ${verdict(web.peak.total < 256 * 1048576)}); ` +
    `the desktop's peak resident memory: ${mib(desktopRun.peak)} MiB`);
}

// --- Idle -----------------------------------------------------------------------------------

async function idle() {
  // Counts the page's animation frames and the game's draw calls while the menu waits.
  const counter = `
    window.cfCounts = {frames: 0, draws: 0};
    var request = window.requestAnimationFrame.bind(window);
    window.requestAnimationFrame = function (callback) { cfCounts.frames++; return request(callback); };
    [window.WebGLRenderingContext, window.WebGL2RenderingContext].forEach(function (type) {
      if (!type) return;
      ['drawArrays', 'drawElements'].forEach(function (name) {
        var draw = type.prototype[name];
        type.prototype[name] = function () { cfCounts.draws++; return draw.apply(this, arguments); };
      });
    });`;
  const counts = await withPage({beforeLoad: (client) => client.Page.addScriptToEvaluateOnNewDocument({source: counter})},
    async (page) => {
      await page.goto(`${server.url}?seed=1`);
      await page.firstFrame(60000);
      const start = await page.evaluate('JSON.stringify(cfCounts)');
      await sleep(4000);  // the menu's entrance is over
      const before = await page.evaluate('JSON.stringify(cfCounts)');
      await sleep(5000);
      const after = await page.evaluate('JSON.stringify(cfCounts)');
      const [a0, a, b] = [start, before, after].map((t) => JSON.parse(t));
      return {entrance: {frames: (a.frames - a0.frames) / 4, draws: (a.draws - a0.draws) / 4},
        frames: (b.frames - a.frames) / 5, draws: (b.draws - a.draws) / 5};
    });
  const desktopRun = await runDesktop(['--seed', '1', '--max-seconds', '9']);
  const drawn = (desktopRun.text.match(/Drew (\d+) of/) || [])[1];
  console.log('a waiting menu (its consent card up), in the 5 s after its entrance:');
  console.log(`  the page asked for ${counts.frames.toFixed(1)} animation frames and made ${counts.draws.toFixed(1)} ` +
    `draw calls a second (no redraw per animation frame: ${verdict(counts.frames < 2)}); during the entrance ` +
    `${counts.entrance.frames.toFixed(1)} frames and ${counts.entrance.draws.toFixed(1)} draw calls a second`);
  console.log(`  the desktop (headless) drew ${drawn} frames in its first 9 s on the menu`);
}

// --- Running --------------------------------------------------------------------------------

const figures = {pageWeight, firstFrame, idle, playedTest};

(async () => {
  const chosen = process.argv.slice(2);
  for (const name of chosen) if (!figures[name]) throw new Error(`no figure named ${name} (${Object.keys(figures).join(', ')})`);
  server = await startServer();
  try {
    for (const name of chosen.length ? chosen : Object.keys(figures)) await figures[name]();
  } finally {
    server.stop();
  }
})().catch((error) => {
  console.error(error);
  process.exit(1);
});
