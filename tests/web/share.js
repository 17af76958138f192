// Makes a level in the browser build's editor by taps alone (the committed tests/fixtures/editor
// script, each tap a click on the page), shares it, and opens the page's new address: the level
// it carries is won in the page by the game's own proof of it, on a store of its own, so the
// player's stored progress is as it was. Then two hostile links: one the loader's limit refuses
// on the game's screen, one that unpacks past a level file's size; and one not in a link's shape,
// refused by the address filter. Saves pictures of the shared board, the win and a refusal.
//   node share.js --dist DIR --out DIR [--chromium PATH]
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const zlib = require('zlib');
const { serve, launch, findChromium } = require('./page_host');

const LOAD_LIMIT_MS = 120000;
const PLAY_LIMIT_MS = 300000;
// Animation frames between two taps: a click is read on the next frame and acted on in the one
// after, and the editor redraws the board then.
const FRAMES_BETWEEN_TAPS = 6;
const TAPS = path.join(__dirname, '..', 'fixtures', 'editor', 'made_by_taps.play');

function options(argv) {
  const o = { dist: null, out: null, chromium: process.env.BOLTFALL_CHROMIUM || '' };
  for (let i = 0; i < argv.length; i += 2) {
    const key = argv[i].replace(/^--/, '');
    if (!(key in o) || argv[i + 1] === undefined) throw new Error(`unknown or incomplete option ${argv[i]}`);
    o[key] = argv[i + 1];
  }
  if (!o.dist || !o.out) throw new Error('usage: node share.js --dist DIR --out DIR [--chromium PATH]');
  if (!o.chromium) o.chromium = findChromium();
  return o;
}

const log = [];
function watch(page) {
  page.on('console', (m) => log.push(`console: ${m.text()}`));
  page.on('pageerror', (e) => log.push(`page error: ${e.message}`));
}

async function load(page, url) {
  await page.goto(url, { waitUntil: 'load', timeout: LOAD_LIMIT_MS });
  await page.waitForFunction(() => boltfall.firstFrameMs !== null, { timeout: LOAD_LIMIT_MS });
}

const frames = (page, n) => page.evaluate((count) => new Promise((done) => {
  let left = count;
  const next = () => (--left <= 0 ? done() : requestAnimationFrame(next));
  requestAnimationFrame(next);
}), n);

// A share of the game's screen ("X Y" from the top left) as a point of the page.
async function onPage(page, share) {
  const [x, y] = share.split(' ').map(Number);
  const box = await (await page.$('#canvas')).boundingBox();
  return { x: box.x + x * box.width, y: box.y + y * box.height };
}

async function uiPoint(page, nodePath) {
  const share = await page.waitForFunction((p) => Module.ccall('boltfall_ui_point', 'string', ['string'], [p]),
    { polling: 'raf', timeout: LOAD_LIMIT_MS }, nodePath);
  return onPage(page, await share.jsonValue());
}

async function worldPoint(page, x, y) {
  const share = await page.evaluate((wx, wy) => Module.ccall('boltfall_world_point', 'string', ['number', 'number'], [wx, wy]), x, y);
  if (!share) throw new Error('the page has no camera to tap the board through');
  return onPage(page, share);
}

// The script's taps as a player's clicks: a UI node by its path, a board point by its place.
async function playTaps(page, text) {
  let taps = 0;
  for (const raw of text.split('\n')) {
    const line = raw.replace(/#.*/, '').trim();
    if (!line) continue;
    const [command, ...rest] = line.split(' ');
    let at;
    if (command === 'tapui') at = await uiPoint(page, rest.join(' '));
    else if (command === 'tap') at = await worldPoint(page, Number(rest[0]), Number(rest[1]));
    else throw new Error(`the tap script has a line that is not a tap: ${line}`);
    await page.mouse.click(at.x, at.y);
    await frames(page, FRAMES_BETWEEN_TAPS);
    ++taps;
  }
  return taps;
}

const storedInt = (page, key) => page.evaluate((k) => Module.ccall('boltfall_stored_int', 'number', ['string', 'number'], [k, -1]), key);

function nextLine(page, pattern, limitMs, what) {
  const line = new Promise((resolve, reject) => {
    const heard = (m) => {
      const match = m.text().match(pattern);
      if (!match) return;
      clearTimeout(timer);
      page.off('console', heard);
      resolve(match);
    };
    const timer = setTimeout(() => { page.off('console', heard); reject(new Error(`${what}: no console line within ${limitMs} ms`)); }, limitMs);
    page.on('console', heard);
  });
  line.catch(() => {});
  return line;
}

// A link as the game writes one, of any text: what a hostile page could hand out.
const linkOf = (text) => '1' + zlib.deflateRawSync(Buffer.from(text), { level: 9 }).toString('base64url');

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
    await page.setViewport({ width: 540, height: 960 });
    watch(page);

    await load(page, `${base}?edit`);
    const levelBefore = await storedInt(page, 'CurrentLevel');
    const coinsBefore = await storedInt(page, 'CoinCount');
    const taps = await playTaps(page, fs.readFileSync(TAPS, 'utf8'));
    const share = await uiPoint(page, '/Canvas/Share Button');
    await page.mouse.click(share.x, share.y);
    const search = await (await page.waitForFunction(() => location.search.startsWith('?play=') && location.search,
      { polling: 'raf', timeout: LOAD_LIMIT_MS })).jsonValue();
    await frames(page, FRAMES_BETWEEN_TAPS);
    await page.screenshot({ path: path.join(o.out, 'shared.png') });
    console.log(`editor: ${taps} taps made the board; shared as a link of ${search.length - '?play='.length} characters`);

    // The link, opened as a player opens it, with the game's proof played in view.
    await load(page, `${base}${search}&proof`);
    await page.waitForFunction(() => boltfall.outcome !== null, { timeout: PLAY_LIMIT_MS });
    const outcome = await page.evaluate(() => boltfall.outcomeLine);
    await page.screenshot({ path: path.join(o.out, 'link-won.png') });
    console.log(`link: ${outcome}`);
    check(outcome.startsWith('level 1: won,'), `the shared level was not won from its link (${outcome})`);
    const refusedHere = log.filter((line) => line.includes("from the page's address"));
    check(refusedHere.length === 0, `the shared link was refused: ${refusedHere.join('; ')}`);
    await load(page, base);
    const levelAfter = await storedInt(page, 'CurrentLevel');
    const coinsAfter = await storedInt(page, 'CoinCount');
    check(levelAfter === levelBefore && coinsAfter === coinsBefore,
      `the link's win changed the player's progress (level ${levelBefore} -> ${levelAfter}, coins ${coinsBefore} -> ${coinsAfter})`);

    // Hostile links: each refused with the reason, the game still running.
    const holes = Array.from({ length: 200 }, () => '{"at": [0, 0]}').join(',');
    const hostile = [
      { what: 'past the loader\'s limit', link: linkOf(`{"planks": [], "bolts": [], "holes": [${holes}]}`),
        line: /^Refused the level link: the level link: holes: must list at most 128$/ },
      { what: 'unpacking past a level file', link: linkOf(' '.repeat(8 * 1024 * 1024)),
        line: /^Refused the level link: not a level link: it unpacks to more than a level file may hold \(256 KB\)$/ },
    ];
    const refused = [];
    for (const h of hostile) {
      const heard = nextLine(page, h.line, LOAD_LIMIT_MS, `the link ${h.what} was not refused`);
      await load(page, `${base}?play=${h.link}`);
      refused.push((await heard).input);
      await uiPoint(page, '/Canvas/Message');
    }
    await frames(page, FRAMES_BETWEEN_TAPS);
    await page.screenshot({ path: path.join(o.out, 'link-refused.png') });
    const notALink = nextLine(page, /^Refused "play=\.\.\/data\/prefs\.db" from the page's address: /, LOAD_LIMIT_MS,
      'an address not in a link\'s shape was not refused');
    await load(page, `${base}?play=../data/prefs.db`);
    refused.push((await notALink).input);
    console.log(`hostile links refused:\n  ${refused.join('\n  ')}`);
    const report = { taps, linkCharacters: search.length - '?play='.length, outcome, refused };
    fs.writeFileSync(path.join(o.out, 'share.json'), JSON.stringify(report, null, 2) + '\n');
  } catch (e) {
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
  console.error(`share test failed: ${e.message}`);
  process.exit(1);
});
