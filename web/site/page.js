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

  const kRestAfterMs = 2000;  // what the page loads after it plays, this long after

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
    // A match played again from its kept inputs moves nothing: the focus
    // goes home once it is back.
    if (replay !== null) return;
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
    if (replay !== null) return;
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

  // ---- The match kept across reloads --------------------------------------------

  // A phone kills a tab in the background, a player reloads by habit: the
  // match in play is kept as the seed of the page's chance, the stored files
  // as they were when it started, and every input the game took since (each
  // call into it, each box's answer, the name typed). The game is
  // deterministic: on the next load the same inputs, played again silently,
  // bring back the very table.
  const kLogKey = 'vozi/match-log';
  let log = null;      // { seed, stored, inMatch, inputs }
  let replay = null;   // while the kept inputs are played again: { next, music }
  let refusalTold = false;

  // The site's version: a match kept by one is played again only by the same
  // game. "" when unknown.
  let siteVersion = '';

  function newLog() {
    const seed = crypto.getRandomValues(new Uint32Array(2));
    return {
      version: siteVersion,
      seed: [seed[0], seed[1]],
      stored: { 'ranking.scfg': storage.keptText('ranking.scfg'), 'settings.ini': storage.keptText('settings.ini') },
      inMatch: false,
      inputs: [],
    };
  }

  // One tab keeps its match at a time: the one that holds this lock for its
  // life. Another tab plays, but its match is not kept. A page reloaded may
  // find the lock still held a moment by the page it replaces.
  const kLogLockWaitMs = 1500;
  function holdTheLog() {
    if (!navigator.locks || typeof AbortController === 'undefined') return Promise.resolve(true);
    return new Promise((resolve) => {
      const giveUp = new AbortController();
      const timer = setTimeout(() => giveUp.abort(), kLogLockWaitMs);
      navigator.locks.request('vozi-match-log', { signal: giveUp.signal }, () => {
        clearTimeout(timer);
        resolve(true);
        return new Promise(() => {});
      }).catch(() => resolve(false));
    });
  }

  // The kept log of a match in play, or null.
  function keptLog() {
    try {
      const kept = JSON.parse(localStorage.getItem(kLogKey));
      return kept && kept.inMatch && kept.version === siteVersion && Array.isArray(kept.inputs) &&
        Array.isArray(kept.seed) ? kept : null;
    } catch (e) {
      return null;
    }
  }

  function saveLog() {
    if (log === null || replay !== null) return;
    try {
      localStorage.setItem(kLogKey, JSON.stringify(log));
    } catch (e) {
      toldRefused(e.name);
    }
  }

  function dropLog() {
    log = null;
    try {
      localStorage.removeItem(kLogKey);
    } catch (e) {
      // Nothing kept, nothing to drop.
    }
  }

  function logInput(input) {
    if (log === null || replay !== null) return;
    log.inputs.push(input);
    saveLog();
  }

  // Storage that is full or that the browser refuses: said once, and the
  // match goes on; a ranking that could not be kept is said each time.
  function toldRefused(why, name = '') {
    if (why !== 'QuotaExceededError' && why !== 'SecurityError') return;
    if (refusalTold && name !== 'ranking.scfg') return;
    refusalTold = true;
    refusalNotice = name === 'ranking.scfg'
      ? tr('浏览器的存储已满或不允许保存，排行榜没有保存。牌局照常进行。')
      : tr('浏览器的存储已满或不允许保存，设置和进行中的牌局没有保存。牌局照常进行。');
    // Said after what the key itself says, which would talk over it.
    if (!running) sayRefusal();
  }

  let refusalNotice = null;
  function sayRefusal() {
    if (refusalNotice === null) return;
    say(refusalNotice);
    refusalNotice = null;
  }

  // The storage the game sees: while the inputs are played again, the files
  // as they were when the match started, and nothing written.
  const gameStorage = {
    read: (name) => (replay !== null ? storage.fromKeptText(log.stored[name]) : storage.read(name)),
    write(name, bytes) {
      if (replay !== null) return true;
      const written = storage.write(name, bytes);
      if (!written) toldRefused(storage.refusal, name);
      return written;
    },
    setAside: (name) => replay !== null || storage.setAside(name),
    // The browser's lock of the site's storage around a change of a file
    // (read, merge, write), so that two tabs ending matches keep both
    // results. Waited for within a chain of the game's calls; a direct call
    // (the page hidden or going away) holds it already or cannot wait.
    lockNeeded: () => replay === null && !directCall && Boolean(navigator.locks),
    lock() {
      return new Promise((granted) => {
        navigator.locks.request(kStorageLock, () => new Promise((release) => {
          releaseStorage = release;
          granted();
        }));
      });
    },
    unlock() {
      if (releaseStorage !== null) releaseStorage();
      releaseStorage = null;
    },
  };
  const kStorageLock = 'vozi-storage';
  let releaseStorage = null;
  let directCall = false;

  // The page hidden or going away: the ranking saved by a direct call, in
  // the storage's lock when there is time to wait for it.
  function saveOnLeaving(forGood, canWait) {
    const save = () => {
      if (!core || ended || importing || replay !== null) return;
      directCall = true;
      try {
        core._vozi_page_hidden(forGood);
      } finally {
        directCall = false;
      }
    };
    if (canWait && navigator.locks) navigator.locks.request(kStorageLock, save).catch(() => {});
    else save();
  }

  // The sounds the game asks for: none while the inputs are played again,
  // the music then asked for last starting once the table is back.
  const gameAudio = {
    playCue(path) { if (replay === null) audio.playCue(path); },
    loopMusic(path) {
      if (replay === null) audio.loopMusic(path);
      else replay.music = path;
    },
    stopAll() {
      if (replay === null) audio.stopAll();
      else replay.music = null;
    },
    setVolume: (kind, gain) => audio.setVolume(kind, gain),
    form: audio.form,
    get unlocked() { return audio.unlocked; },
    get contextState() { return audio.contextState; },
    get decodedCues() { return audio.decodedCues; },
  };

  // A box's answer: the kept one while the inputs are played again; the
  // player's own, kept, once they run out.
  async function boxAnswer(kind, ask) {
    if (replay !== null) {
      const input = log.inputs[replay.next];
      if (input && input[0] === kind) {
        ++replay.next;
        return input[1];
      }
      endReplay();
    }
    const answer = await ask();
    logInput([kind, answer]);
    return answer;
  }

  async function replayLog(kept) {
    log = kept;
    replay = { next: 0, music: null };
    core._vozi_seed(log.seed[0], log.seed[1]);
    while (replay !== null && replay.next < log.inputs.length) {
      const [name, ...args] = log.inputs[replay.next++];
      // An answer that no box asked for is out of step: it is passed over.
      if (name.startsWith('vozi_')) await queueChain(name, args);
    }
    endReplay();
  }

  function endReplay() {
    if (replay === null) return;
    const music = replay.music;
    replay = null;
    if (music !== null) audio.loopMusic(music);
    focusHome();
  }

  // A match left in play is offered back; Cancel, focused, keeps it, so
  // that a reflexive Enter never throws it away.
  async function goOnWithKeptMatch(kept) {
    const dropIt = await boxes.showMessage(tr('上次的牌局还没有打完。要放弃它、重新开始吗？选“取消”继续上次的牌局。'), true);
    boxes.closeAll();
    focusHome();
    if (dropIt) return false;
    await loadSodium().catch(() => {});
    await replayLog(kept);
    return true;
  }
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
    // The game speaks the other language from now on: so does the page, at
    // once.
    languageChanged(english) {
      setPageLanguage(english);
      menus.relabel();
      listMenuKeys();
    },
    setCaption(caption) {
      document.title = caption;
      $('caption').textContent = caption;
    },
    listCard: (id, line) => cards.listCard(id, line),
    showHand: (active) => cards.showHand(active),
    focusOptionList() { giveFocus(hand); },
    enableOptionList(enabled) {
      cards.enable(enabled);
      if (enabled) {
        loadSodiumSoon();
        keepSiteOfflineSoon();
      }
    },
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
    showMessage: (text, offersCancel) => boxAnswer('box',
      () => boxes.showMessage(text.replace(/\r\n/g, '\n'), offersCancel)),
    askText: (prompt, title, text) => boxAnswer('text', () => boxes.askText(prompt, title, text)),
    open(target) {
      if (replay !== null) return true;
      // Help files open in a new tab, beside the page.
      const opened = window.open(new URL(target, location.href).href, '_blank');
      if (opened) opened.opener = null;
      return opened !== null;
    },
    // A short text spoken at once, without a box and without moving the focus.
    announce: (text) => say(text),
    keyName: (desktopKey) => kReplacedKeys[desktopKey] || desktopKey,
    audio: gameAudio,
    storage: gameStorage,
    get replaying() { return replay !== null; },
    // The game turned the last input away: it is not kept.
    forgetInput() {
      if (log === null || replay !== null) return;
      log.inputs.pop();
      saveLog();
    },
  };

  // ---- Entering the game -------------------------------------------------------

  // Runs one entry point of the game. A box may suspend it, so it is
  // awaited, and an event that comes meanwhile (the card list focused as a
  // menu closes, just before the chosen command) waits its turn: one chain
  // at a time, in the order the events came.
  let chains = Promise.resolve();

  function enterGame(name, ...args) {
    // While the table comes back, the player's inputs wait for it.
    if (replay !== null) return Promise.resolve();
    return queueChain(name, args);
  }

  function queueChain(name, args) {
    const chain = chains.then(() => runChain(name, args));
    chains = chain.catch(() => {});
    return chain;
  }

  async function runChain(name, args) {
    if (ended || !core) return;
    running = true;
    showState();
    logInput([name, ...args]);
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
    if (log !== null && replay === null) {
      log.inMatch = core._vozi_match_in_play() === 1;
      saveLog();
    }
    sayRefusal();
    if (core._vozi_wants_to_close()) endRun();
  }

  // 退出: the window-destroyed handler saves the ranking; a page cannot close
  // its own tab, so it says that the game has ended.
  function endRun() {
    if (ended) return;
    saveOnLeaving(1, false);
    ended = true;
    dropLog();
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
      say(tr('还没有排行榜。'));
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

  // The page is busy from the file chosen to its box or the reload: it
  // waits for the file, and for libsodium.js to check it.
  async function importRanking(file) {
    running = true;
    showState();
    try {
      await checkAndImport(file);
    } finally {
      running = false;
      showState();
    }
  }

  async function checkAndImport(file) {
    const bytes = new Uint8Array(await file.arrayBuffer());
    await loadSodium();
    const opens = core.ccall('vozi_ranking_file_opens', 'number', ['array', 'number'],
      [bytes, bytes.length]);
    if (!opens) {
      await boxes.showMessage(tr('这个文件不是 vozi 的排行榜，或已损坏，排行榜没有改变。'), false);
      boxes.closeAll();
      $('import-ranking').focus();
      return;
    }
    // The ranking it replaces is kept aside, and the page starts again with
    // the imported one (the game reads its ranking once, at start).
    storage.moveAside('ranking.scfg', 'before-import');
    storage.write('ranking.scfg', bytes);
    // The match in play was dealt against the ranking it replaces.
    dropLog();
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
  // A phone that kills a hidden tab sends nothing more: the ranking is saved
  // as the page is hidden.
  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState === 'hidden') saveOnLeaving(0, true);
  });
  window.addEventListener('pagehide', (event) => saveOnLeaving(event.persisted ? 0 : 1, false));

  // The key table's rows of the menu shortcuts, from the game's own menus,
  // in the language on.
  function listMenuKeys() {
    $('menu-keys').replaceChildren();
    for (const { pageKey, desktopKey, caption } of menus.shortcutList()) {
      const row = $('menu-keys').insertRow();
      const key = document.createElement('th');
      key.scope = 'row';
      key.textContent = pageKey;
      row.append(key);
      row.insertCell().textContent = pageKey === desktopKey ? caption : tr('{1}（{2} 归浏览器使用）', caption, desktopKey);
    }
  }

  // ---- What the page loads after it plays ----------------------------------------

  function loadScript(source) {
    return new Promise((resolve, reject) => {
      const script = document.createElement('script');
      script.src = source;
      script.onload = resolve;
      script.onerror = () => reject(new Error('cannot load ' + source));
      document.head.append(script);
    });
  }

  // libsodium.js (two thirds of a megabyte) seals and opens the ranking: it
  // is loaded before the game reads a stored ranking, else once a hand is
  // under way, long before a match ends and saves one.
  let sodiumLoading = null;
  function loadSodium() {
    if (sodiumLoading === null) {
      sodiumLoading = loadScript('lib/libsodium.js')
        .then(() => loadScript('lib/libsodium-wrappers.js'))
        .then(() => globalThis.sodium.ready);
    }
    return sodiumLoading;
  }

  // The service worker keeps the whole site for play with no network; it
  // fetches it once the page plays, not in the way of the first hand.
  function keepSiteOffline() {
    if (!('serviceWorker' in navigator)) return;
    navigator.serviceWorker.register('sw.js?sounds=' + audio.form).catch(() => {});
  }

  // Each once, a moment after it is first asked for: the worker after the
  // page is ready, libsodium.js after the first hand is dealt.
  function once(job) {
    let asked = false;
    return () => {
      if (asked) return;
      asked = true;
      setTimeout(job, kRestAfterMs);
    };
  }
  const keepSiteOfflineSoon = once(keepSiteOffline);
  const loadSodiumSoon = once(() => loadSodium().catch(() => {}));

  // ---- Start ----------------------------------------------------------------------

  async function start() {
    if (storage.read('ranking.scfg') !== null) await loadSodium().catch(() => {});
    core = await createVoziCore();
    // The language the game speaks, and the page with it.
    setPageLanguage(core.ccall('vozi_choose_language', 'number', ['string'], [browserLanguages()]) === 1);
    menus.build(JSON.parse(core.UTF8ToString(core._vozi_menu_bar())));
    listMenuKeys();
    const cueNames = await fetch('sounds/index.json').then((r) => r.json()).catch(() => []);
    audio.load(cueNames);
    statusText.focus();
    siteVersion = await fetch('version.txt').then((r) => (r.ok ? r.text() : '')).catch(() => '');
    siteVersion = siteVersion.trim();
    const keeps = await holdTheLog();
    const kept = keeps ? keptLog() : null;
    if (kept === null || !(await goOnWithKeptMatch(kept))) {
      if (keeps) log = newLog();
      else core._vozi_seed(...crypto.getRandomValues(new Uint32Array(2)));
      if (log !== null) core._vozi_seed(log.seed[0], log.seed[1]);
      await enterGame('vozi_window_created');
    }
    performance.mark('vozi-playable');
    document.body.dataset.ready = 'true';
    // A player who waits on the page before a match has the site kept too.
    keepSiteOfflineSoon();
  }

  start();
})();
