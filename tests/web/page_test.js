// The page in Debian's chromium: it draws the title; real keys start a game,
// fly, fire and open the quit question, and the page's own recording of that
// replays in mirvanto-sim to the same state and the same last frame; the
// golden recordings replay in the page to exactly their kept states and frame
// hashes; a dropped recording replays too; and it is fast enough.
'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const {execFileSync} = require('node:child_process');
const fs = require('node:fs');
const http = require('node:http');
const os = require('node:os');
const path = require('node:path');
const {dropText, launch} = require('./browser.js');

const build = process.env.MIRVANTO_BUILD;
const golden = process.env.MIRVANTO_GOLDEN;
const source = process.env.MIRVANTO_SOURCE;
const sim = path.join(build, 'mirvanto-sim');
const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'mirvanto-web-'));
// Screenshots of the page's states, for a developer to look at.
const shots = path.join(build, 'web-test', 'screenshots');
fs.mkdirSync(shots, {recursive: true});

// The page (BUILD/web, or `folder`) and the golden recordings, from one
// folder, on this machine only; each file as its .br or .gz where the
// browser takes that, as a server that sends them as they are would.
function serve(folder = path.join(build, 'web'), port = 0) {
    const types = {'.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
                   '.webmanifest': 'application/manifest+json', '.png': 'image/png',
                   '.svg': 'image/svg+xml'};
    const server = http.createServer((request, response) => {
        const name = new URL(request.url, 'http://localhost').pathname.slice(1) || 'index.html';
        const file = name.endsWith('.rec') && !name.includes('/') ? path.join(golden, name)
                                                                  : path.join(folder, name);
        if (name.split('/').includes('..') || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
            response.writeHead(404);
            response.end();
            return;
        }
        const accepted = request.headers['accept-encoding'] || '';
        const headers = {'Content-Type': types[path.extname(name)] || 'text/plain'};
        let sent = file;
        for (const [encoding, suffix] of [['br', '.br'], ['gzip', '.gz']]) {
            if (accepted.includes(encoding) && fs.existsSync(file + suffix)) {
                headers['Content-Encoding'] = encoding;
                sent = file + suffix;
                break;
            }
        }
        headers['Content-Length'] = fs.statSync(sent).size;
        response.writeHead(200, headers);
        fs.createReadStream(sent).pipe(response);
    });
    return new Promise((resolve) => server.listen(port, '127.0.0.1', () => resolve(server)));
}

function stop(server) {
    server.closeAllConnections();
    return new Promise((resolve) => server.close(resolve));
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// FNV-1a over the size and the RGB bytes, as the golden runs hash frames.
function frameHash(width, height, rgba) {
    let hash = 0xcbf29ce484222325n;
    const mix = (byte) => {
        hash ^= BigInt(byte);
        hash = (hash * 0x100000001b3n) & 0xffffffffffffffffn;
    };
    for (const size of [width, height]) {
        for (let shift = 0; shift < 32; shift += 8) {
            mix((size >>> shift) & 0xff);
        }
    }
    for (let i = 0; i < rgba.length; i += 4) {
        mix(rgba[i]);
        mix(rgba[i + 1]);
        mix(rgba[i + 2]);
    }
    return hash.toString(16).padStart(16, '0');
}

async function canvasHash(page) {
    const {width, height, data} = await page.evaluate(() => {
        const c = document.getElementById('screen');
        const image = c.getContext('2d').getImageData(0, 0, c.width, c.height);
        return {width: c.width, height: c.height, data: Array.from(image.data)};
    });
    return {width, height, hash: frameHash(width, height, data)};
}

// A pixel of the canvas, as #RRGGBB.
async function canvasPixel(page, x, y) {
    return page.evaluate((x, y) => {
        const d = document.getElementById('screen').getContext('2d').getImageData(x, y, 1, 1).data;
        return '#' + [d[0], d[1], d[2]].map((v) => v.toString(16).padStart(2, '0')).join('')
            .toUpperCase();
    }, x, y);
}

// What mirvanto-sim gives for a script with more commands after it.
function simulate(script, more) {
    return execFileSync(sim, ['-'], {input: script + '\n' + more + '\n', encoding: 'utf8'});
}

// mirvanto-sim's last frame of a script, as a PNG file.
function simFramePng(script) {
    const png = path.join(scratch, 'frame-' + Date.now() + '.png');
    simulate(script, 'frame ' + png);
    return png;
}

// The wave files of the game's sounds, as sound/hangok.h lists them: every
// one is decoded by the page.
function soundFiles() {
    const table = fs.readFileSync(path.join(source, 'sound', 'hangok.h'), 'utf8');
    const files = {};
    for (const m of table.matchAll(/inline constexpr Hang (\w+)\{"([^"]+)"/g)) {
        files[m[1]] = m[2];
    }
    const every = /inline constexpr std::array hangok = \{([^}]*)\}/.exec(table)[1];
    const names = every.split(',').map((n) => files[n.trim()]);
    assert.ok(names.length > 0 && names.every((n) => n), 'the sounds\' table: ' + every);
    return names.sort();
}

let browser;
let server;
let origin;

test.before(async () => {
    server = await serve();
    origin = 'http://127.0.0.1:' + server.address().port;
    browser = await launch(path.join(scratch, 'profile'));
});

test.after(async () => {
    await browser?.close();
    server?.close();
    fs.rmSync(scratch, {recursive: true, force: true});
});

// A page of its own, in `context` (the browser's default one unless given:
// a context keeps the kept games and the service worker of its pages). Its
// questions (confirm) are answered yes, and noted.
async function openPage(query, width = 1920, height = 1080, {context = browser, at = origin} = {}) {
    const page = await context.newPage();
    const errors = [];
    const asked = [];
    page.on('pageerror', (e) => errors.push(e.message));
    page.on('dialog', (dialog) => {
        asked.push(dialog.message());
        dialog.accept();
    });
    await page.setViewport({width, height});
    await page.goto(at + '/index.html' + query);
    await started(page);
    return {page, errors, asked};
}

// Playing, the page has painted; replaying, it says so, or why not.
function started(page) {
    return page.waitForFunction(() => window.mirvantoStats && window.mirvantoStats.paints > 0 ||
                                      document.getElementById('status').textContent !== '' ||
                                      document.getElementById('state').textContent !== '');
}

// The recording once the game has ended, and the canvas then.
async function endedSession(page) {
    await page.waitForSelector('#recording', {timeout: 10000});
    const recording = await page.evaluate(() => MirvantoPage.recording);
    return {recording, canvas: await canvasHash(page)};
}

// The canvas's hash against mirvanto-sim's last frame of the same recording:
// its PNG, drawn onto a canvas of the page's own, hashed the same way.
async function simFrame(page, recording) {
    const png = simFramePng(recording);
    const bytes = fs.readFileSync(png).toString('base64');
    const {width, height, data} = await page.evaluate(async (b64) => {
        const image = new Image();
        image.src = 'data:image/png;base64,' + b64;
        await image.decode();
        const c = document.createElement('canvas');
        c.width = image.width;
        c.height = image.height;
        const context = c.getContext('2d');
        context.drawImage(image, 0, 0);
        return {width: c.width, height: c.height,
                data: Array.from(context.getImageData(0, 0, c.width, c.height).data)};
    }, bytes);
    return {width, height, hash: frameHash(width, height, data)};
}

test('the page draws the title as mirvanto-sim does, at the size of its area', async () => {
    const {page, errors} = await openPage('?record', 1280, 720);
    await sleep(700);
    // ESC on the title screen quits at once: the last frame is a title frame.
    await page.keyboard.press('Escape');
    const {recording, canvas} = await endedSession(page);
    assert.match(recording, /^desktop 1280 720$/m);
    assert.equal(canvas.width, 1280);
    assert.equal(canvas.height, 720);
    // The title line's white box stands at the top, in the middle.
    assert.equal(await canvasPixel(page, 640, 5), '#FFFFFF');
    assert.deepEqual(canvas, await simFrame(page, recording));
    assert.deepEqual(errors, []);
    await page.close();
});

test('keys start a game, fly, fire and open the quit question', async () => {
    // Hungarian, whatever the browser's languages: its keys answer with I and N.
    const {page, errors} = await openPage('?record&lang=hu');
    await page.evaluate(() => {
        const play = MirvantoPage.play;
        window.played = [];
        MirvantoPage.play = (name) => {
            window.played.push(name + (MirvantoPage.audio.state === 'running' ? '' : ' (silent)'));
            play(name);
        };
    });
    const key = async (name, ms) => {
        await page.keyboard.down(name);
        await sleep(ms);
        await page.keyboard.up(name);
    };
    await sleep(300);
    await key('Space', 30);
    await sleep(300);
    await key('ArrowUp', 400);
    // The ship fires only while it is not turning.
    await key('Control', 30);
    await sleep(100);
    await key('ArrowLeft', 300);
    // A tap shorter than a tick still moves the ship.
    await key('ArrowDown', 0);
    await sleep(200);
    await key('Escape', 30);
    await sleep(300);
    // The question's caption bar, drawn over the middle of the field.
    const dialog = await canvasHash(page);
    await key('KeyN', 30);
    await sleep(300);
    await key('Escape', 30);
    await sleep(200);
    await key('KeyI', 30);
    const {recording, canvas} = await endedSession(page);
    fs.writeFileSync(path.join(scratch, 'keys.rec'), recording);
    // The shot sounded through Web Audio, the keys having been a gesture.
    const sounds = await page.evaluate(() => ({played: window.played,
                                               decoded: Object.keys(MirvantoPage.sounds).sort()}));
    assert.ok(sounds.played.includes('loveshang.wav'), JSON.stringify(sounds.played));
    assert.deepEqual(sounds.decoded, soundFiles());

    for (const command of ['down SPACE', 'down UP', 'down LEFT', 'down CTRL', 'down DOWN',
                           'down ESC', 'down N', 'down I']) {
        assert.match(recording, new RegExp('^' + command + '$', 'm'), command);
    }
    assert.match(recording, /# .* s: a new game/);
    const trace = simulate(recording, 'events');
    for (const line of ['key 0x26', 'key 0x25', 'key 0x11', 'sound loveshang.wav',
                        'key 0x28', 'question Biztosan ki akarsz lepni?', 'quit 0']) {
        assert.ok(trace.split('\n').includes(line), line);
    }
    // Every expect line of the page's recording holds in mirvanto-sim, the
    // last one the state it ended in; and the last frames are one.
    execFileSync(sim, [path.join(scratch, 'keys.rec')]);
    const last = recording.trim().split('\n').filter((l) => l.startsWith('expect ')).pop();
    const state = JSON.parse(last.slice(7));
    assert.equal(state.jatekallapota, 1);
    assert.equal(state.running, false);
    assert.notEqual(state.jatekos.yhely, Math.trunc(1080 / 2));
    assert.deepEqual(canvas, await simFrame(page, recording));
    assert.notEqual(dialog.hash, canvas.hash);
    console.log(`# keys: ${recording.split('\n').length} lines recorded, replayed exactly; ` +
                `last frame ${canvas.hash}`);
    assert.deepEqual(errors, []);
    await page.close();
});

// The points of an expected file, or of the page's #points: each a frame's
// hash and the state line.
function pointsOf(text) {
    const points = [];
    for (const line of text.split('\n')) {
        if (line.startsWith('frame ')) {
            points.push({frame: line.slice(6)});
        } else if (line.startsWith('state ')) {
            points[points.length - 1].state = line.slice(6);
        }
    }
    return points;
}

function expectedPoints(name) {
    return pointsOf(fs.readFileSync(path.join(golden, name + '.expected'), 'utf8'));
}

async function replayed(page) {
    await page.waitForFunction(() => document.getElementById('state').textContent !== '',
                               {timeout: 120000});
    return page.evaluate(() => ({
        state: document.getElementById('state').textContent,
        points: document.getElementById('points').textContent,
        status: document.getElementById('status').textContent,
    }));
}

// A replay's points against the golden run's kept ones, and its last frame
// left on the canvas.
async function assertGoldenReplay(page, name, shown) {
    const want = expectedPoints(name);
    const got = pointsOf(shown.points);
    assert.equal(got.length, want.length);
    for (let k = 0; k < want.length; ++k) {
        assert.equal(got[k].frame, want[k].frame, `point ${k + 1}: frame`);
        assert.equal(got[k].state, want[k].state, `point ${k + 1}: state`);
    }
    const final = want[want.length - 1].state;
    assert.equal(shown.state.trim(), final);
    assert.equal((await canvasHash(page)).hash, want[want.length - 1].frame, 'the canvas at the end');
    return {got, final};
}

const goldenFiles = fs.readdirSync(golden).filter((n) => n.endsWith('.rec')).sort();

for (const file of goldenFiles) {
    const name = file.slice(0, -4);
    test(`${file} replays in the page, fast, to its kept states and frames`, async () => {
        const {page, errors} = await openPage(`?replay=${file}&fast`);
        const shown = await replayed(page);
        const {got, final} = await assertGoldenReplay(page, name, shown);
        const gameMs = JSON.parse(final).time;
        const realMs = Number(/exit 0, (\d+) ms/.exec(shown.status)[1]);
        const speed = gameMs / Math.max(1, realMs);
        console.log(`# ${file}: ${got.length} points, states and frames equal to mirvanto-sim's; ` +
                    `last frame ${got[got.length - 1].frame}, final state ` +
                    `${final.slice(0, 60)}... (${final.length} characters); ` +
                    `${gameMs} ms of play in ${realMs} ms, ${speed.toFixed(0)} times real time`);
        assert.ok(speed >= 50, `${speed.toFixed(1)} times real time`);
        assert.deepEqual(errors, []);
        await page.close();
    });
}

// The desktop's recordings, shared by link from the page: the link alone
// replays each to the same states and frames.
test('a link made by Share replays each golden recording exactly; a longer one is refused', async () => {
    const context = await browser.createBrowserContext();
    const {page} = await openPage('?replay=none', 800, 600, {context});
    for (const file of goldenFiles) {
        const text = fs.readFileSync(path.join(golden, file), 'utf8');
        const link = await page.evaluate((text, base) => MirvantoShare.link(text, base).then(
            (l) => (l instanceof Error ? l.message : l)), text, origin + '/index.html?fast');
        assert.match(link, /^http:.*\?fast#rec=[A-Za-z0-9_-]+$/);
        const {page: shared, errors} = await openPage(link.slice((origin + '/index.html').length),
                                                      1920, 1080, {context});
        await assertGoldenReplay(shared, file.slice(0, -4), await replayed(shared));
        console.log(`# ${file}: ${text.length} bytes, a link of ${link.length} characters`);
        assert.deepEqual(errors, []);
        await shared.close();
    }
    // A game no link can carry is told so, and a link longer than a link may
    // be is refused unread.
    const tooLong = await page.evaluate(async (base) => {
        let text = '';
        for (let i = 0; i < 150000; ++i) {
            text += String.fromCharCode(33 + Math.floor(Math.random() * 90));
        }
        const made = await MirvantoShare.link(text, base);
        let read = '';
        try {
            await MirvantoShare.decode('A'.repeat(MirvantoShare.maxLink + 1));
        } catch (e) {
            read = e.message;
        }
        return {made: made instanceof Error ? made.message : made.length, read};
    }, origin + '/index.html');
    assert.match(tooLong.made, /needs a link of \d+ characters, more than the 100000 a link may have: download its \.rec file instead/);
    assert.match(tooLong.read, /longer than the 100000 characters a link may have/);
    await context.close();
});

test('a differing expect is shown with the state', async () => {
    const {page} = await openPage('');
    const script = 'desktop 320 240\nstart\nadvance 100\nexpect {"time":99}\n';
    await dropText(page, 'differs.rec', script);
    const shown = await replayed(page);
    assert.match(shown.state, /^\{"time":100,/);
    assert.match(shown.state, /line 4: state differs at time: got 100, want 99/);
    assert.match(shown.status, /exit 1/);
    await page.close();
});

test('a recording dropped onto the playing page replays there, once asked', async () => {
    const {page, errors, asked} = await openPage('?fast');
    await sleep(300);
    await page.keyboard.press('Space');
    await sleep(200);
    const file = 'title_again.rec';
    await dropText(page, file, fs.readFileSync(path.join(golden, file), 'utf8'));
    const shown = await replayed(page);
    const want = expectedPoints('title_again');
    assert.equal(shown.state.trim(), want[want.length - 1].state);
    assert.equal(asked.length, 1, 'asked before the game ended');
    assert.match(asked[0], /title_again\.rec.*ends the game/s);
    assert.deepEqual(errors, []);
    await page.close();
});

// A replay at its own pace is stopped by a file dropped onto the page: the
// dropped one begins at once, not once the first has run its course.
test('a file dropped onto a running replay stops it and replays instead', async () => {
    const {page, errors} = await openPage('?replay=pickups.rec');
    await page.waitForFunction(() => MirvantoRecordings.activity === 'replaying');
    await page.evaluate(() => {
        window.states = [];
        // Every text the state is given, however soon it is replaced.
        new MutationObserver((records) => records.forEach((r) => r.addedNodes.forEach(
            (node) => window.states.push(node.textContent))))
            .observe(document.getElementById('state'), {childList: true});
    });
    await sleep(500);
    await dropText(page, 'title_again.rec', fs.readFileSync(path.join(golden, 'title_again.rec'),
                                                             'utf8'));
    await page.waitForFunction(() => window.states.some((s) => s !== ''), {timeout: 10000});
    const first = await page.evaluate(() => window.states.find((s) => s !== ''));
    assert.ok(JSON.parse(first.split('\n')[0]).time < 10000, 'pickups.rec went on: ' + first);
    // The dropped one plays now, the first one's end shown no more.
    await page.waitForFunction(() => MirvantoRecordings.activity === 'replaying' &&
                                     document.getElementById('state').textContent === '');
    assert.deepEqual(errors, []);
    await page.close();
});

// A short recording dropped onto a page that has ended anything: it still
// replays, to mirvanto-sim's end.
async function stillPlays(page) {
    const script = 'desktop 320 240\nstart\nadvance 500\n';
    await dropText(page, 'after.rec', script);
    await page.waitForFunction(() => /exit 0/.test(document.getElementById('status').textContent),
                               {timeout: 10000});
    const state = await page.evaluate(() => document.getElementById('state').textContent.trim());
    assert.equal(state, simulate(script, 'state').trim());
}

// Each recording a page should not hold, and what it says of it: the state
// (and the status) it shows, as mirvanto-sim would say it, the page going on.
const hostile = [
    {name: 'a desktop no page can hold', text: 'desktop 16384 16384\nstart\nadvance 100\n',
     state: /line 1: desktop 16384 x 16384: more than this replay can hold \(at most 16777216 pixels\)/,
     status: /exit 2/},
    {name: 'a desktop larger than the page holds', text: 'desktop 12000 12000\nstart\n',
     state: /line 1: desktop 12000 x 12000: more than this replay can hold/, status: /exit 2/},
    {name: 'a NUL byte in a comment', text: 'desktop 320 240\nstart\n# \0\nadvance 100\n',
     state: /line 3: byte \\x00 is not text: this is no script/, status: /exit 2/},
    {name: 'a byte that is not text', text: 'desktop 320 240\nstart\x1b\n',
     state: /line 2: byte \\x1b is not text/, status: /exit 2/},
    {name: 'the program itself, by ?replay=', query: '?replay=mirvanto.wasm&fast',
     state: /line 1: byte \\x00 is not text: this is no script/, status: /exit 2/},
    {name: 'a name that is not beside the page', query: '?replay=../index.html',
     state: /replay: '\.\.\/index\.html' is not a file name beside the page/, status: /^$/},
    {name: 'a recording that stops while its game runs', text: 'desktop 320 240\nstart\nadvance 1500\n',
     state: /"running":true,"exit_code":null/, status: /exit 0/, likeSim: true},
    {name: 'a file larger than a recording may be', file: {size: 1073741825, fail: false},
     state: /replay: huge\.rec: 1073741825 bytes, more than the 1073741824 a recording may have: not read/,
     status: /Not replayed/},
    {name: 'a file that cannot be read', file: {size: 10, fail: true},
     state: /replay: huge\.rec: could not be read \(NotReadableError: gone\)/, status: /Not replayed/},
    {name: 'a link that is not a recording', query: '#rec=%%%',
     state: /replay: the link: the link is broken: its #rec= holds more than base64url/,
     status: /Not replayed/},
    {name: 'a link that does not unpack', query: '#rec=AAAA',
     state: /replay: the link: the link is broken: its recording does not unpack/,
     status: /Not replayed/},
];

test('recordings the page cannot hold are refused with a message, and the page goes on', async () => {
    for (const [index, row] of hostile.entries()) {
        const {page, errors} = await openPage(row.query || '?fast');
        if (row.text !== undefined) {
            await dropText(page, 'hostile.rec', row.text);
        } else if (row.file) {
            // No gigabyte in the test: a file that says its size, and notes
            // whether it was read.
            await page.evaluate(({size, fail}) => {
                window.readWhole = false;
                MirvantoRecordings.offerFile({name: 'huge.rec', size, arrayBuffer: () => {
                    window.readWhole = true;
                    return fail ? Promise.reject(new DOMException('gone', 'NotReadableError'))
                                : Promise.resolve(new ArrayBuffer(size));
                }});
            }, row.file);
        }
        await page.waitForFunction(() => document.getElementById('state').textContent !== '',
                                   {timeout: 20000});
        const shown = await replayed(page);
        assert.match(shown.state, row.state, row.name);
        assert.match(shown.status, row.status, row.name);
        if (row.likeSim) {
            assert.equal(shown.state.trim(), simulate(row.text, 'state').trim(), row.name);
        }
        if (row.file) {
            assert.equal(await page.evaluate(() => window.readWhole), row.file.fail, row.name);
        }
        await page.screenshot({path: path.join(shots, `refused-${index + 1}.png`)});
        await stillPlays(page);
        assert.deepEqual(errors, [], row.name);
        await page.close();
    }
});

test('an abort ends in a message and a way to play again', async () => {
    const {page} = await openPage('?fast');
    await page.evaluate(() => setTimeout(() => abort('planted, out of memory'), 0));
    await page.waitForSelector('#stopped-again', {timeout: 5000});
    const status = await page.evaluate(() => document.getElementById('status').textContent);
    assert.match(status, /The page ran out of memory \(.*planted, out of memory/);
    await page.screenshot({path: path.join(shots, 'aborted.png')});
    // The list still opens; "Play again" gives a page that plays.
    await page.click('#kept-open');
    assert.equal(await page.evaluate(() => document.getElementById('kept-panel').hidden), false);
    await Promise.all([page.waitForNavigation(), page.click('#stopped-again')]);
    await page.waitForFunction(() => window.mirvantoStats && window.mirvantoStats.paints > 0);
    await page.close();
});

test('a page opened as a file says that it must be served, and how', async () => {
    const page = await browser.newPage();
    await page.goto('file://' + path.join(build, 'web', 'index.html'));
    await page.waitForFunction(() => document.getElementById('status').textContent !== '');
    const status = await page.evaluate(() => document.getElementById('status').textContent);
    assert.match(status, /must be served.*python3 -m http\.server/);
    await page.screenshot({path: path.join(shots, 'file-page.png')});
    await page.close();
});

// The rows of the page's list of kept games.
function keptRows(page) {
    return page.evaluate(() => Array.from(document.querySelectorAll('#kept-list tbody tr'),
                                          (row) => Array.from(row.cells, (c) => c.textContent)));
}

// A game played on the page: kept through a reload, downloaded as a .rec that
// mirvanto-sim replays to the same end and frame, and replayed from the list.
test('a game played is kept: after a reload it is listed, downloads and replays exactly', async () => {
    const context = await browser.createBrowserContext();
    // Hungarian, whatever the browser's languages: I answers the question.
    const {page, errors, asked} = await openPage('?lang=hu', 1280, 720, {context});
    await sleep(300);
    for (const [name, ms] of [['Space', 300], ['ArrowUp', 500], ['Control', 200],
                              ['ArrowLeft', 300], ['Escape', 300], ['KeyI', 0]]) {
        await page.keyboard.down(name);
        await sleep(40);
        await page.keyboard.up(name);
        await sleep(ms);
    }
    await page.waitForFunction(() => MirvantoRecordings.activity === 'idle');
    const recording = await page.evaluate(() => MirvantoPage.recording);
    const canvas = await canvasHash(page);
    await page.screenshot({path: path.join(shots, 'game-ended.png')});

    await page.reload();
    await page.waitForFunction(() => document.querySelectorAll('#kept-list tbody tr').length > 0);
    const rows = await keptRows(page);
    assert.equal(rows.length, 1, JSON.stringify(rows));
    const last = JSON.parse(recording.trim().split('\n').filter((l) => l.startsWith('expect '))
        .pop().slice(7));
    assert.equal(rows[0][2], String(last.jatekospontjai));
    assert.match(rows[0][1], /^0:0[1-9]$/);

    const downloads = path.join(scratch, 'downloads');
    fs.mkdirSync(downloads, {recursive: true});
    const cdp = await browser.target().createCDPSession();
    await cdp.send('Browser.setDownloadBehavior', {behavior: 'allow', downloadPath: downloads,
                                                   browserContextId: context.id});
    await page.click('#kept-open');
    await page.screenshot({path: path.join(shots, 'kept-list.png')});
    await page.click('#kept-list .kept-download');
    let file;
    for (let i = 0; i < 100 && !file; ++i) {
        await sleep(50);
        file = fs.readdirSync(downloads).find((n) => /^\d{4}-\d\d-\d\dT\d\d-\d\d-\d\dZ\.rec$/.test(n));
    }
    assert.ok(file, 'downloaded: ' + fs.readdirSync(downloads));
    assert.equal(fs.readFileSync(path.join(downloads, file), 'utf8'), recording);
    execFileSync(sim, [path.join(downloads, file)]);
    assert.deepEqual(canvas, await simFrame(page, recording));

    // The reloaded page plays: the replay asks first, and the page's run,
    // in which no game began, is not kept.
    await page.click('#kept-list .kept-replay');
    const shown = await replayed(page);
    assert.equal(shown.state.trim(), JSON.stringify(last));
    assert.match(shown.status, /exit 0/);
    assert.equal(asked.length, 1);
    assert.equal((await keptRows(page)).length, 1);
    assert.deepEqual(errors, []);
    await context.close();
});

test('22 games keep exactly the newest 20; a run without a game is not kept; a file is picked', async () => {
    const context = await browser.createBrowserContext();
    const {page} = await openPage('?replay=none', 800, 600, {context});
    const kept = await page.evaluate(async () => {
        // Each run saved while it goes on and at its end, at once: one game.
        const run = async (started, text) => {
            MirvantoKept.begin();
            MirvantoKept.run.started = started;
            MirvantoPage.recording = text;
            MirvantoKept.grew();
            MirvantoKept.save();
            await MirvantoKept.end();
        };
        for (let i = 0; i < 22; ++i) {
            await run(1e12 + i * 1000, `desktop 320 240\nstart\n# 0.1 s: a new game\nadvance ${i}\n` +
                      `expect {"jatekospontjai":${i * 10}}\nwait 1000\n`);
        }
        await run(2e12, 'desktop 320 240\nstart\nadvance 100\n');
        return (await MirvantoKept.list()).map((g) => [g.started, g.best, g.lengthMs]);
    });
    const want = [];
    for (let i = 21; i >= 2; --i) {
        want.push([1e12 + i * 1000, i * 10, i + 1000]);
    }
    assert.deepEqual(kept, want);
    await page.waitForFunction(() => document.querySelectorAll('#kept-list tbody tr').length === 20);
    await page.click('#kept-open');
    await page.click('#kept-list .kept-delete');
    await page.waitForFunction(() => document.querySelectorAll('#kept-list tbody tr').length === 19);
    // A file picked with the list's button replays as a dropped one does.
    const picker = await page.$('#kept-file');
    await picker.uploadFile(path.join(golden, 'title_again.rec'));
    const shown = await replayed(page);
    const points = expectedPoints('title_again');
    assert.equal(shown.state.trim(), points[points.length - 1].state);
    await context.close();
});

// The page visited once loads again with its server gone; a new build (its
// files and the worker's hash changed) replaces the old files whole.
test('the page loads offline, and a new build replaces its cache', async () => {
    const site = path.join(scratch, 'site');
    fs.cpSync(path.join(build, 'web'), site, {recursive: true});
    const hash = /var build = '([0-9a-f]+)'/.exec(fs.readFileSync(path.join(site, 'sw.js'), 'utf8'))[1];
    let own = await serve(site);
    const port = own.address().port;
    const at = 'http://127.0.0.1:' + port;
    const context = await browser.createBrowserContext();
    const {page, errors} = await openPage('', 800, 600, {context, at});
    const caches = () => page.evaluate(() => caches.keys());
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null, {timeout: 20000});
    assert.deepEqual(await caches(), ['mirvanto-' + hash]);

    await stop(own);
    await page.reload();
    await page.waitForFunction(() => window.mirvantoStats && window.mirvantoStats.paints > 0);
    await page.screenshot({path: path.join(shots, 'offline.png')});

    // The next build, served where the first was.
    for (const name of ['index.html', 'sw.js']) {
        fs.rmSync(path.join(site, name + '.br'));
        fs.rmSync(path.join(site, name + '.gz'));
    }
    fs.appendFileSync(path.join(site, 'index.html'), '<!-- the next build -->\n');
    const sw = fs.readFileSync(path.join(site, 'sw.js'), 'utf8');
    fs.writeFileSync(path.join(site, 'sw.js'), sw.replace(hash, 'feedfacefeedface'));
    own = await serve(site, port);
    await page.reload();
    await page.waitForFunction(async () => {
        const names = await caches.keys();
        return names.length === 1 && names[0] === 'mirvanto-feedfacefeedface';
    }, {timeout: 20000});
    await page.reload();
    assert.match(await page.content(), /the next build/);
    assert.deepEqual(errors, []);
    await context.close();
    await stop(own);
});

test('a minute of play at 1920 x 1080 costs at most 2 ms of the main thread a frame', async () => {
    const {page, errors} = await openPage('');
    const session = await page.target().createCDPSession();
    await session.send('Performance.enable');
    await sleep(300);
    await page.keyboard.press('Space');
    const before = await page.evaluate(() => ({...window.mirvantoStats}));
    const tasksBefore = (await session.send('Performance.getMetrics')).metrics
        .find((m) => m.name === 'TaskDuration').value;
    // Ordinary play: the ship flies to and fro and fires.
    const moves = ['ArrowUp', 'ArrowLeft', 'ArrowDown', 'ArrowRight'];
    const end = Date.now() + 60000;
    for (let i = 0; Date.now() < end; ++i) {
        await page.keyboard.down(moves[i % 4]);
        await page.keyboard.press('Control');
        await sleep(400);
        await page.keyboard.up(moves[i % 4]);
        await sleep(100);
    }
    const after = await page.evaluate(() => ({...window.mirvantoStats}));
    const tasksAfter = (await session.send('Performance.getMetrics')).metrics
        .find((m) => m.name === 'TaskDuration').value;
    const paints = after.paints - before.paints;
    const perFrame = (after.busyMs - before.busyMs) / paints;
    const tasksPerFrame = (tasksAfter - tasksBefore) * 1000 / paints;
    console.log(`# play: ${paints} frames in a minute; the program ${perFrame.toFixed(3)} ms ` +
                `a frame (performance.now), the whole main thread ${tasksPerFrame.toFixed(3)} ms ` +
                `a frame (its task time)`);
    assert.ok(paints > 2000, `${paints} frames`);
    assert.ok(perFrame <= 2, `the program: ${perFrame.toFixed(3)} ms a frame`);
    assert.ok(tasksPerFrame <= 2, `the main thread: ${tasksPerFrame.toFixed(3)} ms a frame`);
    assert.deepEqual(errors, []);
    await page.close();
});

// Out of sight, the page holds the game: nothing moves, the recording shows
// the time as a wait, and back in sight "paused" shows over the picture (not
// in the game's frame) until a key, which only resumes.
test('a page out of sight for 10 s holds the game, and replays exactly', async () => {
    // Hungarian, whatever the browser's languages: I answers the question.
    const {page, errors} = await openPage('?record&lang=hu', 1280, 720);
    const visibility = (state) => page.evaluate((state) => {
        Object.defineProperty(document, 'visibilityState', {value: state, configurable: true});
        document.dispatchEvent(new Event('visibilitychange'));
    }, state);
    await sleep(300);
    await page.keyboard.press('Space');
    await page.keyboard.down('ArrowUp');
    await sleep(400);
    await visibility('hidden');
    await sleep(300);
    assert.equal(await page.evaluate(() => MirvantoPage.paused), true);
    const held = await canvasHash(page);
    await page.keyboard.up('ArrowUp');
    await sleep(10000);
    await visibility('visible');
    await sleep(300);
    assert.deepEqual(await canvasHash(page), held, 'something moved while out of sight');
    // "Szünet" over the picture, a quarter of the way down: a light pixel on
    // the dark box.
    let light = false;
    for (let x = 560; x < 720 && !light; x += 2) {
        light = (await canvasPixel(page, x, 180)) === '#F0F0F0';
    }
    assert.ok(light, 'no notice over the held picture');
    await page.keyboard.press('ArrowLeft');
    await sleep(300);
    assert.equal(await page.evaluate(() => MirvantoPage.paused), false);
    await page.keyboard.press('Escape');
    await sleep(300);
    await page.keyboard.press('KeyI');
    const {recording, canvas} = await endedSession(page);
    const waits = [...recording.matchAll(/^wait (\d+)$/gm)].map((m) => Number(m[1]));
    assert.ok(waits.some((ms) => ms >= 9500), 'waits: ' + waits.join(' '));
    // The key that resumed reached nothing, and the one let go while held is up.
    assert.doesNotMatch(recording, /^down LEFT$/m);
    assert.match(recording, /^up UP$/m);
    fs.writeFileSync(path.join(scratch, 'held.rec'), recording);
    execFileSync(sim, [path.join(scratch, 'held.rec')]);
    assert.deepEqual(canvas, await simFrame(page, recording));
    assert.deepEqual(errors, []);
    await page.close();
});
