// The status text: the game's read-only text box, where the table, the score
// table and the ranking are written. A read-only text field, one element per
// line, with a caret that the arrows move: a screen reader reads it line by
// line in its focus mode (following the caret) and in its browse mode (as the
// page's text). Nothing typed changes it; what is selected can be copied.
'use strict';

// element: the text field (role textbox, contenteditable).
function makeStatusText(element) {
  let lines = [''];

  function render() {
    element.replaceChildren(...lines.map((line) => {
      const row = document.createElement('div');
      if (line === '') row.appendChild(document.createElement('br'));
      else row.textContent = line;
      return row;
    }));
  }

  // Typing, pasting, dropping and cutting are refused; a composition, which
  // cannot be refused, is undone.
  element.addEventListener('beforeinput', (event) => event.preventDefault());
  element.addEventListener('input', render);

  // The game's text, its lines ending in CR LF.
  function write(text) {
    lines = text.split('\r\n');
    render();
    if (document.activeElement === element) caretToStart();
  }

  function caretToStart() {
    document.getSelection().collapse(element.firstChild, 0);
    element.scrollTop = 0;
  }

  // Focused: the caret stays where the player left it in this text, or
  // starts at its beginning.
  function caretIntoView() {
    if (!element.contains(document.getSelection().anchorNode)) caretToStart();
  }

  function firstLine() { return lines[0]; }

  return { write, caretIntoView, firstLine };
}
