// Plays the browser build in headless Chromium on a phone-sized touch screen.
//
//   node tests/web/play-in-browser.mjs SITE_URL OUT_DIR
//
// 1. A fresh profile opens the page: the game must draw its first frame with no error in the
//    console, on a canvas of the screen's size at the device pixel ratio.
// 2. In the laboratory a flask is tapped with a real touch event (at the point the game says
//    the flask is on screen); the pick must show in analytics.jsonl in the player's folder.
// 3. ?autoplay=1&steps=N plays one level through to the next one by itself.
// 4. A reload must start at the stored level 2 (read back from IndexedDB).
// Screenshots of the loading page, the laboratory, the race and the reloaded game go to
// OUT_DIR and must not be blank. The figures (times, frame times, canvas) are printed as one
// JSON line "figures: {...}". Any failure prints what failed, every console line and the path
// of a screenshot of the moment, and exits 1.
import fs from 'node:fs';
import path from 'node:path';
import os from 'node:os';
import puppeteer from 'puppeteer-core';

const [siteUrl, outDir] = process.argv.slice(2);
if (!siteUrl || !outDir) {
  console.error('usage: play-in-browser.mjs SITE_URL OUT_DIR');
  process.exit(2);
}
fs.mkdirSync(outDir, { recursive: true });

// Generous for a loaded machine: the software renderer draws every frame on the CPU.
const START_TIMEOUT_MS = 180_000;
const LABORATORY_TIMEOUT_MS = 240_000;
const PICK_TIMEOUT_MS = 60_000;
const LEVEL_TIMEOUT_MS = 900_000;
const STEPS_PER_FRAME = Number(process.env.SPLICE_WEB_STEPS || 8);

const consoleLines = [];
const problems = [];
let page = null;
let browser = null;
let profileDir = null;
const figures = {};

class TestFailure extends Error {}

function fail(message) {
  throw new TestFailure(message);
}

function sleep(ms) {
  return new Promise((resolve) => setTimeout(resolve, ms));
}

async function waitFor(what, timeoutMs, probe, intervalMs = 250) {
  const started = Date.now();
  for (;;) {
    const value = await probe();
    if (value) return value;
    if (problems.length) fail(`${what}: the page reported a problem first: ${problems[0]}`);
    if (Date.now() - started > timeoutMs) fail(`timed out after ${timeoutMs / 1000} s waiting for ${what}`);
    await sleep(intervalMs);
  }
}

function status() {
  return page.evaluate(() => (window.spliceStatus ? window.spliceStatus() : { started: false }));
}

function times() {
  return page.evaluate(() => window.spliceTimes || {});
}

async function readPlayerFile(name) {
  return page.evaluate((file) => {
    try {
      return window.FS.readFile('/data/' + file, { encoding: 'utf8' });
    } catch (e) {
      return null;
    }
  }, name);
}

// A screenshot that must show something: more than a handful of colours and not one flat tone.
async function screenshot(name) {
  const file = path.join(outDir, name + '.png');
  const data = await page.screenshot({ path: file });
  const spread = await page.evaluate(async (base64) => {
    const image = new Image();
    image.src = 'data:image/png;base64,' + base64;
    await image.decode();
    const canvas = document.createElement('canvas');
    canvas.width = image.width;
    canvas.height = image.height;
    const context = canvas.getContext('2d');
    context.drawImage(image, 0, 0);
    const pixels = context.getImageData(0, 0, image.width, image.height).data;
    const colours = new Set();
    let sum = 0;
    let sumSquares = 0;
    let count = 0;
    for (let i = 0; i < pixels.length; i += 4 * 97) {
      const luma = 0.299 * pixels[i] + 0.587 * pixels[i + 1] + 0.114 * pixels[i + 2];
      colours.add((pixels[i] >> 3) << 10 | (pixels[i + 1] >> 3) << 5 | (pixels[i + 2] >> 3));
      sum += luma;
      sumSquares += luma * luma;
      count += 1;
    }
    const mean = sum / count;
    return { colours: colours.size, deviation: Math.sqrt(Math.max(0, sumSquares / count - mean * mean)) };
  }, Buffer.from(data).toString('base64'));
  if (spread.colours < 8 || spread.deviation < 4) {
    fail(`the ${name} screenshot is blank (${spread.colours} colours, deviation ${spread.deviation.toFixed(1)}): ${file}`);
  }
  console.log(`screenshot ${file} (${spread.colours} colours)`);
  return file;
}

// Mean brightness (0-255) of the top `fraction` of a screenshot of the page.
async function topBrightness(name, fraction) {
  const file = path.join(outDir, name + '.png');
  const data = await page.screenshot({ path: file });
  return page.evaluate(async (base64, part) => {
    const image = new Image();
    image.src = 'data:image/png;base64,' + base64;
    await image.decode();
    const canvas = document.createElement('canvas');
    canvas.width = image.width;
    canvas.height = image.height;
    const context = canvas.getContext('2d');
    context.drawImage(image, 0, 0);
    const rows = Math.max(1, Math.floor(image.height * part));
    const pixels = context.getImageData(0, 0, image.width, rows).data;
    let sum = 0;
    let count = 0;
    for (let i = 0; i < pixels.length; i += 4 * 13) {
      sum += 0.299 * pixels[i] + 0.587 * pixels[i + 1] + 0.114 * pixels[i + 2];
      count += 1;
    }
    return sum / count;
  }, Buffer.from(data).toString('base64'), fraction);
}

function watch(p) {
  p.on('console', (message) => {
    const line = `[${message.type()}] ${message.text()}`;
    consoleLines.push(line);
    if (message.type() === 'error') problems.push(line);
  });
  p.on('pageerror', (error) => {
    consoleLines.push(`[pageerror] ${error.message}`);
    problems.push(`page error: ${error.message}`);
  });
  p.on('requestfailed', (request) => {
    const line = `[requestfailed] ${request.url()} ${request.failure() ? request.failure().errorText : ''}`;
    consoleLines.push(line);
    problems.push(line);
  });
}

async function open(query) {
  const url = siteUrl + query;
  console.log(`opening ${url}`);
  await page.goto(url, { waitUntil: 'domcontentloaded', timeout: START_TIMEOUT_MS });
}

// Back to a first start: no saves, no cached copy, no service worker.
async function clearSite() {
  const session = await page.createCDPSession();
  await session.send('Storage.clearDataForOrigin', { origin: new URL(siteUrl).origin, storageTypes: 'all' });
  await session.detach();
}

async function setHidden(hidden) {
  await page.evaluate((value) => {
    Object.defineProperty(document, 'hidden', { value, configurable: true });
    Object.defineProperty(document, 'visibilityState', { value: value ? 'hidden' : 'visible', configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
}

async function waitFirstFrame() {
  const t = await waitFor('the first frame', START_TIMEOUT_MS, async () => {
    const now = await times();
    if (now.error) fail(`the page says the game could not start: ${now.error}`);
    return now.firstFrame !== null && now.firstFrame !== undefined ? now : null;
  });
  return t.firstFrame;
}

// Page coordinates of a screen point of the game (drawable pixels, origin bottom-left).
async function pagePoint(screenPoint, screenSize) {
  const rect = await page.evaluate(() => {
    const r = document.getElementById('canvas').getBoundingClientRect();
    return { left: r.left, top: r.top, width: r.width, height: r.height };
  });
  return {
    x: rect.left + (screenPoint[0] * rect.width) / screenSize[0],
    y: rect.top + ((screenSize[1] - screenPoint[1]) * rect.height) / screenSize[1],
  };
}

async function run() {
  profileDir = fs.mkdtempSync(path.join(os.tmpdir(), 'splice-web-profile-'));
  browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    userDataDir: profileDir,
    protocolTimeout: 300_000,
    args: [
      '--headless=new', '--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
      '--autoplay-policy=no-user-gesture-required', '--no-first-run', '--disable-gpu-sandbox',
      '--disable-background-timer-throttling', '--disable-renderer-backgrounding',
      '--disable-backgrounding-occluded-windows',
    ],
  });
  page = await browser.newPage();
  watch(page);
  await page.setViewport({ width: 360, height: 640, deviceScaleFactor: 3, isMobile: true, hasTouch: true });

  // 1. First start. A first visit over a slow line shows the page's own download bar; the
  // times are measured on a second, unthrottled load of the same fresh start.
  await page.emulateNetworkConditions({ download: 1_500_000, upload: 500_000, latency: 40 });
  await open('');
  await waitFor('the download bar to move', START_TIMEOUT_MS, () =>
    page.evaluate(() => parseFloat(document.getElementById('fill').style.width || '0') > 15));
  await screenshot('1-loading');
  await page.emulateNetworkConditions(null);
  await waitFirstFrame();
  await clearSite();
  await open('');
  figures.firstFrameMs = Math.round(await waitFirstFrame());
  const canvas = await page.evaluate(() => {
    const c = document.getElementById('canvas');
    const r = c.getBoundingClientRect();
    return { width: c.width, height: c.height, cssWidth: r.width, cssHeight: r.height, ratio: window.devicePixelRatio };
  });
  figures.canvas = canvas;
  if (Math.abs(canvas.width - canvas.cssWidth * canvas.ratio) > 2 || Math.abs(canvas.height - canvas.cssHeight * canvas.ratio) > 2) {
    fail(`the canvas is ${canvas.width}x${canvas.height} pixels for ${canvas.cssWidth}x${canvas.cssHeight} CSS pixels at ratio ${canvas.ratio}`);
  }
  if (canvas.cssWidth < 359 || canvas.cssHeight < 639) {
    fail(`the canvas does not fill the phone's screen: ${canvas.cssWidth}x${canvas.cssHeight}`);
  }

  // 2. A flask tapped with a real touch event.
  const flaskStatus = await waitFor('a flask to tap in the laboratory', LABORATORY_TIMEOUT_MS, async () => {
    const s = await status();
    return s.flask ? s : null;
  });
  figures.laboratoryMs = Math.round((await times()).laboratory);
  await sleep(500);  // let the flasks settle in the picture
  await screenshot('2-laboratory');
  let picked = false;
  for (let attempt = 0; attempt < 3 && !picked; ++attempt) {
    const s = await status();
    if (!s.flask) {
      await sleep(1000);
      continue;
    }
    const at = await pagePoint(s.flask, s.screen);
    console.log(`touching the flask at (${at.x.toFixed(1)}, ${at.y.toFixed(1)}) CSS pixels`);
    await page.touchscreen.touchStart(at.x, at.y);
    await sleep(120);
    await page.touchscreen.touchEnd();
    try {
      await waitFor('the pick in analytics.jsonl', PICK_TIMEOUT_MS / 3, async () => {
        const log = await readPlayerFile('analytics.jsonl');
        return log && log.includes('pricking_started');
      }, 500);
      picked = true;
    } catch (error) {
      if (!(error instanceof TestFailure) || problems.length) throw error;
    }
  }
  if (!picked) fail(`three touches on the flask gave no pick in analytics.jsonl (flask at ${JSON.stringify(flaskStatus.flask)})`);
  console.log('the touch picked a flask (pricking_started in analytics.jsonl)');
  await sleep(1500);
  await screenshot('3-injection');

  // 3. One level of self-play.
  await open(`?autoplay=1&steps=${STEPS_PER_FRAME}`);
  await waitFirstFrame();
  let raceShot = false;
  const started = Date.now();
  const finished = await waitFor('?autoplay=1 to finish a level', LEVEL_TIMEOUT_MS, async () => {
    const now = await times();
    if (now.exit !== null && now.exit !== undefined) return now;
    if (!raceShot) {
      const s = await status();
      if (s.racing && s.raceFrames > 30) {
        raceShot = true;
        await screenshot('4-race');
      }
    }
    return null;
  }, 400);
  figures.autoplayLevelSeconds = Math.round((Date.now() - started) / 1000);
  if (finished.exitCode !== 0) fail(`the self-play ended with exit code ${finished.exitCode}`);
  if (!raceShot) fail('the self-play finished without a race seen on screen');
  const played = await status();
  figures.raceFrames = played.raceFrames;
  figures.raceStepMs = played.raceStepMs;  // the game's own step time of each drawn frame
  figures.raceCallbackMs = played.raceCallbackMs;  // each browser frame, all its steps
  figures.raceFrameWallMs = played.raceFrameWallMs;  // real time from one drawn frame to the next
  figures.stepsPerFrame = STEPS_PER_FRAME;
  if (played.level !== 2) fail(`after one level of self-play the stored level is ${played.level}, not 2`);
  await waitFor('the save to reach IndexedDB', 30_000, () =>
    page.evaluate(() => window.spliceStorage && window.spliceStorage.persistent && !window.spliceStorage.busy));

  // 4. The progress survives a reload.
  await open('');
  await waitFirstFrame();
  const reloaded = await waitFor('the reloaded game to read its level', START_TIMEOUT_MS, async () => {
    const s = await status();
    return s.started && s.frames > 2 ? s : null;
  });
  if (reloaded.level !== 2) {
    fail(`after a reload the stored level is ${reloaded.level}, not 2 (prefs.json: ${await readPlayerFile('prefs.json')})`);
  }
  await waitFor('the second laboratory', LABORATORY_TIMEOUT_MS, async () => (await status()).flask);
  await sleep(500);
  await screenshot('5-reloaded');

  // The debug console: the key C opens it over the upper part of the screen and closes it.
  const before = await topBrightness('6-console-closed', 0.5);
  await page.keyboard.press('c');
  await sleep(1000);
  const opened = await topBrightness('6-console-open', 0.5);
  await page.keyboard.press('c');
  await sleep(1000);
  const after = await topBrightness('6-console-closed-again', 0.5);
  figures.consoleBrightness = { before: Math.round(before), open: Math.round(opened), after: Math.round(after) };
  if (!(opened < before * 0.6 && after > opened * 1.4)) {
    fail(`the key C did not show and hide the console's dark panel (brightness ${JSON.stringify(figures.consoleBrightness)})`);
  }

  // Hidden, the game stops; shown again, it goes on.
  await setHidden(true);
  const hiddenAt = (await status()).frames;
  await sleep(1500);
  const stillAt = (await status()).frames;
  if (stillAt > hiddenAt + 1) fail(`a hidden page went on playing (${hiddenAt} -> ${stillAt} frames)`);
  await setHidden(false);
  await waitFor('the game to go on once shown', 30_000, async () => (await status()).frames > stillAt + 5);

  // Offline after the first visit: the service worker's copy starts the game, progress kept.
  await waitFor('the service worker', 120_000, () =>
    page.evaluate(() => navigator.serviceWorker.ready.then((r) => !!r.active)));
  await page.setOfflineMode(true);
  await open('');
  await waitFirstFrame();
  const offline = await waitFor('the offline game to read its level', START_TIMEOUT_MS, async () => {
    const s = await status();
    return s.started && s.frames > 2 ? s : null;
  });
  await page.setOfflineMode(false);
  if (offline.level !== 2) fail(`offline the stored level is ${offline.level}, not 2`);
  console.log('offline after the first visit, at the stored level');
  if (problems.length) fail(problems[0]);

  // 5. Where the game cannot run or cannot save, the page says so in words.
  await checkFallbacks();
  console.log('figures: ' + JSON.stringify(figures));
}

async function messageOf(p) {
  return p.evaluate(() => {
    const box = document.getElementById('message');
    return box && getComputedStyle(box).display !== 'none' ? box.textContent : '';
  });
}

async function checkFallbacks() {
  const context = await browser.createBrowserContext();
  try {
    // No WebGL 2.
    let p = await context.newPage();
    await p.evaluateOnNewDocument(() => {
      const original = HTMLCanvasElement.prototype.getContext;
      HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
        return kind === 'webgl2' ? null : original.call(this, kind, ...rest);
      };
    });
    await p.goto(siteUrl, { waitUntil: 'load' });
    const noWebGl = await messageOf(p);
    if (!noWebGl.includes('WebGL 2')) fail(`without WebGL 2 the page shows "${noWebGl}"`);
    await p.close();

    // Opened from the disk.
    p = await context.newPage();
    const file = 'file://' + path.resolve(process.env.SPLICE_WEB_SITE || '.', 'index.html');
    await p.goto(file, { waitUntil: 'load' });
    const fromFile = await messageOf(p);
    if (!fromFile.includes('cannot start from a file')) fail(`opened from ${file} the page shows "${fromFile}"`);
    await p.close();

    // No IndexedDB (as in private mode): the game plays on in memory, with one notice.
    p = await context.newPage();
    const lines = [];
    p.on('console', (m) => lines.push(`[${m.type()}] ${m.text()}`));
    p.on('pageerror', (e) => lines.push(`[pageerror] ${e.message}`));
    await p.setViewport({ width: 360, height: 640, deviceScaleFactor: 1, isMobile: true, hasTouch: true });
    await p.evaluateOnNewDocument(() => {
      Object.defineProperty(window, 'indexedDB', { get() { return undefined; } });
    });
    await p.goto(siteUrl, { waitUntil: 'domcontentloaded' });
    const started = Date.now();
    for (;;) {
      const t = await p.evaluate(() => window.spliceTimes || {});
      if (t.firstFrame) break;
      if (Date.now() - started > START_TIMEOUT_MS) fail(`without IndexedDB the game did not start: ${lines.slice(-20).join(' | ')}`);
      await sleep(250);
    }
    const notice = await p.evaluate(() => {
      const box = document.getElementById('notice');
      return getComputedStyle(box).display !== 'none' ? box.textContent : '';
    });
    const persistent = await p.evaluate(() => window.spliceStorage.persistent);
    if (!notice.includes('without saving') || persistent) {
      fail(`without IndexedDB: notice "${notice}", persistent ${persistent}`);
    }
    const errors = lines.filter((l) => l.startsWith('[error]') || l.startsWith('[pageerror]'));
    if (errors.length) fail(`without IndexedDB the console has errors: ${errors.join(' | ')}`);
    await p.close();
    console.log('the page explains a missing WebGL 2, a file address and a missing IndexedDB');
  } finally {
    await context.close();
  }
}

let code = 0;
try {
  await run();
  console.log('1 passed, 0 failed');
} catch (error) {
  code = 1;
  console.error(`FAILED: ${error instanceof TestFailure ? error.message : error.stack || error}`);
  if (page) {
    const file = path.join(outDir, 'failure.png');
    try {
      await page.screenshot({ path: file });
      console.error(`screenshot of the failure: ${file}`);
    } catch (e) {
      console.error(`no screenshot of the failure: ${e.message}`);
    }
  }
  console.error(`console (${consoleLines.length} lines):`);
  for (const line of consoleLines.slice(-300)) console.error('  ' + line);
  console.log('0 passed, 1 failed');
} finally {
  if (browser) await browser.close().catch(() => {});
  if (profileDir) fs.rmSync(profileDir, { recursive: true, force: true });
}
process.exit(code);
