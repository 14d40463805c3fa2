// The browser tests of the web build (tools/test-web runs them): the site in Debian's
// headless Chromium, against the desktop build where both can be compared.
//
//   node tools/web-test/test.js [CHECK...]     CHECK: seeded, games, touch, saves, screens, refusals,
//                                              plurals
//
// Sections: set-up -> the checks (one function each) -> running them.
'use strict';

const {spawnSync} = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const {root, startServer, launchBrowser, GamePage, withPage, sleep} = require('./browser.js');
const png = require('./png.js');

// --- Set-up ---------------------------------------------------------------------------------

const desktop = process.env.COGNIFLUX_BINARY || path.join(root, 'build', 'cogniflux');
const out = path.join(root, 'build-web', 'test');
fs.mkdirSync(out, {recursive: true});
let server;

// The desktop game headless, in a fresh data folder; resolves with what it printed.
function runDesktop(args) {
  const data = fs.mkdtempSync(path.join(os.tmpdir(), 'cogniflux-desktop-'));
  const run = spawnSync(desktop, ['--headless', '--data-dir', data, ...args], {
    encoding: 'utf8', env: {...process.env, SDL_AUDIODRIVER: 'dummy'}, timeout: 300000,
  });
  fs.rmSync(data, {recursive: true, force: true});
  if (run.status !== 0) throw new Error(`${desktop} ${args.join(' ')} exited ${run.status}:\n${run.stderr.slice(-2000)}`);
  return run.stdout + run.stderr;
}

function resultOf(text) {
  const match = text.match(/^RESULT .*$/m);
  return match ? match[0] : null;
}

function ask(page, question) {
  return page.evaluate(`Module.ccall('cf_ask', 'string', ['string'], [${JSON.stringify(question)}])`);
}

async function until(what, condition, timeoutMs = 30000, everyMs = 100) {
  const end = Date.now() + timeoutMs;
  for (;;) {
    const value = await condition();
    if (value) return value;
    if (Date.now() > end) throw new Error(`${what}: not within ${timeoutMs} ms`);
    await sleep(everyMs);
  }
}

// The centre of the pressable button whose path ends in name. A house ad shown over the
// screen meanwhile is closed first, as a player would (its own buttons start other modes).
async function button(page, name, timeoutMs = 30000) {
  const line = await until(`a button ${name}`, async () => {
    const lines = (await ask(page, 'buttons')).split('\n');
    const adClose = lines.find((l) => /(^|\/)AdInterstitial\/btnClose$/.test(l.split(' ')[0]));
    if (adClose && name !== 'btnClose') {
      const [, x, y] = adClose.split(' ');
      await page.tap(Number(x), Number(y));
      await sleep(500);
      return null;
    }
    return lines.find((l) => l.split(' ')[0].split('/').pop() === name);
  }, timeoutMs);
  const [, x, y] = line.split(' ');
  return [Number(x), Number(y)];
}

async function tapButton(page, name) {
  const [x, y] = await button(page, name);
  await page.tap(x, y);
}

function expect(condition, message) {
  if (!condition) throw new Error(message);
}

// --- The checks -----------------------------------------------------------------------------

// 1. A seeded IQ test autoplayed in the page gives the desktop's result line.
async function seeded() {
  for (const seed of [7, 42]) {
    const args = ['--mode', 'iq', '--difficulty', '2', '--seed', String(seed), '--autoplay', '1', '--fixed-step', '0.05'];
    const want = resultOf(runDesktop(args));
    expect(want && /games=9 /.test(want), `the desktop printed no IQ test result: ${want}`);
    const got = await withPage({}, async (page) => {
      await page.goto(`${server.url}?mode=iq&difficulty=2&seed=${seed}&autoplay=1&fixed-step=0.05`);
      return (await page.waitForLine(/^RESULT /, 240000)).text;
    });
    expect(got === want, `seed ${seed}: the page printed "${got}", the desktop "${want}"`);
    console.log(`  seed ${seed}: ${got} (the desktop's too)`);
  }
}

// 2. Each game alone ends with points.
async function games() {
  const count = 14;
  const queue = Array.from({length: count}, (_, k) => k);
  const results = [];
  const lane = async () => {
    while (queue.length) {
      const k = queue.shift();
      const line = await withPage({}, async (page) => {
        await page.goto(`${server.url}?game=${k}&autoplay=1&fixed-step=0.05&seed=${k + 1}`);
        return (await page.waitForLine(/^RESULT /, 240000)).text;
      });
      results[k] = line;
    }
  };
  await Promise.all([lane(), lane(), lane()]);
  for (let k = 0; k < count; k++) {
    const score = Number((results[k].match(/score=([0-9.]+)/) || [])[1]);
    expect(score > 0, `game ${k} alone ended without points: ${results[k]}`);
    console.log(`  game ${k}: ${results[k]}`);
  }
}

// 3. Real touches, on a phone held sideways: the consent card, the parents' gate held, the
// browser's back, a card game by taps (a second finger laid down meanwhile changes
// nothing), a word search by drags.
async function touch() {
  await withPage({width: 844, height: 390, deviceScaleFactor: 3, mobile: true}, async (page) => {
    await page.goto(server.url);
    await page.firstFrame();
    expect(await ask(page, 'audio') === '0', 'the sound started before the first touch');
    await tapButton(page, 'btnAccept');
    await until('the sound after the first touch', async () => (await ask(page, 'audio')) === '1', 5000);

    // The parents' gate opens after a hold of two and a half seconds, not after a tap.
    const [gx, gy, gw, gh] = (await ask(page, 'rect Canvas/btnParental')).split(' ').map(Number);
    await page.tap(gx + gw / 2, gy + gh / 2);
    await sleep(500);
    expect(await ask(page, 'scene') === 'MainMenu', 'a tap on the parents\' gate opened it');
    const centre = page.toPage(gx + gw / 2, gy + gh / 2);
    await page.touch('touchStart', [centre]);
    await sleep(2900);
    await page.touch('touchEnd', []);
    await until('the parents\' area after the hold', async () => (await ask(page, 'scene')) === 'ParentalScreen', 5000);
    await page.evaluate('history.back()');
    await until('the menu after the browser\'s back', async () => (await ask(page, 'scene')) === 'MainMenu', 5000);
    console.log('  consent tapped, sound on after it; the parents\' gate held open; back closed it');

    await tapButton(page, 'btnPractice');
    await until('the practice menu', async () => (await ask(page, 'scene')) === 'PracticeGame');
    await playPractice(page, 10, {secondFinger: true});
    await tapButton(page, 'menuExit');
    await playPractice(page, 13, {});
  });
}

// Plays practice game k to its results by the moves the game says solve it, as touches.
async function playPractice(page, k, {secondFinger}) {
  // A tap while the menu still moves in (after a house ad closed) may land on nothing.
  for (let attempt = 1; ; attempt++) {
    await tapButton(page, `btnGame${k}`);
    const play = await button(page, 'btnPlay', 8000).catch((error) => {
      if (attempt === 4) throw error;
      return null;
    });
    if (!play) continue;
    await page.tap(...play);
    break;
  }
  let moves = 0, drags = 0;
  const end = Date.now() + 300000;
  // Every round solved ("6/6"; the word search plays one) and the results up. The count
  // of the last practice run stays until this one's first answer.
  const allSolved = (text) => /^(\d+)\/\1$/.test(text) && text !== '0/0';
  while (moves + drags === 0 || !allSolved(await ask(page, 'practice')) || !(await ask(page, 'buttons')).includes('menuExit')) {
    if (Date.now() >= end) await page.screenshot(path.join(out, `practice-${k}-stuck.png`));
    expect(Date.now() < end, `practice game ${k}: not done in 5 minutes (${await ask(page, 'practice')} solved; ` +
      `buttons: ${(await ask(page, 'buttons')).split('\n').map((l) => l.split(' ')[0]).join(', ')})`);
    const move = (await ask(page, 'move')).split(' ');
    if (move[0] === 'tap') {
      const p = page.toPage(Number(move[1]), Number(move[2]));
      await page.touch('touchStart', [{...p, id: 1}]);
      if (secondFinger && moves % 2 === 0) {
        // A second finger on another part of the board while the first is down.
        const other = page.toPage(Number(move[1]) > 640 ? Number(move[1]) - 240 : Number(move[1]) + 240, Number(move[2]));
        await page.touch('touchMove', [{...p, id: 1}, {...other, id: 2}]);
        await sleep(40);
        await page.touch('touchMove', [{...p, id: 1}]);
      }
      await sleep(50);
      await page.touch('touchEnd', []);
      moves++;
      await sleep(350);
    } else if (move[0] === 'drag') {
      await page.drag(Number(move[1]), Number(move[2]), Number(move[3]), Number(move[4]), 500, 15);
      drags++;
      await sleep(350);
    } else {
      await sleep(150);
    }
  }
  console.log(`  practice game ${k} by ${moves ? moves + ' taps' : drags + ' drags'}: ${await ask(page, 'practice')} solved` +
    (secondFinger ? ', a second finger on every other answer' : ''));
}

// 4. A high score saved survives a reload, and a browser killed right after RESULT has kept
// what RESULT reported.
async function saves() {
  const browser = await launchBrowser();
  let result;
  try {
    const page = await GamePage.open(browser, {});
    await page.goto(`${server.url}?mode=iq&difficulty=2&seed=3&autoplay=1&fixed-step=0.05`);
    result = (await page.waitForLine(/^RESULT /, 240000)).text;
    browser.kill();  // at once: no time to write anything more
  } finally {
    await browser.close({keepProfile: true});
  }
  const score = Number(result.match(/score=([0-9.]+)/)[1]);
  // A new browser on the data the killed one left.
  const reopened = await launchBrowser({profile: browser.profile});
  try {
    const page = await GamePage.open(reopened, {});
    for (const how of ['after the kill', 'after a reload']) {
      if (how === 'after a reload') {
        await page.reload();
      } else {
        await page.goto(server.url);
      }
      await page.firstFrame();
      const stored = await ask(page, 'pref ScorePoints_Dif20');
      const name = await ask(page, 'pref ScoreName_Dif20');
      expect(stored.startsWith('float ') && Math.abs(Number(stored.split(' ')[1]) - score) < 0.006,
        `${how}: the top score is "${stored}", RESULT said ${score}`);
      expect(name === 'string Bot', `${how}: the top name is "${name}"`);
      console.log(`  ${how}: the table holds Bot's ${stored.split(' ')[1]} (${result})`);
    }
  } finally {
    await reopened.close();
  }
}

// 5. The menu and a game at 1280 x 720 look as on the desktop (the same seed and frame);
// the phone and tablet shapes are kept to be looked at.
const kTolerance = {differing: 0.01, mean: 3};  // anti-aliasing and scaled pictures differ a little
async function screens() {
  const shots = [
    {name: 'menu', desktop: ['--seed', '1'], page: 'seed=1', seconds: 3},
    {name: 'game', desktop: ['--seed', '7', '--game', '10', '--autoplay'], page: 'seed=7&game=10&autoplay=1', seconds: 6},
  ];
  for (const shot of shots) {
    const script = path.join(out, `${shot.name}.script`);
    const desktopPng = path.join(out, `desktop-${shot.name}-1280x720.png`);
    fs.writeFileSync(script, `wait ${shot.seconds}\nscreenshot ${desktopPng}\nquit\n`);
    runDesktop([...shot.desktop, '--fixed-step', '0.05', '--script', script]);
    for (const size of [[1280, 720, 1], [844, 390, 3], [1180, 820, 2]]) {
      const [width, height, deviceScaleFactor] = size;
      const file = path.join(out, `web-${shot.name}-${width}x${height}@${deviceScaleFactor}x.png`);
      await withPage({width, height, deviceScaleFactor, mobile: deviceScaleFactor > 1}, async (page) => {
        await page.goto(`${server.url}?${shot.page}&fixed-step=0.05&max-seconds=${shot.seconds}`);
        await page.waitForLine(/the game ended/, 120000);
        await page.evaluate("document.getElementById('notice').className = ''");
        await page.screenshot(file);
      });
      if (width === 1280) {
        const d = png.compare(desktopPng, file);
        expect(d.sameSize && d.differing <= kTolerance.differing && d.mean <= kTolerance.mean,
          `${shot.name}: the page differs from the desktop in ${(d.differing * 100).toFixed(2)} % of its pixels ` +
          `(mean ${d.mean.toFixed(2)}); see ${file} and ${desktopPng}`);
        console.log(`  ${shot.name} at 1280x720: ${(d.differing * 100).toFixed(2)} % of the pixels differ, mean ` +
          `${d.mean.toFixed(2)} (at most ${kTolerance.differing * 100} % and ${kTolerance.mean})`);
      }
      const picture = png.read(file);
      expect(picture.width === width * deviceScaleFactor, `${file} is ${picture.width} pixels wide`);
      console.log(`  ${path.relative(root, file)}`);
    }
  }
}

// 6. Bad input: a page option the game refuses is reported as on the desktop and the menu
// starts; storage the browser refuses or has no room in leaves the game running, saying
// that new saves cannot be kept; a second tab waits for the first.
async function refusals() {
  const desktopRun = spawnSync(desktop, ['--difficulty', '7'], {encoding: 'utf8'});
  const refusal = desktopRun.stderr.split('\n')[0];
  expect(desktopRun.status === 2 && refusal.startsWith('cogniflux: '), `the desktop did not refuse --difficulty 7: ${refusal}`);
  await withPage({}, async (page) => {
    await page.goto(`${server.url}?difficulty=7`);
    await page.firstFrame();
    expect(page.lines.some((l) => l.text === refusal), `the page did not report "${refusal}"`);
    expect(await ask(page, 'scene') === 'MainMenu', 'the menu did not start after the refusal');
  });
  console.log(`  ?difficulty=7: "${refusal}" in the console, as the desktop says it, then the menu`);

  const noStorage = `Object.defineProperty(window, 'indexedDB', {get: function () { return undefined; }});`;
  await withPage({beforeLoad: (client) => client.Page.addScriptToEvaluateOnNewDocument({source: noStorage})}, async (page) => {
    await page.goto(`${server.url}?game=5&autoplay=1&fixed-step=0.05`);
    await page.waitForLine(/new saves cannot be kept/, 30000);
    await page.waitForLine(/^RESULT /, 180000);
  });
  console.log('  storage refused: "new saves cannot be kept" in the console, and the game played to its RESULT');

  // A full disk: IndexedDB refuses every write as Chromium does when the quota is spent.
  const full = `IDBObjectStore.prototype.put = function () {
    throw new DOMException('The quota has been exceeded.', 'QuotaExceededError');
  };`;
  await withPage({beforeLoad: (client) => client.Page.addScriptToEvaluateOnNewDocument({source: full})}, async (page) => {
    await page.goto(`${server.url}?game=5&autoplay=1&fixed-step=0.05`);
    await page.waitForLine(/could not keep the game's data .*new saves cannot be kept/, 120000);
    await page.waitForLine(/^RESULT /, 180000);
  });
  console.log('  storage full: "new saves cannot be kept" in the console, and the game played to its RESULT');

  const browser = await launchBrowser();
  try {
    const first = await GamePage.open(browser, {});
    await first.goto(server.url);
    await first.firstFrame();
    const second = await GamePage.open(browser, {});
    await second.goto(server.url);
    await sleep(3000);
    expect(!second.lines.some((l) => /^First frame/.test(l.text)), 'a second tab started beside the first');
    expect(/another tab/.test(await second.evaluate("document.getElementById('notice').textContent")), 'no notice in the second tab');
    await first.close();
    await browser.closeTarget(first.target);
    await second.firstFrame(30000);
  } finally {
    await browser.close();
  }
  console.log('  a second tab shows "the game is open in another tab" and starts once the first is closed');
}

// 7. The plural rules the browser gives the game (Intl.PluralRules) are ICU's, which the
// desktop asks: Node's Intl is ICU, so the game's answers in the page are compared with it
// for the counts where the 14 languages' forms change.
async function plurals() {
  const tags = ['en', 'es', 'pt', 'ca', 'hi', 'tr', 'ru', 'ar', 'id', 'ja', 'zh', 'fr', 'it', 'de'];
  const counts = [...Array(31).keys(), 100, 101, 102, 103, 111, 1000, 1000000];
  await withPage({}, async (page) => {
    await page.goto(`${server.url}?seed=1`);
    await page.firstFrame();
    const forms = new Set();
    for (const tag of tags) {
      const rules = new Intl.PluralRules(tag);
      for (const count of counts) {
        const got = await ask(page, `plural ${tag} ${count}`);
        const want = rules.select(count);
        expect(got === want, `${tag} ${count}: the page gives "${got}", ICU "${want}"`);
        forms.add(want);
      }
    }
    expect(forms.size === 6, `the counts reach ${[...forms].join(', ')}: not all six categories`);
    expect(await ask(page, 'plural xx-unknown 1') === 'other', 'an unknown language is not "other"');
  });
  console.log(`  ${tags.length} languages, ${counts.length} counts each: the page's categories are ICU's`);
}

// --- Running them ---------------------------------------------------------------------------

const checks = {seeded, games, touch, saves, screens, refusals, plurals};

(async () => {
  const chosen = process.argv.slice(2);
  for (const name of chosen) if (!checks[name]) throw new Error(`no check named ${name} (${Object.keys(checks).join(', ')})`);
  server = await startServer();
  let failed = 0;
  try {
    for (const name of chosen.length ? chosen : Object.keys(checks)) {
      const start = Date.now();
      console.log(`${name}:`);
      try {
        await checks[name]();
        console.log(`${name}: passed (${Math.round((Date.now() - start) / 1000)} s)`);
      } catch (error) {
        failed++;
        console.log(`${name}: FAILED: ${error.message}`);
      }
    }
  } finally {
    server.stop();
  }
  console.log(failed ? `web tests: ${failed} failed` : 'web tests: all passed');
  process.exit(failed ? 1 : 0);
})().catch((error) => {
  console.error(error);
  process.exit(1);
});
