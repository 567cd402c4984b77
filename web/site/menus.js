// The menu bar of the game as a menubar of the page: menus of menuitems and
// menuitemcheckboxes (their check marks exposed), built from the game's own
// table, walked with the arrow keys, Enter and the access keys as on the
// desktop. Shortcuts the browser keeps for itself have replacements.
'use strict';

// How long a closed menu stays shown, for the focus to have been reported
// elsewhere first.
const kMenuHideMs = 100;

// menubar: its element; replacedShortcuts: the page's key for a desktop
// shortcut the page cannot take; onCommand(item): an item chosen; onLeave():
// the player leaves the menu bar (Escape, or an item chosen).
function makeMenus({ menubar, replacedShortcuts, onCommand, onLeave }) {
  const items = new Map();     // MenuItem number -> element
  const titles = [];
  let table = [];              // the game's menu bar, its texts in Chinese
  let shortcuts = [];          // { key: {ctrl, alt, code}, item, pageKey, desktopKey }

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
    return replacedShortcuts[shortcut] || shortcut;
  }

  function parseKey(text) {
    const parts = text.split('+');
    const letter = parts.pop();
    return { ctrl: parts.includes('Ctrl'), alt: parts.includes('Alt'), code: 'Key' + letter };
  }

  // The titles and captions go through the catalogue (tr): the game's table
  // holds them in Chinese.
  function build(gameTable) {
    table = gameTable;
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
      title.dataset.accessKey = withAccessKey(title, tr(column.title));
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
        item.dataset.accessKey = withAccessKey(caption, tr(entry.caption));
        item.appendChild(caption);
        if (entry.shortcut) {
          const pageKey = pageKeyOf(entry.shortcut);
          const shown = document.createElement('span');
          shown.className = 'shortcut';
          shown.setAttribute('aria-hidden', 'true');
          shown.textContent = pageKey;
          item.appendChild(shown);
          item.setAttribute('aria-keyshortcuts', pageKey.replace('Ctrl', 'Control'));
          shortcuts.push({ key: parseKey(pageKey), item: entry.item, pageKey, desktopKey: entry.shortcut });
        }
        item.addEventListener('click', () => choose(item));
        menu.appendChild(item);
        items.set(entry.item, item);
      });
      title.addEventListener('click', () => (title.getAttribute('aria-expanded') === 'true'
        ? closeMenus(title) : openMenu(index, false)));
      slot.append(title, menu);
      menubar.appendChild(slot);
      titles.push(title);
    });
    menubar.addEventListener('keydown', onKey);
    menubar.addEventListener('focusout', (event) => {
      if (!menubar.contains(event.relatedTarget)) closeMenus(null);
    });
  }

  // The titles and captions again, in the language on now; the items keep
  // their check marks, their state and their shortcuts.
  function relabel() {
    table.forEach((column, index) => {
      const title = titles[index];
      title.replaceChildren();
      title.dataset.accessKey = withAccessKey(title, tr(column.title));
      column.items.forEach((entry) => {
        const item = items.get(entry.item);
        const caption = item.firstChild;
        caption.replaceChildren();
        item.dataset.accessKey = withAccessKey(caption, tr(entry.caption));
      });
    });
  }

  function menuOf(title) { return document.getElementById(title.getAttribute('aria-controls')); }
  function itemsOf(menu) { return Array.from(menu.querySelectorAll('.menu-item')); }

  // A menu closed is hidden a moment after the focus has left it: a screen
  // reader told first that its place vanished would find itself another,
  // then take the real focus for old news.
  function hideClosedMenus() {
    setTimeout(() => titles.forEach((t) => {
      if (t.getAttribute('aria-expanded') !== 'true') menuOf(t).hidden = true;
    }), kMenuHideMs);
  }

  // The focus goes to `titleToFocus` (when given) before the menus close.
  function closeMenus(titleToFocus) {
    if (titleToFocus) titleToFocus.focus();
    titles.forEach((t) => t.setAttribute('aria-expanded', 'false'));
    hideClosedMenus();
  }

  function openMenu(index, atEnd) {
    const title = titles[(index + titles.length) % titles.length];
    titles.forEach((t) => {
      t.tabIndex = t === title ? 0 : -1;
      t.setAttribute('aria-expanded', t === title ? 'true' : 'false');
    });
    const menu = menuOf(title);
    menu.hidden = false;
    const list = itemsOf(menu);
    list[atEnd ? list.length - 1 : 0].focus();
    hideClosedMenus();
  }

  function focusTitle(index) {
    const title = titles[(index + titles.length) % titles.length];
    titles.forEach((t) => { t.tabIndex = t === title ? 0 : -1; });
    title.focus();
  }

  function choose(item) {
    if (item.getAttribute('aria-disabled') === 'true') return;
    onLeave();
    closeMenus(null);
    onCommand(Number(item.dataset.item));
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
        case 'Escape': onLeave(); break;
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
        case 'Tab': handled = false; break;  // the menus close as the focus leaves them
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

  // What to say of a setting once its command has run ("游戏音乐已关闭"),
  // null for an item that is no setting.
  function settingText(item) {
    const element = items.get(item);
    if (element.getAttribute('role') !== 'menuitemcheckbox') return null;
    return element.getAttribute('aria-checked') === 'true'
      ? tr('{1}已打开', captionOf(element)) : tr('{1}已关闭', captionOf(element));
  }

  function enter() { focusTitle(0); }

  // The shortcuts in menu order, as the page's keys: { item, pageKey,
  // desktopKey, caption }, the caption without its access key.
  function shortcutList() {
    return shortcuts.map(({ item, pageKey, desktopKey }) => ({
      item, pageKey, desktopKey, caption: captionOf(items.get(item)),
    }));
  }

  // "开始牌局(B)" and "Music quieter (-)" without their access keys.
  function captionOf(element) { return element.firstChild.textContent.replace(/\s*\(.\)$/, ''); }

  return { build, relabel, shortcutFor, setChecked, setEnabled, isEnabled, settingText, enter, shortcutList };
}
