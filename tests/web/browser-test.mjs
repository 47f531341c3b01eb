// The browser test: headless Chromium (Debian's, over its DevTools protocol through puppeteer-core) plays the
// web build served on 127.0.0.1 and checks what a player on a phone would see:
//   the first frame is drawn (its time after navigation reported against the aim of 5 s), then the hall and the
//   HUD (the shot checker looks at a screenshot);
//   emulated touch on a phone (915x412 at pixel ratio 2.625, and one held upright at 412x915 then turned):
//   the canvas, its drawing buffer and the HUD follow the turn; a drag elsewhere than the stick's zone turns
//   the view, a drag in it walks, a tap on the doors' USE button opens them (each seen in the page's state and
//   in screenshots the shot checker compares); the page's full-screen button lies over no HUD button; a drag
//   that starts outside the stick's zone only looks; the pointer lock is never asked for on a touch screen;
//   the save survives a reload: after some play the cash and the time of day, once written and copied to
//   IndexedDB, are what the reloaded page starts from, and differ from a fresh start's;
//   a damaged save is set aside and the newest backup used;
//   a tap on the venue's name field brings up the page's text input, and what is typed there replaces the name;
//   a phone-sized screen at a pixel ratio of 3 shows the whole hall and HUD;
//   the page records a session, and the headless replay of the recording reaches its checksums;
//   the console shows no error, no uncaught exception and no unhandled rejection in all of it.
// Usage: node browser-test.mjs URL SHOTCHECK OUTDIR --returning-save FILE [--figures [--no-day]]
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { execFileSync } from 'node:child_process';
import puppeteer from 'puppeteer-core';

const [url, shotcheck, outDir] = process.argv.slice(2);
// A returning player's save (the headless runner's first day): the touch checks play on it, past the tutorial
// that a fresh save starts with.
const returningAt = process.argv.indexOf('--returning-save');
const returningSave = returningAt > 0 ? process.argv[returningAt + 1] : null;
const figuresOnly = process.argv.includes('--figures');
const skipDay = process.argv.includes('--no-day');  // figures: only the busy hall's frame rate
if (!url || !shotcheck || !outDir || !returningSave) {
  console.error('usage: node browser-test.mjs URL SHOTCHECK OUTDIR --returning-save FILE [--figures [--no-day]]');
  process.exit(2);
}
fs.mkdirSync(outDir, { recursive: true });

// The aim for the first frame after navigation (0.24-0.62 s measured): reported, not checked, since a slow or
// busy machine may take longer and that is no fault of the page. A page that draws nothing at all fails.
const kFirstFrameAimMs = 5000;
const kLoadLimitMs = 120000;  // how long a page may take to draw at all before the test gives up on it
const kPlaySeconds = 60;
// The least share of the picture that must change, by the shot checker: a half turn shows another side of the
// hall, a walk of a few metres brings the doors closer, the doors swinging open change a part of the view.
const kTurnChangedPercent = 25, kWalkChangedPercent = 20, kDoorsChangedPercent = 10;
// Waits below count frames the page has drawn, never wall-clock time: a frame steps the game by the time since the
// last one (at most the display's 60 a second), so N frames are at least N/60 s of play however slowly the machine
// draws them.
const kHudFadeFrames = 100;    // the HUD's first fades (1.5 s)
const kDoorsSwingFrames = 100; // the doors' swing (1.5 s)
const kSettleFrames = 6;       // the touches sent so far have reached the game
const kUprightFrames = 60;     // a phone held upright for a second before it is turned
const kTapEffectFrames = 90;   // what a tap opens is on screen within these frames (1.5 s of play)
const kMainMenu = 'MainMenu';  // the menu scene's name
const kPhone = { width: 844, height: 390, deviceScaleFactor: 3 };  // a phone of today, in landscape
// The phone the touch checks play on, held sideways; and the same phone held upright, to be turned.
const kTouchPhone = { width: 915, height: 412, deviceScaleFactor: 2.625, isMobile: true };
const kUpright = { ...kTouchPhone, width: kTouchPhone.height, height: kTouchPhone.width };
// The stick's zone: the left 40 % of the bottom 60 % of the screen.
const kStickZone = { width: 0.4, height: 0.6 };
const width = 1280, height = 720;
const failures = [];
const check = (ok, what, detail = '') => {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}${detail ? ': ' + detail : ''}`);
  if (!ok) failures.push(what);
};
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'brasshall-chromium-'));
const browser = await puppeteer.launch({
  executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
  headless: true,
  userDataDir: profile,
  // Chromium will not start its sandbox as root (CI runs as root); everyone else keeps it.
  args: [...(process.getuid?.() === 0 ? ['--no-sandbox'] : []), '--use-angle=swiftshader',
         '--enable-unsafe-swiftshader', '--disable-gpu', '--disable-quic', '--no-first-run',
         '--disable-background-networking', '--disable-component-update', '--disable-sync', '--autoplay-policy=no-user-gesture-required',
         `--window-size=${width},${height}`],
});

const consoleProblems = [];
const consoleLog = [];  // everything the page printed, written to OUTDIR/console.txt
let page;
let cdp;  // the page's DevTools session, for touch
async function open(query, viewport = { width, height, deviceScaleFactor: 1 }) {
  if (page) await page.close();
  page = await browser.newPage();
  // Every ask for the pointer lock is counted (a touch screen must never be asked); a promise rejected with
  // no one to handle it is a page error like an uncaught exception.
  await page.evaluateOnNewDocument(() => {
    window.pointerLockAsks = 0;
    const ask = Element.prototype.requestPointerLock;
    Element.prototype.requestPointerLock = function (...args) {
      ++window.pointerLockAsks;
      return ask.apply(this, args);
    };
    window.addEventListener('unhandledrejection', (e) =>
      console.error(`unhandled rejection: ${(e.reason && e.reason.message) || e.reason}`));
  });
  await page.setViewport({ ...viewport, hasTouch: true, isLandscape: viewport.width > viewport.height });
  cdp = await page.target().createCDPSession();
  await cdp.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
  page.on('console', (m) => {
    consoleLog.push(`${m.type()}: ${m.text()}`);
    if (m.type() === 'error') consoleProblems.push(`console error: ${m.text()}`);
  });
  page.on('pageerror', (e) => consoleProblems.push(`uncaught: ${e.message}`));
  page.on('requestfailed', (r) => consoleProblems.push(`request failed: ${r.url()}`));
  const started = Date.now();
  await page.goto(url + query, { waitUntil: 'load' });
  await page.waitForFunction(() => window.Module && Module.brasshallFirstFrameMs !== undefined,
                             { timeout: kLoadLimitMs });
  const firstFrameMs = await page.evaluate(() => Module.brasshallFirstFrameMs);
  return { firstFrameMs, wallMs: Date.now() - started };
}
const state = () => page.evaluate(() => JSON.parse(UTF8ToString(Module._brasshall_state())));
// Where the HUD object named `name` lies on the page now ([left, top, right, bottom]), or null.
const rectOf = (name) => page.evaluate((n) => JSON.parse(Module.ccall('brasshall_rect', 'string', ['string'], [n])), name);
// With `leadsTo`, the HUD object the tap brings on screen: a tap the page took for a long press (a busy page
// handles the finger's lifting late) is made again, once that object has had its frames to come.
async function tapOn(name, leadsTo = null, seconds = 60) {
  let r = await rectOf(name);
  for (const until = Date.now() + seconds * 1000; r === null && Date.now() < until;) {
    await sleep(100);
    r = await rectOf(name);
  }
  if (r === null) throw new Error(`${name} is not on screen within ${seconds} s`);
  // What slides in (the tablet) is tapped once it has settled over a few drawn frames, as a player's finger
  // waits for it: a slow frame must not pass for a still one.
  for (let last = null, since = 0, by = Date.now() + 60000;;) {
    if (Date.now() > by) throw new Error(`${name} does not settle within 60 s`);
    const frame = (await state()).now.frames;
    if (JSON.stringify(last) !== JSON.stringify(r)) {
      last = r;
      since = frame;
    } else if (frame >= since + 5) {
      break;
    }
    await sleep(100);
    r = (await rectOf(name)) || last;
  }
  for (let taps = 1;; ++taps) {
    await tap([(r[0] + r[2]) / 2, (r[1] + r[3]) / 2]);
    if (!leadsTo) return;
    const from = (await state()).now.frames;
    while ((await rectOf(leadsTo)) === null && (await state()).now.frames < from + kTapEffectFrames) await sleep(100);
    if ((await rectOf(leadsTo)) !== null) return;
    if (taps === 3) throw new Error(`three taps on ${name} did not bring ${leadsTo}`);
    console.log(`note: a tap on ${name} did not bring ${leadsTo}; tapping again`);
  }
}
async function shot(name) {
  const file = path.join(outDir, name + '.png');
  await page.screenshot({ path: file });
  return file;
}
function shotVerdict(file, ...flags) {
  try {
    return { ok: true, text: execFileSync(shotcheck, [...flags, file], { encoding: 'utf8' }).trim() };
  } catch (e) {
    return { ok: false, text: `${e.stdout || ''}${e.stderr || ''}`.trim() };
  }
}
// How much of the view moved between two screenshots, by the shot checker; `percent` is the least that counts.
function shotChanged(before, after, percent) {
  return shotVerdict(after, '--changed', String(percent), before);  // --changed PERCENT BEFORE AFTER
}
async function waitFor(pred, seconds, what) {
  const until = Date.now() + seconds * 1000;
  const holds = (st) => st !== null && pred(st);
  let s = await state();
  while (!holds(s) && Date.now() < until) {
    await sleep(200);
    s = await state();
  }
  if (!holds(s)) throw new Error(`${what}: not within ${seconds} s (last state ${JSON.stringify(s && s.now)})`);
  return s;
}
// The hall has loaded (past the splash screen and the menu): its state holds what the save gave at the start.
const inHall = () => waitFor((s) => s.start !== null, 60, 'the hall loaded');
// Waits until the page has drawn `n` frames more than now.
async function afterFrames(n, what = `${n} frames drawn`) {
  const st = await state();
  const from = st ? st.now.frames : 0;
  return waitFor((s) => s.now.frames >= from + n, 120, what);
}

// The memory of the browser and every process it started (renderer, GPU, utility), in bytes: the sum of their
// proportional set sizes (shared pages split between their sharers), or null where /proc cannot tell.
function browserMemoryBytes() {
  try {
    const parentOf = new Map();
    for (const pid of fs.readdirSync('/proc').filter((d) => /^\d+$/.test(d))) {
      try {
        const stat = fs.readFileSync(`/proc/${pid}/stat`, 'utf8');
        parentOf.set(Number(pid), Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]));
      } catch (e) { /* gone meanwhile */ }
    }
    const root = browser.process().pid;
    const inTree = (pid) => {
      for (let p = pid; p > 1; p = parentOf.get(p)) if (p === root) return true;
      return false;
    };
    let bytes = 0;
    for (const pid of parentOf.keys()) {
      if (!inTree(pid)) continue;
      try {
        const m = /^Pss:\s+(\d+) kB/m.exec(fs.readFileSync(`/proc/${pid}/smaps_rollup`, 'utf8'));
        if (m) bytes += Number(m[1]) * 1024;
      } catch (e) { /* gone meanwhile */ }
    }
    return bytes;
  } catch (e) {
    return null;
  }
}

// Taps the close button of every notice over the view (the morning's bill, ...), as a player would.
async function closeNotices() {
  for (let i = 0; i < 5; ++i) {
    const { close } = (await state()).now;
    if (close === null) return;
    await tap([(close[0] + close[2]) / 2, (close[1] + close[3]) / 2]);
    // The notice closes (another may be under it, with its own button), or the tap is sent again.
    const was = JSON.stringify(close);
    await afterFrames(kSettleFrames);
    await waitFor((s) => JSON.stringify(s.now.close) !== was, 30, 'the notice closed').catch(() => {});
  }
}

// Pauses the game (Esc, which writes the save), waits for its copy to IndexedDB, then puts `bytes` in place of
// the save file and copies that to IndexedDB: the next load opens it.
async function replaceSave(bytes) {
  const syncs = await page.evaluate(() => Module.brasshallSyncs || 0);
  await page.keyboard.press('Escape');
  await page.waitForFunction((n) => (Module.brasshallSyncs || 0) > n && !Module.brasshallSyncing,
                             { timeout: 10000 }, syncs).catch(() => {});
  await page.evaluate((data) => new Promise((resolve) => {
    FS.writeFile('/save/brasshall.db', typeof data === 'string' ? data : new Uint8Array(data));
    for (const f of ['/save/brasshall.db-wal', '/save/brasshall.db-shm']) {
      try { FS.unlink(f); } catch (e) { /* not there */ }
    }
    FS.syncfs(false, resolve);
  }), bytes);
}

// Touch through the DevTools protocol, as a phone's browser delivers it.
async function touch(type, points) {
  await cdp.send('Input.dispatchTouchEvent',
                 { type, touchPoints: points.map(([x, y]) => ({ x, y, id: 1, radiusX: 4, radiusY: 4 })) });
}
async function drag(from, to, ms, holdMs = 0) {
  const steps = Math.max(2, Math.round(ms / 16));
  await touch('touchStart', [from]);
  for (let i = 1; i <= steps; ++i) {
    const t = i / steps;
    await touch('touchMove', [[from[0] + (to[0] - from[0]) * t, from[1] + (to[1] - from[1]) * t]]);
    await sleep(ms / steps);
  }
  if (holdMs > 0) await sleep(holdMs);
  await touch('touchEnd', []);
}
async function tap(at) {
  await touch('touchStart', [at]);
  await sleep(60);
  await touch('touchEnd', []);
}

// The canvas as laid out (CSS pixels) and its drawing buffer, and the page's full-screen button (null when
// hidden), as the page has them now.
const pageLayout = () => page.evaluate(() => {
  const c = document.getElementById('canvas').getBoundingClientRect();
  const b = document.getElementById('fullscreen');
  const f = b.getBoundingClientRect();
  return { css: [c.width, c.height], buffer: [Module.canvas.width, Module.canvas.height],
           window: [innerWidth, innerHeight], ratio: devicePixelRatio,
           fullscreen: getComputedStyle(b).display === 'none' ? null : [f.left, f.top, f.right, f.bottom] };
});
const overlaps = (a, b) => a && b && a[0] < b[2] && b[0] < a[2] && a[1] < b[3] && b[1] < a[3];

// Plays the returning player's save by touch on a phone of `viewport` (CSS pixels), first held as `upright`
// when given and then turned: the player turns round with drags on the right, walks to the doors with the
// stick and opens them with a tap on USE; a drag that starts outside the stick's zone only looks.
async function playByTouch(name, viewport, upright) {
  const W = viewport.width, H = viewport.height;
  await replaceSave(Array.from(fs.readFileSync(returningSave)));
  await open('?skipsplash', upright || viewport);
  await inHall();
  if (upright) {
    await afterFrames(kUprightFrames, 'frames drawn held upright');  // the page asks to turn the phone
    await page.setViewport({ ...viewport, hasTouch: true, isLandscape: true });
  }
  await afterFrames(kHudFadeFrames, "the HUD's first fades");
  const ratio = Math.min(viewport.deviceScaleFactor, 2);  // the canvas's cap on the pixel ratio
  const fit = await pageLayout();
  check(fit.css[0] === W && fit.css[1] === H &&
            Math.abs(fit.buffer[0] - W * ratio) <= 1 && Math.abs(fit.buffer[1] - H * ratio) <= 1,
        `${name}: the canvas and its drawing buffer fill the ${W}x${H} screen`, JSON.stringify(fit));
  await closeNotices();
  const look0 = (await state()).now.player;
  const beforeTurn = await shot(`${name}-before-turn`);
  // Across the right of the screen, under the top corner's buttons and above the bottom corner's.
  for (let i = 0; i < 4; ++i) await drag([W * 0.85, H * 0.45], [W * 0.85 - 300, H * 0.45], 250);
  await afterFrames(kSettleFrames);
  const look1 = (await state()).now.player;
  const turned = look0 && look1 && Math.abs(((look1.yaw - look0.yaw + 540) % 360) - 180);
  check(turned > 150, `${name}: drags on the right turn the player`,
        `yaw ${look0 && look0.yaw} -> ${look1 && look1.yaw}`);
  const afterTurn = await shot(`${name}-turned`);
  const turnSeen = shotChanged(beforeTurn, afterTurn, kTurnChangedPercent);
  check(turnSeen.ok, `${name}: and the view turns with him`, turnSeen.text);
  // Touch seen, the stick rests in its place.
  const hallSeen = shotVerdict(afterTurn, '--stick');
  check(hallSeen.ok, `${name}: the hall, the HUD and the stick are drawn`, hallSeen.text);
  // The stick: a finger low in its zone, pushed up six tenths of the stick's reach (half its 360 reference
  // pixels, the HUD laid out by the screen's height), a walk slow enough to stop at the doors.
  const stickAt = [W * 0.15, H * 0.8];
  const push = 0.6 * (180 * H) / 1080;
  await touch('touchStart', [stickAt]);
  for (let i = 1; i <= 6; ++i) {
    await touch('touchMove', [[stickAt[0], stickAt[1] - (push * i) / 6]]);
    await sleep(16);
  }
  let facing = await state();
  // Six seconds of play bring him there.
  for (const until = facing.now.frames + 360; facing.now.use === null && facing.now.frames < until;) {
    await sleep(100);
    facing = await state();
  }
  await touch('touchEnd', []);
  const walk1 = facing.now.player;
  const moved = walk1 && look1 && Math.hypot(walk1.x - look1.x, walk1.z - look1.z);
  check(moved > 0.5, `${name}: a drag on the stick walks`, `moved ${moved && moved.toFixed(2)} m`);
  const afterWalk = await shot(`${name}-walked`);
  const walkSeen = shotChanged(afterTurn, afterWalk, kWalkChangedPercent);
  check(walkSeen.ok, `${name}: and the view comes closer to the doors`, walkSeen.text);
  check(facing.now.use !== null, `${name}: the USE button shows at the doors`);
  if (facing.now.use) {
    await afterFrames(kSettleFrames);
    const use = (await state()).now.use || facing.now.use;
    const { fullscreen } = await pageLayout();
    check(!overlaps(use, fullscreen), `${name}: the full-screen button lies clear of USE`,
          `USE ${JSON.stringify(use)}, full screen ${JSON.stringify(fullscreen)}`);
    const [x0, y0, x1, y1] = use;
    await tap([(x0 + x1) / 2, (y0 + y1) / 2]);
    const opened = await waitFor((st) => st.now.doorsOpen, 30, 'doors open after the tap').catch((e) => e);
    check(!(opened instanceof Error), `${name}: a tap on USE opens the doors`, opened.message || '');
    await afterFrames(kDoorsSwingFrames, "the doors' swing");
    const doorsSeen = shotChanged(afterWalk, await shot(`${name}-doors-open`), kDoorsChangedPercent);
    check(doorsSeen.ok, `${name}: and they are drawn open`, doorsSeen.text);
  }
  // A drag that starts just outside the stick's zone (right of it, in its height) looks up, and one from
  // higher up back down; neither walks.
  const outside = [W * (kStickZone.width + 0.04), H * (1 - kStickZone.height * 0.6)];
  const above = [outside[0], outside[1] - 100];
  const still0 = (await state()).now.player;
  await drag(outside, above, 250, 300);
  await drag(above, outside, 250, 300);
  await afterFrames(kSettleFrames);
  const still1 = (await state()).now.player;
  const strayed = still0 && still1 && Math.hypot(still1.x - still0.x, still1.z - still0.z);
  check(strayed !== null && strayed < 0.05, `${name}: a drag outside the stick's zone only looks`,
        `moved ${strayed && strayed.toFixed(2)} m, pitch ${still0 && still0.pitch} -> ${still1 && still1.pitch}`);
  // The stick held once more, for the picture: its base under the finger, the knob pushed up and right.
  await touch('touchStart', [stickAt]);
  await touch('touchMove', [[stickAt[0] + push * 0.5, stickAt[1] - push * 0.5]]);
  await afterFrames(kSettleFrames);
  await shot(`${name}-stick-held`);
  await touch('touchEnd', []);
  const asks = await page.evaluate(() => window.pointerLockAsks);
  check(asks === 0, `${name}: the touch screen is never asked for the pointer lock`, `${asks} asks`);
}

try {
  // 1. A fresh start is drawn quickly.
  const load = await open('');
  // open() has waited for the first frame (a page that never draws fails the test); its time is a figure.
  console.log(`figure: the first frame ${Math.round(load.firstFrameMs)} ms after navigation ` +
              `(the aim: within ${kFirstFrameAimMs / 1000} s${load.firstFrameMs > kFirstFrameAimMs ? '; missed here' : ''})`);
  // A new player meets the splash screen, then the main menu; a tap on PLAY opens the hall.
  const menu = await waitFor((s) => s.scene === kMainMenu && s.play !== null, 30, 'the main menu').catch((e) => e);
  check(!(menu instanceof Error), 'the splash screen leads to the main menu', menu.message || '');
  await shot('menu');
  if (!(menu instanceof Error)) {
    const [x0, y0, x1, y1] = menu.play;
    await tap([(x0 + x1) / 2, (y0 + y1) / 2]);
  }
  await inHall();
  await afterFrames(kHudFadeFrames, "the HUD's first fades");
  const hall = shotVerdict(await shot('hall'), '--touch');  // a touch screen may show its stick
  check(hall.ok, 'a tap on PLAY opens the hall, and the hall and the HUD are drawn', hall.text);
  const fresh = await state();

  if (!figuresOnly) {
    // 2. Touch on a phone, on a returning player's save, straight into the hall: held sideways from the
    // start, and held upright then turned.
    await playByTouch('phone', kTouchPhone, null);
    await playByTouch('turned', kTouchPhone, kUpright);

    // The venue's name on a touch screen: the tablet's venue screen opens the name field; a tap on it
    // focuses it with the name selected and brings up the page's own text input (the phone's keyboard comes
    // only for one); what is typed replaces the name, and Done ends the edit.
    const named = await (async () => {
      await tapOn('TabletButton', 'TabVenue');
      await tapOn('TabVenue', 'RenameButton');
      await tapOn('RenameButton', 'NameField');
      await tapOn('NameField');
      const focused = await waitFor((st) => st.typing !== null, 30, 'the name field focused').catch((e) => e);
      const before = await page.evaluate(() => ({ focused: document.activeElement && document.activeElement.id,
                                                  value: document.getElementById('typing').value }));
      check(before.focused === 'typing' && !(focused instanceof Error),
            'a tap on the name field focuses it and the page\'s text input (the phone\'s keyboard)',
            `focused ${before.focused}, typing ${JSON.stringify(focused.typing)}`);
      await page.keyboard.type('Zork Hall', { delay: 30 });
      const typed = await waitFor((st) => st.typing === 'Zork Hall', 30, 'the typed name').catch((e) => e);
      await shot('naming');
      await page.keyboard.press('Enter');
      const done = await waitFor((st) => st.typing === null, 30, 'the edit ended').catch((e) => e);
      const letGo = await page.waitForFunction(() => document.activeElement.id !== 'typing', { timeout: 30000 })
                        .then(() => true, () => false);
      const after = await state();
      check(!(typed instanceof Error) && after.name === 'Zork Hall',
            'typing replaces the prefilled name', `was ${JSON.stringify(before.value)}, now ${JSON.stringify(after.name)}`);
      check(!(done instanceof Error) && letGo,
            'Enter ends the edit and lets the keyboard go');
      return after;
    })().catch((e) => e);
    if (named instanceof Error) {
      await shot('naming-failed').catch(() => null);
      check(false, 'the name field is reached through the tablet', named.message);
    }

    // 3. The scripted player plays on the same save through the page's input, long enough for a minute of
    // play and for the cash and the clock to move.
    await open('?autoplay=1');  // the scripted player taps PLAY itself
    const start = await inHall();
    const played = Date.now();
    await waitFor((s) => s.now.cash !== start.start.cash && s.now.time !== start.start.time &&
                         Date.now() - played > kPlaySeconds * 1000,
                  kPlaySeconds + 600, 'cash and time change in play');
    // Esc pauses; the pause writes the save, whose batch is then copied to IndexedDB.
    const syncs = await page.evaluate(() => Module.brasshallSyncs || 0);
    await page.keyboard.press('Escape');
    await page.waitForFunction((n) => (Module.brasshallSyncs || 0) > n && !Module.brasshallSyncing,
                               { timeout: 10000 }, syncs);
    const paused = await state();
    const stillPaused = await afterFrames(30, 'frames drawn under the pause');
    check(paused.now.time === stillPaused.now.time, 'the pause stops the clock');
    await shot('played');

    // 4. A reload starts where the player was.
    await page.reload({ waitUntil: 'load' });
    await page.waitForFunction(() => window.Module && Module.brasshallFirstFrameMs !== undefined,
                               { timeout: kLoadLimitMs });
    const reloaded = await inHall();
    check(reloaded.start.cash === paused.now.cash && reloaded.start.time === paused.now.time &&
              reloaded.start.day === paused.now.day,
          'the reload resumes the cash, the time and the day',
          `before ${paused.now.cash} ${paused.now.time} day ${paused.now.day}; ` +
              `after ${reloaded.start.cash} ${reloaded.start.time} day ${reloaded.start.day}`);
    check(reloaded.start.cash !== fresh.start.cash && reloaded.start.time !== fresh.start.time,
          'and differs from a fresh start', `fresh ${fresh.start.cashText} ${fresh.start.clock}`);

    // 5. A damaged save is set aside and the newest backup (made when this page opened the save) is used, as on
    // the desktop. The game is paused first, so nothing writes while the file is spoilt.
    await afterFrames(kHudFadeFrames, "the HUD's first fades");
    await replaceSave('not a save, '.repeat(400));
    await page.reload({ waitUntil: 'load' });
    await page.waitForFunction(() => window.Module && Module.brasshallFirstFrameMs !== undefined,
                               { timeout: kLoadLimitMs });
    const restored = await inHall();
    const setAside = await page.evaluate(() => FS.readdir('/save').filter((f) => f.includes('.corrupt-')));
    check(setAside.length === 1 && restored.start.cash === reloaded.start.cash &&
              restored.start.time === reloaded.start.time,
          'a damaged save is set aside and the newest backup used',
          `set aside ${JSON.stringify(setAside)}; backup ${reloaded.start.cashText} ${reloaded.start.clock}, ` +
              `got ${restored.start.cashText} ${restored.start.clock}`);

    // 6. A phone held sideways: few CSS pixels, a device pixel ratio above the canvas's cap. The whole hall and
    // HUD fit the screen (a canvas drawn at the uncapped ratio shows a magnified corner without the cash bar).
    await open('?fresh&skipsplash', { ...kPhone, isMobile: true });
    await inHall();
    await afterFrames(kHudFadeFrames, "the HUD's first fades");
    const phone = shotVerdict(await shot('phone'), '--touch');
    check(phone.ok, `a ${kPhone.width}x${kPhone.height} phone at pixel ratio ${kPhone.deviceScaleFactor} ` +
          'shows the hall and the HUD', phone.text);

    // 7. The page records the session (a fresh save of its own): a fresh hall walked into with the keys,
    // paused with Esc over a few frames and resumed; the headless replay of that recording (the desktop's
    // input layer and the page's loop) reaches the recorded checksum and pose on every frame.
    const replayed = await (async () => {
      await open('?fresh&seed=5&skipsplash');
      await inHall();
      await afterFrames(30);
      await page.keyboard.down('w');
      await afterFrames(40);
      await page.keyboard.up('w');
      await page.keyboard.press('Escape');  // the page's pause: the game stands still under it
      await afterFrames(20);
      await page.keyboard.press('Escape');
      await afterFrames(30);
      const text = await page.evaluate(() => UTF8ToString(Module._brasshall_recording()));
      const file = path.join(outDir, 'page.replay');
      fs.writeFileSync(file, text);
      const saveDir = fs.mkdtempSync(path.join(os.tmpdir(), 'brasshall-page-replay-'));
      try {
        return execFileSync(path.join(path.dirname(shotcheck), 'brasshall-replay'), [file, '--save-dir', saveDir],
                            { encoding: 'utf8', stdio: ['ignore', 'pipe', 'pipe'] });
      } finally {
        fs.rmSync(saveDir, { recursive: true, force: true });
      }
    })().catch((e) => e);
    check(!(replayed instanceof Error) && replayed.includes('every checksum matched'),
          'a recording of the page plays back headless to the same checksum on every frame',
          replayed instanceof Error ? `${replayed.message} ${replayed.stderr || ''}` : replayed.trim());
  }

  if (figuresOnly) {
    // Figures (reported, not checked): frames a second on the phone (915x412 at pixel ratio 2.625) and at
    // 1280x720 once the scripted player's hall is busy, and the page's memory after a whole in-game day.
    // The benchmarks' busy hall: midday held, customers every few seconds, the scripted player serving.
    // Frames a second over 10 s once ten customers are in, on a page of `viewport`.
    const busyFps = async (viewport) => {
      await open('?fresh&busy&autoplay=1', viewport);
      const busy = await waitFor((st) => st.now.customers >= 10, 900, 'ten customers in the hall').catch(() => null);
      const f0 = await state();
      const t0 = Date.now();
      await sleep(10000);
      const f1 = await state();
      await shot(viewport ? 'busy-phone' : 'busy');
      return { busy, f0, f1, fps: ((f1.now.frames - f0.now.frames) * 1000) / (Date.now() - t0) };
    };
    // The phone first: 915x412 at pixel ratio 2.625, the scripted player serving at the counter.
    const phoneBusy = await busyFps(kTouchPhone);
    const { busy, f0, f1, fps } = await busyFps();
    // A whole day on a fresh save, for the memory after it.
    let day = null;
    if (!skipDay) {
      await open('?fresh&autoplay=1');
      day = await waitFor((st) => st.now.daysPlayed >= 1, 1200, 'a whole day').catch(() => null);
    }
    const metrics = await page.metrics();
    const wasmBytes = await page.evaluate(() => HEAP8.length);
    const browserBytes = browserMemoryBytes();
    const figures = { firstFrameMs: load.firstFrameMs, fps, customers: [f0.now.customers, f1.now.customers],
                      phoneFps: phoneBusy.fps, phoneBusy: phoneBusy.busy !== null,
                      phoneCustomers: [phoneBusy.f0.now.customers, phoneBusy.f1.now.customers],
                      busy: busy !== null, dayPlayed: day !== null, jsHeapBytes: metrics.JSHeapUsedSize,
                      wasmMemoryBytes: wasmBytes, browserProcessesBytes: browserBytes };
    console.log(`figures ${JSON.stringify(figures)}`);
    fs.writeFileSync(path.join(outDir, 'figures.json'), JSON.stringify(figures, null, 1) + '\n');
  }

  check(consoleProblems.length === 0, 'no console error or uncaught exception', consoleProblems.join('; '));
} catch (e) {
  check(false, 'the test ran to its end', e.stack || String(e));
} finally {
  fs.writeFileSync(path.join(outDir, 'console.txt'), consoleLog.join('\n') + '\n');
  await browser.close();
  fs.rmSync(profile, { recursive: true, force: true });
}
if (failures.length) {
  console.log(`browser test: ${failures.length} check(s) failed; screenshots in ${outDir}`);
  process.exit(1);
}
console.log('browser test: all checks passed');
