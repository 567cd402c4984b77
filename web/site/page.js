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
  const notice = $('notice');

  // Keys the browser keeps for itself, or that a player expects to keep their
  // browser meaning (Ctrl+R reloads, Ctrl+V pastes): the page's replacements.
  const kReplacedShortcuts = { 'Ctrl+N': 'Alt+N', 'Ctrl+V': 'Alt+V', 'Ctrl+R': 'Alt+R' };

  let core = null;         // the game's module
  let running = false;     // a chain of the game's calls is under way
  let ended = false;       // the window was destroyed (退出)
  let importing = false;   // the page reloads to load an imported ranking
  let home = statusText;   // where the keyboard goes back after a box or a menu

  // ---- The card list and the status text ---------------------------------

  let optionNumber = 0;

  function focusHome() {
    if (ended || boxes.isOpen()) return;
    const target = home === hand && hand.getAttribute('aria-disabled') === 'true' ? statusText : home;
    if (document.activeElement !== target) target.focus();
  }

  // The focus the game gives: taken at once, or when the open box is answered.
  function giveFocus(control) {
    home = control;
    if (!boxes.isOpen()) control.focus();
  }

  // The status text's first line, spoken once, when new text arrives in the
  // text box that already has the focus (a screen reader keeps silent then).
  let textUnheard = false;

  // ---- Notices -------------------------------------------------------------

  // What the page is doing, for its tests to wait on: "idle", "running" (a
  // chain of the game's calls) or "box" (a box waits for the player).
  function showState() {
    document.body.dataset.state = boxes.isOpen() ? 'box' : running ? 'running' : 'idle';
  }

  function say(text) {
    // Emptied first, so that the same text twice is spoken twice.
    notice.textContent = '';
    setTimeout(() => { notice.textContent = text; }, 30);
  }

  const boxes = makeBoxes({ layer: boxesLayer, behind: app, onChange: () => showState() });
  const audio = makeSound($('music'));
  const storage = makeStorage();
  const menus = makeMenus({
    menubar,
    replacedShortcuts: kReplacedShortcuts,
    onCommand: (item) => runMenuCommand(item),
    onLeave: () => focusHome(),
  });

  // A setting switched changes nothing the player hears: it is said.
  async function runMenuCommand(item) {
    await enterGame('vozi_menu_command', item);
    const setting = menus.settingText(item);
    if (setting !== null) say(setting);
  }

  // ---- The game's calls into the page ----------------------------------------

  globalThis.voziPage = {
    setCaption(caption) {
      document.title = caption;
      $('caption').textContent = caption;
    },
    clearOptionList() { hand.replaceChildren(); hand.removeAttribute('aria-activedescendant'); },
    appendOptionLine(line) {
      // A fresh option for every line: a screen reader announces the change
      // of the active option, also when its text is the same.
      const option = document.createElement('div');
      option.setAttribute('role', 'option');
      option.id = 'card-' + (++optionNumber);
      option.setAttribute('aria-selected', 'false');
      option.textContent = line;
      hand.appendChild(option);
    },
    selectOptionLine(index) {
      const options = hand.querySelectorAll('[role="option"]');
      if (options.length === 0) return;
      const chosen = options[Math.max(0, Math.min(index, options.length - 1))];
      options.forEach((o) => o.setAttribute('aria-selected', o === chosen ? 'true' : 'false'));
      hand.setAttribute('aria-activedescendant', chosen.id);
    },
    focusOptionList() { giveFocus(hand); },
    enableOptionList(enabled) {
      hand.setAttribute('aria-disabled', enabled ? 'false' : 'true');
      hand.tabIndex = enabled ? 0 : -1;
    },
    setText(text) {
      statusText.value = text.replace(/\r\n/g, '\n');
      statusText.setSelectionRange(0, 0);
      statusText.scrollTop = 0;
      textUnheard = true;
    },
    focusTextBox() {
      if (document.activeElement === statusText && textUnheard) {
        say(statusText.value.split('\n')[0]);
      }
      textUnheard = false;
      giveFocus(statusText);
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
      boxes.closeAll();
      showState();
    }
    if (core._vozi_wants_to_close()) {
      endRun();
    } else if (!app.contains(document.activeElement)) {
      // The boxes have gone with the focus they had: the keyboard goes back
      // to where the game or the player left it.
      focusHome();
    }
  }

  // 退出: the window-destroyed handler saves the ranking; a page cannot close
  // its own tab, so it says that the game has ended.
  function endRun() {
    if (ended) return;
    core._vozi_page_hidden(1);
    ended = true;
    audio.stopAll();
    app.hidden = true;
    $('ended').hidden = false;
    $('ended-text').focus();
  }

  // ---- Keys ---------------------------------------------------------------------

  // Virtual-key codes of the card list, as the game knows them.
  // Home, End and F1 are kept from the browser (F1 would open its help).
  const kKeyCodes = {
    ' ': 32, PageUp: 33, PageDown: 34, End: 35, Home: 36, ArrowLeft: 37, ArrowUp: 38,
    ArrowRight: 39, ArrowDown: 40, F1: 112,
  };

  function modifierMask(event) {
    return (event.ctrlKey ? 1 : 0) + (event.shiftKey ? 2 : 0) + (event.altKey ? 4 : 0);
  }

  hand.addEventListener('keydown', (event) => {
    if (event.key === 'Tab' || event.metaKey) return;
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
  statusText.addEventListener('focus', () => { home = statusText; });

  // Window-wide: the menu shortcuts, and F10 for the menu bar.
  document.addEventListener('keydown', (event) => {
    audio.unlock();
    if (boxes.isOpen() || ended || !core) return;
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

  // ---- Start ----------------------------------------------------------------------

  async function start() {
    await globalThis.sodium.ready;
    core = await createVoziCore();
    menus.build(JSON.parse(core.UTF8ToString(core._vozi_menu_bar())));
    const cueNames = await fetch('sounds/index.json').then((r) => r.json()).catch(() => []);
    audio.load(cueNames);
    statusText.focus();
    await enterGame('vozi_window_created');
    performance.mark('vozi-playable');
    document.body.dataset.ready = 'true';
  }

  start();
})();
