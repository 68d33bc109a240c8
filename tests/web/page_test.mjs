// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The web page in a real browser: Debian's chromium, headless, driven through
// the DevTools protocol, the page served by a plain static server on
// 127.0.0.1. What the page shows and plays is held against the headless
// build's own shots and traces.
//   node --test tests/web/page_test.mjs   (with MOXTREL_PAGE, MOXTREL_NATIVE)
import { after, before, test } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { createRequire } from "node:module";
import { tmpdir } from "node:os";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { serve } from "./static_server.mjs";

const require = createRequire(join(process.env.MOXTREL_NODE_MODULES || ".", "x.js"));
const puppeteer = require("puppeteer-core");
const JSZip = require("jszip");

const here = dirname(fileURLToPath(import.meta.url));
const pageFolder = process.env.MOXTREL_PAGE;
const native = process.env.MOXTREL_NATIVE;  // a build folder of the game for this machine
const firstLevel = join(here, "..", "level_scripts", "MOX First Steps", "01 First Steps.keys");
const MODE_TITLE = 1;
const FIRST_LOAD_LIMIT = 5 * 1000 * 1000;
// Long enough for any page here to reach its title; the browser test is no timing test.
const WAIT_MS = 60000;

let server, browser, scratch;

before(async () => {
  assert.ok(pageFolder && native, "MOXTREL_PAGE and MOXTREL_NATIVE name the page and a native build");
  scratch = mkdtempSync(join(tmpdir(), "moxtrel-page-"));
  server = await serve({ "/": pageFolder, "/fixtures/": join(here, "fixtures"), "/scratch/": scratch, "/levels/": join(here, "..", "level_scripts") });
  browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
    headless: true,
    args: ["--no-sandbox", "--mute-audio"],
  });
});

after(async () => {
  if (browser) await browser.close();
  if (server) await server.close();
  rmSync(scratch, { recursive: true, force: true });
});

// A headless run of the native build on a copy of its shipped files.
function headless(args) {
  const root = mkdtempSync(join(scratch, "root-"));
  cpSync(join(native, "levs"), join(root, "levs"), { recursive: true });
  cpSync(join(native, "audio"), join(root, "audio"), { recursive: true });
  execFileSync(join(native, "moxtrel"), ["--headless", "--root", root, ...args]);
  return root;
}

// A page in a browser context of its own (storage of its own), with every console error and page error kept.
async function openPage(context, query = "", device) {
  const page = await context.newPage();
  page.problems = [];
  page.on("console", message => {
    if (message.type() === "error") page.problems.push(message.text());
  });
  page.on("pageerror", error => page.problems.push(error.message));
  if (device) await page.emulate(device);
  await page.goto(server.url + "/" + query);
  return page;
}

async function state(page) {
  return JSON.parse(await page.evaluate(() => UTF8ToString(Module._moxtrel_state())));
}

async function waitForTitle(page) {
  await page.waitForFunction(
    title => window.Module && Module.calledRun && JSON.parse(UTF8ToString(Module._moxtrel_state())).GameMode === title,
    { timeout: WAIT_MS }, MODE_TITLE);
}

// A scripted page plays its script to its Record key; then the trace is whole.
async function playScript(context, script) {
  const page = await openPage(context, "?keys=" + encodeURI(script));
  await page.waitForSelector("#ended:not([hidden])", { timeout: WAIT_MS });
  await page.evaluate(() => Module.storageSettled());
  const trace = await page.evaluate(() => UTF8ToString(Module._moxtrel_trace()));
  return { page, lines: trace.split("\n").filter(line => line) };
}

// Every pixel of the display shot, as the canvas shows it scaled by a whole number.
async function comparePixels(page, displayPng, canvasPng) {
  return page.evaluate(async (display, shown) => {
    const pixels = async data => {
      const image = new Image();
      image.src = "data:image/png;base64," + data;
      await image.decode();
      const canvas = document.createElement("canvas");
      canvas.width = image.width;
      canvas.height = image.height;
      const context = canvas.getContext("2d");
      context.drawImage(image, 0, 0);
      return { width: image.width, height: image.height, data: context.getImageData(0, 0, image.width, image.height).data };
    };
    const want = await pixels(display), got = await pixels(shown);
    const scale = got.width / want.width;
    if (!Number.isInteger(scale) || got.height !== want.height * scale) return "shown at " + got.width + " x " + got.height;
    for (let y = 0; y < got.height; y++)
      for (let x = 0; x < got.width; x++)
        for (let channel = 0; channel < 3; channel++) {
          const a = want.data[((Math.floor(y / scale) * want.width + Math.floor(x / scale)) * 4) + channel];
          const b = got.data[(y * got.width + x) * 4 + channel];
          if (a !== b) return "differs at " + x + ", " + y + " (" + a + " and " + b + " in channel " + channel + " at " + scale + "x)";
        }
    return "same at " + scale + "x";
  }, displayPng.toString("base64"), canvasPng.toString("base64"));
}

test("the page starts without console errors and shows the title as the headless build does, scaled", async () => {
  const root = headless(["--passes", "30", "--shot", "29=" + join(scratch, "title.png")]);
  rmSync(root, { recursive: true });
  const context = await browser.createBrowserContext();
  const page = await openPage(context);
  await waitForTitle(page);
  // The title is still from its first passes on; a few more let the canvas catch up.
  await page.waitForFunction(() => JSON.parse(UTF8ToString(Module._moxtrel_state())).GameMode === 1, { timeout: WAIT_MS });
  await new Promise(resolve => setTimeout(resolve, 300));
  const shown = await (await page.$("#canvas")).screenshot();
  const verdict = await comparePixels(page, readFileSync(join(scratch, "title.png")), shown);
  assert.match(verdict, /^same at [2-9]x$/);
  assert.deepEqual(page.problems, []);
  await context.close();
});

test("the first load is at most 5 MB compressed, as a static server sends it", async () => {
  const context = await browser.createBrowserContext();
  server.sent.length = 0;
  const page = await openPage(context);
  await waitForTitle(page);
  const total = server.sent.reduce((sum, file) => sum + file.bytes, 0);
  assert.ok(server.sent.some(file => file.path.endsWith(".wasm")) && server.sent.some(file => file.path.endsWith(".data")));
  assert.ok(!server.sent.some(file => file.path.endsWith("jszip.min.js")), "the zip library waits until a zip is asked for");
  assert.ok(total <= FIRST_LOAD_LIMIT, "first load " + total + " bytes");
  await context.close();
});

test("a key script played on the pass clock completes the first level as the headless build does, and the progress survives a reload", async () => {
  const root = headless(["--keys", firstLevel, "--trace", join(scratch, "first.trace")]);
  rmSync(root, { recursive: true });
  const expected = readFileSync(join(scratch, "first.trace"), "utf8").split("\n").filter(line => line);
  const context = await browser.createBrowserContext();
  const { page, lines } = await playScript(context, "/levels/MOX First Steps/01 First Steps.keys");
  // The page sees the Record key's message a pass later, as the desktop does; up to it, the same game.
  assert.deepEqual(lines.slice(0, expected.length), expected);
  assert.ok(expected.some(line => line.includes('"Level Complete.wav"') && JSON.parse(line).LevelNumber === 2));
  assert.deepEqual(page.problems, []);

  // After a reload the pack chooser opens on the second level, as it would not on a first visit.
  const opened = "/fixtures/open-first-pack.keys";
  const again = await playScript(context, opened);
  const fresh = await browser.createBrowserContext();
  const first = await playScript(fresh, opened);
  assert.equal(JSON.parse(again.lines.at(-1)).Levtop, 2);
  assert.equal(JSON.parse(first.lines.at(-1)).Levtop, 1);
  await fresh.close();
  await context.close();
});

test("a level saved in the editor is still in MyLevels after a reload", async () => {
  const context = await browser.createBrowserContext();
  await playScript(context, "/fixtures/editor-save.keys");
  const page = await openPage(context);
  await waitForTitle(page);
  const saved = await page.evaluate(() => new TextDecoder().decode(FS.readFile("/player/levs/MyLevels/ab.lev")));
  assert.equal(saved.slice(0, 35), "RuffFormat\n55\nAuthor Here\nab\n24\n29\n");
  await context.close();
});

test("a tap on the on-screen keypad acts as its key", async () => {
  const context = await browser.createBrowserContext();
  const phone = { viewport: { width: 390, height: 844, deviceScaleFactor: 1, isMobile: true, hasTouch: true }, userAgent: "" };
  const page = await openPage(context, "", phone);
  await waitForTitle(page);
  assert.equal(await page.$eval("#keypad", keypad => keypad.hidden), false);
  const cursor = async () => (await state(page)).MenuCursor;
  assert.equal(await cursor(), 1);
  await page.tap('#keypad button[data-key="Down"]');
  await page.waitForFunction(() => JSON.parse(UTF8ToString(Module._moxtrel_state())).MenuCursor === 2, { timeout: WAIT_MS });
  await page.tap('#keypad button[data-key="Up"]');
  await page.waitForFunction(() => JSON.parse(UTF8ToString(Module._moxtrel_state())).MenuCursor === 1, { timeout: WAIT_MS });
  // The keypad is beside or below the screen, never over it.
  const [screen, keypad] = await page.evaluate(() =>
    ["#canvas", "#keypad"].map(selector => JSON.parse(JSON.stringify(document.querySelector(selector).getBoundingClientRect()))));
  assert.ok(keypad.top >= screen.bottom || keypad.left >= screen.right);
  assert.deepEqual(page.problems, []);
  await context.close();
});

test("a pack added as a .zip is played after the reload, and a zip that reaches out of its folder is refused", async () => {
  const good = new JSZip();
  good.file("Zipped Pack/a.lev", "RuffFormat\n0\nAnn\nFirst\n8\n3\nWWWWWWWW\nWS    xW\nWWWWWWWW\n");
  writeFileSync(join(scratch, "good.zip"), await good.generateAsync({ type: "nodebuffer" }));
  const hostile = new JSZip();
  hostile.file("Evil/../../escape.lev", "RuffFormat\n0\nAnn\nOut\n8\n3\nWWWWWWWW\nWS    xW\nWWWWWWWW\n");
  writeFileSync(join(scratch, "hostile.zip"), await hostile.generateAsync({ type: "nodebuffer" }));

  const context = await browser.createBrowserContext();
  const page = await openPage(context);
  await waitForTitle(page);
  const packs = (await state(page)).PackCount;
  await (await page.$("#pack-zip")).uploadFile(join(scratch, "hostile.zip"));
  await page.waitForFunction(() => /not added/.test(document.getElementById("notice").textContent), { timeout: WAIT_MS });
  const escaped = await page.evaluate(() => ["/player/escape.lev", "/escape.lev", "/player/levs/escape.lev"].some(path => FS.analyzePath(path).exists));
  assert.equal(escaped, false);

  await (await page.$("#pack-zip")).uploadFile(join(scratch, "good.zip"));
  await page.waitForNavigation({ timeout: WAIT_MS });
  await waitForTitle(page);
  assert.equal((await state(page)).PackCount, packs + 1);
  assert.deepEqual(page.problems, []);
  await context.close();
});

test("the keyboard plays as on the desktop, and a keys.conf loaded in the page changes its keys", async () => {
  writeFileSync(join(scratch, "keys.conf"), "# S for Down, and nothing else\nDown = S\n");
  const context = await browser.createBrowserContext();
  const page = await openPage(context);
  await waitForTitle(page);
  // The menu takes the next key once the last one is let go (its key latch open again).
  const cursorAt = at => page.waitForFunction(want => {
    const state = JSON.parse(UTF8ToString(Module._moxtrel_state()));
    return state.MenuCursor === want && state.KeyLatch === 0;
  }, { timeout: WAIT_MS }, at);
  await page.keyboard.press("ArrowDown");
  await cursorAt(2);
  await page.keyboard.press("ArrowUp");
  await cursorAt(1);

  await (await page.$("#keys")).uploadFile(join(scratch, "keys.conf"));
  await page.waitForNavigation({ timeout: WAIT_MS });
  await waitForTitle(page);
  // The arrow no longer stands for Down: a good many passes on, the cursor has not moved; S moves it.
  await page.keyboard.press("ArrowDown");
  await new Promise(resolve => setTimeout(resolve, 500));
  assert.equal((await state(page)).MenuCursor, 1);
  await page.keyboard.press("KeyS");
  await cursorAt(2);
  assert.deepEqual(page.problems, []);
  await context.close();
});

test("a key script from another site is not played", async () => {
  const context = await browser.createBrowserContext();
  const page = await openPage(context, "?keys=" + encodeURIComponent("http://127.0.0.2:9/wipe.keys"));
  await page.waitForFunction(() => /own site/.test(document.getElementById("notice").textContent), { timeout: WAIT_MS });
  // The game never started: no mode at all.
  assert.equal((await state(page)).GameMode, 0);
  await context.close();
});

test("without the browser's storage the game is played all the same, and the page says its files will not be kept", async () => {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.evaluateOnNewDocument(() => Object.defineProperty(window, "indexedDB", { value: undefined }));
  page.problems = [];
  page.on("pageerror", error => page.problems.push(error.message));
  await page.goto(server.url + "/");
  await waitForTitle(page);
  await page.waitForFunction(() => /keeps nothing/.test(document.getElementById("notice").textContent), { timeout: WAIT_MS });
  assert.deepEqual(page.problems, []);
  await context.close();
});
