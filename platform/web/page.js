// The page's side of the browser host: the canvas, the keyboard, pointer,
// touch controls and pads, Web Audio, a dropped file, and the wait that lets
// the program sleep until something happens. The program asks for all of it
// through platform/web/page.cpp; the page around the game (its words, the
// fit, fullscreen, the bar) is in the sections below MirvantoPage.
var MirvantoPage = {
    events: [],     // input not yet taken by the program, in the order it came
    wake: null,     // ends the program's current wait early
    dropped: null,  // a recording dropped onto the page: {name, bytes} or {name, error}
    canvas: null,
    context: null,
    image: null,    // the frame's pixels, over the program's memory
    scale: 1,       // device pixels per frame pixel, as the canvas is shown now
    paused: false,  // the game holds: paused, or held while the page was out of sight
    running: false, // a game is being played: the page keeps its keys and asks before leaving
    played: false,  // the game has had input: the bar is out of the way

    // Kinds of input, as page.h's PageEvent numbers them.
    kinds: {keyDown: 1, keyUp: 2, blur: 3, pointerDown: 4, pointerUp: 5, dropped: 6,
            padButton: 7, padAxis: 8, padGone: 9, touchDown: 10, touchUp: 11, answer: 12,
            playAgain: 13, hidden: 14},

    post: function (event) {
        // The bar with the help stays until the game's first input.
        if (MirvantoPage.running && !MirvantoPage.played && event.kind !== MirvantoPage.kinds.blur) {
            MirvantoPage.played = true;
            document.body.classList.add('playing');
        }
        MirvantoPage.events.push(event);
        if (MirvantoPage.wake) {
            MirvantoPage.wake();
        }
    },

    // The area the field is shown in: the page's, less the touch controls.
    area: function () {
        var field = document.getElementById('field');
        var box = field ? field.getBoundingClientRect() : null;
        return box && box.width > 0 && box.height > 0 ? [box.width, box.height]
                                                      : [window.innerWidth, window.innerHeight];
    },

    // The canvas as large as fits its area, centred there: by whole device
    // pixels for each frame pixel where one or more fit, else by the largest
    // factor that fits, pixelated.
    fit: function () {
        var canvas = MirvantoPage.canvas;
        if (!canvas) {
            return;
        }
        var ratio = window.devicePixelRatio || 1;
        var area = MirvantoPage.area();
        var scale = Math.min(area[0] * ratio / canvas.width, area[1] * ratio / canvas.height);
        MirvantoPage.scale = scale >= 1 ? Math.floor(scale) : scale;
        canvas.style.width = (canvas.width * MirvantoPage.scale / ratio) + 'px';
        canvas.style.height = (canvas.height * MirvantoPage.scale / ratio) + 'px';
    },

    // The area, taken once, is the desktop the program measures: in frame
    // pixels, each the page's whole device pixels.
    openCanvas: function () {
        var canvas = document.getElementById('screen');
        MirvantoPage.canvas = canvas;
        MirvantoPage.context = canvas.getContext('2d', {alpha: false, desynchronized: true});
        var ratio = window.devicePixelRatio || 1;
        var pixels = ratio / Math.max(1, Math.floor(ratio));
        var area = MirvantoPage.area();
        return [Math.max(1, Math.floor(area[0] * pixels)),
                Math.max(1, Math.floor(area[1] * pixels))];
    },

    sizeCanvas: function (width, height) {
        if (!MirvantoPage.canvas) {
            MirvantoPage.openCanvas();
        }
        var canvas = MirvantoPage.canvas;
        if (canvas.width !== width || canvas.height !== height) {
            canvas.width = width;
            canvas.height = height;
            MirvantoPage.image = null;
        }
        MirvantoPage.fit();
    },

    // The program's memory may have grown since: the view is made again.
    put: function (heap, pointer, width, height, x, y, w, h) {
        var image = MirvantoPage.image;
        if (!image || image.data.buffer !== heap.buffer || image.pointer !== pointer ||
            image.width !== width || image.height !== height) {
            image = new ImageData(new Uint8ClampedArray(heap.buffer, pointer, width * height * 4),
                                  width, height);
            image.pointer = pointer;
            MirvantoPage.image = image;
        }
        MirvantoPage.context.putImageData(image, 0, 0, x, y, w, h);
    },

    // Page pixels to frame pixels, through the scale the canvas is shown at.
    framePoint: function (event) {
        var canvas = MirvantoPage.canvas;
        var box = canvas.getBoundingClientRect();
        return [Math.floor((event.clientX - box.left) * canvas.width / box.width),
                Math.floor((event.clientY - box.top) * canvas.height / box.height)];
    },

    audio: null,
    sounds: {},     // file name: its decoded samples
    playing: null,
    waiting: null,  // a sound asked for while the audio was still starting

    // Browsers let a page sound only once the player has done something;
    // starting takes a moment, and the sound that the same input asked for
    // (the shot of the first CTRL) plays once it has.
    gesture: function () {
        var audio = MirvantoPage.audio;
        if (audio && audio.state !== 'running') {
            audio.resume().then(function () {
                var waiting = MirvantoPage.waiting;
                MirvantoPage.waiting = null;
                if (waiting && performance.now() - waiting.at < 250) {
                    MirvantoPage.play(waiting.name);
                }
            }, function () {});
        }
    },

    addSound: function (name, bytes) {
        if (!MirvantoPage.audio) {
            var Context = window.AudioContext || window.webkitAudioContext;
            if (!Context) {
                return;
            }
            MirvantoPage.audio = new Context();
        }
        MirvantoPage.audio.decodeAudioData(bytes.buffer.slice(bytes.byteOffset,
                                                              bytes.byteOffset + bytes.length),
                                           function (buffer) { MirvantoPage.sounds[name] = buffer; },
                                           function () {});
    },

    // A new sound cuts off the one that plays; a name without samples gets
    // a short alert tone.
    play: function (name) {
        var audio = MirvantoPage.audio;
        if (!audio) {
            return;
        }
        if (audio.state !== 'running') {
            // Input that came before the audio was made (while the page
            // loaded) has already let it sound: it starts now.
            MirvantoPage.waiting = {name: name, at: performance.now()};
            MirvantoPage.gesture();
            return;
        }
        if (MirvantoPage.playing) {
            try { MirvantoPage.playing.stop(); } catch (e) {}
        }
        var source;
        if (MirvantoPage.sounds[name]) {
            source = audio.createBufferSource();
            source.buffer = MirvantoPage.sounds[name];
        } else {
            source = audio.createOscillator();
            source.frequency.value = 880;
            source.stop(audio.currentTime + 0.1);
        }
        source.connect(audio.destination);
        source.start();
        MirvantoPage.playing = source;
    },

    // The session as a script, while it is recorded; readable by whoever
    // drives the page, and offered as a file once the game has ended.
    recording: '',
    recordingName: '',

    offerRecording: function (name) {
        MirvantoPage.recordingName = name;
        var link = document.getElementById('recording');
        if (link) {
            URL.revokeObjectURL(link.href);
            link.remove();
        }
        link = document.createElement('a');
        link.href = URL.createObjectURL(new Blob([MirvantoPage.recording], {type: 'text/plain'}));
        link.download = name;
        link.id = 'recording';
        link.textContent = MirvantoWords.say('save', name);
        document.getElementById('ended').appendChild(link);
    },

    show: function (id, text) {
        var element = document.getElementById(id);
        if (element) {
            element.textContent = text;
        }
    },

    // The open question's two buttons, for the touch controls; none when
    // no question is open.
    question: function (yes, no) {
        var buttons = document.querySelectorAll('#touch [data-answer]');
        for (var i = 0; i < buttons.length; ++i) {
            buttons[i].hidden = yes === null;
            buttons[i].textContent = buttons[i].dataset.answer === '0' ? yes : no;
        }
    },
};

// The page's own words, in English and in Hungarian, the game's own
// language. The language is the address's (?lang=en or hu), else the first
// of the browser's that the game speaks, as a desktop's LANGUAGE list picks
// its catalogue; the original where none is asked for.
var MirvantoWords = {
    spoken: ['hu', 'en'],
    original: 'hu',
    language: 'hu',
    table: {
        en: {
            help: 'Arrows fly, CTRL fires, ESC asks to leave, Alt+Enter is fullscreen. ' +
                  'A pad: d-pad or left stick, A or the right trigger fires, Start. ' +
                  'Touch: the buttons beside the field; a tap on the title starts. ' +
                  'Drop a recording (.rec) here to watch it.',
            loading: 'Loading Mirvanto…',
            loaded: 'Loading Mirvanto… {0} of {1} kB',
            fullscreen: 'Fullscreen',
            full: 'Full screen',
            playAgain: 'Play again',
            language: 'Language',
            nextGame: 'The game speaks it from the next game on.',
            ended: 'The game has ended.',
            save: 'Save the recording ({0})',
            replaying: 'Replaying…',
            replayingFast: 'Replaying, fast…',
            replayed: 'The replay has ended: {0}',
            badRecording: 'The recording does not replay: {0}',
            notReplayed: 'Not replayed: {0}',
            games: 'Games ({0})',
            replayFile: 'Replay a recording file:',
            began: 'Began',
            length: 'Length',
            best: 'Best',
            replay: 'Replay',
            download: 'Download',
            share: 'Share',
            delete: 'Delete',
            linkLimit: 'A link carries the game itself, up to {0} characters.',
            linkTo: 'A link to this game ({0} characters)',
            copied: ': copied',
            noKeeping: 'This browser keeps no games for this page (it has no IndexedDB for it).',
            mayClear: 'This browser may clear the kept games when it needs the room.',
            notGranted: 'The browser did not grant lasting storage: it may clear the kept ' +
                        'games when it needs the room.',
            stopped: 'The program stopped ({0}).',
            pageMemory: 'The page ran out of memory ({0}).',
            notLoaded: 'The game could not be loaded: {0}',
            noWasm: 'This browser cannot run the game (it has no WebAssembly).',
        },
        hu: {
            help: 'A nyilak repítenek, a CTRL lő, az ESC a kilépést kérdezi, az Alt+Enter ' +
                  'teljes képernyő. Játékvezérlő: iránygombok vagy a bal kar, az A vagy a ' +
                  'jobb ravasz lő, Start. Érintés: a mező melletti gombok; a címképen egy ' +
                  'koppintás indít. Ide dobott felvétel (.rec) visszajátszódik.',
            loading: 'A Mirvanto betöltése…',
            loaded: 'A Mirvanto betöltése… {0} / {1} kB',
            fullscreen: 'Teljes képernyő',
            full: 'Teljes',
            playAgain: 'Új játék',
            language: 'Nyelv',
            nextGame: 'A játék a következő játéktól beszéli.',
            ended: 'A játék véget ért.',
            save: 'A felvétel mentése ({0})',
            replaying: 'Visszajátszás…',
            replayingFast: 'Visszajátszás, gyorsan…',
            replayed: 'A visszajátszás véget ért: {0}',
            badRecording: 'A felvétel nem játszható vissza: {0}',
            notReplayed: 'Nincs visszajátszás: {0}',
            games: 'Játékok ({0})',
            replayFile: 'Felvétel visszajátszása fájlból:',
            began: 'Kezdete',
            length: 'Hossza',
            best: 'Legjobb',
            replay: 'Visszajátszás',
            download: 'Letöltés',
            share: 'Megosztás',
            delete: 'Törlés',
            linkLimit: 'A hivatkozás magát a játékot viszi, legfeljebb {0} karakterben.',
            linkTo: 'Hivatkozás erre a játékra ({0} karakter)',
            copied: ': másolva',
            noKeeping: 'Ez a böngésző nem őriz játékot ennek a lapnak (nincs hozzá IndexedDB).',
            mayClear: 'Ez a böngésző törölheti az őrzött játékokat, ha helyre van szüksége.',
            notGranted: 'A böngésző nem adott tartós tárhelyet: törölheti az őrzött játékokat, ' +
                        'ha helyre van szüksége.',
            stopped: 'A program leállt ({0}).',
            pageMemory: 'A lapnak elfogyott a memóriája ({0}).',
            notLoaded: 'A játék nem tölthető be: {0}',
            noWasm: 'Ez a böngésző nem tudja futtatni a játékot (nincs WebAssembly).',
        },
    },

    // The first of `asked` (language tags, en-GB or hu) that is spoken here.
    pick: function (asked) {
        for (var i = 0; i < asked.length; ++i) {
            var code = String(asked[i]).toLowerCase().split(/[-_]/)[0];
            if (MirvantoWords.spoken.indexOf(code) >= 0) {
                return code;
            }
        }
        return MirvantoWords.original;
    },

    choose: function () {
        var asked = new URLSearchParams(window.location.search).get('lang');
        var browser = navigator.languages && navigator.languages.length ? navigator.languages
                                                                       : [navigator.language || ''];
        MirvantoWords.language = MirvantoWords.pick(asked ? [asked] : browser);
    },

    say: function (what) {
        var text = MirvantoWords.table[MirvantoWords.language][what] || what;
        for (var i = 1; i < arguments.length; ++i) {
            text = text.replace('{' + (i - 1) + '}', arguments[i]);
        }
        return text;
    },

    // Every element with data-words takes its text again.
    apply: function () {
        document.documentElement.lang = MirvantoWords.language;
        var named = document.querySelectorAll('[data-words]');
        for (var i = 0; i < named.length; ++i) {
            named[i].textContent = MirvantoWords.say(named[i].dataset.words);
        }
        // The kept games' list, whose rows are made anew in the page's words.
        if (typeof MirvantoKept !== 'undefined') {
            MirvantoKept.show();
        }
        var link = document.getElementById('recording');
        if (link) {
            link.textContent = MirvantoWords.say('save', MirvantoPage.recordingName);
        }
        var choice = document.getElementById('language');
        if (choice) {
            choice.value = MirvantoWords.language;
        }
    },

    // From the switch: the page's words now, the game's from the next game.
    switchTo: function (code) {
        if (MirvantoWords.spoken.indexOf(code) < 0 || code === MirvantoWords.language) {
            return;
        }
        MirvantoWords.language = code;
        var address = new URL(window.location.href);
        address.searchParams.set('lang', code);
        history.replaceState(null, '', address.href);
        MirvantoWords.apply();
        if (MirvantoPage.running) {
            MirvantoPage.show('status', MirvantoWords.say('nextGame'));
        }
    },
};

// What the page says of itself: loading, failures, the end of a game.
var MirvantoBar = {
    status: function (what) {
        var args = Array.prototype.slice.call(arguments);
        MirvantoPage.show('status', MirvantoWords.say.apply(null, args));
        // A replay takes no input: a new game waits for its end.
        if (what === 'replaying' || what === 'replayingFast') {
            document.getElementById('ended').hidden = true;
        } else if (what === 'replayed' || what === 'badRecording' || what === 'notReplayed') {
            document.getElementById('ended').hidden = false;
        }
    },

    // Any failure of the program, said in the page, not only in the console.
    failed: function (what) {
        // What the browser's runtime says to a developer is not the player's.
        var text = String(what && what.message || what || '')
            .replace(/ *Build with -s ASSERTIONS=1 for more info\.?/, '');
        MirvantoPage.running = false;
        document.body.classList.remove('playing');
        // Said once, with a way back to a fresh page: the program cannot go on.
        MirvantoRecordings.ended(text);
        document.getElementById('status').classList.add('error');
    },

    gameStarted: function () {
        MirvantoPage.running = true;
        MirvantoPage.played = false;
        MirvantoPage.recording = '';
        var link = document.getElementById('recording');
        if (link) {
            URL.revokeObjectURL(link.href);
            link.remove();
        }
        document.getElementById('ended').hidden = true;
        MirvantoPage.show('status', '');
    },

    // The browser's keys are the player's again, and a new game is a button away.
    gameEnded: function () {
        MirvantoPage.running = false;
        document.body.classList.remove('playing');
        MirvantoPage.question(null, null);
        document.getElementById('ended').hidden = false;
        document.getElementById('again').focus();
    },
};

// The wasm, fetched so that the page can say how much of it has come.
Module['instantiateWasm'] = function (imports, done) {
    if (typeof WebAssembly !== 'object') {
        MirvantoBar.status('noWasm');
        return {};
    }
    fetch('mirvanto.wasm').then(function (response) {
        if (!response.ok) {
            throw new Error('mirvanto.wasm: ' + response.status + ' ' + response.statusText);
        }
        var total = Number(response.headers.get('Content-Length')) || 0;
        if (!response.body || !total) {
            return response.arrayBuffer();
        }
        var reader = response.body.getReader();
        var bytes = new Uint8Array(total);
        var got = 0;
        function more() {
            return reader.read().then(function (part) {
                if (part.done) {
                    return bytes.buffer.slice(0, got);
                }
                if (got + part.value.length > bytes.length) {
                    var larger = new Uint8Array(got + part.value.length);
                    larger.set(bytes.subarray(0, got));
                    bytes = larger;
                }
                bytes.set(part.value, got);
                got += part.value.length;
                // A compressed transfer's length is less than what it unpacks to.
                MirvantoBar.status('loaded', Math.round(got / 1024),
                                   Math.round(Math.max(got, total) / 1024));
                return more();
            });
        }
        return more();
    }).then(function (buffer) {
        return WebAssembly.instantiate(buffer, imports);
    }).then(function (made) {
        MirvantoPage.show('status', '');
        done(made.instance, made.module);
    }).catch(function (e) {
        MirvantoBar.status('notLoaded', String(e && e.message || e));
        document.getElementById('status').classList.add('error');
    });
    return {};
};
Module['onAbort'] = function (what) { MirvantoBar.failed(what); };

(function () {
    MirvantoWords.choose();
    var post = MirvantoPage.post;
    var kinds = MirvantoPage.kinds;

    // Keys that the page would otherwise act on itself (scrolling, finding),
    // while a game runs.
    var own = {ArrowLeft: 1, ArrowRight: 1, ArrowUp: 1, ArrowDown: 1, Space: 1, Tab: 1,
               Enter: 1, Escape: 1, F10: 1, ControlLeft: 1, ControlRight: 1, AltLeft: 1,
               AltRight: 1};
    function key(kind) {
        return function (event) {
            MirvantoPage.gesture();
            if (kind === kinds.keyDown && event.code === 'Enter' && event.altKey &&
                !event.ctrlKey && !event.repeat) {
                MirvantoScreen.toggle();
            }
            if (MirvantoPage.running && (own[event.code] || event.altKey || event.ctrlKey)) {
                event.preventDefault();
            }
            post({kind: kind, code: event.code, repeat: event.repeat,
                  alt: event.altKey, ctrl: event.ctrlKey});
        };
    }
    window.addEventListener('keydown', key(kinds.keyDown));
    window.addEventListener('keyup', key(kinds.keyUp));
    window.addEventListener('blur', function () { post({kind: kinds.blur}); });
    // A touch on the field is a tap (on the title, Start); a click answers a question.
    function pointer(kind) {
        return function (event) {
            MirvantoPage.gesture();
            if (event.button !== 0 || event.target !== MirvantoPage.canvas) {
                return;
            }
            var at = MirvantoPage.framePoint(event);
            post({kind: kind, x: at[0], y: at[1], touch: event.pointerType !== 'mouse'});
        };
    }
    window.addEventListener('pointerdown', pointer(kinds.pointerDown));
    window.addEventListener('pointerup', pointer(kinds.pointerUp));
    // A page out of sight is throttled by the browser: the game holds
    // instead, until a key once it shows again.
    document.addEventListener('visibilitychange', function () {
        if (document.visibilityState === 'hidden') {
            post({kind: kinds.hidden});
        }
    });
    window.addEventListener('dragover', function (event) { event.preventDefault(); });
    window.addEventListener('drop', function (event) {
        event.preventDefault();
        var file = event.dataTransfer && event.dataTransfer.files[0];
        if (file) {
            MirvantoRecordings.offerFile(file);
        }
    });
    window.addEventListener('beforeunload', function (event) {
        if (MirvantoPage.running) {
            event.preventDefault();
            event.returnValue = '';
        }
    });
    window.addEventListener('error', function (event) { MirvantoBar.failed(event.message); });
    window.addEventListener('unhandledrejection', function (event) {
        MirvantoBar.failed(event.reason);
    });
})();

// The page's layout around the field: the touch controls beside it in
// landscape and below it in portrait, the canvas fitted at every change.
var MirvantoScreen = {
    touch: function () {
        return navigator.maxTouchPoints > 0 || 'ontouchstart' in window ||
               (window.matchMedia && window.matchMedia('(pointer: coarse)').matches);
    },

    layout: function () {
        var body = document.body;
        body.classList.toggle('touch', MirvantoScreen.touch());
        body.classList.toggle('portrait', window.innerHeight > window.innerWidth);
        document.getElementById('touch').hidden = !MirvantoScreen.touch();
        MirvantoPage.fit();
    },

    // The game's part of the page in the browser's fullscreen; ESC stays the
    // game's there where the browser can lock the keyboard.
    toggle: function () {
        if (document.fullscreenElement) {
            if (navigator.keyboard && navigator.keyboard.unlock) {
                navigator.keyboard.unlock();
            }
            document.exitFullscreen().catch(function () {});
            return;
        }
        var game = document.getElementById('game');
        if (!game.requestFullscreen) {
            return;
        }
        game.requestFullscreen({navigationUI: 'hide'}).then(function () {
            if (navigator.keyboard && navigator.keyboard.lock) {
                return navigator.keyboard.lock(['Escape']);
            }
        }).catch(function () {});
    },
};

// Pads, read through the Gamepad API at the display's pace while any is
// there; their buttons and axes go to the host as they change, where the
// desktop's rules (platform/loop/pad_keys.h) make keys of them.
var MirvantoPads = {
    seen: {},       // by pad: its buttons' and axes' last values
    reading: false,
    trigger: 7,     // the standard mapping's right trigger: an axis to the host

    read: function () {
        var pads = navigator.getGamepads ? navigator.getGamepads() : [];
        var now = {};
        var any = false;
        for (var i = 0; i < pads.length; ++i) {
            var pad = pads[i];
            if (pad && pad.connected !== false) {
                any = true;
                now[pad.index] = true;
                MirvantoPads.compare(pad);
            }
        }
        for (var index in MirvantoPads.seen) {
            if (!now[index]) {
                delete MirvantoPads.seen[index];
                MirvantoPage.post({kind: MirvantoPage.kinds.padGone, pad: Number(index)});
            }
        }
        MirvantoPads.reading = any;
        if (any) {
            requestAnimationFrame(MirvantoPads.read);
        }
    },

    compare: function (pad) {
        var kinds = MirvantoPage.kinds;
        var before = MirvantoPads.seen[pad.index] || {buttons: [], axes: []};
        var after = {buttons: [], axes: []};
        var pressed = false;
        for (var b = 0; b < pad.buttons.length; ++b) {
            var button = pad.buttons[b];
            var down = typeof button === 'object' ? button.pressed : button > 0.5;
            var value = typeof button === 'object' ? button.value : button;
            if (b === MirvantoPads.trigger) {
                after.buttons[b] = Math.round(value * 32767);
                if (after.buttons[b] !== before.buttons[b]) {
                    MirvantoPage.post({kind: kinds.padAxis, pad: pad.index, control: 2,
                                       value: after.buttons[b]});
                    pressed = pressed || down;
                }
                continue;
            }
            after.buttons[b] = down;
            if (down !== Boolean(before.buttons[b])) {
                MirvantoPage.post({kind: kinds.padButton, pad: pad.index, control: b, down: down});
                pressed = pressed || down;
            }
        }
        for (var a = 0; a < Math.min(2, pad.axes.length); ++a) {
            after.axes[a] = Math.max(-32768, Math.min(32767, Math.round(pad.axes[a] * 32767)));
            if (after.axes[a] !== (before.axes[a] || 0)) {
                MirvantoPage.post({kind: kinds.padAxis, pad: pad.index, control: a,
                                   value: after.axes[a]});
            }
        }
        MirvantoPads.seen[pad.index] = after;
        if (pressed) {
            MirvantoPage.gesture();
        }
    },

    start: function () {
        if (!MirvantoPads.reading) {
            MirvantoPads.read();
        }
    },
};

// The touch controls are keys, as a pad's: each button a pad control (as
// page.h numbers them), the question's two its answers.
var MirvantoTouch = {
    hold: function (button, down) {
        var kinds = MirvantoPage.kinds;
        MirvantoPage.gesture();
        if (button.dataset.answer !== undefined) {
            MirvantoPage.post({kind: kinds.answer, control: Number(button.dataset.answer),
                               down: down});
        } else {
            MirvantoPage.post({kind: down ? kinds.touchDown : kinds.touchUp,
                               control: Number(button.dataset.control)});
        }
        button.classList.toggle('held', down);
    },

    start: function () {
        var buttons = document.querySelectorAll('#touch [data-control], #touch [data-answer]');
        for (var i = 0; i < buttons.length; ++i) {
            (function (button) {
                var held = {};
                button.addEventListener('pointerdown', function (event) {
                    event.preventDefault();
                    if (Object.keys(held).length === 0) {
                        MirvantoTouch.hold(button, true);
                    }
                    held[event.pointerId] = true;
                    button.setPointerCapture(event.pointerId);
                });
                var up = function (event) {
                    if (held[event.pointerId]) {
                        delete held[event.pointerId];
                        if (Object.keys(held).length === 0) {
                            MirvantoTouch.hold(button, false);
                        }
                    }
                };
                button.addEventListener('pointerup', up);
                button.addEventListener('pointercancel', up);
                button.addEventListener('lostpointercapture', up);
                button.addEventListener('contextmenu', function (e) { e.preventDefault(); });
            })(buttons[i]);
        }
    },
};

(function () {
    function ready() {
        MirvantoWords.apply();
        MirvantoScreen.layout();
        MirvantoTouch.start();
        var field = document.getElementById('field');
        if (window.ResizeObserver) {
            new ResizeObserver(MirvantoPage.fit).observe(field);
        }
        window.addEventListener('resize', MirvantoScreen.layout);
        document.addEventListener('fullscreenchange', function () {
            // Left by the browser's own way out (ESC held), the keyboard is let go.
            if (!document.fullscreenElement && navigator.keyboard && navigator.keyboard.unlock) {
                navigator.keyboard.unlock();
            }
            MirvantoScreen.layout();
        });
        document.getElementById('fullscreen').addEventListener('click', MirvantoScreen.toggle);
        document.getElementById('touch-fullscreen').addEventListener('click',
                                                                      MirvantoScreen.toggle);
        document.getElementById('again').addEventListener('click', function () {
            MirvantoPage.post({kind: MirvantoPage.kinds.playAgain});
        });
        document.getElementById('language').addEventListener('change', function (event) {
            MirvantoWords.switchTo(event.target.value);
        });
        // With a mouse, the bar shows again for a while whenever it moves.
        var hide = null;
        window.addEventListener('pointermove', function (event) {
            if (event.pointerType !== 'mouse') {
                return;
            }
            document.body.classList.add('reveal');
            clearTimeout(hide);
            hide = setTimeout(function () { document.body.classList.remove('reveal'); }, 3000);
        });
        window.addEventListener('gamepadconnected', MirvantoPads.start);
        window.addEventListener('gamepaddisconnected', MirvantoPads.start);
        MirvantoPads.start();
        if (!MirvantoPage.canvas && !MirvantoRecordings.unserved) {
            MirvantoBar.status('loading');
        }
    }
    if (document.readyState === 'loading') {
        document.addEventListener('DOMContentLoaded', ready);
    } else {
        ready();
    }
})();
