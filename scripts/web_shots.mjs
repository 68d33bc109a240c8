// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Shots of the page for the README: at a desktop's size on the title, and at
// a phone's (390 x 844, touch) with the keypad, in the first level.
//   MOXTREL_NODE_MODULES=build-web-cmake/node_modules node scripts/web_shots.mjs build-web docs
import { createRequire } from "node:module";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { serve } from "../tests/web/static_server.mjs";

const require = createRequire(join(resolve(process.env.MOXTREL_NODE_MODULES || "build-web-cmake/node_modules"), "x.js"));
const puppeteer = require("puppeteer-core");
const [pageFolder = "build-web", out = "docs"] = process.argv.slice(2);

const fixtures = join(dirname(fileURLToPath(import.meta.url)), "..", "tests", "web", "fixtures");
const server = await serve({ "/": resolve(pageFolder), "/fixtures/": fixtures });
const browser = await puppeteer.launch({ executablePath: process.env.CHROMIUM || "/usr/bin/chromium", headless: true, args: ["--no-sandbox", "--mute-audio"] });
try {
  const shots = [
    { file: "web-desktop.png", query: "", device: { viewport: { width: 1280, height: 800 } } },
    { file: "web-phone.png", query: "?keys=/fixtures/into-the-first-level.keys",
      device: { viewport: { width: 390, height: 844, isMobile: true, hasTouch: true }, userAgent: "" } },
  ];
  for (const shot of shots) {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.emulate(shot.device);
    await page.goto(server.url + "/" + shot.query);
    await page.waitForFunction(() => window.Module && Module.calledRun && JSON.parse(UTF8ToString(Module._moxtrel_state())).GameMode > 0);
    await new Promise(done => setTimeout(done, 1500));
    await page.screenshot({ path: join(out, shot.file) });
    await context.close();
  }
} finally {
  await browser.close();
  await server.close();
}
