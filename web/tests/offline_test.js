// The site kept by its service worker: loaded once, then reloaded with no
// network at all, it still plays a whole hand by keys, and the worker it runs
// under is the one that keeps it.
//
//   node web/tests/offline_test.js SITE_DIR
'use strict';

const fs = require('fs');
const { launch, Failures, watchPage, openSite, settled } = require('./browser.js');

const [siteDir] = process.argv.slice(2);
if (!siteDir && require.main === module) {
  console.error('usage: node web/tests/offline_test.js SITE_DIR');
  process.exit(2);
}

const kGuardMs = 320;  // a little over the boxes' 300 ms guard
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Answers every box with Enter once its guard has passed, the name box with
// a name; gives the boxes' texts.
async function answerBoxes(page) {
  const texts = [];
  while ((await settled(page)) === 'box') {
    const { text, asksName } = await page.evaluate(() => {
      const open = document.querySelectorAll('#boxes .box:not([data-answered])');
      const box = open[open.length - 1];
      const shown = box.querySelector('.box-text, label');
      return { text: shown ? shown.textContent : '', asksName: document.activeElement.tagName === 'INPUT' };
    });
    texts.push(text);
    await sleep(kGuardMs);
    if (asksName) await page.keyboard.type('测试员');
    await page.keyboard.press('Enter');
  }
  return texts;
}

const cardsInHand = (page) => page.evaluate(() => document.querySelectorAll('#hand [role=option]').length);

// A match started by Ctrl+B, its boxes answered, and three cards given if
// the hand opens with the exchange.
async function startMatch(page) {
  await page.keyboard.press('Control+b');
  const opening = await answerBoxes(page);
  if (opening.some((text) => text.includes('请选出三张牌'))) {
    for (const key of ['PageUp', 'ArrowUp', 'ArrowRight', 'ArrowUp', 'ArrowRight', 'ArrowUp', 'Space']) {
      await page.keyboard.press(key);
      await answerBoxes(page);
    }
  }
}

// One hand by keys from Ctrl+B, then each card the hint (H) points at,
// played with Space.
async function playFirstHand(page, failures) {
  await startMatch(page);
  let played = 0;
  for (let tries = 0; played < 13 && tries < 40; ++tries) {
    const before = await cardsInHand(page);
    await page.keyboard.press('h');
    await answerBoxes(page);
    await page.keyboard.press('Space');
    const texts = await answerBoxes(page);
    if (texts.some((text) => /本局|得分/.test(text)) || (await cardsInHand(page)) < before) ++played;
  }
  failures.equal(played, 13, 'every card of the hand is played');
  failures.equal(await cardsInHand(page), 13, 'the next hand is dealt');
}

module.exports = { startMatch, answerBoxes, playFirstHand, cardsInHand };

async function main() {
  const failures = new Failures();
  const { server, url } = await openSite(siteDir);
  const { context, profile } = await launch();
  try {
    const page = context.pages()[0] || await context.newPage();
    watchPage(page, failures);
    await page.goto(url);
    await page.waitForSelector('body[data-ready]');
    // The worker comes a moment after the page is ready and keeps the site.
    const version = await page.evaluate(async () => {
      const registration = await navigator.serviceWorker.ready;
      const worker = registration.active;
      if (worker.state !== 'activated') {
        await new Promise((resolve) => worker.addEventListener('statechange', () => {
          if (worker.state === 'activated') resolve();
        }));
      }
      return (await caches.keys()).join(' ');
    });
    failures.check(/^vozi-[0-9a-f]{16}$/.test(version), `one cache of this version (${version})`);

    await context.setOffline(true);
    server.close();
    await page.reload();
    await page.waitForSelector('body[data-ready]');
    failures.check(await page.evaluate(() => navigator.serviceWorker.controller !== null),
      'the reloaded page runs under the worker');
    failures.check(await page.evaluate(() => !navigator.onLine), 'the browser is offline');
    await page.waitForFunction(() => voziPage.audio.decodedCues === 16, null, { timeout: 10000 })
      .catch(() => failures.check(false, 'the cues come from the worker'));
    await playFirstHand(page, failures);
  } finally {
    await context.close();
    server.close();
    fs.rmSync(profile, { recursive: true, force: true, maxRetries: 5 });
  }
  failures.report('offline_test');
}

if (require.main === module) {
  main().catch((error) => {
    console.error(error);
    process.exit(1);
  });
}
