// The page on a phone, in Chromium's phone emulation (390×844, touch, no
// keyboard at all): a whole match played by taps alone, found by role and
// read through the accessibility tree after each tap, as a phone's screen
// reader reads it; a hand of it by clicks of detail 0, as some readers
// activate; the layout at 320 and 430 px wide, upright and on its side.
//
//   node web/tests/phone_test.js SITE_DIR [SCREENSHOT_DIR]
'use strict';

const { launch, Failures, watchPage, AxTree, openSite, settled: settledPage } = require('./browser.js');

const [siteDir, shotDir] = process.argv.slice(2);
if (!siteDir) {
  console.error('usage: node web/tests/phone_test.js SITE_DIR [SCREENSHOT_DIR]');
  process.exit(2);
}

const kGuardMs = 320;  // a little over the boxes' 300 ms guard
const kQuickPlayGuardMs = 420;  // a little over quick play's 400 ms after a card
const kCardName = /^(梅花|方块|黑桃|红心)(10|[2-9JQKA])(，已选中|，换入牌)?$/;
const kSuits = ['梅花', '方块', '黑桃', '红心'];
const kPhone = { viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true, deviceScaleFactor: 3 };

const failures = new Failures();
let page;
let ax;
let byClick = false;  // activations as clicks of detail 0, not taps
let taps = 0;
let answeredAt = -Infinity;  // when a box was last answered
let playedAt = -Infinity;  // when a card of the player's last went into the trick
const tapTimes = [];  // ms from a card played by a tap to the tree naming the next card

function sleep(ms) { return new Promise((resolve) => setTimeout(resolve, ms)); }
function settled() { return settledPage(page); }
function suitOf(card) { return kSuits.find((s) => card.startsWith(s)); }
function plain(card) { return card.replace(/，.*$/, ''); }

// A tap on the element, or a screen reader's activation: a click of detail 0
// with nothing before it. A card is tapped only once a box answered is past
// its guard: the page takes a tap that soon for the second half of a double
// tap.
async function activate(locator) {
  const sinceBox = performance.now() - answeredAt;
  if (sinceBox < kGuardMs) await sleep(kGuardMs - sinceBox);
  ++taps;
  if (process.env.VOZI_TRACE) console.log('tap', taps, String(locator));
  if (byClick) {
    await locator.dispatchEvent('click', { detail: 0, bubbles: true });
  } else {
    await locator.tap();
  }
}

// The hand as the tree gives it: every option of the listbox 手牌, checked
// against the list's own elements: one option per card, each named as its
// line, with its place in the hand.
async function handFromTree(when) {
  const tree = await ax.nodes();
  const list = tree.nodes.find((n) => AxTree.role(n) === 'listbox' && AxTree.name(n) === '手牌');
  if (!failures.check(list, `${when}: the tree has the hand`)) return [];
  const options = (list.childIds || []).map((id) => tree.byId.get(id))
    .filter((n) => n && !n.ignored && AxTree.role(n) === 'option');
  const names = options.map((n) => AxTree.name(n));
  const shown = await page.evaluate(() => Array.from(document.querySelectorAll('#hand [role=option]'),
    (o) => [o.textContent, o.getAttribute('aria-posinset'), o.getAttribute('aria-setsize')].join('|')));
  failures.equal(names.join(' '), shown.map((s) => s.split('|')[0]).join(' '), `${when}: one option per card, named as its line`);
  failures.check(names.every((n) => kCardName.test(n)), `${when}: every option names a card (${names.join(' ')})`);
  failures.equal(new Set(names.map(plain)).size, names.length, `${when}: no card twice`);
  failures.check(shown.every((s, i) => s.endsWith(`|${i + 1}|${shown.length}`)),
    `${when}: each option carries its place in the hand (${shown.join(' ')})`);
  return names;
}

// The cards in hand, as the list shows them, without their marks; a list
// that takes nothing (the match over) shows none.
function handInDom() {
  return page.evaluate(() => (document.getElementById('hand').getAttribute('aria-disabled') === 'true' ? []
    : Array.from(document.querySelectorAll('#hand [role=option]'), (o) => o.textContent.replace(/，.*$/, ''))).join(' '));
}

async function statusLines() {
  return (await page.evaluate(() => Array.from(document.getElementById('status').children, (l) => l.textContent).join('\n'))).split('\n');
}

function openBox() { return page.locator('#boxes .box:not([data-answered])').last(); }

// The open box answered by its first button (OK), once its guard has
// passed; returns what was in it.
async function answerBox() {
  const box = await openBox().elementHandle();
  const text = await box.evaluate((b) => (b.querySelector('.box-text') || b.querySelector('label')).textContent);
  const age = await box.evaluate((b) => performance.now() - Number(b.dataset.openedAt));
  if (age < kGuardMs) await sleep(kGuardMs - age);
  await activate(openBox().getByRole('button').first());
  answeredAt = performance.now();
  if (!(await box.evaluate((b) => b.dataset.answered !== undefined))) {
    throw new Error(`the box was not answered by ${byClick ? 'a click of detail 0' : 'a tap'}: ${text}`);
  }
  return text;
}

async function lastNotice() {
  await sleep(50);
  return page.evaluate(() => (document.querySelector('#notices > :last-child') || {}).textContent);
}

// The option of a card, whatever its mark.
function cardOption(name) {
  return page.locator('#hand').getByRole('option', { name: new RegExp(`^${plain(name)}(，.*)?$`) });
}

// Three cards chosen, one of them taken back and chosen again, then given
// with the 交换 button.
async function exchange() {
  const names = await handFromTree('the exchange');
  const picks = [names[0], names[5], names[12]].map(plain);
  for (const name of picks) {
    await activate(cardOption(name));
    failures.equal(await settled(), 'idle', `choosing ${name} shows no box`);
  }
  await activate(cardOption(picks[1]));
  await settled();
  const after = await handFromTree('a card taken back');
  failures.check(after.includes(picks[1]) && after.filter((n) => n.endsWith('，已选中')).length === 2,
    `a second tap takes the card back (${after.join(' ')})`);
  await activate(cardOption(picks[1]));
  await settled();
  const chosen = (await handFromTree('three chosen')).filter((n) => n.endsWith('，已选中'));
  failures.equal(chosen.map(plain).join(' '), picks.join(' '), 'the three tapped cards are chosen');
  await activate(page.getByRole('button', { name: '交换', exact: true }));
  return settled();
}

// The order in which to try the cards: what the rules most likely allow first.
function candidates(names, firstLine) {
  const inTrick = firstLine.replace(/^当前牌局：/, '').split('，').filter((c) => suitOf(c));
  const led = inTrick.length > 0 ? suitOf(inTrick[0]) : null;
  const score = (name) => {
    if (names.length === 13 && inTrick.length === 0) return name === '梅花2' ? 0 : 9;
    return (led && suitOf(name) !== led ? 4 : 0) + (name.startsWith('红心') || name === '黑桃Q' ? 2 : 0);
  };
  return names.map(plain).sort((a, b) => score(a) - score(b));
}

// Waits until the tree's hand no longer holds the card played and its active
// option names a card.
async function treeNamesTheNextCard(played) {
  for (const until = performance.now() + 3000; performance.now() < until;) {
    const focus = await ax.focus();
    const names = (await ax.all(['option'])).map((o) => plain(o.name));
    if (!names.includes(played) && focus.option && kCardName.test(focus.option.name)) return;
    if (names.length === 0) return;  // the hand's last card
  }
  failures.check(false, `the tree names the card after ${played}`);
}

// One card played by tap: tried in the likely order, refusals answered.
async function playOne() {
  const names = await handFromTree('before a card');
  const first = (await statusLines())[0];
  for (const name of candidates(names, first)) {
    // In quick play a card tapped this soon after the last one is held back.
    const sincePlayed = performance.now() - playedAt;
    if (sincePlayed < kQuickPlayGuardMs) await sleep(kQuickPlayGuardMs - sincePlayed);
    const started = performance.now();
    await activate(cardOption(name));
    let state = await settled();
    const handBefore = names.map(plain).join(' ');
    if (state === 'idle' && !byClick && (await handInDom()) !== handBefore) {
      await treeNamesTheNextCard(name);
      tapTimes.push(performance.now() - started);
    }
    while (state === 'box') {
      await answerBox();
      state = await settled();
    }
    // Refused, the hand is as it was; played, it has one card less, or the
    // next hand is dealt.
    if ((await handInDom()) !== handBefore) {
      playedAt = performance.now();
      if (quick && !heldBackTried && state === 'idle' && (await handInDom()).split(' ').length > 1) {
        await heldBack();
      }
      return state;
    }
  }
  failures.check(false, 'no card of the hand could be played');
  return settled();
}

// In quick play, a card tapped straight after the one just played (a
// double tap's second half) is held back.
let quick = false;
let heldBackTried = false;
async function heldBack() {
  heldBackTried = true;
  const before = await handInDom();
  await page.evaluate(() => {
    window.voziSaid = 0;
    new MutationObserver(() => { ++window.voziSaid; }).observe(document.getElementById('notices'), { childList: true });
  });
  await activate(page.locator('#hand [role=option]').first());
  failures.equal(await settled(), 'idle', 'a card tapped straight after the last opens no box');
  await sleep(50);
  // Neither played nor refused: nothing is said.
  failures.equal(await handInDom(), before, 'a card tapped straight after the last in quick play is held back');
  failures.equal(await page.evaluate(() => window.voziSaid), 0, 'and nothing is said of it');
}

// The toolbar 牌桌: each button speaks as its key does, the focus staying.
async function toolbarSpeaks() {
  for (const [name, pattern] of [
    ['本轮', /^本轮/], ['分数', /^第\d+局。本局得分：/], ['我的牌', /^梅花\d+张.*红心\d+张/],
    ['未出的牌', /\S/], ['上一轮', /\S/],
  ]) {
    await page.evaluate(() => document.getElementById('notices').replaceChildren());
    await activate(page.getByRole('toolbar', { name: '牌桌' }).getByRole('button', { name, exact: true }));
    failures.equal(await settled(), 'idle', `${name} shows no box`);
    const said = await lastNotice();
    failures.check(pattern.test(said || ''), `${name} speaks (${said})`);
  }
  await activate(page.getByRole('button', { name: '按键说明', exact: true }));
  failures.equal(await settled(), 'box', '按键说明 opens the list of keys');
  await answerBox();
  await settled();
}

// A double tap whose first half answers a box: its second half, landing
// on a card once the box has given the hand back, plays nothing. The box of
// keys (按键说明) is one after which the chain ends at once.
async function doubleTapAfterABox() {
  const before = await handInDom();
  await activate(page.getByRole('button', { name: '按键说明', exact: true }));
  failures.equal(await settled(), 'box', '按键说明 opens its box');
  await sleep(kGuardMs);
  const gap = await page.evaluate(async () => {
    const click = (e) => e.dispatchEvent(new MouseEvent('click', { detail: 0, bubbles: true }));
    click(document.querySelector('#boxes .box:not([data-answered]) button'));
    const answered = performance.now();
    while (document.body.dataset.state !== 'idle') await new Promise((r) => requestAnimationFrame(r));
    click(document.querySelector('#hand [role=option]'));
    return performance.now() - answered;
  });
  taps += 2;
  answeredAt = performance.now();
  failures.check(gap < 300, `the second tap came within 300 ms of the first (${gap.toFixed(0)} ms)`);
  failures.equal(await settled(), 'idle', 'the second tap opens no box');
  failures.equal(await handInDom(), before, 'a tap just after a box plays no card');
}

async function layoutFits(when) {
  const sizes = [[320, 640], [430, 932], [844, 390], [932, 430]];
  for (const [width, height] of sizes) {
    await page.setViewportSize({ width, height });
    await sleep(50);
    const seen = await page.evaluate(() => {
      const visible = (e) => e.getClientRects().length > 0 && getComputedStyle(e).visibility !== 'hidden';
      const controls = Array.from(document.querySelectorAll('button, [role=menuitem], [role=option], [role=textbox]'))
        .filter(visible).filter((e) => !e.closest('[role=menu]') || !e.closest('[role=menu]').hidden)
        .map((e) => ({ name: e.textContent.slice(0, 12), w: e.getBoundingClientRect().width, h: e.getBoundingClientRect().height }));
      const texts = Array.from(document.body.querySelectorAll('*')).filter(visible)
        .filter((e) => Array.from(e.childNodes).some((n) => n.nodeType === 3 && n.textContent.trim()))
        .filter((e) => !e.closest('.visually-hidden'))
        .map((e) => ({ name: e.textContent.slice(0, 12), size: parseFloat(getComputedStyle(e).fontSize) }));
      return {
        scroll: document.documentElement.scrollWidth - document.documentElement.clientWidth,
        small: controls.filter((c) => c.w < 44 || c.h < 44),
        tiny: texts.filter((t) => t.size < 16),
        touchHelp: getComputedStyle(document.getElementById('touch-help')).display !== 'none',
        count: controls.length,
      };
    });
    const at = `${when} at ${width}×${height}`;
    failures.check(seen.scroll <= 0, `${at}: no sideways scrolling (${seen.scroll} px)`);
    failures.check(seen.small.length === 0, `${at}: every control at least 44×44 (${JSON.stringify(seen.small)})`);
    failures.check(seen.tiny.length === 0, `${at}: text at least 16 px (${JSON.stringify(seen.tiny)})`);
    failures.check(seen.touchHelp, `${at}: the touch help is shown`);
    failures.check(seen.count > 5, `${at}: the controls are there (${seen.count})`);
  }
  await page.setViewportSize(kPhone.viewport);
}

async function screenshot(name) {
  if (shotDir) await page.screenshot({ path: `${shotDir}/phone-${name}.png` });
}

async function wholeMatch() {
  failures.check(!(await page.getByRole('button', { name: '交换' }).isVisible()), 'no 交换 before a match');
  failures.check(!(await page.getByRole('toolbar').isVisible()), 'no toolbar before a match');
  await activate(page.getByRole('button', { name: '开始牌局', exact: true }));
  failures.equal(await settled(), 'box', '开始牌局 opens the name box');
  // Typed as a phone's keyboard or dictation puts text in: no key events.
  await openBox().getByRole('textbox').fill('测试员');
  await answerBox();
  let state = await settled();
  let hand = 0;
  let handStartTaps = taps;
  let lastCount = 0;
  const handTaps = [];  // [{ quick, taps, byClick }]
  let shots = 0;
  let toolbarTried = false;
  let doubleTapTried = false;
  for (let steps = 0; steps < 3000; ++steps) {
    if (state === 'box') {
      await answerBox();
      state = await settled();
      continue;
    }
    const count = await page.locator('#hand [role=option]').count();
    if ((await page.locator('#hand').getAttribute('aria-disabled')) !== 'false') break;  // the match has ended
    if (count === 13 && lastCount !== 13) {
      if (hand > 0) handTaps.push({ quick, byClick, taps: taps - handStartTaps });
      ++hand;
      handStartTaps = taps;
      // The second hand by clicks of detail 0; quick play on from the third.
      byClick = hand === 2;
      if (hand === 3) {
        await activate(page.getByRole('menuitem', { name: '操作(O)', exact: true }));
        await activate(page.getByRole('menuitemcheckbox', { name: '快速出牌(K)' }));
        await settled();
        quick = true;
        handStartTaps = taps;
      }
    }
    lastCount = count;
    if (await page.getByRole('button', { name: '交换', exact: true }).isVisible()) {
      if (shots === 0) await screenshot('exchange');
      shots = Math.max(shots, 1);
      state = await exchange();
      continue;
    }
    if (shots === 1) {
      await screenshot('play');
      await layoutFits('during play');
      shots = 2;
    }
    if (!toolbarTried && count < 12) {
      toolbarTried = true;
      await toolbarSpeaks();
    }
    if (byClick && !doubleTapTried && count < 12) {
      doubleTapTried = true;
      await doubleTapAfterABox();
    }
    state = await playOne();
  }
  handTaps.push({ quick, byClick, taps: taps - handStartTaps, last: true });
  const focus = await ax.focus();
  failures.check(focus.role === 'textbox' && /^以下为vozi排行榜：/.test(focus.value),
    `the match ends on the ranking view (${focus.role} ${focus.value && focus.value.slice(0, 20)})`);
  const wrapped = await wrappedStatusLines();
  failures.check(wrapped.length === 0, `each line of the ranking view is one line on the screen (${wrapped.join(' | ')})`);
  failures.check(await page.getByRole('button', { name: '开始牌局', exact: true }).isVisible(), '开始牌局 is back');
  failures.check(doubleTapTried, 'the double tap after a box was tried');
  failures.check(heldBackTried, 'a card tapped straight after the last was tried');
  return { hands: hand, handTaps };
}

// The status text's lines that the screen shows on more than one line: a
// screen reader, reading the text line by line as shown, would split them.
function wrappedStatusLines() {
  return page.evaluate(() => Array.from(document.getElementById('status').children).filter((line) => {
    const range = document.createRange();
    range.selectNodeContents(line);
    return new Set(Array.from(range.getClientRects(), (rect) => Math.round(rect.top))).size > 1;
  }).map((line) => line.textContent));
}

// On a desktop, a key on a button clicks it once: Enter on 开始牌局 opens
// one name box, Space on 交换 with no card chosen one refusal, Enter on a
// button of the toolbar speaks once, and the arrows go along the toolbar.
async function keysOnTheButtonsActOnce(url) {
  const { context } = await launch();
  try {
    const desk = context.pages()[0] || await context.newPage();
    watchPage(desk, failures);
    await desk.goto(url);
    await desk.waitForSelector('body[data-ready]');
    const boxesShown = () => desk.evaluate(() => document.querySelectorAll('#boxes .box').length);
    await desk.focus('#start-match');
    await desk.keyboard.press('Enter');
    failures.equal(await settledPage(desk), 'box', 'Enter on 开始牌局 opens the name box');
    await sleep(kGuardMs);
    await desk.keyboard.type('测试员');
    await desk.keyboard.press('Enter');
    for (let state = await settledPage(desk); state === 'box'; state = await settledPage(desk)) {
      await sleep(kGuardMs);
      await desk.keyboard.press('Enter');
    }
    await sleep(2100);  // the answered boxes gone
    await desk.focus('#give-cards');
    await desk.keyboard.press('Space');
    failures.equal(await settledPage(desk), 'box', 'Space on 交换 with no card chosen is refused');
    await sleep(500);
    failures.equal(await boxesShown(), 1, 'one box for one Space on 交换');
    await desk.keyboard.press('Enter');
    await settledPage(desk);
    await desk.evaluate(() => {
      window.voziSaid = 0;
      new MutationObserver(() => { ++window.voziSaid; }).observe(document.getElementById('notices'), { childList: true });
    });
    await desk.focus('#tools button');
    await desk.keyboard.press('Enter');
    await settledPage(desk);
    await sleep(100);
    failures.equal(await desk.evaluate(() => window.voziSaid), 1, 'Enter on 本轮 speaks once');
    await desk.keyboard.press('ArrowLeft');
    failures.equal(await desk.evaluate(() => [document.activeElement.textContent, document.activeElement.tabIndex].join()),
      '按键说明,0', 'Left on the first button of the toolbar goes round to the last, its one Tab stop');
  } finally {
    await context.close();
  }
}

function median(list) {
  const sorted = [...list].sort((a, b) => a - b);
  return sorted.length === 0 ? NaN : sorted[Math.floor(sorted.length / 2)];
}

async function main() {
  const { server, url } = await openSite(siteDir);
  const { context } = await launch(kPhone);
  try {
    page = context.pages()[0] || await context.newPage();
    watchPage(page, failures);
    // Any key that reaches the page is counted: there must be none.
    await page.addInitScript(() => {
      window.voziKeys = 0;
      for (const type of ['keydown', 'keyup', 'keypress']) {
        window.addEventListener(type, () => { ++window.voziKeys; }, true);
      }
    });
    ax = new AxTree(await context.newCDPSession(page));
    await page.goto(url);
    await page.waitForSelector('body[data-ready]');
    await layoutFits('before a match');
    const started = performance.now();
    const { hands, handTaps } = await wholeMatch();
    failures.equal(await page.evaluate(() => window.voziKeys), 0, 'no key reached the page');
    await keysOnTheButtonsActOnce(url);
    const perHand = (pick) => handTaps.filter(pick).filter((h) => !h.last).map((h) => h.taps);
    console.log(`phone: ${hands} hands in ${((performance.now() - started) / 1000).toFixed(1)} s; ` +
      `taps per hand, quick play off: ${perHand((h) => !h.quick && !h.byClick).join(' ')}` +
      `, by clicks of detail 0: ${perHand((h) => h.byClick).join(' ')}` +
      `, quick play on: ${perHand((h) => h.quick).join(' ')}`);
    console.log(`phone: tap to the tree naming the next card: median ${median(tapTimes).toFixed(0)} ms, ` +
      `worst ${Math.max(...tapTimes).toFixed(0)} ms over ${tapTimes.length} cards`);
  } finally {
    await context.close();
    server.close();
  }
  failures.report('phone_test');
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
