// Two tabs ending their matches keep both results: each tab's save of the
// ranking (read, merge, write) waits for the browser's lock of the site's
// storage, held here by a third page until both matches are over; a save that
// storage refuses is said, and made when the page is hidden.
//
//   node web/tests/ranking_tabs_test.js SITE_DIR
'use strict';

const fs = require('fs');
const { launch, Failures, watchPage, openSite, settled } = require('./browser.js');

const [siteDir] = process.argv.slice(2);
if (!siteDir) {
  console.error('usage: node web/tests/ranking_tabs_test.js SITE_DIR');
  process.exit(2);
}

const kGuardMs = 320;        // a little over the boxes' 300 ms guard
const kQuickGuardMs = 420;   // a little over quick play's guard after a card
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const failures = new Failures();

const storedRanking = (page) => page.evaluate(() => localStorage.getItem('vozi/ranking.scfg'));

// A whole match in quick play, each card the one the hint (H) points at,
// up to the box that puts the champion in the ranking; gives the champion's
// name. The save that follows may wait: this does not.
async function playMatch(page, name) {
  await page.keyboard.press('Control+b');
  for (let steps = 0; steps < 3000; ++steps) {
    if ((await settled(page)) === 'box') {
      const { text, asksName } = await page.evaluate(() => {
        const open = document.querySelectorAll('#boxes .box:not([data-answered])');
        const box = open[open.length - 1];
        const shown = box.querySelector('.box-text, label');
        return { text: shown ? shown.textContent : '', asksName: document.activeElement.tagName === 'INPUT' };
      });
      await sleep(kGuardMs);
      if (asksName) await page.keyboard.type(name);
      await page.keyboard.press('Enter');
      const ranked = /^(.+)跻身.*排行榜/.exec(text);
      if (ranked) return ranked[1];
      continue;
    }
    const exchanging = await page.evaluate(() => {
      const hand = document.getElementById('hand');
      if (document.activeElement !== hand) hand.focus();
      return (document.getElementById('status').firstElementChild || {}).textContent || '';
    });
    await settled(page);
    if (exchanging.endsWith('准备换牌！')) {
      for (const key of ['PageUp', 'ArrowUp', 'ArrowRight', 'ArrowUp', 'ArrowRight', 'ArrowUp', 'Space']) {
        await page.keyboard.press(key);
        await settled(page);
      }
      continue;
    }
    await page.keyboard.press('h');
    await settled(page);
    await page.keyboard.press('Space');
    await sleep(kQuickGuardMs);
  }
  throw new Error(`${name}: the match did not end`);
}

async function rankingView(page) {
  await page.keyboard.press('Alt+r');
  await settled(page);
  return page.evaluate(() => document.getElementById('status').textContent);
}

async function main() {
  const { server, url } = await openSite(siteDir);
  const { context, profile } = await launch();
  try {
    // The lock of the site's storage, held by a page of the site.
    const holder = await context.newPage();
    await holder.goto(url + 'version.txt');
    await holder.evaluate(() => new Promise((taken) => {
      navigator.locks.request('vozi-storage', () => new Promise((release) => {
        window.releaseStorage = release;
        taken();
      }));
    }));

    const tabs = [];
    for (const name of ['甲玩家', '乙玩家']) {
      const page = await context.newPage();
      page.on('dialog', (dialog) => dialog.accept());
      watchPage(page, failures);
      await page.goto(url);
      await page.waitForSelector('body[data-ready]');
      tabs.push({ page, name });
    }
    // Quick play, for both: the second tab reads the setting as it loads.
    await tabs[0].page.keyboard.press('Alt+k');
    await settled(tabs[0].page);
    await tabs[1].page.reload();
    await tabs[1].page.waitForSelector('body[data-ready]');

    const champions = await Promise.all(tabs.map(({ page, name }) => playMatch(page, name)));
    await sleep(500);
    failures.equal(await storedRanking(holder), null, 'both saves wait for the storage\'s lock');
    failures.check(await tabs[0].page.evaluate(() => document.body.dataset.state === 'running'),
      'the ending match waits for the lock');

    // The second tab's storage refuses the ranking: said, and the match ends.
    await tabs[1].page.evaluate(() => {
      const setItem = Storage.prototype.setItem;
      window.restoreStorage = () => { Storage.prototype.setItem = setItem; };
      Storage.prototype.setItem = function (key, value) {
        if (key === 'vozi/ranking.scfg') throw new DOMException('full', 'QuotaExceededError');
        return setItem.call(this, key, value);
      };
    });
    await holder.evaluate(() => window.releaseStorage());
    for (const { page } of tabs) failures.equal(await settled(page), 'idle', 'the match has ended');
    failures.check(/排行榜没有保存/.test(await tabs[1].page.evaluate(() => document.getElementById('notices').textContent)),
      'the refused ranking is said');

    // Hidden, as a phone leaves it: the second tab saves its result.
    await tabs[1].page.evaluate(() => {
      window.restoreStorage();
      Object.defineProperty(document, 'visibilityState', { value: 'hidden', configurable: true });
      document.dispatchEvent(new Event('visibilitychange'));
    });
    await sleep(500);
    const reader = await context.newPage();
    watchPage(reader, failures);
    await reader.goto(url);
    await reader.waitForSelector('body[data-ready]');
    const view = await rankingView(reader);
    for (const champion of new Set(champions)) {
      const expected = champions.filter((c) => c === champion).length;
      failures.check(view.split(champion).length - 1 >= expected,
        `the ranking keeps ${champion}'s result, ${expected} time(s) (${view})`);
    }
  } finally {
    await context.close();
    server.close();
    fs.rmSync(profile, { recursive: true, force: true, maxRetries: 5 });
  }
  failures.report('ranking_tabs_test');
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
