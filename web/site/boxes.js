// The game's modal boxes as dialogs of the page: a message box is a dialog
// named by its whole text, the focus on its default button, so that a screen
// reader says the text once and then the button; the name box a dialog with
// a labelled text field. The rest of the page is inert while one is open.
// Each box is a promise that the player's answer settles; the game's chain of
// calls waits on it.
//
// The focus is handed over, never dropped: a box takes it before the page
// behind goes inert; an answered box keeps it while the chain goes on, until
// the next box takes it or the chain ends and gives it back to the page; only
// then does the box go. A screen reader whose focus vanished with an element
// would fall out of the game into reading the page.
//
// Each step waits a moment for the browser to report the one before: a
// browser reports the changes of one moment together, in an order of its own.
// A box comes up once the keys are let go, then takes the focus: Firefox
// reports a dialog that comes up as a window of its own, and Orca, on a new
// window, forgets its focus mode, and would take a key still held for one of
// its own commands; the focus that comes after is heard as it is, and decides
// the mode afresh. What goes, goes after the focus has moved: a reader told
// first that its focus went would find itself a new place, and then take the
// real focus for old news, saying nothing of the box.
'use strict';

// A double tap or a bouncing key lands in the box the first press opened;
// for this long the keys that answer a box are not taken.
const kBoxGuardMs = 300;

// Long enough for the browser to have reported what changed.
const kReportMs = 100;
// A key may be held, or its release lost: a box waits no longer than this.
const kKeysUpMs = 1000;

// layer: where boxes are shown; behind: the page under them; onChange: told
// whenever a box is asked for, opens, is answered or gives the focus back.
function makeBoxes({ layer, behind, onChange }) {
  let counter = 0;
  let open = null;  // { element, answer(result), cancelResult, openedAt }
  let holding = false;  // a box, answered or not, holds the focus
  const held = new Set();  // the keys down now, by code

  window.addEventListener('keydown', (event) => held.add(event.code), true);
  window.addEventListener('keyup', (event) => held.delete(event.code), true);
  window.addEventListener('blur', () => held.clear());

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

  // The box comes up, takes the focus and then waits for the answer; only
  // then does the page behind go inert and the box before it go.
  function show(element, focusTarget, answer, cancelResult) {
    element.addEventListener('keydown', onKey, true);
    element.addEventListener('keyup', onKeyUp, true);
    holding = true;
    onChange();
    whenKeysAreUp(() => {
      const earlier = Array.from(layer.children);
      layer.appendChild(element);
      afterReport(() => {
        focusTarget.focus();
        if (focusTarget.select) focusTarget.select();
        open = { element, answer, cancelResult, openedAt: performance.now() };
        element.dataset.openedAt = String(open.openedAt);
        onChange();
        afterReport(() => {
          if (!holding) return;
          behind.inert = true;
          earlier.forEach((e) => e.remove());
        });
      });
    });
  }

  function answer(result) {
    if (!open) return;
    const box = open;
    open = null;
    box.element.dataset.answered = '';
    onChange();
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

  // A modal box, named for the screen reader by `label`.
  function newBox(label) {
    const id = 'box-' + (++counter);
    const box = document.createElement('div');
    box.className = 'box';
    box.id = id;
    box.setAttribute('role', 'dialog');
    box.setAttribute('aria-modal', 'true');
    box.setAttribute('aria-label', label);
    return { id, box };
  }

  // The row of buttons, OK first.
  function buttonRow() {
    const row = document.createElement('div');
    row.className = 'box-buttons';
    const ok = button('确定', () => answer(true));
    ok.dataset.result = 'ok';
    row.appendChild(ok);
    return { row, ok };
  }

  // OK, or OK and Cancel with Cancel focused: a reflexive Enter never throws
  // away what a question offers to keep. Resolves true for OK.
  function showMessage(text, offersCancel) {
    return new Promise((resolve) => {
      const { box } = newBox(text);
      const title = document.createElement('p');
      title.className = 'box-title';
      title.setAttribute('aria-hidden', 'true');
      title.textContent = '信息：';
      const body = document.createElement('p');
      body.className = 'box-text';
      body.textContent = text;
      const { row, ok } = buttonRow();
      let focused = ok;
      if (offersCancel) {
        const cancel = button('取消', () => answer(false));
        cancel.dataset.result = 'cancel';
        row.appendChild(cancel);
        focused = cancel;
      }
      box.append(title, body, row);
      show(box, focused, resolve, !offersCancel);
    });
  }

  // The name box: resolves the entered text, or null for Cancel.
  function askText(prompt, title, text) {
    return new Promise((resolve) => {
      const { id, box } = newBox(title);
      const label = document.createElement('label');
      label.htmlFor = id + '-input';
      label.textContent = prompt;
      const input = document.createElement('input');
      input.id = id + '-input';
      input.type = 'text';
      input.value = text;
      input.autocomplete = 'off';
      const { row, ok } = buttonRow();
      const cancel = button('取消', () => answer(false));
      cancel.dataset.result = 'cancel';
      row.appendChild(cancel);
      box.append(label, input, row);
      // OK (a button or Enter in the field) gives the text, Cancel null.
      show(box, input, (result) => resolve(result === true || typeof result === 'string'
        ? input.value : null), null);
    });
  }

  // Whether a box, answered or not, holds the focus.
  function holdsFocus() { return holding; }

  // The chain has ended: the keyboard goes back to `home`, then every box
  // goes.
  function closeAll(home) {
    open = null;
    if (!holding) return;
    holding = false;
    const shown = Array.from(layer.children);
    behind.inert = false;
    home.focus();
    onChange();
    afterReport(() => shown.forEach((e) => e.remove()));
  }

  function afterReport(then) { setTimeout(then, kReportMs); }

  function whenKeysAreUp(then) {
    const since = performance.now();
    const check = () => {
      if (held.size === 0 || performance.now() - since > kKeysUpMs) then();
      else setTimeout(check, 20);
    };
    check();
  }

  return { isOpen, holdsFocus, showMessage, askText, closeAll };
}
