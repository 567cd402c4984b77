// The game's sounds in the page. Cues are decoded up front and played
// through Web Audio; music loops in an <audio> element, streamed rather than
// decoded whole. A browser plays nothing before the player's first key or
// click: the music asked for until then starts at that moment.
//
// The game names its sounds as the desktop keeps them (sounds/*.wav,
// music/*.mp3); the site has each as Opus in WebM, a tenth of the bytes, and
// as MP3 for a browser that does not play that.
'use strict';

// "webm" or "mp3": the form of the site's sounds this browser plays.
function soundForm() {
  const probe = document.createElement('audio');
  return probe.canPlayType && probe.canPlayType('audio/webm; codecs="opus"') !== '' ? 'webm' : 'mp3';
}

// `music` is the page's <audio loop> element.
function makeSound(music) {
  const form = soundForm();
  const sitePath = (path) => path.replace(/\.(wav|mp3)$/, '.' + form);
  const cues = new Map();
  const sounding = new Set();
  let context = null;
  let cueGain = null;         // the cues' volume, between them and the speakers
  let cueLevel = 1;
  let unlocked = false;
  let wantedMusic = null;

  async function load(names) {
    try {
      context = new AudioContext();
      cueGain = context.createGain();
      cueGain.gain.value = cueLevel;
      cueGain.connect(context.destination);
    } catch (e) {
      return;
    }
    await Promise.all(names.map(async (name) => {
      const path = 'sounds/' + name + '.wav';
      try {
        const response = await fetch(sitePath(path));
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
    source.connect(cueGain);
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
    wantedMusic = sitePath(path);
    if (unlocked) startMusic();
  }

  function stopAll() {
    wantedMusic = null;
    music.pause();
    sounding.forEach((source) => source.stop());
    sounding.clear();
  }

  // The game's volume of the music or the cues: 1 as recorded, 0 silent.
  function setVolume(kind, gain) {
    if (kind === 'music') {
      music.volume = gain;
      return;
    }
    cueLevel = gain;
    if (cueGain) cueGain.gain.value = gain;
  }

  function unlock() {
    if (unlocked) return;
    unlocked = true;
    if (context) context.resume();
    if (wantedMusic !== null) startMusic();
  }

  return {
    load, playCue, loopMusic, stopAll, setVolume, unlock, form,
    get unlocked() { return unlocked; },
    get contextState() { return context ? context.state : 'none'; },
    get decodedCues() { return cues.size; },
  };
}
