// The game's modal boxes as dialogs of the page: a message box is a dialog
// captioned "信息：", its focused button named by the box's text and its own
// word, so that a screen reader says the text once and then the button; the
// name box a dialog with a labelled text field. The rest of the page is inert
// while one is open. Each box is a promise that the player's answer settles;
// the game's chain of calls waits on it.
//
// The focus is handed over, never dropped: a box comes up once the keys are
// let go, takes the focus a moment later, and only then does the page behind
// go inert; an answered box stays, unseen, holding the focus until the next
// box takes it; the boxes go well after the chain has ended and given the
// focus back. Each step waits for the browser to have reported the one
// before: a browser reports the changes of a moment together, in an order of
// its own (the more so on a busy machine), and a screen reader told first
// that its place went away finds itself a new one, then takes the real focus
// for old news. Firefox reports a dialog that comes up as a window, and Orca,
// on a new window, forgets its focus mode and would take a key still held for
// a command of its own: the focus that comes after decides the mode afresh.
'use strict';

// A double tap or a bouncing key lands in the box the first press opened;
// for this long the keys that answer a box are not taken.
const kBoxGuardMs = 300;

// Long enough for the browser to have reported what changed.
const kReportMs = 100;
// Long enough, on a busy machine too, for a screen reader to have followed
// the focus out of the boxes.
const kFollowedMs = 2000;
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
    // A tap, a click or a screen reader's activation (detail 0 or 1); never
    // a key's, since the box's keys are answered in onKey and go no further.
    // A second tap of a double tap that opened the box is not an answer.
    b.addEventListener('click', () => {
      if (open && open.element.contains(b) && performance.now() - open.openedAt >= kBoxGuardMs) onPress();
    });
    return b;
  }

  // The box comes up, takes the focus and then waits for the answer; only
  // then does the page behind go inert.
  function show(element, focusTarget, answer, cancelResult) {
    element.addEventListener('keydown', onKey, true);
    element.addEventListener('keyup', onKeyUp, true);
    holding = true;
    onChange();
    whenKeysAreUp(() => {
      layer.appendChild(element);
      afterReport(() => {
        focusTarget.focus();
        if (focusTarget.select) focusTarget.select();
        open = { element, answer, cancelResult, openedAt: performance.now() };
        element.dataset.openedAt = String(open.openedAt);
        onChange();
        afterReport(() => {
          if (holding) behind.inert = true;
        });
      });
    });
  }

  let answeredAt = -Infinity;

  function answer(result) {
    if (!open) return;
    const box = open;
    open = null;
    answeredAt = performance.now();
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

  // A modal box, named for the screen reader by its caption.
  function newBox(caption) {
    const id = 'box-' + (++counter);
    const box = document.createElement('div');
    box.className = 'box';
    box.id = id;
    box.setAttribute('role', 'dialog');
    box.setAttribute('aria-modal', 'true');
    const title = document.createElement('p');
    title.className = 'box-title';
    title.id = id + '-title';
    title.textContent = caption;
    box.setAttribute('aria-labelledby', title.id);
    box.appendChild(title);
    return { id, box };
  }

  // The row of buttons, OK first.
  function buttonRow() {
    const row = document.createElement('div');
    row.className = 'box-buttons';
    const ok = button(tr('确定'), () => answer(true));
    ok.dataset.result = 'ok';
    row.appendChild(ok);
    return { row, ok };
  }

  // OK, or OK and Cancel with Cancel focused: a reflexive Enter never throws
  // away what a question offers to keep. Resolves true for OK.
  //
  // The box is named by its caption, "信息：" (the desktop's default), and the
  // focused button by the text and its own word: a screen reader says the
  // text once, then the button, whether or not it first names the box (which
  // it does not when its place has already moved into the box, as happens
  // when the browser reports the page behind going inert first).
  function showMessage(text, offersCancel) {
    return new Promise((resolve) => {
      const { box } = newBox(tr('信息：'));
      const body = document.createElement('p');
      body.className = 'box-text';
      body.textContent = text;
      const { row, ok } = buttonRow();
      let focused = ok;
      if (offersCancel) {
        const cancel = button(tr('取消'), () => answer(false));
        cancel.dataset.result = 'cancel';
        row.appendChild(cancel);
        focused = cancel;
      }
      // A name, not a reference to the text: a screen reader would say a
      // referenced text as the button's label, and then its name again.
      focused.setAttribute('aria-label', `${text} ${focused.textContent}`);
      box.append(body, row);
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
      const cancel = button(tr('取消'), () => answer(false));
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

  // Whether a box was answered so lately that a tap now is more likely the
  // second half of the double tap that answered it, landing on what the box
  // uncovers, than a choice of the player's.
  function justAnswered() { return performance.now() - answeredAt < kBoxGuardMs; }

  // The chain has ended: the page behind comes back, and the caller gives
  // the keyboard back to where it belongs at once; the boxes go once the
  // reader has surely followed it there (were they to go first, the reader
  // would find its own way there, and take the real focus for old news,
  // saying nothing of the card).
  function closeAll() {
    open = null;
    if (!holding) return;
    holding = false;
    const shown = Array.from(layer.children);
    // Modal no more while they wait to go: the page is the page again.
    shown.forEach((box) => box.removeAttribute('aria-modal'));
    behind.inert = false;
    onChange();
    setTimeout(() => shown.forEach((e) => e.remove()), kFollowedMs);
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

  return { isOpen, holdsFocus, justAnswered, showMessage, askText, closeAll };
}
