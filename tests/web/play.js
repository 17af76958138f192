// Plays the browser build in headless Chromium: serves the built page from a local port, plays a
// level's committed proof script in it, checks that the level is won and that the progress it
// earned is in the browser's storage, then loads the page again and checks that the progress
// read back is the same; then plays by hand there, with a mouse click and a finger's taps, and
// checks what they changed in the store. Before that, a hostile address: the page refuses each
// of its parameters on the console and the store comes through it whole. While playing by hand a
// second tab of the game is open: it says that the game is already open and does not start,
// until the first tab is hidden (which copies the store) and left, and then it starts with the
// progress the first one made. Then hides the tab on a new page of the level, twice,
// and checks from the game's own lines that its clock stood still while the tab was hidden and
// ran on once it was shown. Saves pictures of the first frame, of the win and of the last tap,
// and reports the time from navigation to the first frame.
//   node play.js --dist DIR --out DIR [--level N] [--chromium PATH]
// Chromium is taken from --chromium, $BOLTFALL_CHROMIUM or `chromium` on PATH.
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const { serve, launch, findChromium } = require('./page_host');

// Bounds on how long an awaited event may take before the run counts as failed; nothing waits
// for a fixed time.
const LOAD_LIMIT_MS = 120000;
const PLAY_LIMIT_MS = 300000;
// The game hears of its tab being hidden or shown as the browser tells it, between two frames.
const TAB_LIMIT_MS = 10000;

function options(argv) {
  const o = { dist: null, out: null, level: 1, chromium: process.env.BOLTFALL_CHROMIUM || '' };
  for (let i = 0; i < argv.length; i += 2) {
    const key = argv[i].replace(/^--/, '');
    if (!(key in o) || argv[i + 1] === undefined) throw new Error(`unknown or incomplete option ${argv[i]}`);
    o[key] = key === 'level' ? Number(argv[i + 1]) : argv[i + 1];
  }
  if (!o.dist || !o.out) throw new Error('usage: node play.js --dist DIR --out DIR [--level N] [--chromium PATH]');
  if (!o.chromium) o.chromium = findChromium();
  return o;
}

// What the page tells: its console and its errors, shown when the run fails.
const log = [];
function watch(page) {
  page.on('console', (m) => log.push(`console: ${m.text()}`));
  page.on('pageerror', (e) => log.push(`page error: ${e.message}`));
  page.on('requestfailed', (r) => log.push(`request failed: ${r.url()}`));
}

async function load(page, url) {
  await page.goto(url, { waitUntil: 'load', timeout: LOAD_LIMIT_MS });
  await page.waitForFunction(() => boltfall.firstFrameMs !== null, { timeout: LOAD_LIMIT_MS });
  return page.evaluate(() => boltfall.firstFrameMs);
}

// Stops the game's frames, waits until every save has been copied to the browser's storage and
// reads the stored progress.
async function storedProgress(page) {
  await page.evaluate(() => Module.pauseMainLoop());
  await page.waitForFunction(() => !boltfall.saving && !boltfall.saveAgain, { timeout: LOAD_LIMIT_MS });
  return page.evaluate(() => {
    const read = (key) => Module.ccall('boltfall_stored_int', 'number', ['string', 'number'], [key, -1]);
    return { level: read('CurrentLevel'), coins: read('CoinCount'), copies: boltfall.copies, copyError: boltfall.copyError };
  });
}

const SETTINGS_BUTTON = '/Canvas/GameManager/GamePanel/Settings Button';
const SOUND_SWITCH = '/Canvas/GameManager/SettingPanel/Container/Sound/Content/Switch';
// The start-up screen's bar, which lies over the game until it has filled.
const LOADING_BAR = '/Canvas/Loading Bar';
const DAILY_PANEL = '/Canvas/GameManager/DailyPanel';
const PIECE_HINT = '/Canvas/PieceHint';
const CLAIM_BUTTON = `${DAILY_PANEL}/Container/BtnClaim`;

// Where a UI node's centre is in the page, once it has stood still for a quarter of a second of
// frames: a panel that pops in grows from nothing, and its widgets move until it settles.
const SETTLED_FRAMES = 15;
async function settledPoint(page, nodePath) {
  const share = await page.waitForFunction((p, frames) => {
    const now = Module.ccall('boltfall_ui_point', 'string', ['string'], [p]);
    window.stillFrames = now !== '' && now === window.lastUiPoint ? window.stillFrames + 1 : 0;
    window.lastUiPoint = now;
    return window.stillFrames >= frames && now;
  }, { polling: 'raf', timeout: LOAD_LIMIT_MS }, nodePath, SETTLED_FRAMES);
  const [x, y] = (await share.jsonValue()).split(' ').map(Number);
  const box = await (await page.$('#canvas')).boundingBox();
  return { x: box.x + x * box.width, y: box.y + y * box.height };
}

const storedInt = (page, key) => page.evaluate((k) => Module.ccall('boltfall_stored_int', 'number', ['string', 'number'], [k, -1]), key);

async function storedChange(page, key, before) {
  await page.waitForFunction((k, b) => Module.ccall('boltfall_stored_int', 'number', ['string', 'number'], [k, -1]) !== b,
    { timeout: LOAD_LIMIT_MS }, key, before);
  return storedInt(page, key);
}

async function gone(page, nodePath) {
  await page.waitForFunction((p) => Module.ccall('boltfall_ui_point', 'string', ['string'], [p]) === '',
    { timeout: LOAD_LIMIT_MS }, nodePath);
}

// A player new to the tools meets their hints on this level, one after the other; a tap anywhere
// takes each away. Ten animation frames between taps let the next one open.
async function tapHintsAway(page) {
  const frames = (n) => page.evaluate((count) => new Promise((done) => {
    let left = count;
    const next = () => (--left <= 0 ? done() : requestAnimationFrame(next));
    requestAnimationFrame(next);
  }), n);
  for (let shown = 0; shown < 8; ++shown) {
    await frames(10);
    const up = await page.evaluate((p) => Module.ccall('boltfall_ui_point', 'string', ['string'], [p]), PIECE_HINT);
    if (up === '') return;
    const at = await settledPoint(page, PIECE_HINT);
    log.push(`step: tapping a first-meeting hint away at ${at.x}, ${at.y}`);
    await page.mouse.click(at.x, at.y);
  }
  throw new Error('the first-meeting hints did not go away');
}

// By hand, as a player: the day's gift waits at the start of the level, a mouse click claims it;
// a finger's taps open the settings and switch the sound. Both land in the store.
async function playByHand(page) {
  const before = { coins: await storedInt(page, 'CoinCount'), sound: await storedInt(page, 'SoundEnable') };
  await gone(page, LOADING_BAR);
  const claim = await settledPoint(page, CLAIM_BUTTON);
  log.push(`step: clicking Claim at ${claim.x}, ${claim.y}`);
  await page.mouse.click(claim.x, claim.y);
  const coins = await storedChange(page, 'CoinCount', before.coins);
  await gone(page, DAILY_PANEL);
  await tapHintsAway(page);
  const settings = await settledPoint(page, SETTINGS_BUTTON);
  log.push(`step: tapping the settings button at ${settings.x}, ${settings.y}`);
  await page.touchscreen.tap(settings.x, settings.y);
  const sound = await settledPoint(page, SOUND_SWITCH);
  log.push(`step: tapping the sound switch at ${sound.x}, ${sound.y}`);
  await page.touchscreen.tap(sound.x, sound.y);
  return { before, coins, sound: await storedChange(page, 'SoundEnable', before.sound) };
}

// The next console line of the page that matches `pattern`, within `limitMs`: listened for
// before the action that should cause it, so a line logged at once is not missed. Its failure
// is thrown where it is awaited, not as an unhandled rejection before that.
function nextLine(page, pattern, limitMs, what) {
  const line = new Promise((resolve, reject) => {
    const heard = (m) => {
      const match = m.text().match(pattern);
      if (!match) return;
      clearTimeout(timer);
      page.off('console', heard);
      resolve(match);
    };
    const timer = setTimeout(() => {
      page.off('console', heard);
      reject(new Error(`${what}: no console line within ${limitMs} ms`));
    }, limitMs);
    page.on('console', heard);
  });
  line.catch(() => {});
  return line;
}

// How long the tab stays hidden: the time that must not pass on the level's clock.
const HIDDEN_MS = 3000;
const CLOCK_LINE = (word) => new RegExp(`^Game ${word} on level (\\d+) with (\\d+\\.\\d+) s on the clock$`);
// The clock's readings are printed to the hundredth; they must agree to within this.
const CLOCK_TOLERANCE_S = 0.05;

// The page's own record of when it was hidden and shown and of the animation frames the browser
// gave it, so the figures are the page's, not this driver's.
async function watchVisibility(page) {
  await page.evaluate(() => {
    window.visibility = [];
    window.animationFrames = 0;
    document.addEventListener('visibilitychange',
      () => visibility.push({ state: document.visibilityState, at: performance.now(), frames: animationFrames }));
    const count = () => { animationFrames++; requestAnimationFrame(count); };
    requestAnimationFrame(count);
  });
}

// Hides the game's tab as a player does, by bringing another tab to the front, for HIDDEN_MS,
// and brings it back; reads the level's clock from the game's lines on being suspended and back.
async function hideTab(page, other) {
  const suspended = nextLine(page, CLOCK_LINE('suspended'), TAB_LIMIT_MS, 'the game was not suspended by the hidden tab');
  const marks = await page.evaluate(() => visibility.length);
  await other.bringToFront();
  // Polled on a timer: a hidden page has no animation frames to poll on.
  await page.waitForFunction(() => document.visibilityState === 'hidden', { polling: 100, timeout: TAB_LIMIT_MS });
  const away = await suspended;
  // The time being measured: a real one, not a wait for something to happen.
  await new Promise((resolve) => setTimeout(resolve, HIDDEN_MS));
  const back = nextLine(page, CLOCK_LINE('back'), TAB_LIMIT_MS, 'the game did not come back with its tab');
  await page.bringToFront();
  const returned = await back;
  const seen = await page.evaluate((from) => visibility.slice(from), marks);
  check(seen.length === 2 && seen[0].state === 'hidden' && seen[1].state === 'visible',
    `the tab did not go hidden and visible once each (${JSON.stringify(seen)})`);
  return {
    level: Number(away[1]),
    clockHidden: Number(away[2]),
    clockShown: Number(returned[2]),
    hiddenSeconds: (seen[1].at - seen[0].at) / 1000,
    animationFramesWhileHidden: seen[1].frames - seen[0].frames,
    shownAtMs: seen[1].at,
  };
}

const literal = (text) => text.replace(/[.*+?^${}()|[\]\\/]/g, '\\$&');

// A link that would empty the store, pay every video, hide the progress in a folder of its own
// and move the stored level: each parameter refused, named on the console.
const HOSTILE_QUERY = '?record=/data/prefs.db&ads=grant&data-dir=/x&level=3';
const HOSTILE_PARAMETERS = ['record=/data/prefs.db', 'ads=grant', 'data-dir=/x', 'level=3'];
const REFUSED = /^Refused "(.*)" from the page's address: /;

// Makes the page copy its store to the browser's storage once more and waits until it has.
async function copiedAgain(page) {
  const before = await page.evaluate(() => { const n = boltfall.copies; copyStore(); return n; });
  await page.waitForFunction((n) => boltfall.copies > n && !boltfall.saving && !boltfall.saveAgain,
    { polling: 100, timeout: LOAD_LIMIT_MS }, before);
  return page.evaluate(() => boltfall.copyError);
}

const ALREADY_OPEN = /^The game is already open in another tab of this browser\./;

function check(condition, what) {
  if (!condition) throw new Error(what);
}

async function main() {
  const o = options(process.argv.slice(2));
  fs.mkdirSync(o.out, { recursive: true });
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'boltfall-chromium-'));
  const server = await serve(o.dist);
  const base = `http://127.0.0.1:${server.address().port}/index.html`;
  const browser = await launch(o, profile);
  try {
    const page = await browser.newPage();
    await page.setViewport({ width: 540, height: 960, hasTouch: true });
    watch(page);

    // Held on its first frame for the picture; the script's frames are counted, not timed, so
    // the hold changes nothing in the play.
    const firstFrameMs = await load(page, `${base}?level=${o.level}&script=Scripts/${o.level}.play#hold`);
    await page.screenshot({ path: path.join(o.out, 'first-frame.png') });
    await page.evaluate(() => Module.resumeMainLoop());
    await page.waitForFunction(() => boltfall.outcome !== null, { timeout: PLAY_LIMIT_MS });
    const outcome = await page.evaluate(() => boltfall.outcomeLine);
    const refusedHere = log.filter((line) => line.includes('from the page\'s address'));
    check(refusedHere.length === 0, `the test's own address was refused: ${refusedHere.join('; ')}`);
    await page.screenshot({ path: path.join(o.out, 'win.png') });
    console.log(`page: ${outcome}`);
    check(outcome.startsWith(`level ${o.level}: won,`), `the proof of level ${o.level} did not win in the page`);

    const saved = await storedProgress(page);
    console.log(`stored after the win: level ${saved.level}, coins ${saved.coins}, ${saved.copies} copies to the browser's storage`);
    check(saved.copyError === null, `copying the store failed: ${saved.copyError}`);
    check(saved.copies > 0, 'the store was never copied to the browser\'s storage');
    // A fresh profile starts at the level played with no coins; a win moves on and pays.
    check(saved.level === o.level + 1, `the win did not move the stored level on (${saved.level})`);
    check(saved.coins > 0, `the win paid no coins (${saved.coins})`);

    // A new page: its memory starts empty, so what it reads comes from the browser's storage.
    const reloadFirstFrameMs = await load(page, base);
    const reloaded = await storedProgress(page);
    console.log(`read back after a reload: level ${reloaded.level}, coins ${reloaded.coins}`);
    check(reloaded.level === saved.level && reloaded.coins === saved.coins, 'the progress did not survive a reload');

    // The hostile link: heard refused before the game starts, the game running on the stored
    // progress, and a copy to the browser's storage made after it leaves the store as it was.
    const refusals = HOSTILE_PARAMETERS.map((p) => nextLine(page, new RegExp(`^Refused "${literal(p)}" from the page's address: `),
      LOAD_LIMIT_MS, `the address's ${p} was not refused`));
    await load(page, base + HOSTILE_QUERY);
    const refusedLines = (await Promise.all(refusals)).map((m) => m.input);
    const underHostile = await storedProgress(page);
    const hostileCopyError = await copiedAgain(page);
    check(hostileCopyError === null, `copying the store failed: ${hostileCopyError}`);
    check(underHostile.level === saved.level && underHostile.coins === saved.coins,
      `the hostile address changed the progress the game plays on (level ${underHostile.level}, coins ${underHostile.coins})`);
    await load(page, base);
    const afterHostile = await storedProgress(page);
    console.log(`hostile address ${HOSTILE_QUERY}: ${refusedLines.length} parameters refused; stored after it: ` +
      `level ${afterHostile.level}, coins ${afterHostile.coins}`);
    check(afterHostile.level === saved.level && afterHostile.coins === saved.coins,
      `the store did not come through the hostile address whole (level ${afterHostile.level}, coins ${afterHostile.coins})`);
    const hostile = { query: HOSTILE_QUERY, refused: refusedLines, stored: afterHostile };

    // A second tab of the game, opened while this one plays: it says so and starts nothing.
    const twin = await browser.newPage();
    await twin.setViewport({ width: 540, height: 960 });
    watch(twin);
    const twinSaid = nextLine(twin, ALREADY_OPEN, LOAD_LIMIT_MS, 'the second tab did not say the game is already open');
    await twin.goto(base, { waitUntil: 'load', timeout: LOAD_LIMIT_MS });
    const twinLine = (await twinSaid).input;
    const twinState = () => twin.evaluate(() => ({
      twin: boltfall.twin, gameLoaded: typeof FS !== 'undefined' || document.querySelector('script[src="boltfall.js"]') !== null,
      shown: document.getElementById('status') && document.getElementById('status').textContent,
    }));
    const twinAtFirst = await twinState();
    check(twinAtFirst.twin && !twinAtFirst.gameLoaded, `the second tab started the game (${JSON.stringify(twinAtFirst)})`);
    check(ALREADY_OPEN.test(twinAtFirst.shown), `the second tab does not show that the game is open (${twinAtFirst.shown})`);

    await page.bringToFront();
    await page.evaluate(() => Module.resumeMainLoop());
    const hand = await playByHand(page);
    await page.screenshot({ path: path.join(o.out, 'by-hand.png') });
    console.log(`by hand: a click claimed the day's gift (coins ${hand.before.coins} -> ${hand.coins}), ` +
      `taps switched the sound (${hand.before.sound} -> ${hand.sound})`);
    check(hand.coins > hand.before.coins, 'claiming the gift paid nothing');
    check(hand.before.sound === 1 && hand.sound === 0, 'the tap did not switch the sound off');
    const twinWhilePlayed = await twinState();
    check(twinWhilePlayed.twin && !twinWhilePlayed.gameLoaded, 'the second tab started the game while the first played');

    // The first tab hidden copies its store, with its frames stopped so that no save does it;
    // left, it hands the game to the waiting tab, which reads the progress made by hand.
    await storedProgress(page);
    const copiesBeforeHidden = await page.evaluate(() => boltfall.copies);
    await twin.bringToFront();
    await page.waitForFunction((n) => document.visibilityState === 'hidden' && boltfall.copies > n && !boltfall.saving,
      { polling: 100, timeout: TAB_LIMIT_MS }, copiesBeforeHidden);
    const copiesOnHiding = (await page.evaluate(() => boltfall.copies)) - copiesBeforeHidden;
    await page.goto('about:blank');
    await twin.waitForFunction(() => boltfall.firstFrameMs !== null, { timeout: LOAD_LIMIT_MS });
    const handedOver = await storedProgress(twin);
    const twinSound = await storedInt(twin, 'SoundEnable');
    await twin.close();
    console.log(`second tab: "${twinLine}"; it started once the first was left (copied ${copiesOnHiding} time(s) on ` +
      `being hidden) and read coins ${handedOver.coins}, sound ${twinSound}`);
    check(handedOver.coins === hand.coins && twinSound === hand.sound && handedOver.level === saved.level,
      `the tab that took over did not read the first one's progress (coins ${handedOver.coins}, sound ${twinSound}, ` +
      `level ${handedOver.level})`);
    const twinReport = { said: twinLine, copiesOnHiding, handedOver: { ...handedOver, sound: twinSound } };

    // A hidden tab, on a new page of the level: its countdown runs once the start-up bar is gone,
    // since the day's gift is claimed and nothing covers the board. The tab to bring to the front
    // over the game's opens in front itself, so the game's is brought back before it loads.
    const other = await browser.newPage();
    await page.bringToFront();
    await load(page, base);
    await watchVisibility(page);
    await gone(page, LOADING_BAR);
    const first = await hideTab(page, other);
    // Hidden a second time after sixty frames in front (a second at 60 Hz): the clock read then
    // shows that the game ran again, and that the way back charged it nothing for the time away.
    await page.evaluate(() => { window.framesShown = 0; });
    await page.waitForFunction(() => ++window.framesShown >= 60, { polling: 'raf', timeout: LOAD_LIMIT_MS });
    const second = await hideTab(page, other);
    await other.close();
    const shownSeconds = (second.shownAtMs - first.shownAtMs) / 1000 - second.hiddenSeconds;
    const ranSeconds = first.clockShown - second.clockHidden;
    const hidden = { first, second, shownSeconds, ranSeconds };
    console.log(`hidden tab: ${first.hiddenSeconds.toFixed(2)} s hidden on level ${first.level}, the clock ` +
      `${first.clockHidden.toFixed(2)} s -> ${first.clockShown.toFixed(2)} s (${first.animationFramesWhileHidden} ` +
      `animation frames while hidden); back in front for ${shownSeconds.toFixed(2)} s, ${ranSeconds.toFixed(2)} s ` +
      `came off the clock`);
    for (const h of [first, second]) {
      check(h.hiddenSeconds >= HIDDEN_MS / 1000, `the tab was hidden for only ${h.hiddenSeconds.toFixed(2)} s`);
      check(Math.abs(h.clockHidden - h.clockShown) <= CLOCK_TOLERANCE_S,
        `the clock ran while the tab was hidden (${h.clockHidden} s -> ${h.clockShown} s in ${h.hiddenSeconds.toFixed(2)} s)`);
    }
    // Half the time in front: a clock that stood still fails this, a frame's rounding does not.
    check(ranSeconds > 0.5 * shownSeconds,
      `the game did not run again with its tab shown (${ranSeconds.toFixed(2)} s off the clock in ${shownSeconds.toFixed(2)} s)`);
    // More off the clock than the time in front is time away charged to the first frame back.
    check(ranSeconds <= shownSeconds + CLOCK_TOLERANCE_S,
      `the first frame back charged the clock for the time away (${ranSeconds.toFixed(2)} s off it in ` +
      `${shownSeconds.toFixed(2)} s in front)`);

    const report = { outcome, firstFrameMs, reloadFirstFrameMs, saved, reloaded, hostile, hand, twin: twinReport, hidden };
    fs.writeFileSync(path.join(o.out, 'result.json'), JSON.stringify(report, null, 2) + '\n');
    console.log(`time to first frame: ${firstFrameMs.toFixed(0)} ms (reload: ${reloadFirstFrameMs.toFixed(0)} ms)`);
  } catch (e) {
    // What the page showed when it failed.
    const pages = await browser.pages();
    if (pages.length) await pages[pages.length - 1].screenshot({ path: path.join(o.out, 'failure.png') }).catch(() => {});
    throw e;
  } finally {
    await browser.close();
    server.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

main().catch((e) => {
  console.error(log.join('\n'));
  console.error(`web test failed: ${e.message}`);
  process.exit(1);
});
