// The page's load and replay speed, printed (a benchmark, not a test): the
// bytes a first visit sends and the time to its first frame at 10 Mbit/s,
// with the .br files, the .gz ones and the files as they are; and how many
// times real time a `&fast` replay of each golden recording runs.
//
//   tests/web/run.sh BUILD bench/web_load.js    (make bench-web)
'use strict';
const fs = require('node:fs');
const http = require('node:http');
const os = require('node:os');
const path = require('node:path');
const puppeteer = require('puppeteer-core');

const build = process.env.MIRVANTO_BUILD;
const golden = process.env.MIRVANTO_GOLDEN;
const web = path.join(build, 'web');

// Sends each file as `encoding` has it (br, gzip or none), whatever the
// browser says it takes: what a server with the packed files beside them
// sends to a browser that takes them.
function serve(encoding) {
    const suffix = {br: '.br', gzip: '.gz'}[encoding];
    const types = {'.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
                   '.webmanifest': 'application/manifest+json', '.png': 'image/png',
                   '.svg': 'image/svg+xml'};
    const server = http.createServer((request, response) => {
        const name = new URL(request.url, 'http://localhost').pathname.slice(1) || 'index.html';
        let file = name.endsWith('.rec') ? path.join(golden, name) : path.join(web, name);
        if (name.includes('..') || !fs.existsSync(file)) {
            response.writeHead(404);
            response.end();
            return;
        }
        const headers = {'Content-Type': types[path.extname(name)] || 'text/plain'};
        if (suffix && fs.existsSync(file + suffix)) {
            headers['Content-Encoding'] = encoding;
            file += suffix;
        }
        headers['Content-Length'] = fs.statSync(file).size;
        response.writeHead(200, headers);
        fs.createReadStream(file).pipe(response);
    });
    return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

function chromium() {
    for (const dir of (process.env.CHROMIUM ? [] : (process.env.PATH || '').split(':'))) {
        if (fs.existsSync(path.join(dir, 'chromium'))) {
            return path.join(dir, 'chromium');
        }
    }
    return process.env.CHROMIUM;
}

async function firstVisit(browser, encoding) {
    const server = await serve(encoding);
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    const cdp = await page.createCDPSession();
    await cdp.send('Network.enable');
    await cdp.send('Network.setCacheDisabled', {cacheDisabled: true});
    await cdp.send('Network.emulateNetworkConditions', {offline: false, latency: 20,
                                                         downloadThroughput: 10e6 / 8,
                                                         uploadThroughput: 10e6 / 8});
    let bytes = 0;
    cdp.on('Network.loadingFinished', (e) => { bytes += e.encodedDataLength; });
    await page.setViewport({width: 1280, height: 720});
    await page.goto('http://127.0.0.1:' + server.address().port + '/index.html');
    await page.waitForFunction(() => window.mirvantoStats && window.mirvantoStats.paints > 0,
                               {polling: 'raf', timeout: 60000});
    const ms = await page.evaluate(() => performance.now());
    // What the service worker fetches for later visits comes after the frame.
    const before = bytes;
    await context.close();
    server.close();
    return {bytes: before, ms};
}

async function fastReplays(browser) {
    const server = await serve('br');
    const page = await browser.newPage();
    const lines = [];
    for (const file of fs.readdirSync(golden).filter((n) => n.endsWith('.rec')).sort()) {
        await page.goto('http://127.0.0.1:' + server.address().port + `/index.html?replay=${file}&fast`);
        await page.waitForFunction(() => /^exit/.test(document.getElementById('status').textContent),
                                   {timeout: 60000});
        const {state, status} = await page.evaluate(() => ({
            state: document.getElementById('state').textContent,
            status: document.getElementById('status').textContent}));
        const gameMs = JSON.parse(state.split('\n')[0]).time;
        const realMs = Number(/(\d+) ms/.exec(status)[1]);
        lines.push(`${file}: ${gameMs} ms of play in ${realMs} ms, ` +
                   `${(gameMs / Math.max(1, realMs)).toFixed(0)} times real time`);
    }
    server.close();
    return lines;
}

(async () => {
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'mirvanto-bench-'));
    const args = ['--headless', '--disable-gpu', '--no-first-run', '--user-data-dir=' + profile];
    if (process.getuid?.() === 0) {
        args.push('--no-sandbox');
    }
    const browser = await puppeteer.launch({executablePath: chromium(), headless: true, args});
    try {
        for (const encoding of ['br', 'gzip', 'none']) {
            const {bytes, ms} = await firstVisit(browser, encoding);
            console.log(`first visit, ${encoding === 'none' ? 'uncompressed' : encoding}: ` +
                        `${(bytes / 1e6).toFixed(3)} MB sent, the first frame after ` +
                        `${(ms / 1000).toFixed(2)} s at 10 Mbit/s`);
        }
        for (const file of ['mirvanto.wasm', 'mirvanto.js', 'index.html']) {
            const size = (suffix) => fs.statSync(path.join(web, file + suffix)).size;
            console.log(`${file}: ${size('')} bytes, ${size('.gz')} as .gz, ${size('.br')} as .br`);
        }
        for (const line of await fastReplays(browser)) {
            console.log('&fast ' + line);
        }
    } finally {
        await browser.close();
        fs.rmSync(profile, {recursive: true, force: true});
    }
})();
