// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The page's start in headless chromium, served from 127.0.0.1 as a static
// host sends it (gzip): the time from the page's navigation to the first
// animation frame with the title on the canvas, on a first visit (empty
// browser storage), beside its floor; and the first load's bytes by file.
//   MOXTREL_NODE_MODULES=build-web-cmake/node_modules node bench/page_bench.mjs build-web [RUNS]
import { createRequire } from "node:module";
import { join, resolve } from "node:path";
import { serve } from "../tests/web/static_server.mjs";

const require = createRequire(join(resolve(process.env.MOXTREL_NODE_MODULES || "build-web-cmake/node_modules"), "x.js"));
const puppeteer = require("puppeteer-core");
const [pageFolder = "build-web", runText = "10"] = process.argv.slice(2);
const TITLE_FLOOR_MS = 2000;
const MODE_TITLE = 1;

const server = await serve({ "/": resolve(pageFolder) });
const browser = await puppeteer.launch({ executablePath: process.env.CHROMIUM || "/usr/bin/chromium", headless: true, args: ["--no-sandbox", "--mute-audio"] });
try {
  const times = [];
  for (let run = 0; run < Number(runText); run++) {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    server.sent.length = 0;
    await page.goto(server.url + "/");
    const shown = await page.waitForFunction(
      title => window.Module && Module.calledRun && JSON.parse(UTF8ToString(Module._moxtrel_state())).GameMode === title && performance.now(),
      { polling: "raf", timeout: 60000 }, MODE_TITLE);
    times.push(await shown.jsonValue());
    if (run === 0) for (const file of server.sent) console.log(`first load  ${file.path.padEnd(20)} ${String(file.bytes).padStart(9)} bytes (gzip)`);
    if (run === 0) console.log(`first load  ${"all".padEnd(20)} ${String(server.sent.reduce((sum, file) => sum + file.bytes, 0)).padStart(9)} bytes (gzip)`);
    await context.close();
  }
  times.sort((a, b) => a - b);
  const median = times[Math.floor(times.length / 2)];
  console.log(`title shown  median ${median.toFixed(0)} ms, fastest ${times[0].toFixed(0)} ms, slowest ${times.at(-1).toFixed(0)} ms over ${times.length} runs  (floor ${TITLE_FLOOR_MS} ms)`);
} finally {
  await browser.close();
  await server.close();
}
