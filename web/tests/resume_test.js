// The match in play kept across a reload and a closed tab: the page offers
// it back, and the table is where it was (the cards in hand, the scores, the
// trick on the table, the status text); storage that refuses to keep it is
// said, and the match goes on; a match kept by another version is not offered.
//
//   node web/tests/resume_test.js SITE_DIR
'use strict';

const fs = require('fs');
const { launch, Failures, watchPage, AxTree, openSite, settled } = require('./browser.js');
const { answerBoxes, startMatch } = require('./offline_test.js');

const [siteDir] = process.argv.slice(2);
if (!siteDir) {
  console.error('usage: node web/tests/resume_test.js SITE_DIR');
  process.exit(2);
}

const kGuardMs = 320;  // a little over the boxes' 300 ms guard
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const failures = new Failures();

function lastNotice(page) {
  return page.evaluate(() => (document.querySelector('#notices > :last-child') || {}).textContent);
}

// The table as a player finds it: the hand as the tree names it, the card
// under the cursor, the status text, and what S and T say.
async function table(page) {
  const ax = new AxTree(await page.context().newCDPSession(page));
  const hand = (await ax.all(['option'])).map((option) => option.name).join(' ');
  const focus = await ax.focus();
  const status = await page.evaluate(() => document.getElementById('status').textContent);
  const said = [];
  for (const key of ['s', 't']) {
    await page.locator('#hand').focus();
    await page.keyboard.press(key);
    await settled(page);
    said.push(await lastNotice(page));
  }
  return { hand, cursor: focus.option ? focus.option.name : focus.name, status, scores: said[0], trick: said[1] };
}

// A match started, the exchange done if the hand opens with one, and two
// cards played.
async function intoAHand(page) {
  await startMatch(page);
  for (let played = 0; played < 2; ++played) {
    await page.keyboard.press('h');
    await answerBoxes(page);
    await page.keyboard.press('Space');
    await answerBoxes(page);
  }
  // The cursor moved off the card the hint chose.
  await page.keyboard.press('End');
  await settled(page);
}

// The offer of the kept match, answered with its focused button (取消 keeps
// the match); the table once it is back.
async function goOn(page, what) {
  await page.waitForSelector('body[data-state=box]');
  const ax = new AxTree(await page.context().newCDPSession(page));
  const focus = await ax.focus();
  failures.check(focus.role === 'button' && focus.name.startsWith('上次的牌局还没有打完') && focus.name.endsWith('取消'),
    `${what}: the page offers the match, 取消 focused (${focus.role} ${focus.name})`);
  await sleep(kGuardMs);
  await page.keyboard.press('Enter');
  await page.waitForSelector('body[data-ready]');
  failures.equal(await settled(page), 'idle', `${what}: the match is back, no box open`);
  return table(page);
}

function sameTable(after, before, what) {
  for (const part of ['hand', 'cursor', 'status', 'scores', 'trick']) {
    failures.equal(after[part], before[part], `${what}: the same ${part}`);
  }
}

async function main() {
  const { server, url } = await openSite(siteDir);
  const { context, profile } = await launch();
  try {
    let page = context.pages()[0] || await context.newPage();
    page.on('dialog', (dialog) => dialog.accept());
    watchPage(page, failures);
    await page.goto(url);
    await page.waitForSelector('body[data-ready]');
    await intoAHand(page);
    const before = await table(page);
    failures.check(/^当前牌局：/.test(before.status) && before.hand.split(' ').length < 13,
      `a hand is under way (${before.hand})`);

    await page.reload();
    sameTable(await goOn(page, 'reloaded'), before, 'reloaded');

    // A tab closed (a phone killing it asks nothing) and the site opened anew.
    await page.close({ runBeforeUnload: false });
    page = await context.newPage();
    page.on('dialog', (dialog) => dialog.accept());
    watchPage(page, failures);
    await page.goto(url);
    sameTable(await goOn(page, 'reopened'), before, 'reopened');

    // The match goes on from there, and a key played after is kept too.
    await page.locator('#hand').focus();
    await page.keyboard.press('Home');
    await settled(page);
    const moved = await table(page);
    await page.reload();
    sameTable(await goOn(page, 'reloaded after a key'), moved, 'reloaded after a key');

    // Storage full: said once, and the keys still act.
    await page.evaluate(() => {
      Storage.prototype.setItem = () => { throw new DOMException('full', 'QuotaExceededError'); };
    });
    await page.locator('#hand').focus();
    await page.keyboard.press('End');
    await settled(page);
    failures.check(/存储已满/.test(await lastNotice(page)), `storage full is said (${await lastNotice(page)})`);
    const cursor = (await table(page)).cursor;
    failures.equal(cursor, moved.hand.split(' ').pop(), 'End still moves to the last card');

    // A match kept by another version of the site is not offered: the game
    // that plays it again must be the one that played it.
    await page.reload();
    await page.waitForSelector('body[data-state=box]');
    await page.evaluate(() => {
      const kept = JSON.parse(localStorage.getItem('vozi/match-log'));
      kept.version = 'another';
      localStorage.setItem('vozi/match-log', JSON.stringify(kept));
    });
    await page.reload();
    await page.waitForSelector('body[data-ready]');
    failures.equal(await settled(page), 'idle', 'a match kept by another version is not offered');
  } finally {
    await context.close();
    server.close();
    fs.rmSync(profile, { recursive: true, force: true, maxRetries: 5 });
  }
  failures.report('resume_test');
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
