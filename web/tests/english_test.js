// The page in English, in Chromium headless whose language is English, read
// through the accessibility tree: the start, the opening box, a card of the
// list, a review key's notice, the menu bar, the key table; no Chinese
// anywhere a screen reader reads but in the computer players' names. Then the
// language item switches the page to Chinese at once, and axe-core finds
// nothing wrong with the English page. The choice is kept for the next load.
//
//   node web/tests/english_test.js SITE_DIR
'use strict';

const { launch, Failures, watchPage, AxTree, openSite, settled } = require('./browser.js');

const [siteDir] = process.argv.slice(2);
if (!siteDir) {
  console.error('usage: node web/tests/english_test.js SITE_DIR');
  process.exit(2);
}

const kGuardMs = 320;  // a little over the boxes' 300 ms guard
const kCardName = /^(ace|king|queen|jack|10|[2-9]) of (clubs|diamonds|spades|hearts)(, chosen)?$/;
const kChinese = /[\u3000-\u303f\u4e00-\u9fff\uff00-\uffef]+/g;

const failures = new Failures();
let page;
let ax;

function sleep(ms) { return new Promise((resolve) => setTimeout(resolve, ms)); }

async function press(key) {
  await page.keyboard.press(key);
  return settled(page);
}

// Every name, description and value the tree gives a screen reader.
async function treeTexts() {
  const { nodes } = await ax.nodes();
  return nodes.filter((n) => !n.ignored)
    .flatMap((n) => [AxTree.name(n), AxTree.description(n), AxTree.value(n)])
    .filter((text) => typeof text === 'string' && text !== '');
}

// The Chinese runs of the tree's texts that are not one of `names`.
async function chineseInTree(names) {
  const runs = new Set();
  for (const text of await treeTexts()) {
    let rest = text;
    for (const name of names) rest = rest.split(name).join(' ');
    for (const run of rest.match(kChinese) || []) runs.add(run);
  }
  return Array.from(runs);
}

// The computer players' names, as the game drew them (Chinese or English),
// from the status text's lines of the seats.
async function computerNames() {
  const text = await page.evaluate(() => document.getElementById('status').innerText);
  const names = Array.from(text.matchAll(/^(Next|Across|Previous): (.+);$/gm), (m) => m[2]);
  failures.equal(names.length, 3, 'the status text names the three computer players');
  return names;
}

// What the live region says now, as the tree gives it: its texts.
async function notice() {
  const { nodes, byId } = await ax.nodes();
  const region = nodes.find((n) => AxTree.property(n, 'live') && byId.get(n.parentId) &&
    !AxTree.property(byId.get(n.parentId), 'live'));
  const texts = [];
  const walk = (node) => {
    if (!node) return;
    if (AxTree.role(node) === 'StaticText') texts.push(AxTree.name(node));
    (node.childIds || []).forEach((id) => walk(byId.get(id)));
  };
  walk(region);
  return texts.join('');
}

// Keeps, in each document the context loads, what first took the focus and
// in what words: a screen reader speaks that before anything else.
function recordFirstFocus(context) {
  return context.addInitScript(() => {
    document.addEventListener('focusin', (event) => {
      if (window.voziFirstFocus) return;
      const hint = document.getElementById('first-hint');
      window.voziFirstFocus = {
        id: event.target.id,
        label: event.target.getAttribute('aria-label'),
        hint: hint ? hint.textContent : null,
        lang: document.documentElement.lang,
      };
    }, true);
  });
}

async function firstFocus() {
  return page.evaluate(() => window.voziFirstFocus || {});
}

// The manifest the page names now, and the name and language it gives.
async function manifestNamed() {
  return page.evaluate(async () => {
    const link = document.querySelector('link[rel=manifest]');
    const { name, lang } = await (await fetch(link.href)).json();
    return { href: link.getAttribute('href'), name, lang };
  });
}

async function audit(state) {
  await page.addScriptTag({ path: require.resolve('axe-core/axe.min.js') });
  const violations = await page.evaluate(async () => (await axe.run(document)).violations
    .map((v) => `${v.id} (${v.nodes.map((n) => n.target.join(' ')).join(', ')})`));
  failures.check(violations.length === 0, `axe, ${state}: ${violations.join('; ')}`);
}

async function main() {
  const { server, url } = await openSite(siteDir);
  const { context } = await launch({ locale: 'en-US' });
  try {
    page = context.pages()[0] || await context.newPage();
    watchPage(page, failures);
    ax = new AxTree(await context.newCDPSession(page));
    await recordFirstFocus(context);
    await page.goto(url);
    await page.waitForSelector('body[data-ready]');
    // Already in English when it first had the focus, long before the game
    // had loaded.
    const opened = await firstFocus();
    failures.check(opened.id === 'status' && opened.label === 'Table' && opened.lang === 'en' &&
      opened.hint === 'Press Ctrl+B to start a match, F10 for the menus.',
    `the page opens in English (${JSON.stringify(opened)})`);
    const manifest = await manifestNamed();
    failures.check(manifest.href === 'manifest-en.webmanifest' && manifest.name === 'vozi Hearts' &&
      manifest.lang === 'en', `the manifest in English (${JSON.stringify(manifest)})`);
    failures.equal(await page.evaluate(() => document.documentElement.lang), 'en', 'the page\'s language');
    const start = await ax.focus();
    failures.check(start.role === 'textbox' && start.name === 'Table' &&
      start.description === 'Press Ctrl+B to start a match, F10 for the menus.',
    `the start in English (${start.name}: ${start.description})`);

    // The name box, then the opening box of the first hand.
    failures.equal(await press('Control+b'), 'box', 'Ctrl+B asks for a name');
    const nameBox = await ax.focus();
    failures.check(nameBox.box && nameBox.name === 'Please enter your name:',
      `the name box in English (${nameBox.name})`);
    await page.keyboard.type('Tester');
    await sleep(kGuardMs);
    failures.equal(await press('Enter'), 'box', 'the first hand opens with a box');
    const opening = await ax.focus();
    failures.check(opening.box && opening.box.name === 'Message:' &&
      /^Choose three cards to pass to .+ OK$/.test(opening.name),
    `the opening box in English (${opening.box && opening.box.name}: ${opening.name})`);
    for (let state = 'box'; state === 'box';) {
      await sleep(kGuardMs);
      state = await press('Enter');
    }

    // A card of the list, and a review key's notice.
    await press('Home');
    await press('ArrowRight');
    const card = await ax.focus();
    failures.check(card.role === 'listbox' && card.name === 'Cards' && card.option &&
      kCardName.test(card.option.name), `a card in English (${card.name}: ${card.option && card.option.name})`);
    await press('c');
    const mine = await notice();
    failures.check(/^clubs \d+:/.test(mine) || /^(diamonds|spades|hearts) \d+:/.test(mine),
      `C's notice in English (${mine})`);

    // The menu bar's names and the key table's caption.
    const titles = (await ax.all(['menuitem'])).map((t) => t.name);
    failures.check(titles.length >= 3 && titles.every((t) => /^[A-Za-z ]+$/.test(t)),
      `the menu bar in English (${titles.join(', ')})`);
    const captions = await page.evaluate(() => Array.from(document.querySelectorAll('caption'), (c) => c.textContent));
    failures.equal(captions[0], 'Cards (one card is read at a time)', 'the key table\'s caption');
    const shortcuts = await page.evaluate(() => document.getElementById('menu-keys').innerText);
    failures.check(/Alt\+N\tShow player names \(Ctrl\+N is the browser's own\)/.test(shortcuts),
      `a replaced key in the key table (${shortcuts.split('\n')[0]})`);

    const names = await computerNames();
    const chinese = await chineseInTree(names);
    failures.check(chinese.length === 0, `no Chinese in the tree but names: ${chinese.join(' | ')}`);
    await audit('the English page in play');

    // The language item, the last of the second menu: Chinese at once.
    await page.keyboard.press('F10');
    await page.keyboard.press('ArrowRight');
    await page.keyboard.press('ArrowUp');
    const item = await ax.focus();
    failures.equal(item.name, 'Language: English', 'the language item');
    await press('Enter');
    await sleep(300);  // the menu closed goes a moment after
    // The card under the cursor, written again in Chinese, then the item.
    const switched = await notice();
    failures.check(/^((梅花|方块|黑桃|红心)(10|[2-9JQKA]) )?语言：中文$/.test(switched),
      `the switch is said in Chinese (${switched})`);
    failures.equal(await page.evaluate(() => document.documentElement.lang), 'zh-CN', 'the page is Chinese');
    const chineseTitles = (await ax.all(['menuitem'])).map((t) => t.name);
    failures.check(chineseTitles.length === titles.length && chineseTitles.every((t) => /^[^A-Za-z]+\([A-Z]\)$/.test(t)),
      `the menu bar in Chinese (${chineseTitles.join(', ')})`);
    failures.equal(await page.evaluate(() => document.querySelector('caption').textContent),
      '手牌（一次只读一张牌）', 'the key table in Chinese');
    failures.equal((await manifestNamed()).name, 'vozi 红心大战', 'the manifest in Chinese');
    await press('Home');
    const chineseCard = await ax.focus();
    failures.check(chineseCard.name === '手牌' && chineseCard.option &&
      /^(梅花|方块|黑桃|红心)(10|[2-9JQKA])/.test(chineseCard.option.name),
    `the card list in Chinese (${chineseCard.name}: ${chineseCard.option && chineseCard.option.name})`);

    // The choice is kept: reloaded in its English browser, the page speaks
    // Chinese, and offers the match in play back in Chinese.
    page.on('dialog', (dialog) => dialog.accept());
    await page.reload();
    await page.waitForFunction(() => document.body.dataset.state === 'box');
    const offer = await ax.focus();
    failures.check(offer.box && offer.box.name === '信息：' && offer.name.startsWith('上次的牌局还没有打完。'),
      `the kept match offered back in Chinese (${offer.name})`);
    failures.equal(await page.evaluate(() => document.documentElement.lang), 'zh-CN',
      'the language chosen is kept');
    const reopened = await firstFocus();
    failures.check(reopened.id === 'status' && reopened.label === '牌局状态' && reopened.lang === 'zh-CN',
      `the page opens in the language chosen (${JSON.stringify(reopened)})`);
  } finally {
    await context.close();
    server.close();
  }
  failures.report('english_test');
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
