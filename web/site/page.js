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
  // A double tap or a bouncing key lands in the box the first press opened;
  // for this long the keys that answer a box are not taken.
  const kBoxGuardMs = 300;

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

  // ---- Boxes ---------------------------------------------------------------

  const boxes = (function () {
    let counter = 0;
    let open = null;  // { element, answer(result), cancelResult, openedAt }

    function isOpen() { return open !== null; }

    function button(text, onPress) {
      const b = document.createElement('button');
      b.type = 'button';
      b.textContent = text;
      b.addEventListener('click', (event) => {
        // A click, not a key: keys are answered in onKey.
        if (event.detail !== 0) onPress();
      });
      return b;
    }

    function show(element, focusTarget, answer, cancelResult) {
      // The box before it (answered, waiting for the chain) goes once this
      // one has the focus, so that the focus never falls to the page.
      const earlier = Array.from(boxesLayer.children);
      app.inert = true;
      boxesLayer.appendChild(element);
      focusTarget.focus();
      earlier.forEach((e) => e.remove());
      open = { element, answer, cancelResult, openedAt: performance.now() };
      element.dataset.openedAt = String(open.openedAt);
      showState();
      element.addEventListener('keydown', onKey, true);
      element.addEventListener('keyup', onKeyUp, true);
    }

    function answer(result) {
      if (!open) return;
      const box = open;
      open = null;
      box.element.dataset.answered = '';
      showState();
      box.answer(result);
    }

    function answersABox(event) {
      return event.key === 'Enter' || event.key === 'Escape' || event.key === ' ';
    }

    function onKey(event) {
      if (!open || event.currentTarget !== open.element) {
        event.preventDefault();
        return;
      }
      if (event.key === 'Tab') {
        // The keyboard stays in the box.
        const stops = Array.from(open.element.querySelectorAll('button, input'));
        const at = stops.indexOf(document.activeElement);
        const next = (at + (event.shiftKey ? stops.length - 1 : 1)) % stops.length;
        stops[next].focus();
        event.preventDefault();
        return;
      }
      if (!answersABox(event)) return;
      const typing = event.target.tagName === 'INPUT';
      if (typing && event.key === ' ' && performance.now() - open.openedAt >= kBoxGuardMs) return;
      event.preventDefault();
      event.stopPropagation();
      if (event.repeat || performance.now() - open.openedAt < kBoxGuardMs) return;
      if (event.key === 'Escape') {
        answer(open.cancelResult);
      } else if (typing) {
        if (event.key === 'Enter') answer(open.element.querySelector('input').value);
      } else if (event.target.dataset.result !== undefined) {
        answer(event.target.dataset.result === 'ok');
      }
    }

    function onKeyUp(event) {
      // A Space released on a button would click it.
      if (answersABox(event)) event.preventDefault();
    }

    // OK, or OK and Cancel with Cancel focused: a reflexive Enter never throws
    // away what a question offers to keep. Resolves true for OK.
    function showMessage(text, offersCancel) {
      return new Promise((resolve) => {
        const id = 'box-' + (++counter);
        const box = document.createElement('div');
        box.className = 'box';
        box.id = id;
        box.setAttribute('role', 'alertdialog');
        box.setAttribute('aria-modal', 'true');
        box.setAttribute('aria-label', text);
        const title = document.createElement('p');
        title.className = 'box-title';
        title.setAttribute('aria-hidden', 'true');
        title.textContent = '信息：';
        const body = document.createElement('p');
        body.className = 'box-text';
        body.id = id + '-text';
        body.textContent = text;
        const row = document.createElement('div');
        row.className = 'box-buttons';
        const ok = button('确定', () => answer(true));
        ok.dataset.result = 'ok';
        row.appendChild(ok);
        let focused = ok;
        if (offersCancel) {
          const cancel = button('取消', () => answer(false));
          cancel.dataset.result = 'cancel';
          row.appendChild(cancel);
          focused = cancel;
        }
        focused.setAttribute('aria-describedby', body.id);
        box.append(title, body, row);
        show(box, focused, resolve, !offersCancel);
      });
    }

    // The name box: resolves the entered text, or null for Cancel.
    function askText(prompt, title, text) {
      return new Promise((resolve) => {
        const id = 'box-' + (++counter);
        const box = document.createElement('div');
        box.className = 'box';
        box.id = id;
        box.setAttribute('role', 'dialog');
        box.setAttribute('aria-modal', 'true');
        box.setAttribute('aria-label', title);
        const label = document.createElement('label');
        label.htmlFor = id + '-input';
        label.textContent = prompt;
        const input = document.createElement('input');
        input.id = id + '-input';
        input.type = 'text';
        input.value = text;
        input.autocomplete = 'off';
        const row = document.createElement('div');
        row.className = 'box-buttons';
        const ok = button('确定', () => answer(true));
        ok.dataset.result = 'ok';
        const cancel = button('取消', () => answer(false));
        cancel.dataset.result = 'cancel';
        row.append(ok, cancel);
        box.append(label, input, row);
        // OK (a button or Enter in the field) gives the text, Cancel null.
        show(box, input, (result) => resolve(result === true || typeof result === 'string'
          ? input.value : null), null);
        input.select();
      });
    }

    // The chain has ended: every box goes, and the keyboard goes home.
    function closeAll() {
      open = null;
      boxesLayer.replaceChildren();
      app.inert = false;
    }

    return { isOpen, showMessage, askText, closeAll };
  })();

  // ---- Audio -----------------------------------------------------------------

  // Cues are decoded up front and played through Web Audio; music loops in
  // an <audio> element, streamed rather than decoded whole. A browser plays
  // nothing before the player's first key or click: the music asked for
  // until then starts at that moment.
  const audio = (function () {
    const music = $('music');
    const cues = new Map();
    const sounding = new Set();
    let context = null;
    let unlocked = false;
    let wantedMusic = null;

    async function load(names) {
      try {
        context = new AudioContext();
      } catch (e) {
        return;
      }
      await Promise.all(names.map(async (name) => {
        const path = 'sounds/' + name + '.wav';
        try {
          const response = await fetch(path);
          if (!response.ok) return;
          cues.set(path, await context.decodeAudioData(await response.arrayBuffer()));
        } catch (e) {
          // A cue that cannot be decoded plays nothing.
        }
      }));
    }

    function playCue(path) {
      const buffer = cues.get(path);
      if (!buffer || !context || context.state !== 'running') return;
      const source = context.createBufferSource();
      source.buffer = buffer;
      source.connect(context.destination);
      source.onended = () => sounding.delete(source);
      sounding.add(source);
      source.start();
    }

    function startMusic() {
      if (music.getAttribute('src') !== wantedMusic) music.src = wantedMusic;
      music.currentTime = 0;
      music.play().catch(() => {});
    }

    function loopMusic(path) {
      wantedMusic = path;
      if (unlocked) startMusic();
    }

    function stopAll() {
      wantedMusic = null;
      music.pause();
      sounding.forEach((source) => source.stop());
      sounding.clear();
    }

    function unlock() {
      if (unlocked) return;
      unlocked = true;
      if (context) context.resume();
      if (wantedMusic !== null) startMusic();
    }

    return {
      load, playCue, loopMusic, stopAll, unlock,
      get unlocked() { return unlocked; },
      get contextState() { return context ? context.state : 'none'; },
      get decodedCues() { return cues.size; },
    };
  })();

  // ---- Storage of sealed files ---------------------------------------------

  // Each sealed file under "vozi/" + its name, as base64 of the very bytes the
  // desktop keeps on disk.
  const storage = (function () {
    const key = (name) => 'vozi/' + name;

    function toBase64(bytes) {
      let text = '';
      for (let i = 0; i < bytes.length; i += 0x8000) {
        text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
      }
      return btoa(text);
    }

    function fromBase64(text) {
      const binary = atob(text);
      const bytes = new Uint8Array(binary.length);
      for (let i = 0; i < binary.length; ++i) bytes[i] = binary.charCodeAt(i);
      return bytes;
    }

    function read(name) {
      let stored = null;
      try {
        stored = localStorage.getItem(key(name));
        return stored === null ? null : fromBase64(stored);
      } catch (e) {
        // Unreadable storage, or text that is not base64: a file that does not open.
        return stored === null ? null : new Uint8Array(0);
      }
    }

    function write(name, bytes) {
      try {
        localStorage.setItem(key(name), toBase64(bytes));
        return true;
      } catch (e) {
        return false;
      }
    }

    // "ranking.scfg.unreadable-20261212-153000", as the desktop names it.
    function stamp() {
      const d = new Date();
      const two = (n) => String(n).padStart(2, '0');
      return '' + d.getFullYear() + two(d.getMonth() + 1) + two(d.getDate()) + '-' +
        two(d.getHours()) + two(d.getMinutes()) + two(d.getSeconds());
    }

    function moveAside(name, why) {
      try {
        const value = localStorage.getItem(key(name));
        if (value === null) return true;
        let aside = key(name) + '.' + why + '-' + stamp();
        for (let n = 2; localStorage.getItem(aside) !== null; ++n) {
          aside = key(name) + '.' + why + '-' + stamp() + '-' + n;
        }
        localStorage.setItem(aside, value);
        localStorage.removeItem(key(name));
        return true;
      } catch (e) {
        return false;
      }
    }

    return { read, write, setAside: (name) => moveAside(name, 'unreadable'), moveAside };
  })();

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

  // ---- The menu bar ----------------------------------------------------------

  const menus = (function () {
    const items = new Map();     // MenuItem number -> element
    const titles = [];
    let shortcuts = [];          // { key: {ctrl, alt, code}, item }

    function withAccessKey(element, caption) {
      // "开始牌局(&B)" shows 开始牌局(B), its access key underlined.
      const at = caption.indexOf('&');
      if (at < 0 || at + 1 >= caption.length) {
        element.append(caption);
        return '';
      }
      const key = document.createElement('span');
      key.className = 'access-key';
      key.textContent = caption[at + 1];
      element.append(caption.slice(0, at), key, caption.slice(at + 2));
      return caption[at + 1].toLowerCase();
    }

    function pageKeyOf(shortcut) {
      return kReplacedShortcuts[shortcut] || shortcut;
    }

    function parseKey(text) {
      const parts = text.split('+');
      const letter = parts.pop();
      return { ctrl: parts.includes('Ctrl'), alt: parts.includes('Alt'), code: 'Key' + letter };
    }

    function build(table) {
      table.forEach((column, index) => {
        const slot = document.createElement('div');
        slot.className = 'menu-slot';
        slot.setAttribute('role', 'none');
        const title = document.createElement('div');
        title.className = 'menu-title';
        title.id = 'menu-' + index;
        title.setAttribute('role', 'menuitem');
        title.setAttribute('aria-haspopup', 'menu');
        title.setAttribute('aria-expanded', 'false');
        title.tabIndex = index === 0 ? 0 : -1;
        title.dataset.accessKey = withAccessKey(title, column.title);
        const menu = document.createElement('div');
        menu.className = 'menu';
        menu.id = 'menu-' + index + '-items';
        menu.setAttribute('role', 'menu');
        menu.setAttribute('aria-labelledby', title.id);
        menu.hidden = true;
        title.setAttribute('aria-controls', menu.id);
        column.items.forEach((entry) => {
          const item = document.createElement('div');
          item.className = 'menu-item';
          item.setAttribute('role', entry.checkable ? 'menuitemcheckbox' : 'menuitem');
          if (entry.checkable) item.setAttribute('aria-checked', 'false');
          item.tabIndex = -1;
          item.dataset.item = entry.item;
          const caption = document.createElement('span');
          item.dataset.accessKey = withAccessKey(caption, entry.caption);
          item.appendChild(caption);
          if (entry.shortcut) {
            const pageKey = pageKeyOf(entry.shortcut);
            const shown = document.createElement('span');
            shown.className = 'shortcut';
            shown.setAttribute('aria-hidden', 'true');
            shown.textContent = pageKey;
            item.appendChild(shown);
            item.setAttribute('aria-keyshortcuts', pageKey.replace('Ctrl', 'Control'));
            shortcuts.push({ key: parseKey(pageKey), item: entry.item });
          }
          item.addEventListener('click', () => choose(item));
          menu.appendChild(item);
          items.set(entry.item, item);
        });
        title.addEventListener('click', () => (menu.hidden ? openMenu(index, false) : closeMenus(title)));
        slot.append(title, menu);
        menubar.appendChild(slot);
        titles.push(title);
      });
      menubar.addEventListener('keydown', onKey);
      menubar.addEventListener('focusout', (event) => {
        if (!menubar.contains(event.relatedTarget)) closeMenus(null);
      });
    }

    function menuOf(title) { return document.getElementById(title.getAttribute('aria-controls')); }
    function itemsOf(menu) { return Array.from(menu.querySelectorAll('.menu-item')); }

    function closeMenus(titleToFocus) {
      titles.forEach((t) => {
        t.setAttribute('aria-expanded', 'false');
        menuOf(t).hidden = true;
      });
      if (titleToFocus) titleToFocus.focus();
    }

    function openMenu(index, atEnd) {
      closeMenus(null);
      const title = titles[(index + titles.length) % titles.length];
      titles.forEach((t) => { t.tabIndex = t === title ? 0 : -1; });
      title.setAttribute('aria-expanded', 'true');
      const menu = menuOf(title);
      menu.hidden = false;
      const list = itemsOf(menu);
      list[atEnd ? list.length - 1 : 0].focus();
    }

    function focusTitle(index) {
      const title = titles[(index + titles.length) % titles.length];
      titles.forEach((t) => { t.tabIndex = t === title ? 0 : -1; });
      title.focus();
    }

    function choose(item) {
      if (item.getAttribute('aria-disabled') === 'true') return;
      closeMenus(null);
      focusHome();
      command(Number(item.dataset.item));
    }

    function onKey(event) {
      if (event.ctrlKey || event.altKey || event.metaKey) return;
      const target = event.target;
      const titleIndex = titles.indexOf(target);
      const inMenu = target.classList.contains('menu-item');
      const menu = inMenu ? target.parentElement : null;
      const openIndex = menu ? titles.findIndex((t) => menuOf(t) === menu) : -1;
      let handled = true;
      if (titleIndex >= 0) {
        switch (event.key) {
          case 'ArrowLeft': focusTitle(titleIndex - 1); break;
          case 'ArrowRight': focusTitle(titleIndex + 1); break;
          case 'ArrowDown': case 'Enter': case ' ': openMenu(titleIndex, false); break;
          case 'ArrowUp': openMenu(titleIndex, true); break;
          case 'Escape': focusHome(); break;
          default: {
            const hit = titles.findIndex((t) => t.dataset.accessKey === event.key.toLowerCase());
            if (hit >= 0) openMenu(hit, false); else handled = false;
          }
        }
      } else if (inMenu) {
        const list = itemsOf(menu);
        const at = list.indexOf(target);
        switch (event.key) {
          case 'ArrowDown': list[(at + 1) % list.length].focus(); break;
          case 'ArrowUp': list[(at + list.length - 1) % list.length].focus(); break;
          case 'Home': list[0].focus(); break;
          case 'End': list[list.length - 1].focus(); break;
          case 'ArrowLeft': openMenu(openIndex - 1, false); break;
          case 'ArrowRight': openMenu(openIndex + 1, false); break;
          case 'Escape': closeMenus(titles[openIndex]); break;
          case 'Enter': case ' ': choose(target); break;
          case 'Tab': closeMenus(null); handled = false; break;
          default: {
            const hit = list.find((i) => i.dataset.accessKey === event.key.toLowerCase());
            if (hit) choose(hit); else handled = false;
          }
        }
      } else {
        handled = false;
      }
      if (handled) {
        event.preventDefault();
        event.stopPropagation();
      }
    }

    function shortcutFor(event) {
      const hit = shortcuts.find((s) => s.key.code === event.code && s.key.ctrl === event.ctrlKey &&
        s.key.alt === event.altKey && !event.shiftKey && !event.metaKey);
      return hit ? hit.item : null;
    }

    function setChecked(item, checked) {
      const element = items.get(item);
      if (element) element.setAttribute('aria-checked', checked ? 'true' : 'false');
    }

    function setEnabled(item, enabled) {
      const element = items.get(item);
      if (!element) return;
      if (enabled) element.removeAttribute('aria-disabled');
      else element.setAttribute('aria-disabled', 'true');
    }

    function isEnabled(item) { return items.get(item).getAttribute('aria-disabled') !== 'true'; }

    // A setting switched changes nothing the player hears: it is said.
    async function command(item) {
      const element = items.get(item);
      await enterGame('vozi_menu_command', item);
      if (element.getAttribute('role') === 'menuitemcheckbox') {
        const caption = element.firstChild.textContent.replace(/\(.\)$/, '');
        say(caption + (element.getAttribute('aria-checked') === 'true' ? '已打开' : '已关闭'));
      }
    }

    function enter() { focusTitle(0); }

    return { build, shortcutFor, setChecked, setEnabled, isEnabled, command, enter };
  })();

  // ---- Keys ---------------------------------------------------------------------

  // Virtual-key codes of the card list, as the game knows them.
  const kKeyCodes = {
    ' ': 32, PageUp: 33, PageDown: 34, ArrowLeft: 37, ArrowUp: 38, ArrowRight: 39, ArrowDown: 40,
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
    menus.command(item);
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
