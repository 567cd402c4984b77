// axe-core over the page in Chromium headless, in each state a player meets:
// the page at rest, the menu open, the name box, a message box, the exchange
// in the card list (also on a phone's narrow screen), the score table and the ranking in the status text. Any
// violation fails, named with the elements it was found on.
//
//   node web/tests/axe_test.js SITE_DIR
'use strict';

const { launch, Failures, watchPage, openSite, settled } = require('./browser.js');

const [siteDir] = process.argv.slice(2);
if (!siteDir) {
  console.error('usage: node web/tests/axe_test.js SITE_DIR');
  process.exit(2);
}

const kGuardMs = 320;  // a little over the boxes' 300 ms guard
const failures = new Failures();

function sleep(ms) { return new Promise((resolve) => setTimeout(resolve, ms)); }

async function audit(page, state) {
  await page.addScriptTag({ path: require.resolve('axe-core/axe.min.js') });
  const violations = await page.evaluate(async () => (await axe.run(document)).violations
    .map((v) => `${v.id} (${v.nodes.map((n) => n.target.join(' ')).join(', ')})`));
  failures.check(violations.length === 0, `${state}: ${violations.join('; ')}`);
  console.log(`axe, ${state}: ${violations.length} violations`);
}

async function press(page, key) {
  await page.keyboard.press(key);
  return settled(page);
}

async function answer(page, key = 'Enter') {
  await sleep(kGuardMs);
  return press(page, key);
}

async function main() {
  const { server, url } = await openSite(siteDir);
  const { context } = await launch();
  try {
    const page = context.pages()[0] || await context.newPage();
    watchPage(page, failures);
    await page.goto(url);
    await page.waitForSelector('body[data-ready]');
    await audit(page, 'the page at rest');

    await page.keyboard.press('F10');
    await page.keyboard.press('ArrowDown');
    await audit(page, 'the menu open');
    await page.keyboard.press('Escape');
    await page.keyboard.press('Escape');

    await press(page, 'Alt+r');
    await audit(page, 'the ranking');

    failures.equal(await press(page, 'Control+b'), 'box', 'Ctrl+B asks for a name');
    await audit(page, 'the name box');
    await page.keyboard.type('测试员');
    // The first hand opens with the exchange, announced in a box.
    failures.equal(await answer(page), 'box', 'the exchange is announced');
    await audit(page, 'a message box');
    for (let state = await answer(page); state === 'box';) state = await answer(page);
    await press(page, 'ArrowUp');
    await audit(page, 'the exchange, a card chosen');
    // The same on a phone's narrow screen: its layout, its touch help, the
    // 交换 button and the toolbar 牌桌.
    await page.setViewportSize({ width: 390, height: 844 });
    await audit(page, 'the exchange on a phone');
    await page.setViewportSize({ width: 1280, height: 720 });

    await press(page, 'Alt+v');
    await audit(page, 'the score table');
  } finally {
    await context.close();
    server.close();
  }
  failures.report('axe_test');
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
