// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The page around the game's canvas: its scale, the on-screen keypad, the
// player's folder kept in the browser's storage, packs added from a folder or a .zip, MyLevels as a .zip.
// With ?keys=URL the page plays that key script on the game's pass clock
// instead of the player's keys (for tests).
"use strict";

const DISPLAY_WIDTH = 176;
const DISPLAY_HEIGHT = 220;
const PLAYER_FOLDER = "/player";
const LEVELS_FOLDER = PLAYER_FOLDER + "/levs";
const MY_LEVELS = "MyLevels";
const SCRIPT_FILE = "/tmp/page.keys";
// What an added pack may hold: a folder of plain files, none of them big.
const PACK_LIMITS = { files: 1000, fileBytes: 1 << 20, totalBytes: 16 << 20, nameLength: 100 };
const GAP = 12;

const canvas = document.getElementById("canvas");
const keypad = document.getElementById("keypad");
const notice = document.getElementById("notice");
const params = new URLSearchParams(location.search);

function say(text) {
  notice.textContent = text;
}

// The biggest whole-pixel scale that fits, with the keypad beside or below the screen.
function layOut() {
  const screen = document.getElementById("screen");
  const fullScreen = document.fullscreenElement === screen;
  // With the keypad (a phone), the screen and keypad take the whole height and the tools follow below.
  const tools = keypad.hidden ? document.getElementById("tools").offsetHeight + notice.offsetHeight + 2 * GAP : GAP;
  const width = window.innerWidth - 2 * GAP;
  const height = window.innerHeight - (fullScreen ? 0 : tools);
  let scale = Math.min(width / DISPLAY_WIDTH, height / DISPLAY_HEIGHT);
  let stacked = false;
  if (!keypad.hidden && !fullScreen) {
    const beside = Math.min((width - keypad.offsetWidth - GAP) / DISPLAY_WIDTH, height / DISPLAY_HEIGHT);
    const below = Math.min(width / DISPLAY_WIDTH, (height - keypad.offsetHeight - GAP) / DISPLAY_HEIGHT);
    stacked = below > beside;
    scale = Math.max(beside, below);
  }
  scale = Math.max(1, Math.floor(scale));
  document.getElementById("game").style.flexDirection = stacked ? "column" : "row";
  canvas.style.width = DISPLAY_WIDTH * scale + "px";
  canvas.style.height = DISPLAY_HEIGHT * scale + "px";
  return scale;
}

// The game is asleep between passes, when the page runs: its exports are called directly.
function keyCode(name) {
  const bytes = new TextEncoder().encode(name + "\0");
  const at = Module._malloc(bytes.length);
  Module.HEAPU8.set(bytes, at);
  const code = Module._moxtrel_key_code(at);
  Module._free(at);
  return code;
}

function showKeypad(shown) {
  keypad.hidden = !shown;
  layOut();
}

// Each button holds its phone key down while a finger (or the mouse) is on it.
function wireKeypad() {
  for (const button of keypad.querySelectorAll("button[data-key]")) {
    const code = () => keyCode(button.dataset.key);
    const press = (down, event) => {
      event.preventDefault();
      if (!Module.calledRun) return;
      button.classList.toggle("down", down);
      Module._moxtrel_keypad(code(), down ? 1 : 0);
    };
    button.addEventListener("pointerdown", event => {
      button.setPointerCapture(event.pointerId);
      press(true, event);
    });
    for (const up of ["pointerup", "pointercancel", "lostpointercapture"])
      button.addEventListener(up, event => {
        if (button.classList.contains("down")) press(false, event);
      });
    button.addEventListener("contextmenu", event => event.preventDefault());
  }
}

// The player's folder goes to the browser's storage at every change, one store at a time.
const storage = {
  busy: false,
  again: false,
  store() {
    if (this.busy) {
      this.again = true;
      return;
    }
    this.busy = true;
    FS.syncfs(false, error => {
      this.busy = false;
      if (error) say("Your progress could not be stored in this browser: " + error);
      if (this.again) {
        this.again = false;
        this.store();
      }
    });
  },
  // Resolves once everything written so far is stored.
  settled() {
    return new Promise(resolve => {
      const check = () => (this.busy || this.again ? setTimeout(check, 10) : resolve());
      check();
    });
  },
};

function download(blob, name) {
  const link = document.createElement("a");
  link.href = URL.createObjectURL(blob);
  link.download = name;
  document.body.appendChild(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(link.href), 1000);
}

function saveScreenshot() {
  const scale = layOut();
  const shot = document.createElement("canvas");
  shot.width = DISPLAY_WIDTH * scale;
  shot.height = DISPLAY_HEIGHT * scale;
  const context = shot.getContext("2d");
  context.imageSmoothingEnabled = false;
  context.drawImage(canvas, 0, 0, shot.width, shot.height);
  const stamp = new Date().toISOString().replace(/[-:]/g, "").replace("T", "-").slice(0, 15);
  shot.toBlob(blob => download(blob, "moxtrel-" + stamp + ".png"), "image/png");
}

function toggleFullScreen() {
  const screen = document.getElementById("screen");
  if (document.fullscreenElement) document.exitFullscreen();
  else if (screen.requestFullscreen) screen.requestFullscreen().catch(() => say("This browser keeps the page out of full screen."));
}

// The zip library is loaded only when a zip is asked for: the first load stays small.
function loadZipLibrary() {
  if (window.JSZip) return Promise.resolve(window.JSZip);
  return new Promise((resolve, reject) => {
    const script = document.createElement("script");
    script.src = "jszip.min.js";
    script.onload = () => resolve(window.JSZip);
    script.onerror = () => reject(new Error("the zip library did not load"));
    document.head.appendChild(script);
  });
}

// A file or folder name that stays where it is put: no separators, no "." or "..", nothing hidden.
function safeName(name) {
  return typeof name === "string" && name.length > 0 && name.length <= PACK_LIMITS.nameLength &&
    !/[\/\\\0]/.test(name) && !name.startsWith(".") && name.trim() === name;
}

// files: [{path: "Pack/level.lev", size, read: () => Promise<Uint8Array>}]. One folder of plain files.
async function addPack(files, fallbackName) {
  if (!files.length) throw new Error("there are no files in it");
  if (files.length > PACK_LIMITS.files) throw new Error("it holds more than " + PACK_LIMITS.files + " files");
  const split = files.map(file => file.path.split("/").filter(part => part !== ""));
  const inFolder = split.every(parts => parts.length === 2) && new Set(split.map(parts => parts[0])).size === 1;
  if (!inFolder && !split.every(parts => parts.length === 1)) throw new Error("a pack is one folder of files, with no folders inside");
  const pack = inFolder ? split[0][0] : fallbackName;
  if (!safeName(pack) || pack === MY_LEVELS) throw new Error("\"" + pack + "\" cannot be a pack's name");
  const folder = LEVELS_FOLDER + "/" + pack;
  if (FS.analyzePath(folder).exists) throw new Error("a pack named \"" + pack + "\" is there already");
  let total = 0;
  for (const [index, file] of files.entries()) {
    const name = split[index][split[index].length - 1];
    if (!safeName(name)) throw new Error("\"" + name + "\" cannot be a file's name");
    if (file.size > PACK_LIMITS.fileBytes) throw new Error(name + " is bigger than a pack's file may be");
    total += file.size;
  }
  if (total > PACK_LIMITS.totalBytes) throw new Error("it is bigger than a pack may be");
  // Written into a folder of its own first, so that a pack cut short never shows.
  const part = LEVELS_FOLDER + "/.adding";
  if (FS.analyzePath(part).exists) removeTree(part);
  FS.mkdirTree(part);
  for (const [index, file] of files.entries()) {
    const data = await file.read();
    if (data.length > PACK_LIMITS.fileBytes) throw new Error("a file is bigger than it said");
    FS.writeFile(part + "/" + split[index][split[index].length - 1], data);
  }
  FS.rename(part, folder);
  storage.store();
  await storage.settled();
  return pack;
}

function removeTree(path) {
  for (const name of FS.readdir(path)) {
    if (name === "." || name === "..") continue;
    const child = path + "/" + name;
    if (FS.isDir(FS.stat(child).mode)) removeTree(child);
    else FS.unlink(child);
  }
  FS.rmdir(path);
}

async function addPackFolder(input) {
  const files = Array.from(input.files).map(file => ({
    path: file.webkitRelativePath || file.name,
    size: file.size,
    read: async () => new Uint8Array(await file.arrayBuffer()),
  }));
  return addPack(files, "");
}

// A zip may claim a small size and inflate to gigabytes: the stream stops past the limit.
function inflateAtMost(entry, limit) {
  return new Promise((resolve, reject) => {
    const chunks = [];
    let size = 0;
    const stream = entry.internalStream("uint8array");
    stream
      .on("data", chunk => {
        size += chunk.length;
        if (size > limit) {
          stream.pause();
          reject(new Error(entry.name + " is bigger than a pack's file may be"));
          return;
        }
        chunks.push(chunk);
      })
      .on("error", reject)
      .on("end", () => {
        const data = new Uint8Array(size);
        let at = 0;
        for (const chunk of chunks) {
          data.set(chunk, at);
          at += chunk.length;
        }
        resolve(data);
      })
      .resume();
  });
}

async function addPackZip(input) {
  const chosen = input.files[0];
  if (!chosen) throw new Error("no file was chosen");
  if (chosen.size > PACK_LIMITS.totalBytes) throw new Error("it is bigger than a pack may be");
  const JSZip = await loadZipLibrary();
  const zip = await JSZip.loadAsync(chosen);
  const entries = Object.values(zip.files).filter(entry => !entry.dir);
  const files = entries.map(entry => ({
    // The library tidies a name that climbs out ("../"); such a zip is refused whole.
    path: entry.unsafeOriginalName || entry.name,
    // The size the zip claims; what comes out is checked again as it is written.
    size: entry._data && entry._data.uncompressedSize !== undefined ? entry._data.uncompressedSize : 0,
    read: () => inflateAtMost(entry, PACK_LIMITS.fileBytes),
  }));
  return addPack(files, chosen.name.replace(/\.zip$/i, ""));
}

async function downloadMyLevels() {
  const folder = LEVELS_FOLDER + "/" + MY_LEVELS;
  const names = FS.analyzePath(folder).exists
    ? FS.readdir(folder).filter(name => name !== "." && name !== ".." && FS.isFile(FS.stat(folder + "/" + name).mode))
    : [];
  if (!names.length) {
    say("MyLevels has no levels yet: make one in the editor.");
    return;
  }
  const JSZip = await loadZipLibrary();
  const zip = new JSZip();
  for (const name of names) zip.file(MY_LEVELS + "/" + name, FS.readFile(folder + "/" + name));
  download(await zip.generateAsync({ type: "blob", compression: "DEFLATE" }), MY_LEVELS + ".zip");
  say("MyLevels downloaded: " + names.length + (names.length === 1 ? " level." : " levels."));
}

// The player's keys.conf, as on the desktop: read at the next start, which checks each line.
const KEY_CONFIG = PLAYER_FOLDER + "/keys.conf";
const KEY_CONFIG_LIMIT = 64 << 10;

async function loadKeyConfig(input) {
  const chosen = input.files[0];
  if (!chosen) throw new Error("no file was chosen");
  if (chosen.size > KEY_CONFIG_LIMIT) throw new Error("it is bigger than a keys.conf may be");
  FS.writeFile(KEY_CONFIG, new Uint8Array(await chosen.arrayBuffer()));
  storage.store();
  await storage.settled();
}

function wireTools() {
  const refocus = () => canvas.focus();
  document.getElementById("fullscreen").addEventListener("click", () => {
    toggleFullScreen();
    refocus();
  });
  document.getElementById("show-keypad").addEventListener("click", () => {
    showKeypad(keypad.hidden);
    refocus();
  });
  document.getElementById("download").addEventListener("click", () => {
    downloadMyLevels().catch(error => say("MyLevels could not be downloaded: " + error.message));
    refocus();
  });
  // A file chosen and taken in; the game starts again to use it.
  const taking = (id, take, refused) => {
    const input = document.getElementById(id);
    input.addEventListener("change", () => {
      take(input)
        .then(taken => {
          say(taken + " The game starts again to use it.");
          setTimeout(() => location.reload(), 1500);
        })
        .catch(error => say(refused + ": " + error.message + "."))
        .finally(() => {
          input.value = "";
          refocus();
        });
    });
  };
  const pack = add => async input => "Pack \"" + (await add(input)) + "\" added.";
  taking("pack-folder", pack(addPackFolder), "That pack was not added");
  taking("pack-zip", pack(addPackZip), "That pack was not added");
  taking("keys", async input => (await loadKeyConfig(input), "keys.conf loaded."), "That keys.conf was not loaded");
  document.getElementById("again").addEventListener("click", () => location.reload());
  window.addEventListener("resize", layOut);
  document.addEventListener("fullscreenchange", layOut);
}

async function start() {
  const script = params.get("keys");
  if (script === null) {
    Module.callMain([]);
    return;
  }
  // Only the page's own site may give it a script: a link elsewhere cannot play in the player's folder.
  const url = new URL(script, location.href);
  if (url.origin !== location.origin) {
    say("A key script is taken only from this page's own site.");
    return;
  }
  const response = await fetch(url);
  if (!response.ok) {
    say("The key script " + script + " could not be read.");
    return;
  }
  FS.writeFile(SCRIPT_FILE, new Uint8Array(await response.arrayBuffer()));
  Module.callMain(["--keys", SCRIPT_FILE]);
}

var Module = {
  canvas,
  print: text => console.log(text),
  printErr: text => {
    console.warn(text);
    if (text.startsWith("moxtrel:")) say(text.slice("moxtrel:".length).trim());
  },
  page: {
    storeFiles: () => storage.store(),
    toggleFullScreen,
    saveScreenshot,
    ended: () => {
      document.getElementById("ended").hidden = false;
    },
  },
  onRuntimeInitialized: () => {
    start().catch(error => say("The game could not start: " + error.message));
  },
  storageSettled: () => storage.settled(),
};

wireKeypad();
wireTools();
showKeypad(params.get("keypad") === "1" || (params.get("keypad") !== "0" && matchMedia("(pointer: coarse)").matches));
canvas.focus();
