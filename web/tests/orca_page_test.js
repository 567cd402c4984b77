// The page played under Orca, the screen reader, in a real browser window,
// from the keyboard as a player plays it, and checked by what Orca spoke: a
// whole first hand with its exchange, from Ctrl+B to the hand's result. The
// name box speaks its prompt and its field; every move names the card it
// reaches, each card chosen says "已选中"; every box's text is spoken once,
// whole; Orca never falls into browse mode nor keeps a key of the game for
// itself. After the hand, the score table is read line by line in focus and
// in browse mode, and Tab goes back to the hand. The page's own state (the
// open box, the card under the cursor) is read through the browser's remote
// protocol, to know what should be heard.
//
//   tests/a11y/run_a11y_test.sh web/tests/orca_page_test.js SITE_DIR chromium|firefox
//   (VOZI_ORCA_SAID=1 prints all that Orca said.)
'use strict';

const fs = require('fs');
const os = require('os');
const path = require('path');
const { Orca, sleep } = require('./orca.js');
const { Chromium, Firefox, keyboard, focusWindow } = require('./remote_browser.js');
const { Failures, openSite } = require('./browser.js');

const [siteDir, browserName] = process.argv.slice(2);
const kBrowsers = { chromium: Chromium, firefox: Firefox };
if (!siteDir || !kBrowsers[browserName]) {
  console.error('usage: orca_page_test.js SITE_DIR chromium|firefox (inside tests/a11y/run_a11y_test.sh)');
  process.exit(2);
}

const failures = new Failures();
// Orca's log stays here when the test fails.
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'vozi-orca-page-'));
let orca;
let browser;

// The page as the test reads it.
const page = {
  state: () => browser.evaluate(() => document.body.dataset.state || ''),
  // The text of the box waiting for an answer.
  openBox: () => browser.evaluate(() => {
    const box = document.querySelector('#boxes .box:not([data-answered])');
    return box ? { id: box.id, text: box.querySelector('.box-text, label').textContent } : null;
  }),
  // The card under the cursor, as its option names it.
  card: () => browser.evaluate(() => {
    const id = document.getElementById('hand').getAttribute('aria-activedescendant');
    return id && document.getElementById(id) ? document.getElementById(id).textContent : null;
  }),
  status: () => browser.evaluate(() => Array.from(document.getElementById('status').children, (line) => line.textContent).join('\n')),
};

// Speech compared without its spacing, line breaks and the full stops Orca
// adds.
function plain(text) { return text.replace(/\s+|\/|\.(?=\s|$)/g, ''); }
function count(haystack, needle) { return needle ? haystack.split(needle).length - 1 : 0; }

const heard = { boxes: 0, boxesOnce: 0, moves: 0, movesSpoken: 0, keys: 0, firstCardAfter: null };

// A key as the player presses it; then the page's chain has run and Orca
// has said what it says.
async function press(keys) {
  const mark = orca.mark();
  const pressedAt = Date.now();
  keyboard.press(keys);
  ++heard.keys;
  await orca.waitFor(async () => (await page.state()) !== 'running', 15000, 'the page\'s chain to end');
  await orca.quiet(800, pressedAt);
  if (heard.firstCardAfter === null && await cardHeardSince(mark, 0)) heard.firstCardAfter = heard.keys;
  return mark;
}

// Whether Orca has said `text` since the mark; on a busy machine it may be
// late, so it is given a few seconds before the answer is no.
async function heardSince(mark, text, boundMs = 5000) {
  const said = () => plain(orca.saidSince(mark).join(' '));
  await orca.waitFor(() => said().includes(plain(text)), boundMs, `"${text}"`).catch(() => {});
  return said().includes(plain(text));
}

// Whether Orca named the card under the cursor, the card list having the
// focus.
async function cardHeardSince(mark, boundMs) {
  const inHand = await browser.evaluate(() => document.activeElement.id === 'hand');
  const card = await page.card();
  return inHand && card !== null && heardSince(mark, card, boundMs);
}

// Orca said the card under the cursor after the key.
async function checkCardSpoken(mark, what) {
  const card = await page.card();
  ++heard.moves;
  if (failures.check(await cardHeardSince(mark), `${what}: "${card}" spoken (${orca.saidSince(mark).join(' | ')})`)) {
    ++heard.movesSpoken;
  }
  return card;
}

// The open box is spoken once, whole, then answered with Enter: the box
// that follows, if any, is heard in turn.
async function answerBoxes(mark) {
  let answered = null;
  for (let box = await page.openBox(); box !== null; box = await page.openBox()) {
    if (box.id === answered) throw new Error(`Enter did not answer the box "${box.text}"`);
    answered = box.id;
    const { text } = box;
    // Heard at least once, then as often as Orca says it before falling quiet.
    if (await heardSince(mark, text)) await orca.quiet();
    const said = plain(orca.saidSince(mark).join(' '));
    ++heard.boxes;
    const times = count(said, plain(text));
    if (failures.check(times === 1, `box "${text}" spoken once, whole (${times} times: ${orca.saidSince(mark).join(' | ')})`)) {
      ++heard.boxesOnce;
    }
    mark = await press('Return');
  }
  return mark;
}

async function nameBox() {
  const mark = await press('ctrl+b');
  failures.check(await heardSince(mark, '请输入您的大名：'), `the name box speaks its prompt (${
    orca.saidSince(mark).join(' | ')})`);
  const said = orca.saidSince(mark).join(' | ');
  failures.check(/entry|text/.test(said), `the name box speaks its field (${said})`);
  keyboard.type('ann');
  heard.keys += 3;
  return answerBoxes(await press('Return'));
}

// Three cards chosen, one taken back and chosen again, then given.
async function exchange() {
  await checkCardSpoken(await press('Prior'), 'PageUp');
  for (const key of ['Up', 'Right', 'Up', 'Right', 'Up', 'Down', 'Up']) {
    const card = await checkCardSpoken(await press(key), key);
    if (key === 'Up') failures.check(card && card.endsWith('，已选中'), `Up chooses the card (${card})`);
    if (key === 'Down') failures.check(card && !card.endsWith('，已选中'), `Down takes it back (${card})`);
  }
  return answerBoxes(await press('space'));
}

// A move (the last card alone: PageUp, which names it again), then the
// hint's card played: the hint moves the cursor onto a card the rules allow.
async function playOne() {
  const { count, last } = await browser.evaluate(() => {
    const options = document.querySelectorAll('#hand [role=option]');
    return { count: options.length, last: options[options.length - 1].textContent };
  });
  const moveKey = count === 1 ? 'Prior' : (await page.card()) === last ? 'Left' : 'Right';
  await checkCardSpoken(await press(moveKey), moveKey);
  await checkCardSpoken(await press('h'), 'H');
  return answerBoxes(await press('space'));
}

async function wholeFirstHand() {
  const start = orca.mark();
  await nameBox();
  if ((await page.status()).split('\n')[0].endsWith('准备换牌！')) await exchange();
  let plays = 0;
  while (plays < 13 && /^第1局/m.test(await page.status())) {
    await playOne();
    ++plays;
  }
  failures.equal(plays, 13, 'the whole first hand was played');
  const said = orca.saidSince(start);
  failures.check(!said.includes('Browse mode'), `no "Browse mode" from Ctrl+B to the hand's result (${
    said.filter((s) => /mode/.test(s)).join(', ')})`);
  const taken = orca.keysSince(start).filter((k) => k.taken);
  failures.check(taken.length === 0, `Orca kept no key of the game for itself (${taken.map((k) => k.key).join(' ')})`);
  return taken.length;
}

// The score table (Alt+V) in the status text, after the first hand: read line
// by line with Down in focus mode, and with Up in browse mode (Orca+A, and
// back); no stale start hint with it; Tab takes the keyboard back to the hand.
async function scoreTable() {
  const said = (mark) => orca.saidSince(mark).join(' | ');
  let mark = await press('alt+v');
  const lines = (await page.status()).split('\n');
  failures.check(/^以下是前1局牌的分数情况：/.test(lines[0]) && await heardSince(mark, lines[0]),
    `Alt+V speaks the score table's first line (${said(mark)})`);
  failures.check(!said(mark).includes('开始牌局'), `no stale hint with the score table (${said(mark)})`);
  for (const line of lines.slice(1)) {
    mark = await press('Down');
    failures.check(await heardSince(mark, line), `Down reads the line "${line}" (${said(mark)})`);
  }
  mark = await press('Insert+a');
  failures.check(await heardSince(mark, 'Browse mode'), `Orca+A: browse mode (${said(mark)})`);
  for (const line of lines.slice(0, -1).reverse()) {
    mark = await press('Up');
    failures.check(await heardSince(mark, line), `in browse mode Up reads "${line}" (${said(mark)})`);
  }
  mark = await press('Insert+a');
  failures.check(await heardSince(mark, 'Focus mode'), `Orca+A: focus mode again (${said(mark)})`);
  mark = await press('Tab');
  failures.check(await cardHeardSince(mark), `Tab back to the hand names its card (${said(mark)})`);
}

async function main() {
  const { server, url } = await openSite(siteDir);
  try {
    orca = await Orca.start(work);
    browser = await kBrowsers[browserName].launch(work);
    // The address typed into the browser, as a player opens the page.
    await focusWindow(browser);
    keyboard.press('ctrl+l');
    keyboard.type(url);
    keyboard.press('Return');
    await orca.waitFor(async () => (await browser.evaluate(() => document.body && document.body.dataset.ready)) === 'true',
      60000, 'the page to be ready');
    await orca.quiet(1500, Date.now(), 30000);
    const taken = await wholeFirstHand();
    await scoreTable();
    // What Orca said, on asking (VOZI_ORCA_SAID=1), key echo left out.
    if (process.env.VOZI_ORCA_SAID) orca.utterances.forEach((line) => console.log('SAID ' + line));
    console.log(`${browserName}: boxes shown ${heard.boxes}, heard once ${heard.boxesOnce}; ` +
      `moves spoken ${heard.movesSpoken} of ${heard.moves}; Orca+A needed ${taken}; ` +
      `keys to the first card from page load ${heard.firstCardAfter}`);
  } finally {
    if (browser) await browser.close();
    if (orca) orca.stop();
    server.close();
  }
  if (failures.list.length > 0) {
    console.error(`orca_page_test (${browserName}): ${failures.list.length} failures; Orca's log in ${work}`);
    process.exit(1);
  }
  fs.rmSync(work, { recursive: true, force: true, maxRetries: 5 });
  console.log(`orca_page_test (${browserName}): passed`);
}

main().catch((error) => {
  console.error(error);
  if (browser) browser.close();
  if (orca) orca.stop();
  process.exit(1);
});
