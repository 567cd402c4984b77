// The page in Chromium headless, read through the accessibility tree as a
// screen reader reads it and played with real key presses: a whole match
// from Ctrl+B to the champion and the ranking view, the boxes, the menu bar,
// the help, the ranking kept across reloads, a desktop ranking file opened in
// the page and the page's opened on the desktop, a damaged one set aside.
//
//   node web/tests/page_test.js SITE_DIR NATIVE_SIM
'use strict';

const fs = require('fs');
const os = require('os');
const path = require('path');
const { execFileSync } = require('child_process');
const { launch, Failures, watchPage, AxTree, openSite, settled: settledPage } = require('./browser.js');

const [siteDir, nativeSim] = process.argv.slice(2);
if (!siteDir || !nativeSim) {
  console.error('usage: node web/tests/page_test.js SITE_DIR NATIVE_SIM');
  process.exit(2);
}

const kGuardMs = 320;  // a little over the boxes' 300 ms guard
const kCardName = /^(梅花|方块|黑桃|红心)(10|[2-9JQKA])(，已选中|，换入牌)?$/;
const kSuits = ['梅花', '方块', '黑桃', '红心'];
const kRankingKey = 'vozi/ranking.scfg';

const failures = new Failures();
let page;
let ax;

// A name as the tree gives it: the line breaks of a box's text read as spaces.
function spoken(text) { return text === null || text === undefined ? text : text.replace(/\s+/g, ' ').trim(); }

function sleep(ms) { return new Promise((resolve) => setTimeout(resolve, ms)); }

// Waits until the key's chain has ended or waits in a box.
function settled() { return settledPage(page); }

async function statusLines() {
  return (await page.evaluate(() => Array.from(document.getElementById('status').children, (line) => line.textContent).join('\n'))).split('\n');
}

// A key on the card list; the focused node must then name the card under
// the cursor, exactly as the list shows it.
async function handKey(key) {
  await page.keyboard.press(key);
  if ((await settled()) === 'box') return null;
  const focus = await ax.focus();
  const shown = await page.evaluate(() => {
    const hand = document.getElementById('hand');
    const id = hand.getAttribute('aria-activedescendant');
    return id ? document.getElementById(id).textContent : null;
  });
  failures.check(focus.role === 'listbox' && focus.name === '手牌',
    `after ${key} the focus is on the hand (${focus.role} ${focus.name})`);
  failures.check(focus.option && focus.option.role === 'option' && kCardName.test(focus.option.name),
    `after ${key} the focused hand names a card (${focus.option && focus.option.name})`);
  failures.equal(focus.option && focus.option.name, shown, `after ${key} the card spoken`);
  return focus.option ? focus.option.name : null;
}

let boxesSeen = 0;
let guardTried = false;
const boxTexts = [];

// A message box as the tree gives it: a dialog captioned "信息：", the
// focused button named by the box's whole text and its own word; the text
// when it is so, else null.
function messageText(focus, buttonWord) {
  const boxed = focus.box && focus.box.role === 'dialog' && focus.box.name === '信息：';
  const suffix = ' ' + buttonWord;
  return boxed && focus.role === 'button' && focus.name.endsWith(suffix)
    ? focus.name.slice(0, -suffix.length) : null;
}

// The open box: a focused dialog, the focus on its default button, named by
// the box's whole text; answered with Enter once its guard has passed (the
// first time, an Enter inside the guard must leave it open).
async function answerBox() {
  const focus = await ax.focus();
  const text = await page.evaluate(() => {
    const boxes = document.querySelectorAll('#boxes .box:not([data-answered])');
    const box = boxes[boxes.length - 1];
    return box ? box.querySelector('.box-text').textContent : null;
  });
  ++boxesSeen;
  boxTexts.push(text);
  failures.equal(messageText(focus, '确定'), spoken(text),
    `box ${boxesSeen}: a dialog, the focus on OK, named by the box's whole text (${JSON.stringify(focus.box)} ${focus.role} ${focus.name})`);
  // The guard is tried on a box young enough for the key to land inside it.
  const age = await page.evaluate(() => {
    const boxes = document.querySelectorAll('#boxes .box:not([data-answered])');
    return performance.now() - Number(boxes[boxes.length - 1].dataset.openedAt);
  });
  if (!guardTried && age < 150) {
    guardTried = true;
    await page.keyboard.press('Enter');
    failures.equal(await settled(), 'box', 'an Enter within 300 ms leaves the box open');
  }
  await sleep(kGuardMs);
  await page.keyboard.press('Enter');
  return settled();
}

function suitOf(card) { return kSuits.find((s) => card.startsWith(s)); }
function plain(card) { return card.replace(/，.*$/, ''); }

// The order in which to try the cards: what the rules most likely allow first.
function candidates(cards, firstLine) {
  const inTrick = firstLine.replace(/^当前牌局：/, '').split('，').filter((c) => suitOf(c));
  const names = cards.map(plain);
  const led = inTrick.length > 0 ? suitOf(inTrick[0]) : null;
  const firstTrick = names.length === 13;
  const score = (name) => {
    if (firstTrick && inTrick.length === 0) return name === '梅花2' ? 0 : 9;
    let s = 0;
    if (led && suitOf(name) !== led) s += 4;
    if (name.startsWith('红心') || name === '黑桃Q') s += 2;
    return s;
  };
  return names.map((name, index) => ({ name, index })).sort((a, b) => score(a.name) - score(b.name));
}

async function walkHand(count) {
  const cards = [await handKey('PageUp')];
  for (let i = 1; i < count; ++i) cards.push(await handKey('ArrowRight'));
  // Right on the last card is refused and names the same card.
  failures.equal(await handKey('ArrowRight'), cards[cards.length - 1], 'Right on the last card');
  return cards;
}

async function moveTo(index) {
  let name = await handKey('PageUp');
  for (let i = 0; i < index; ++i) name = await handKey('ArrowRight');
  return name;
}

// A key held down: its repeats, as the keyboard sends them.
async function repeatedKey(key, code, keyCode) {
  await ax.cdp.send('Input.dispatchKeyEvent', { type: 'rawKeyDown', key, code,
    windowsVirtualKeyCode: keyCode, autoRepeat: true });
  await ax.cdp.send('Input.dispatchKeyEvent', { type: 'keyUp', key, code, windowsVirtualKeyCode: keyCode });
  return settled();
}

async function exchange() {
  const chosen = [];
  const first = await handKey('PageUp');
  // A held Up chooses nothing: only a first press acts.
  await repeatedKey('ArrowUp', 'ArrowUp', 38);
  failures.equal((await ax.focus()).option.name, first, 'a repeated Up chooses no card');
  for (let i = 0; i < 3; ++i) {
    if (i > 0) await handKey('ArrowRight');
    const name = await handKey('ArrowUp');
    failures.check(name && name.endsWith('，已选中'), `Up chooses the card (${name})`);
    chosen.push(name);
  }
  // Down takes the last one back, Up chooses it again.
  failures.check(!(await handKey('ArrowDown')).endsWith('，已选中'), 'Down takes a card back');
  await handKey('ArrowUp');
  await page.keyboard.press('Space');
  return settled();
}

let playsByUp = 0;

async function playOne() {
  const lines = await statusLines();
  const left = Number((lines.find((l) => /还剩\d+圈牌/.test(l)) || '').match(/还剩(\d+)圈牌/)[1]);
  const cards = await walkHand(left);
  for (const candidate of candidates(cards, lines[0])) {
    const name = await moveTo(candidate.index);
    failures.equal(name && plain(name), candidate.name, 'the cursor reaches the card');
    // Up plays as Space does; both are used.
    await page.keyboard.press(playsByUp++ % 2 === 0 ? 'Space' : 'ArrowUp');
    let state = await settled();
    if (state !== 'box') continue;  // cannot happen: a play always leads to a box
    const first = await page.evaluate(() => document.querySelector('#boxes .box-text').textContent);
    const refused = /只能出|须出|不能出/.test(first);
    while (state === 'box') state = await answerBox();
    if (!refused) return;
  }
  failures.check(false, 'no card of the hand could be played');
}

async function restartQuestionKeepsTheMatch() {
  const before = await statusLines();
  await page.keyboard.press('Control+b');
  failures.equal(await settled(), 'box', 'Ctrl+B during a match asks first');
  const focus = await ax.focus();
  failures.equal(messageText(focus, '取消'), '您确定要重新开始牌局吗？', 'the restart question focuses Cancel');
  await sleep(kGuardMs);
  await page.keyboard.press('Escape');
  failures.equal(await settled(), 'idle', 'Escape answers the restart question');
  const after = await ax.focus();
  failures.check(after.role === 'listbox', 'the focus is back on the hand after Cancel');
  failures.equal((await statusLines()).join('\n'), before.join('\n'), 'Cancel keeps the match');
}

// A reload pressed by habit (Ctrl+R, F5) during a match: the browser asks
// before leaving the page; staying keeps the match.
async function reloadAsksFirst() {
  const before = await statusLines();
  const asked = new Promise((resolve) => page.once('dialog', (dialog) => {
    resolve(dialog.type());
    dialog.dismiss();
  }));
  await page.reload().catch(() => {});
  failures.equal(await asked, 'beforeunload', 'a reload during a match asks first');
  failures.equal((await statusLines()).join('\n'), before.join('\n'), 'staying keeps the match');
}

// Tab and Shift+Tab go between the card list and the status text, both ways,
// as the help says.
async function tabBetweenControls() {
  const isHand = (focus) => focus.role === 'listbox' && focus.option && kCardName.test(focus.option.name);
  const isStatus = (focus) => focus.role === 'textbox' && focus.name === '牌局状态';
  for (const [key, lands, where] of [
    ['Tab', isStatus, 'the status text'], ['Tab', isHand, 'the hand'],
    ['Shift+Tab', isStatus, 'the status text'], ['Shift+Tab', isHand, 'the hand'],
  ]) {
    await page.keyboard.press(key);
    await settled();
    const focus = await ax.focus();
    failures.check(lands(focus), `${key} reaches ${where} (${focus.role} ${focus.name})`);
    if (isStatus(focus)) failures.check(/^当前牌局：/.test(focus.value), 'the status text is readable from the tree');
  }
}

// F1 lists the page's own keys: its replacements for the shortcuts the
// browser keeps, F10 for the menu bar; the key table lists every key the
// game's help names.
async function helpNamesThePagesKeys() {
  await page.keyboard.press('F1');
  failures.equal(await settled(), 'box', 'F1 opens the list of keys');
  const help = messageText(await ax.focus(), '确定') || '';
  for (const part of ['Alt+N 显示牌家姓名', 'Alt+V 查看分数表', 'Alt+R 排行榜', 'Ctrl+B 开始牌局', 'F10 进入菜单']) {
    failures.check(help.includes(part), `F1 names ${part}`);
  }
  for (const part of ['Ctrl+N', 'Ctrl+V', 'Ctrl+R', 'Alt 进入菜单']) {
    failures.check(!help.includes(part), `F1 no longer names ${part}`);
  }
  const tableKeys = await page.evaluate(() => Array.from(document.querySelectorAll('#keys th'), (th) => th.textContent));
  const helpKeys = help.split('菜单快捷键：')[0].replace('牌列表按键：', '')
    .split(/[\s；]+/).filter((part) => part.includes('：')).map((part) => part.split('：')[0]);
  failures.check(helpKeys.length >= 10, `the keys of the card list read from F1 (${helpKeys.join(' ')})`);
  for (const key of helpKeys) {
    failures.check(tableKeys.some((th) => th.includes(key)), `the key table lists ${key}`);
  }
  for (const key of ['Alt+N', 'Alt+V', 'Alt+R', 'F10']) {
    failures.check(tableKeys.includes(key), `the key table lists the menu key ${key}`);
  }
  await sleep(kGuardMs);
  await page.keyboard.press('Escape');
  await settled();
}

async function tabBetweenControls() {
  await page.keyboard.press('Tab');
  let focus = await ax.focus();
  failures.check(focus.role === 'textbox' && focus.name === '牌局状态',
    `Tab reaches the status text (${focus.role} ${focus.name})`);
  failures.check(/^当前牌局：/.test(focus.value), 'the status text is readable from the tree');
  await page.keyboard.press('Shift+Tab');
  await settled();
  focus = await ax.focus();
  failures.check(focus.role === 'listbox' && kCardName.test(focus.option.name),
    'Shift+Tab brings the focus back to the card');
}

// Chosen in the menu during play, while the card list is the keyboard's
// home: the score table is written into the status text, which gets the
// focus; Shift+Tab goes back to the card.
async function scoreTableFromTheMenu() {
  await page.keyboard.press('F10');
  await page.keyboard.press('ArrowRight');
  await page.keyboard.press('ArrowDown');
  await page.keyboard.press('v');
  failures.equal(await settled(), 'idle', 'the score table shows no box');
  const focus = await ax.focus();
  failures.check(focus.role === 'textbox' && focus.name === '牌局状态' &&
    /总分：|还没有分数记录/.test(focus.value),
    `查看分数表 from the menu writes the score table and focuses it (${focus.role} ${focus.value})`);
  failures.equal(focus.description, '', 'no stale hint with the score table');
  await page.keyboard.press('Shift+Tab');
  await settled();
  failures.check((await ax.focus()).role === 'listbox', 'Shift+Tab goes back to the hand');
}

// The review keys speak the table through the notice, and the focus stays on
// the hand.
async function reviewKeysSpeak() {
  const notice = () => page.evaluate(() => (document.querySelector('#notices > :last-child') || {}).textContent);
  for (const [key, pattern, what] of [
    ['t', /^本轮.*轮到测试员出牌。$/, 'T speaks the trick'],
    ['p', /^第\d+张，共\d+张：/, 'P speaks the cursor\'s place'],
    ['c', /^梅花\d+张.*红心\d+张/, 'C speaks the hand by suit'],
    ['s', /^第\d+局。本局得分：/, 'S speaks the scores'],
  ]) {
    await page.keyboard.press(key);
    await settled();
    await sleep(100);
    const spoken = await notice();
    failures.check(pattern.test(spoken), `${what} (${spoken})`);
    const focus = await ax.focus();
    failures.check(focus.role === 'listbox', `after ${key} the focus stays on the hand (${focus.role})`);
  }
}

async function wholeMatch() {
  await page.keyboard.press('Control+b');
  failures.equal(await settled(), 'box', 'Ctrl+B opens the name box');
  const nameBox = await ax.focus();
  failures.check(nameBox.box && nameBox.box.role === 'dialog' && nameBox.box.name === '姓名',
    `the name box is a dialog named 姓名 (${JSON.stringify(nameBox.box)})`);
  failures.check(nameBox.role === 'textbox' && nameBox.name === '请输入您的大名：',
    `its text field is labelled (${nameBox.role} ${nameBox.name})`);
  await sleep(kGuardMs);
  await page.keyboard.press('Control+a');
  await page.keyboard.type('测试员');
  await page.keyboard.press('Enter');
  let state = await settled();
  let plays = 0;
  let restartAsked = false;
  let tabbed = false;
  let reviewed = false;
  for (let steps = 0; steps < 5000; ++steps) {
    if (state === 'box') {
      state = await answerBox();
      continue;
    }
    const focus = await ax.focus();
    if (focus.role === 'textbox' && focus.name === '牌局状态') break;  // the match has ended
    failures.check(focus.role === 'listbox', `between boxes the focus is on the hand (${focus.role})`);
    const first = (await statusLines())[0];
    if (first.endsWith('准备换牌！')) {
      state = await exchange();
      continue;
    }
    await playOne();
    ++plays;
    if (plays === 2 && !restartAsked) {
      restartAsked = true;
      await restartQuestionKeepsTheMatch();
      await reloadAsksFirst();
      await helpNamesThePagesKeys();
    }
    if (plays === 4 && !reviewed) {
      reviewed = true;
      await reviewKeysSpeak();
    }
    if (plays === 3 && !tabbed) {
      tabbed = true;
      await tabBetweenControls();
      await scoreTableFromTheMenu();
    }
    state = await settled();
  }
  const focus = await ax.focus();
  failures.check(focus.role === 'textbox' && focus.name === '牌局状态',
    'at the end of the match the status text has the focus');
  failures.check(/^以下为vozi排行榜：/.test(focus.value), 'and shows the ranking');
  failures.check(boxTexts.some((t) => /^本次红心大战结束/.test(t)), 'the champion was announced');
  failures.check(boxTexts.some((t) => /跻身vozi排行榜/.test(t)), 'the champion entered the ranking (跻身)');
  const hand = await ax.all(['listbox']);
  failures.check(hand.length === 1 && hand[0].disabled === true, 'the hand is disabled after the match');
  failures.check(guardTried, 'the boxes\' guard was tried');
  console.log(`whole match: ${plays} cards played, ${boxesSeen} boxes`);
  return focus.value;
}

async function menuBar() {
  await page.keyboard.press('F10');
  let focus = await ax.focus();
  failures.equal(focus.role + ' ' + focus.name, 'menuitem 文件(F)', 'F10 reaches the menu bar');
  const expected = [
    ['menuitem 开始牌局(B)', 'menuitem 退出(X)'],
    ['menuitemcheckbox 游戏音乐(M) checked=true', 'menuitemcheckbox 显示牌家姓名(N) checked=true',
      'menuitemcheckbox 快速出牌(K) checked=false', 'menuitem 音乐音量减小(-)',
      'menuitem 音乐音量增大(=)', 'menuitem 音效音量减小([)', 'menuitem 音效音量增大(])',
      'menuitem 查看分数表(V) disabled', 'menuitem 排行榜(R)'],
    ['menuitem 红心大战规则(W)', 'menuitem 游戏说明(I)', 'menuitem 游戏技巧(S)', 'menuitem 关于(A)'],
  ];
  const titles = ['文件(F)', '操作(O)', '帮助(H)'];
  for (let m = 0; m < 3; ++m) {
    await page.keyboard.press(m === 0 ? 'ArrowDown' : 'ArrowRight');
    const seen = [];
    for (let i = 0; i < expected[m].length; ++i) {
      focus = await ax.focus();
      const node = focus.node;
      const checked = AxTree.property(node, 'checked');
      const disabled = AxTree.property(node, 'disabled');
      seen.push(focus.role + ' ' + focus.name + (checked ? ' checked=' + checked.value : '') +
        (disabled && disabled.value ? ' disabled' : ''));
      await page.keyboard.press('ArrowDown');
    }
    failures.equal(seen.join(' | '), expected[m].join(' | '), `the items of ${titles[m]}`);
    const menus = await ax.all(['menu']);
    failures.check(menus.some((menu) => menu.name === titles[m]), `the open menu is named ${titles[m]}`);
  }
  // 关于 by its access key, from the open help menu.
  await page.keyboard.press('a');
  failures.equal(await settled(), 'box', 'A in the help menu opens the about box');
  focus = await ax.focus();
  failures.check(/^游戏名称：vozi 游戏版本：\(1\.11\) \S/.test(messageText(focus, '确定')),
    `the about box (${focus.name})`);
  await sleep(kGuardMs);
  await page.keyboard.press('Escape');
  failures.equal(await settled(), 'idle', 'Escape closes the about box');
  focus = await ax.focus();
  failures.check(focus.role === 'textbox', `the focus goes back to the status text (${focus.role})`);
  // Alt+N, for Ctrl+N, which the browser keeps: the check mark follows.
  const namesChecked = () => page.evaluate(() => document.querySelectorAll('[role=menuitemcheckbox]')[1]
    .getAttribute('aria-checked'));
  await page.keyboard.press('Alt+n');
  await settled();
  failures.equal(await namesChecked(), 'false', 'Alt+N switches names off');
  await sleep(100);
  failures.equal(await page.evaluate(() => (document.querySelector('#notices > :last-child') || {}).textContent),
    '显示牌家姓名已关闭', 'the setting switched is said');
  await page.keyboard.press('Alt+n');
  await settled();
  failures.equal(await namesChecked(), 'true', 'Alt+N switches names on again');
  // The help text opens in a new tab.
  await page.keyboard.press('F10');
  await page.keyboard.press('ArrowLeft');
  await page.keyboard.press('ArrowDown');
  const [help] = await Promise.all([
    page.context().waitForEvent('page'),
    page.keyboard.press('i'),
  ]);
  await help.waitForLoadState();
  failures.check(help.url().endsWith('/readme.txt'), `游戏说明 opens readme.txt (${help.url()})`);
  failures.check((await help.textContent('body')).includes('vozi'), 'the help text reads as text');
  await help.close();
  await page.bringToFront();
  await settled();
  // The web-page entry opens its address (answered here, offline).
  await page.context().route('https://zh.wikipedia.org/**',
    (route) => route.fulfill({ contentType: 'text/html', body: '<title>红心大战</title>' }));
  await page.keyboard.press('F10');
  await page.keyboard.press('ArrowLeft');
  await page.keyboard.press('ArrowDown');
  const [web] = await Promise.all([page.context().waitForEvent('page'), page.keyboard.press('w')]);
  await web.waitForLoadState();
  failures.check(web.url().startsWith('https://zh.wikipedia.org/wiki/'), `the web page opens (${web.url()})`);
  await web.close();
  await page.bringToFront();
  await settled();
}

// 退出: the ranking is saved and the page says the game has ended.
async function exit() {
  const before = await storedRanking();
  await page.keyboard.press('F10');
  await page.keyboard.press('ArrowDown');
  await page.keyboard.press('x');
  await page.waitForSelector('#ended:not([hidden])');
  failures.equal(await page.evaluate(() => document.activeElement.id), 'ended-text',
    '退出 ends the game, saying so');
  // The match's end saved the ranking; 退出 has nothing new to write over it.
  failures.equal(await storedRanking(), before, '退出 leaves the saved ranking as it is');
}

async function rankingView() {
  await page.keyboard.press('Alt+r');
  await settled();
  await sleep(50);
  return (await statusLines()).join('\n');
}

function lastNotice() {
  return page.evaluate(() => (document.querySelector('#notices > :last-child') || {}).textContent);
}

function storedSettings() {
  return page.evaluate(() => {
    const stored = localStorage.getItem('vozi/settings.ini');
    return stored === null ? null : atob(stored);
  });
}

async function quickPlayChecked() {
  return page.evaluate(() => [...document.querySelectorAll('[role=menuitemcheckbox]')]
    .find((item) => item.textContent.startsWith('快速出牌')).getAttribute('aria-checked'));
}

function cardsInHand() {
  return page.evaluate(() => document.querySelectorAll('#hand [role=option]').length);
}

// A reload once the page has its cues: one while they load would break off
// their requests.
// During a match the browser asks before leaving: here the player leaves,
// and drops the match that the reloaded page offers back (its OK).
async function reloadPage() {
  await page.waitForFunction(() => voziPage.audio.decodedCues === 16);
  const leave = (dialog) => dialog.accept();
  page.on('dialog', leave);
  await page.reload();
  await page.waitForSelector('body[data-ready], body[data-state=box]');
  if (!(await page.evaluate(() => document.body.dataset.ready))) {
    await sleep(kGuardMs);
    await page.click('#boxes [data-result=ok]');
    await page.waitForSelector('body[data-ready]');
  }
  page.off('dialog', leave);
}

// Quick play (Alt+K) speaks the turn and the trick instead of boxing them and
// holds back a bounced Space; the volume keys speak their levels; both are
// kept in the page's storage across a reload, and a damaged entry is ignored.
async function quickPlayAndVolumes() {
  await page.keyboard.press('Alt+k');
  await settled();
  failures.equal(await lastNotice(), '快速出牌已打开', 'Alt+K switches quick play on');
  failures.check(/quickPlay=1/.test(await storedSettings()), 'quick play is stored');
  await reloadPage();
  failures.equal(await quickPlayChecked(), 'true', 'quick play is on after a reload');

  await page.keyboard.press('Control+b');
  await settled();
  await sleep(kGuardMs);
  await page.keyboard.type('测试员');
  await page.keyboard.press('Enter');
  let state = await settled();
  const handHasTheFocus = () => page.waitForFunction(() => document.activeElement.id === 'hand');
  while (state === 'box') {
    state = await answerBox();
    await handHasTheFocus();
    if ((await statusLines())[0].endsWith('准备换牌！')) state = await exchange();
  }
  failures.check(/准备出牌！$/.test(await lastNotice()), `the turn is spoken (${await lastNotice()})`);
  const before = await cardsInHand();
  await page.keyboard.press('h');
  await settled();
  // The Space that plays, and a bounce of it: one card only.
  await page.keyboard.press('Space');
  await page.keyboard.press('Space');
  failures.equal(await settled(), 'idle', 'no box after the card in quick play');
  failures.equal(await cardsInHand(), before - 1, 'a bounced Space plays no second card');
  const told = await lastNotice();
  failures.check(/^本轮出牌：/.test(told) && /准备出牌！$/.test(told),
    `the trick and the next turn are one notice (${told})`);

  for (const [key, said] of [['-', '音乐音量 9'], ['[', '音效音量 9'], [']', '音效音量 10']]) {
    await page.keyboard.press(key);
    await settled();
    failures.equal(await lastNotice(), said, `${key} is spoken`);
  }
  failures.check(/musicVolume=9/.test(await storedSettings()), 'the music\'s level is stored');
  const musicVolume = () => page.evaluate(() => document.getElementById('music').volume);
  failures.check(Math.abs(await musicVolume() - Math.pow(10, -3 / 20)) < 1e-6,
    'the music plays 3 dB quieter');
  await reloadPage();
  failures.check(Math.abs(await musicVolume() - Math.pow(10, -3 / 20)) < 1e-6,
    'the music\'s level after a reload');

  await page.evaluate(() => localStorage.setItem('vozi/settings.ini',
    btoa('[vozi]\r\nquickPlay=banana\r\nmusicVolume=99\r\n')));
  await reloadPage();
  failures.equal(await quickPlayChecked(), 'false', 'a damaged setting is ignored');
  failures.equal(await musicVolume(), 1, 'a damaged level is ignored');
}

async function storedRanking() {
  return page.evaluate((key) => localStorage.getItem(key), kRankingKey);
}

async function main() {
  const work = fs.mkdtempSync(path.join(os.tmpdir(), 'vozi-page-test-'));
  const { server, url } = await openSite(siteDir);
  const { context, profile } = await launch();
  try {
    page = context.pages()[0] || await context.newPage();
    watchPage(page, failures);
    ax = new AxTree(await context.newCDPSession(page));

    // A ranking sealed by the desktop's code opens in the page.
    const desktopDir = path.join(work, 'desktop');
    fs.mkdirSync(desktopDir);
    execFileSync(nativeSim, ['--seed', '5', '--matches', '3', '--ranking-dir', desktopDir]);
    const desktopView = execFileSync(nativeSim, ['--matches', '0', '--ranking-dir', desktopDir])
      .toString().trimEnd();
    const desktopFile = fs.readFileSync(path.join(desktopDir, 'ranking.scfg'));
    // A file is planted from a help text of the site, in another tab, while
    // the game's page is away: hidden on the way, it would save over it.
    const helper = await context.newPage();
    await helper.goto(url + 'readme.txt');
    const plant = async (bytes) => {
      await page.goto('about:blank');
      await helper.evaluate(([key, value]) => localStorage.setItem(key, value),
        [kRankingKey, bytes.toString('base64')]);
      await page.goto(url);
      await page.waitForSelector('body[data-ready]');
    };
    await plant(desktopFile);
    const focus = await ax.focus();
    failures.check(focus.role === 'textbox' && focus.name === '牌局状态' &&
      focus.description.startsWith('按 Ctrl+B 开始牌局'), 'at start the status text has the focus and the hint');
    failures.equal((await rankingView()).trimEnd(), desktopView, 'the desktop ranking in the page');
    failures.equal((await ax.focus()).description, '', 'no stale start hint with the ranking');

    // Closing the page runs the save, also while a box waits inside the
    // game's chain of calls (the name box here).
    await page.keyboard.press('Control+b');
    failures.equal(await settled(), 'box', 'the name box is open');
    await page.reload();
    await page.waitForSelector('body[data-ready]');
    // Nothing new was entered, so nothing is written over what is stored:
    // another tab may have saved a newer table since this page read it.
    failures.equal(await storedRanking(), desktopFile.toString('base64'),
      'the ranking is kept as it was when the page goes, a box open');
    failures.equal((await rankingView()).trimEnd(), desktopView, 'and reads the same');

    // A damaged one reads as empty, and stays where it is until the next save.
    const damaged = Buffer.from(desktopFile);
    damaged[damaged.length - 5] ^= 0x20;
    await plant(damaged);
    failures.check(!(await rankingView()).includes('1、'), 'a damaged ranking shows no entry');
    failures.equal(await storedRanking(), damaged.toString('base64'), 'the damaged ranking is kept');
    await helper.close();

    const endView = await wholeMatch();
    const keys = await page.evaluate(() => Object.keys(localStorage));
    const aside = keys.filter((k) => k.startsWith(kRankingKey + '.unreadable-'));
    failures.equal(aside.length, 1, 'the damaged ranking is set aside at the match end');
    if (aside.length === 1) {
      failures.equal(await page.evaluate((k) => localStorage.getItem(k), aside[0]),
        damaged.toString('base64'), 'the set-aside ranking is the damaged one, unchanged');
    }
    await menuBar();

    // The page's ranking opens on the desktop, and survives a reload.
    const pageDir = path.join(work, 'page');
    fs.mkdirSync(pageDir);
    fs.writeFileSync(path.join(pageDir, 'ranking.scfg'), Buffer.from(await storedRanking(), 'base64'));
    const seenOnDesktop = execFileSync(nativeSim, ['--matches', '0', '--ranking-dir', pageDir])
      .toString().trimEnd();
    failures.equal(seenOnDesktop, endView.trimEnd(), 'the page\'s ranking on the desktop');
    await page.reload();
    await page.waitForSelector('body[data-ready]');
    failures.equal((await rankingView()).trimEnd(), endView.trimEnd(), 'the ranking after a reload');
    failures.check((await page.evaluate(() => document.activeElement.id)) === 'status',
      'the ranking view gives the status text the focus');

    // Export gives the stored file; import takes a file that opens and
    // refuses one that does not, losing nothing.
    const [download] = await Promise.all([page.waitForEvent('download'), page.click('#export-ranking')]);
    const exported = fs.readFileSync(await download.path());
    failures.equal(exported.toString('base64'), await storedRanking(), 'export gives the ranking file');
    await page.setInputFiles('#ranking-file-input',
      { name: 'ranking.scfg', mimeType: 'application/octet-stream', buffer: Buffer.from('not a ranking') });
    failures.equal(await settled(), 'box', 'a file that does not open is refused in a box');
    const refusal = await ax.focus();
    failures.check(/排行榜没有改变/.test(messageText(refusal, '确定')),
      `the refusal says the ranking is unchanged (${refusal.name})`);
    await sleep(kGuardMs);
    await page.keyboard.press('Enter');
    failures.equal(await storedRanking(), exported.toString('base64'), 'the refused file changes nothing');
    await Promise.all([
      page.waitForEvent('load'),
      page.setInputFiles('#ranking-file-input',
        { name: 'ranking.scfg', mimeType: 'application/octet-stream', buffer: desktopFile }),
    ]);
    await page.waitForSelector('body[data-ready]');
    failures.equal((await rankingView()).trimEnd(), desktopView, 'an imported desktop file is the ranking');
    const before = await page.evaluate(() => Object.keys(localStorage)
      .filter((k) => k.startsWith('vozi/ranking.scfg.before-import-')).map((k) => localStorage.getItem(k)));
    failures.check(before.length === 1 && before[0] === exported.toString('base64'),
      'the ranking it replaced is kept aside');
    await quickPlayAndVolumes();
    await exit();
  } finally {
    await context.close();
    server.close();
    for (const folder of [profile, work]) {
      try {
        fs.rmSync(folder, { recursive: true, force: true, maxRetries: 5 });
      } catch (error) {
        console.error(`page_test: ${folder} left behind: ${error.message}`);
      }
    }
  }
  failures.report('page_test');
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
