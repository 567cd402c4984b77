// Before the simulator starts under Node: libsodium.js, from the page's own
// packages, seals and opens the simulator's ranking file exactly as the
// desktop's libsodium does.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  addRunDependency('sodium');
  const sodium = require('libsodium-wrappers');
  sodium.ready.then(function () {
    globalThis.sodium = sodium;
    removeRunDependency('sodium');
  });
});
