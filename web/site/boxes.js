// The game's modal boxes as dialogs of the page: a message box is an
// alertdialog named by its whole text, the focus on its default button; the
// name box a dialog with a labelled text field. The rest of the page is inert
// while one is open. Each box is a promise that the player's answer settles;
// the game's chain of calls waits on it.
'use strict';

// A double tap or a bouncing key lands in the box the first press opened;
// for this long the keys that answer a box are not taken.
const kBoxGuardMs = 300;

// layer: where boxes are shown; behind: the page under them; onChange: told
// whenever a box opens or is answered.
function makeBoxes({ layer, behind, onChange }) {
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
    const earlier = Array.from(layer.children);
    behind.inert = true;
    layer.appendChild(element);
    focusTarget.focus();
    earlier.forEach((e) => e.remove());
    open = { element, answer, cancelResult, openedAt: performance.now() };
    element.dataset.openedAt = String(open.openedAt);
    onChange();
    element.addEventListener('keydown', onKey, true);
    element.addEventListener('keyup', onKeyUp, true);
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
  function newBox(role, label) {
    const id = 'box-' + (++counter);
    const box = document.createElement('div');
    box.className = 'box';
    box.id = id;
    box.setAttribute('role', role);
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
      const { id, box } = newBox('alertdialog', text);
      const title = document.createElement('p');
      title.className = 'box-title';
      title.setAttribute('aria-hidden', 'true');
      title.textContent = '信息：';
      const body = document.createElement('p');
      body.className = 'box-text';
      body.id = id + '-text';
      body.textContent = text;
      const { row, ok } = buttonRow();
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
      const { id, box } = newBox('dialog', title);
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
      input.select();
    });
  }

  // The chain has ended: every box goes, and the keyboard goes home.
  function closeAll() {
    open = null;
    layer.replaceChildren();
    behind.inert = false;
  }

  return { isOpen, showMessage, askText, closeAll };
}
