// The page as a player meets it, in Debian's chromium: played by touch on a
// phone, upright and on its side, and by a pad (a scripted
// navigator.getGamepads), each game replayed by mirvanto-sim to the same
// end; the field fitted to every size and turn, and fullscreen; the page's
// and the game's language; and the page around the game (loading, failures,
// the end, "Play again", leaving, the browser's keys, the first sound).
// Screenshots of each state go to MIRVANTO_SHOTS when it names a folder.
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
const sim = path.join(build, 'mirvanto-sim');
const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'mirvanto-play-'));
const shots = process.env.MIRVANTO_SHOTS;
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));


// The page's folder, with its lengths, so that loading can be counted.
function serve() {
    const dir = path.join(build, 'web');
    const types = {'.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
                   '.png': 'image/png'};
    const server = http.createServer((request, response) => {
        const name = new URL(request.url, 'http://localhost').pathname.slice(1) || 'index.html';
        const file = path.join(dir, path.basename(name));
        if (!fs.existsSync(file)) {
            response.writeHead(404);
            response.end();
            return;
        }
        response.writeHead(200, {'Content-Type': types[path.extname(name)] || 'text/plain',
                                 'Content-Length': fs.statSync(file).size});
        fs.createReadStream(file).pipe(response);
    });
    return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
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

async function openPage(query, viewport, before, ...args) {
    const page = await browser.newPage();
    const errors = [];
    page.on('pageerror', (e) => errors.push(e.message));
    await page.setViewport(viewport);
    if (before) {
        await page.evaluateOnNewDocument(before, ...args);
    }
    await page.goto(origin + '/index.html' + query);
    await page.waitForFunction(() => window.mirvantoStats && window.mirvantoStats.paints > 0,
                               {timeout: 20000});
    return {page, errors};
}

async function shoot(page, name) {
    if (shots) {
        fs.mkdirSync(shots, {recursive: true});
        await page.screenshot({path: path.join(shots, name + '.png')});
    }
}

const recording = (page) => page.evaluate(() => MirvantoPage.recording);

async function waitFor(page, pattern, timeout = 10000) {
    await page.waitForFunction((source) => new RegExp(source, 'm').test(MirvantoPage.recording),
                               {timeout}, pattern.source);
}

// The game has ended: its recording, and the canvas's pixels, as RGB.
async function ended(page) {
    await page.waitForFunction(() => document.getElementById('recording'), {timeout: 10000});
    return {text: await recording(page), canvas: await canvasPixels(page)};
}

const canvasPixels = (page) => page.evaluate(() => {
    const c = document.getElementById('screen');
    const data = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
    return {width: c.width, height: c.height, data: Array.from(data)};
});

// A PNG's pixels, as window.png in the page (an ImageData).
function decodePng(page, b64) {
    return page.evaluate(async (data) => {
        const image = new Image();
        image.src = 'data:image/png;base64,' + data;
        await image.decode();
        const c = document.createElement('canvas');
        c.width = image.width;
        c.height = image.height;
        c.getContext('2d').drawImage(image, 0, 0);
        window.png = c.getContext('2d').getImageData(0, 0, c.width, c.height);
    }, b64);
}

// A recording replays in mirvanto-sim (every expect holds) to the same last
// frame as the page's canvas.
async function replaysToTheSameEnd(page, game) {
    const file = path.join(scratch, 'game-' + Date.now() + '.rec');
    fs.writeFileSync(file, game.text);
    execFileSync(sim, [file], {timeout: 60000});
    const png = file + '.png';
    execFileSync(sim, ['-'], {input: game.text + '\nframe ' + png + '\n', timeout: 60000});
    await decodePng(page, fs.readFileSync(png).toString('base64'));
    const frame = await page.evaluate(() => ({width: window.png.width, height: window.png.height,
                                              data: Array.from(window.png.data)}));
    assert.equal(frame.width, game.canvas.width);
    assert.equal(frame.height, game.canvas.height);
    assert.ok(frame.data.every((v, i) => v === game.canvas.data[i]), 'the last frames differ');
}


const rect = (page, selector) => page.evaluate((s) => {
    const r = document.querySelector(s).getBoundingClientRect();
    return {left: r.left, top: r.top, right: r.right, bottom: r.bottom,
            width: r.width, height: r.height};
}, selector);

// Touches a control for `ms`; a question's buttons come and go, so their
// place is asked for each time.
async function touch(page, selector, ms = 60) {
    await page.waitForFunction((s) => !document.querySelector(s).hidden, {}, selector);
    const r = await rect(page, selector);
    await page.touchscreen.touchStart(r.left + r.width / 2, r.top + r.height / 2);
    await sleep(ms);
    await page.touchscreen.touchEnd();
    await sleep(150);
}

// A game started, flown, fired and quit by touch only, the question's No
// and Yes among its buttons; the controls lie beside or below the field.
async function playByTouch(page, portrait) {
    const field = await rect(page, '#screen');
    const arrows = await rect(page, '#arrows');
    const actions = await rect(page, '#actions');
    if (portrait) {
        assert.ok(arrows.top >= field.bottom && actions.top >= field.bottom, 'below the field');
    } else {
        assert.ok(arrows.right <= field.left && actions.left >= field.right, 'beside the field');
    }
    await shoot(page, portrait ? 'phone-portrait-title' : 'phone-landscape-title');
    await page.touchscreen.tap(field.left + field.width / 2, field.top + field.height / 2);
    await waitFor(page, /s: a new game/);
    await touch(page, '#arrows [data-control="0"]', 400);
    await touch(page, '#actions [data-control="12"]');
    await touch(page, '#arrows [data-control="2"]', 300);
    await shoot(page, portrait ? 'phone-portrait-play' : 'phone-landscape-play');
    await touch(page, '#actions [data-control="10"]');
    await shoot(page, portrait ? 'phone-portrait-question' : 'phone-landscape-question');
    await touch(page, '#actions [data-answer="1"]');
    assert.ok(await page.evaluate(() => document.querySelector('[data-answer]').hidden));
    await touch(page, '#actions [data-control="10"]');
    await touch(page, '#actions [data-answer="0"]');
    const game = await ended(page);
    for (const key of ['UP', 'CTRL', 'LEFT', 'ESC']) {
        assert.match(game.text, new RegExp('^down ' + key + '$', 'm'), key);
    }
    // Turned the other way, the controls move and the field fits what they leave.
    const {width, height} = page.viewport();
    await page.setViewport({...page.viewport(), width: height, height: width});
    await sleep(300);
    const turned = await rect(page, '#screen');
    const area = await rect(page, '#field');
    const controls = await rect(page, '#arrows');
    assert.ok(turned.left >= area.left - 1 && turned.right <= area.right + 1 &&
              turned.top >= area.top - 1 && turned.bottom <= area.bottom + 1, 'inside its area');
    assert.ok(Math.abs(turned.left + turned.right - area.left - area.right) <= 2, 'centred');
    assert.ok(Math.abs(turned.top + turned.bottom - area.top - area.bottom) <= 2, 'centred');
    assert.ok(portrait ? controls.right <= turned.left : controls.top >= turned.bottom,
              'the controls beside it on its side, below it upright');
    await shoot(page, portrait ? 'phone-portrait-turned' : 'phone-landscape-turned');
    return game;
}

// The page's navigator.getGamepads gives one standard pad, which the test
// moves through window.pad.
function scriptedPad() {
    const buttons = Array.from({length: 17}, () => ({pressed: false, value: 0}));
    window.pad = {index: 0, id: 'scripted pad', mapping: 'standard', connected: true,
                  buttons, axes: [0, 0, 0, 0], plugged: false};
    navigator.getGamepads = () => [window.pad.plugged ? window.pad : null, null, null, null];
}

async function padSet(page, change) {
    await page.evaluate(change);
    await sleep(120);
}

const button = (i, down) => `window.pad.buttons[${i}] = {pressed: ${down}, value: ${down ? 1 : 0}}`;

async function padPress(page, i, ms = 80) {
    await padSet(page, button(i, true));
    await sleep(ms);
    await padSet(page, button(i, false));
}

// A whole game by pad: Start, the stick, A held till it repeats and the
// trigger, a pad pulled out while it holds the stick (its key goes up) and
// plugged in again, Start and B for No, Start and A for Yes.
async function playByPad(page) {
    const plug = (on) => `window.pad.plugged = ${on};
        window.dispatchEvent(new Event(${on} ? 'gamepadconnected' : 'gamepaddisconnected'))`;
    await padSet(page, plug(true));
    await padPress(page, 9);
    await waitFor(page, /s: a new game/);
    await padSet(page, 'window.pad.axes[0] = 1');
    await sleep(300);
    await padSet(page, 'window.pad.axes[0] = 0.2');  // inside the dead zone
    await padPress(page, 0, 700);  // held past the repeat's delay
    await padSet(page, 'window.pad.buttons[7] = {pressed: true, value: 1}');
    await padSet(page, 'window.pad.buttons[7] = {pressed: false, value: 0}');
    await padSet(page, 'window.pad.axes[1] = -1');
    await padSet(page, plug(false));
    await waitFor(page, /^up UP$/);
    await padSet(page, 'window.pad.axes[1] = 0');
    await padSet(page, plug(true));
    await shoot(page, 'pad-play');
    await padPress(page, 9);
    await padPress(page, 1);
    await padPress(page, 9);
    await padPress(page, 0);
    const game = await ended(page);
    for (const line of ['down RIGHT', 'up RIGHT', 'down CTRL', 'repeat CTRL', 'down UP', 'up UP',
                        'down ESC']) {
        assert.match(game.text, new RegExp('^' + line + '$', 'm'), line);
    }
    return game;
}

const phone = {deviceScaleFactor: 2, isMobile: true, hasTouch: true};

const games = [
    {name: 'a phone upright, played by touch', viewport: {width: 390, height: 844, ...phone},
     play: (page) => playByTouch(page, true)},
    {name: 'a phone on its side, played by touch', viewport: {width: 844, height: 390, ...phone},
     play: (page) => playByTouch(page, false)},
    {name: 'a pad', viewport: {width: 1280, height: 720}, before: scriptedPad, play: playByPad},
];

for (const c of games) {
    test(`${c.name}: a whole game, replayed by mirvanto-sim to the same end`, async () => {
        const {page, errors} = await openPage('?record&lang=hu', c.viewport, c.before);
        const game = await c.play(page);
        await replaysToTheSameEnd(page, game);
        assert.deepEqual(errors, []);
        await page.close();
    });
}

// A screenshot, then its pixel at page point (x, y), as #rrggbb.
async function screenPixels(page) {
    await decodePng(page, await page.screenshot({encoding: 'base64'}));
}

const shotPixel = (page, x, y) => page.evaluate((x, y) => {
    const d = window.png.data;
    const i = (Math.floor(y) * window.png.width + Math.floor(x)) * 4;
    return '#' + [d[i], d[i + 1], d[i + 2]].map((v) => v.toString(16).padStart(2, '0')).join('');
}, x, y);

// Loaded at 1280 x 720 the field keeps that size; each later size shows it
// whole, centred, by whole pixels where that fits: its title line's white box
// (frame pixel 640, 5) where the scale puts it, black beyond the field.
test('resize and rotation: the whole field in sight, centred, whole pixels where they fit',
     async () => {
    const {page, errors} = await openPage('?lang=hu', {width: 1280, height: 720});
    const sizes = [
        {width: 800, height: 600, scale: 0.625},
        {width: 1920, height: 1080, scale: 1},
        {width: 2600, height: 1500, scale: 2},
        {width: 600, height: 1000, scale: 600 / 1280},  // turned upright
    ];
    for (const size of sizes) {
        await page.setViewport({width: size.width, height: size.height});
        await sleep(300);
        const r = await rect(page, '#screen');
        const at = `${size.width} x ${size.height}`;
        assert.ok(Math.abs(r.width - 1280 * size.scale) < 1, `${at}: width ${r.width}`);
        assert.ok(Math.abs(r.height - 720 * size.scale) < 1, `${at}: height ${r.height}`);
        assert.ok(Math.abs(r.left - (size.width - r.width) / 2) <= 1, `${at}: centred across`);
        assert.ok(Math.abs(r.top - (size.height - r.height) / 2) <= 1, `${at}: centred down`);
        await screenPixels(page);
        assert.equal(await shotPixel(page, r.left + 640 * size.scale, r.top + 5 * size.scale),
                     '#ffffff', at);
        if (r.top >= 2) {
            assert.equal(await shotPixel(page, size.width / 2, r.top - 2), '#000000', at);
        }
        await shoot(page, `fit-${size.width}x${size.height}`);
    }
    // A click lands where the scale puts it: on the question's focused Yes
    // button (its blue outline found on the canvas), which ends the game.
    await page.keyboard.press('Space');
    await sleep(300);
    await page.keyboard.press('Escape');
    await sleep(300);
    const yes = await page.evaluate(() => {
        const c = document.getElementById('screen');
        const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
        const box = {left: c.width, top: c.height, right: 0, bottom: 0};
        for (let i = 0; i < d.length; i += 4) {
            if (d[i] === 0 && d[i + 1] === 120 && d[i + 2] === 215) {
                const x = (i / 4) % c.width;
                const y = Math.floor(i / 4 / c.width);
                Object.assign(box, {left: Math.min(box.left, x), top: Math.min(box.top, y),
                                    right: Math.max(box.right, x), bottom: Math.max(box.bottom, y)});
            }
        }
        return {x: (box.left + box.right) / 2, y: (box.top + box.bottom) / 2, width: c.width};
    });
    const shown = await rect(page, '#screen');
    const scale = shown.width / yes.width;
    await page.mouse.click(shown.left + yes.x * scale, shown.top + yes.y * scale);
    await page.waitForFunction(() => !document.getElementById('ended').hidden, {timeout: 5000});

    // A replay of a larger desktop than the page's is shown whole, scaled down.
    await page.setViewport({width: 1280, height: 720});
    await dropText(page, 'large.rec', 'desktop 3000 2000\nstart\nadvance 500\n');
    await page.waitForFunction(() => document.getElementById('screen').width === 3000);
    await sleep(300);
    const r = await rect(page, '#screen');
    assert.ok(Math.abs(r.height - 720) < 1 && Math.abs(r.width - 1080) < 1, JSON.stringify(r));
    assert.ok(Math.abs(r.left - 100) <= 1 && r.top >= 0, JSON.stringify(r));
    await shoot(page, 'fit-large-replay');
    assert.deepEqual(errors, []);
    await page.close();
});

test('fullscreen: the button goes in, Alt+Enter comes out, the field fits the screen', async () => {
    const {page, errors} = await openPage('?lang=en', {width: 1280, height: 720});
    await page.click('#fullscreen');
    await page.waitForFunction(() => document.fullscreenElement?.id === 'game', {timeout: 5000});
    await sleep(300);
    const inside = await page.evaluate(() => {
        const r = document.getElementById('screen').getBoundingClientRect();
        return {right: r.right, bottom: r.bottom, width: innerWidth, height: innerHeight};
    });
    assert.ok(inside.right <= inside.width && inside.bottom <= inside.height);
    await shoot(page, 'fullscreen');
    await page.keyboard.down('Alt');
    await page.keyboard.press('Enter');
    await page.keyboard.up('Alt');
    await page.waitForFunction(() => document.fullscreenElement === null, {timeout: 5000});
    assert.deepEqual(errors, []);
    await page.close();
});

// The page's language: the address's, else the browser's first that the
// game speaks; its words on the page, and the game's in the title frame.
const languages = [
    {query: '?lang=en', browser: ['hu'], language: 'en'},
    {query: '', browser: ['en-GB', 'hu'], language: 'en'},
    {query: '', browser: ['de-AT', 'en-US'], language: 'en'},
    {query: '', browser: ['hu'], language: 'hu'},
    {query: '', browser: ['fr'], language: 'hu'},
    {query: '?lang=hu', browser: ['en-GB'], language: 'hu'},
];
const helpStarts = {en: 'Arrows fly', hu: 'A nyilak'};

for (const c of languages) {
    test(`language ${c.query || 'from the browser'} with ${c.browser}: ${c.language}`, async () => {
        const {page, errors} = await openPage(c.query ? c.query + '&record' : '?record',
                                              {width: 640, height: 480}, (list) => {
            Object.defineProperty(navigator, 'languages', {get: () => list});
        }, c.browser);
        assert.equal(await page.evaluate(() => document.documentElement.lang), c.language);
        assert.ok((await page.$eval('#help', (e) => e.textContent)).startsWith(helpStarts[c.language]));
        await page.keyboard.press('Escape');
        const game = await ended(page);
        assert.equal(/^language en$/m.test(game.text), c.language === 'en');
        await replaysToTheSameEnd(page, game);
        assert.deepEqual(errors, []);
        await page.close();
    });
}

// Recordings dropped onto the page: an English one replays exactly; one in a
// language the page has no words for says so without a path of any machine.

test('an English recording replays in the page; an unknown language is told plainly',
     async () => {
    const {page, errors} = await openPage('?lang=en&record', {width: 640, height: 480});
    await page.keyboard.press('Space');
    await waitFor(page, /s: a new game/);
    await page.keyboard.press('Escape');
    await sleep(200);
    await page.keyboard.press('KeyY');
    const game = await ended(page);
    assert.match(game.text, /^language en$/m);
    const last = game.text.trim().split('\n').filter((l) => l.startsWith('expect ')).pop();
    const cases = [
        {text: game.text, state: last.slice(7), status: /exit 0/},
        {text: game.text.replace(/^language en$/m, 'language de'), status: /exit 2/,
         error: /^mirvanto: line \d+: language de: \/locale\/de\//m},
    ];
    for (const c of cases) {
        await page.evaluate(() => { document.getElementById('state').textContent = ''; });
        await dropText(page, 'game.rec', c.text);
        await page.waitForFunction(() => document.getElementById('state').textContent !== '',
                                   {timeout: 60000});
        const shown = await page.$eval('#state', (e) => e.textContent);
        if (c.state) {
            assert.equal(shown.split('\n')[0], c.state);
            // Presented by its changes only, the replay ends on the game's last frame.
            await replaysToTheSameEnd(page, {text: c.text, canvas: await canvasPixels(page)});
        }
        assert.match(await page.$eval('#status', (e) => e.textContent), c.status);
        if (c.error) {
            assert.match(shown, c.error);
            // The only path it names is the page's own, of the built-in catalogues.
            const paths = shown.match(/\/[\w.@-]+(\/[\w.@-]+)+/g);
            assert.ok(paths.every((p) => p.startsWith('/locale/')), paths.join(' '));
        }
    }
    assert.deepEqual(errors, []);
    await page.close();
});

// Whether the page kept a key from the browser: a listener after page.js's.
async function keptFromBrowser(page, key) {
    await page.evaluate(() => {
        window.kept = null;
        window.addEventListener('keydown', (e) => { window.kept = e.defaultPrevented; });
    });
    await page.keyboard.down('Control');
    await page.keyboard.press(key);
    await page.keyboard.up('Control');
    return page.evaluate(() => window.kept);
}

// The end of a game: said in the page, "Play again" focused, the browser's
// keys its own again; leaving asks only while a game runs; every control is
// reached by Tab, with a visible focus.
test('the end of a game, Play again, leaving, and the controls by keyboard', async () => {
    const {page, errors} = await openPage('?lang=hu&record', {width: 1280, height: 720});
    assert.equal(await page.title(), 'Mirvanto');
    const dialogs = [];
    page.on('dialog', (d) => {
        dialogs.push(d.type());
        d.dismiss();
    });
    await page.keyboard.press('Space');
    await waitFor(page, /s: a new game/);
    assert.equal(await keptFromBrowser(page, 'KeyR'), true);
    await page.evaluate(() => { window.location.href = '/index.html'; });
    await sleep(500);
    assert.deepEqual(dialogs, ['beforeunload']);
    // ESC asks, I (Igen) ends; then ESC on the new game's title ends at once.
    await page.keyboard.press('Escape');
    await sleep(300);
    await page.keyboard.press('KeyI');
    const first = await ended(page);
    assert.match(first.text, /^down I$/m);
    assert.doesNotMatch(first.text, /^language/m);
    assert.equal(await page.$eval('#ended', (e) => e.hidden), false);
    assert.equal(await page.evaluate(() => document.activeElement.id), 'again');
    assert.equal(await keptFromBrowser(page, 'KeyR'), false);
    await shoot(page, 'ended');
    // The switch speaks English on the page at once, and in the next game.
    await page.select('#language', 'en');
    assert.ok((await page.$eval('#help', (e) => e.textContent)).startsWith(helpStarts.en));
    await page.focus('#again');
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => !document.getElementById('recording'));
    await sleep(500);
    await page.keyboard.press('Escape');
    const second = await ended(page);
    assert.doesNotMatch(second.text, /a new game/);
    assert.match(second.text, /^down ESC$/m);
    assert.match(second.text, /^language en$/m);
    assert.match(await page.$eval('#ended', (e) => e.textContent), /The game has ended/);
    await replaysToTheSameEnd(page, second);
    await page.evaluate(() => { window.location.href = '/index.html?record'; });
    await page.waitForNavigation();
    assert.deepEqual(dialogs, ['beforeunload'], 'no question once the game has ended');

    // The controls by Tab, each with an outline as it takes the focus.
    await page.waitForFunction(() => window.mirvantoStats && window.mirvantoStats.paints > 0);
    await page.keyboard.press('Escape');
    await page.waitForFunction(() => document.getElementById('recording'));
    const reached = new Set();
    for (let i = 0; i < 8; ++i) {
        await page.keyboard.press('Tab');
        const focus = await page.evaluate(() => {
            const e = document.activeElement;
            const style = getComputedStyle(e);
            return {id: e.id, outline: style.outlineStyle, width: parseFloat(style.outlineWidth)};
        });
        if (focus.id) {
            reached.add(focus.id);
            assert.ok(focus.outline !== 'none' && focus.width >= 2, JSON.stringify(focus));
        }
    }
    for (const id of ['language', 'fullscreen', 'again', 'recording']) {
        assert.ok(reached.has(id), id + ' by Tab: ' + [...reached]);
    }
    assert.deepEqual(errors, []);
    await page.close();
});

// A CTRL that the audio starts with sounds its own shot, though starting
// takes the audio longer than the shot takes to be fired: the game is begun
// first, and the audio held as a page's is until the player's first input.
test('the sound starts with the input that asks for it, CTRL alone', async () => {
    const {page, errors} = await openPage('?lang=hu', {width: 800, height: 600});
    await page.keyboard.press('Space');
    await sleep(400);
    await page.evaluate(async () => {
        await MirvantoPage.audio.suspend();
        const play = MirvantoPage.play;
        window.played = [];
        MirvantoPage.play = (name) => {
            window.played.push(name + (MirvantoPage.audio.state === 'running' ? '' : ' (silent)'));
            play(name);
        };
    });
    await page.keyboard.down('Control');
    await sleep(400);
    await page.keyboard.up('Control');
    const played = await page.evaluate(() => window.played);
    assert.ok(played.includes('loveshang.wav'), JSON.stringify(played));
    assert.deepEqual(errors, []);
    await page.close();
});

// Loading says how much has come, and a page that cannot load says why.
test('loading counts its bytes; a failed load is told in the page', async () => {
    const page = await browser.newPage();
    const session = await page.target().createCDPSession();
    await session.send('Network.enable');
    await session.send('Network.emulateNetworkConditions',
                       {offline: false, latency: 20, downloadThroughput: 2e6, uploadThroughput: 2e6});
    const said = new Set();
    await page.exposeFunction('said', (text) => said.add(text));
    await page.evaluateOnNewDocument(() => {
        new MutationObserver(() => window.said(document.getElementById('status').textContent))
            .observe(document, {subtree: true, childList: true, characterData: true});
    });
    await page.goto(origin + '/index.html?lang=en');
    await page.waitForFunction(() => window.mirvantoStats && window.mirvantoStats.paints > 0,
                               {timeout: 30000});
    const counts = [...said].map((t) => /(\d+) of (\d+) kB/.exec(t)).filter(Boolean);
    assert.ok(counts.length >= 2, [...said].join(' | '));
    assert.equal(counts[counts.length - 1][1], counts[counts.length - 1][2]);
    const icon = await page.evaluate(async () => {
        const link = document.querySelector('link[rel=icon]');
        const image = new Image();
        image.src = link.href;
        await image.decode();
        return {width: image.width, height: image.height};
    });
    assert.deepEqual(icon, {width: 64, height: 64});
    await page.close();

    const failing = await browser.newPage();
    await failing.setRequestInterception(true);
    failing.on('request', (r) => (r.url().endsWith('.wasm') ? r.respond({status: 404, body: ''})
                                                             : r.continue()));
    await failing.goto(origin + '/index.html?lang=en');
    await failing.waitForFunction(() => /could not be loaded: .*404/.test(
        document.getElementById('status').textContent), {timeout: 10000});
    await shoot(failing, 'load-failed');
    await failing.close();
});
