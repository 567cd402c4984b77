// vozi's page: the window of the desktop game, made of elements a screen
// reader knows. The game itself runs in vozi-core.wasm; it calls the page
// through globalThis.voziPage (web/page/web_platform.cpp), and the page calls
// the game's entry points, one chain at a time, for each event of the window.
'use strict';

(function () {
  const $ = (id) => document.getElementById(id);
  const app = $('app');
  const hand = $('hand');
  const statusText = $('status');
  const menubar = $('menubar');
  const boxesLayer = $('boxes');
  const notices = $('notices');

  // Keys the browser keeps for itself, or that a player expects to keep their
  // browser meaning (Ctrl+R reloads, Ctrl+V pastes): the page's replacements,
  // in the menus and in the game's help alike. "Alt", the desktop's key of
  // the menu bar, is the browser's own; F10 is the page's.
  const kReplacedKeys = {
    'Ctrl+N': 'Alt+N', 'Ctrl+V': 'Alt+V', 'Ctrl+R': 'Alt+R', 'Ctrl+K': 'Alt+K', Alt: 'F10',
  };

  let core = null;         // the game's module
  let running = false;     // a chain of the game's calls is under way
  let ended = false;       // the window was destroyed (退出)
  let importing = false;   // the page reloads to load an imported ranking
  let home = statusText;   // where the keyboard goes back after a box or a menu

  // ---- The card list and the status text ---------------------------------

  // Where the keyboard goes back to: the card list only while it takes keys.
  function homeControl() {
    return home === hand && !cards.isEnabled() ? statusText : home;
  }

  function focusHome() {
    if (ended || boxes.holdsFocus()) return;
    const target = homeControl();
    if (document.activeElement !== target) target.focus();
  }

  // The focus the game gives, and what to say once it is there: at once, or,
  // while a box holds the focus, when the chain ends.
  let sayOnFocus = null;
  function giveFocus(control, thenSay = null) {
    home = control;
    sayOnFocus = thenSay;
    if (!boxes.holdsFocus()) focusGiven(control);
  }

  function focusGiven(control) {
    control.focus();
    if (sayOnFocus !== null) say(sayOnFocus);
    sayOnFocus = null;
  }

  const gameText = makeStatusText(statusText);

  // New text in the status text, not yet said: its first line is said when
  // the game gives the status text the focus.
  let textUnheard = false;

  // ---- Notices -------------------------------------------------------------

  // What the page is doing, for its tests to wait on: "idle", "running" (a
  // chain of the game's calls, or a box on its way) or "box" (a box waits for
  // the player).
  function showState() {
    document.body.dataset.state = boxes.isOpen() ? 'box'
      : running || boxes.holdsFocus() ? 'running' : 'idle';
  }

  // What is said is the live region's one line, a new element each time, so
  // that the same text said twice is spoken twice; what is said at one time
  // (a card and a hint) goes into that one line together, as a browser would
  // report only the last of several lines put in and taken out at once.
  let lineSaidNow = null;
  function say(text) {
    if (lineSaidNow) {
      lineSaidNow.textContent += ' ' + text;
      return;
    }
    lineSaidNow = document.createElement('div');
    lineSaidNow.textContent = text;
    notices.replaceChildren(lineSaidNow);
    queueMicrotask(() => { lineSaidNow = null; });
  }

  const boxes = makeBoxes({ layer: boxesLayer, behind: app, onChange: () => {
    showState();
    // What was said is not said again when the page behind comes back.
    if (boxes.isOpen()) notices.replaceChildren();
  } });
  const cards = makeHand(hand, { say, activate: activateCard });
  const audio = makeSound($('music'));
  const storage = makeStorage();
  const menus = makeMenus({
    menubar,
    replacedShortcuts: kReplacedKeys,
    onCommand: (item) => runMenuCommand(item),
    onLeave: () => focusHome(),
  });

  // A setting switched changes nothing the player hears: it is said.
  async function runMenuCommand(item) {
    await enterGame('vozi_menu_command', item);
    const setting = menus.settingText(item);
    if (setting !== null) say(setting);
  }

  // A card tapped or clicked: as the keys on it would, and as they would be
  // held back while a box holds the focus or has only just been answered (a
  // double tap's second half).
  function activateCard(position) {
    if (boxes.holdsFocus() || boxes.justAnswered()) return;
    enterGame('vozi_card_activated', position);
  }

  // The buttons of what the keys do: Ctrl+B, and the card list's keys.
  const actions = makeActions({
    start: $('start-match'),
    give: $('give-cards'),
    toolbar: $('tools'),
    onStart: () => runMenuCommand(menus.shortcutList().find((s) => s.desktopKey === 'Ctrl+B').item),
    onKey: (code) => {
      if (!boxes.holdsFocus()) enterGame('vozi_option_list_key', code, 0);
    },
  });

  // ---- The game's calls into the page ----------------------------------------

  globalThis.voziPage = {
    setCaption(caption) {
      document.title = caption;
      $('caption').textContent = caption;
    },
    listCard: (id, line) => cards.listCard(id, line),
    showHand: (active) => cards.showHand(active),
    focusOptionList() { giveFocus(hand); },
    enableOptionList: (enabled) => cards.enable(enabled),
    setText(text) {
      gameText.write(text);
      textUnheard = true;
      // The start hint is for the empty page: never read with a view or a
      // match.
      if (text !== '') statusText.removeAttribute('aria-describedby');
    },
    // A screen reader names the text field it comes to, not its first line:
    // new text is said from its first line.
    focusTextBox() {
      giveFocus(statusText, textUnheard ? gameText.firstLine() : null);
      textUnheard = false;
    },
    setChecked(item, checked) { menus.setChecked(item, checked); },
    enableMenuItem(item, enabled) { menus.setEnabled(item, enabled); },
    showMessage: (text, offersCancel) => boxes.showMessage(text.replace(/\r\n/g, '\n'), offersCancel),
    askText: (prompt, title, text) => boxes.askText(prompt, title, text),
    open(target) {
      // Help files open in a new tab, beside the page.
      const opened = window.open(new URL(target, location.href).href, '_blank');
      if (opened) opened.opener = null;
      return opened !== null;
    },
    // A short text spoken at once, without a box and without moving the focus.
    announce: (text) => say(text),
    keyName: (desktopKey) => kReplacedKeys[desktopKey] || desktopKey,
    audio,
    storage,
  };

  // ---- Entering the game -------------------------------------------------------

  // Runs one entry point of the game. A box may suspend it, so it is
  // awaited, and an event that comes meanwhile (the card list focused as a
  // menu closes, just before the chosen command) waits its turn: one chain
  // at a time, in the order the events came.
  let chains = Promise.resolve();

  function enterGame(name, ...args) {
    const chain = chains.then(() => runChain(name, args));
    chains = chain.catch(() => {});
    return chain;
  }

  async function runChain(name, args) {
    if (ended || !core) return;
    running = true;
    showState();
    try {
      await core.ccall(name, null, args.map(() => 'number'), args, { async: true });
    } finally {
      running = false;
      // The boxes hand the keyboard back to where the game or the player
      // left it, then go.
      if (boxes.holdsFocus()) {
        boxes.closeAll();
        focusGiven(homeControl());
      }
      showState();
      actions.show(core._vozi_table_phase());
    }
    if (core._vozi_wants_to_close()) endRun();
  }

  // 退出: the window-destroyed handler saves the ranking; a page cannot close
  // its own tab, so it says that the game has ended.
  function endRun() {
    if (ended) return;
    core._vozi_page_hidden(1);
    ended = true;
    audio.stopAll();
    // The focus goes to the farewell before the game it was in is hidden.
    $('ended').hidden = false;
    $('ended-text').focus();
    app.hidden = true;
  }

  // ---- Keys ---------------------------------------------------------------------

  // Virtual-key codes of the card list, as the game knows them.
  // Home, End and F1 are kept from the browser (F1 would open its help).
  // The volume keys are known by the character they type: browsers give
  // "-" and "=" codes of their own.
  const kKeyCodes = {
    ' ': 32, PageUp: 33, PageDown: 34, End: 35, Home: 36, ArrowLeft: 37, ArrowUp: 38,
    ArrowRight: 39, ArrowDown: 40, F1: 112, '=': 187, '-': 189, '[': 219, ']': 221,
  };

  function modifierMask(event) {
    return (event.ctrlKey ? 1 : 0) + (event.shiftKey ? 2 : 0) + (event.altKey ? 4 : 0);
  }

  // Tab goes between the card list and the status text, as the help says,
  // both ways, while a hand is on.
  hand.addEventListener('keydown', (event) => {
    // A box is coming up and is about to take the focus: its keys are its own.
    if (boxes.holdsFocus()) {
      event.preventDefault();
      return;
    }
    if (event.key === 'Tab') {
      if (event.shiftKey) switchTo(statusText, event);
      return;
    }
    if (event.metaKey) return;
    const code = kKeyCodes[event.key];
    if (code !== undefined) event.preventDefault();
    // A held Space, Up or Down acts on its first press only: a repeat never
    // plays or chooses card after card.
    if ((code === 32 || code === 38 || code === 40) && event.repeat) return;
    enterGame('vozi_option_list_key', code !== undefined ? code : event.keyCode, modifierMask(event));
  });

  hand.addEventListener('focus', () => {
    home = hand;
    // The game's own focusing happens inside its chain, which refreshes the
    // status text itself.
    if (!running) enterGame('vozi_option_list_focus');
  });
  statusText.addEventListener('focus', () => {
    home = statusText;
    gameText.caretIntoView();
  });
  statusText.addEventListener('keydown', (event) => {
    if (event.key === 'Tab' && !event.shiftKey && cards.isEnabled()) switchTo(hand, event);
  });

  function switchTo(control, event) {
    event.preventDefault();
    control.focus();
  }

  // Window-wide: the menu shortcuts, and F10 for the menu bar.
  document.addEventListener('keydown', (event) => {
    audio.unlock();
    if (boxes.holdsFocus() || ended || !core) return;
    if (event.key === 'F10' && !event.ctrlKey && !event.altKey && !event.shiftKey) {
      event.preventDefault();
      event.stopPropagation();
      menus.enter();
      return;
    }
    const item = menus.shortcutFor(event);
    if (item === null) return;
    event.preventDefault();
    event.stopPropagation();
    if (!menus.isEnabled(item)) return;
    runMenuCommand(item);
  }, true);
  document.addEventListener('pointerdown', () => audio.unlock(), true);

  // ---- The ranking file: export and import -------------------------------------

  function exportRanking() {
    const bytes = storage.read('ranking.scfg');
    if (bytes === null) {
      say('还没有排行榜。');
      return;
    }
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
    link.download = 'ranking.scfg';
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 10000);
  }

  async function importRanking(file) {
    const bytes = new Uint8Array(await file.arrayBuffer());
    const opens = core.ccall('vozi_ranking_file_opens', 'number', ['array', 'number'],
      [bytes, bytes.length]);
    if (!opens) {
      await boxes.showMessage('这个文件不是 vozi 的排行榜，或已损坏，排行榜没有改变。', false);
      boxes.closeAll();
      $('import-ranking').focus();
      return;
    }
    // The ranking it replaces is kept aside, and the page starts again with
    // the imported one (the game reads its ranking once, at start).
    storage.moveAside('ranking.scfg', 'before-import');
    storage.write('ranking.scfg', bytes);
    importing = true;
    location.reload();
  }

  $('export-ranking').addEventListener('click', exportRanking);
  $('import-ranking').addEventListener('click', () => $('ranking-file-input').click());
  $('ranking-file-input').addEventListener('change', (event) => {
    const file = event.target.files[0];
    event.target.value = '';
    if (file && !running && !boxes.isOpen()) importRanking(file);
  });
  $('play-again').addEventListener('click', () => location.reload());

  // A reload or a closed tab would lose the match under way: the browser
  // asks first (Ctrl+R and F5 reload the page; the ranking is Alt+R here).
  window.addEventListener('beforeunload', (event) => {
    if (!cards.isEnabled() || ended || importing) return;
    event.preventDefault();
    event.returnValue = '';
  });

  // The page hidden (another tab, a phone's home screen) or closed: the
  // ranking is saved; closed for good, the game ends as its window would.
  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState === 'hidden' && core && !ended && !importing) {
      core._vozi_page_hidden(0);
    }
  });
  window.addEventListener('pagehide', (event) => {
    if (core && !ended && !importing) core._vozi_page_hidden(event.persisted ? 0 : 1);
  });

  // The key table's rows of the menu shortcuts, from the game's own menus.
  function listMenuKeys() {
    for (const { pageKey, desktopKey, caption } of menus.shortcutList()) {
      const row = $('menu-keys').insertRow();
      const key = document.createElement('th');
      key.scope = 'row';
      key.textContent = pageKey;
      row.append(key);
      row.insertCell().textContent = caption + (pageKey === desktopKey ? '' : `（${desktopKey} 归浏览器使用）`);
    }
  }

  // ---- Start ----------------------------------------------------------------------

  async function start() {
    await globalThis.sodium.ready;
    core = await createVoziCore();
    menus.build(JSON.parse(core.UTF8ToString(core._vozi_menu_bar())));
    listMenuKeys();
    const cueNames = await fetch('sounds/index.json').then((r) => r.json()).catch(() => []);
    audio.load(cueNames);
    statusText.focus();
    await enterGame('vozi_window_created');
    performance.mark('vozi-playable');
    document.body.dataset.ready = 'true';
  }

  start();
})();
