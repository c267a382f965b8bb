// The page's side of the browser host: the canvas, the keyboard and pointer,
// Web Audio, a dropped file, and the wait that lets the program sleep until
// something happens. The program asks for all of it through platform/web/page.cpp.
var MirvantoPage = {
    events: [],     // input not yet taken by the program, in the order it came
    wake: null,     // ends the program's current wait early
    dropped: null,  // a recording dropped onto the page: {name, bytes} or {name, error}
    canvas: null,
    context: null,
    image: null,    // the frame's pixels, over the program's memory
    scale: 1,
    paused: false,  // the game holds: paused, or held while the page was out of sight

    post: function (event) {
        MirvantoPage.events.push(event);
        if (MirvantoPage.wake) {
            MirvantoPage.wake();
        }
    },

    // Whole device pixels per frame pixel: the page's own, rounded down.
    fitScale: function () {
        var ratio = window.devicePixelRatio || 1;
        MirvantoPage.scale = Math.max(1, Math.floor(ratio));
        var canvas = MirvantoPage.canvas;
        if (canvas) {
            canvas.style.width = (canvas.width * MirvantoPage.scale / ratio) + 'px';
            canvas.style.height = (canvas.height * MirvantoPage.scale / ratio) + 'px';
        }
    },

    // The canvas fills the page's area at whole pixels; that area, taken
    // once, is the desktop the program measures.
    openCanvas: function () {
        var canvas = document.getElementById('screen');
        MirvantoPage.canvas = canvas;
        MirvantoPage.context = canvas.getContext('2d', {alpha: false, desynchronized: true});
        var ratio = window.devicePixelRatio || 1;
        MirvantoPage.fitScale();
        var pixels = ratio / MirvantoPage.scale;
        return [Math.max(1, Math.floor(window.innerWidth * pixels)),
                Math.max(1, Math.floor(window.innerHeight * pixels))];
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
        MirvantoPage.fitScale();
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

    // Canvas pixels to frame pixels.
    framePoint: function (event) {
        var canvas = MirvantoPage.canvas;
        var box = canvas.getBoundingClientRect();
        return [Math.floor((event.clientX - box.left) * canvas.width / box.width),
                Math.floor((event.clientY - box.top) * canvas.height / box.height)];
    },

    audio: null,
    sounds: {},   // file name: its decoded samples
    playing: null,

    // Browsers let a page sound only once the player has done something.
    gesture: function () {
        if (MirvantoPage.audio && MirvantoPage.audio.state !== 'running') {
            MirvantoPage.audio.resume();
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
        if (!audio || audio.state !== 'running') {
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

    offerRecording: function (name) {
        var link = document.createElement('a');
        link.href = URL.createObjectURL(new Blob([MirvantoPage.recording], {type: 'text/plain'}));
        link.download = name;
        link.id = 'recording';
        link.textContent = 'Save the recording (' + name + ')';
        var status = document.getElementById('status');
        status.appendChild(document.createTextNode(' '));
        status.appendChild(link);
    },

    show: function (id, text) {
        var element = document.getElementById(id);
        if (element) {
            element.textContent = text;
        }
    },
};

(function () {
    // Keys that the page would otherwise act on itself (scrolling, finding).
    var own = {ArrowLeft: 1, ArrowRight: 1, ArrowUp: 1, ArrowDown: 1, Space: 1, Tab: 1,
               Enter: 1, Escape: 1, F10: 1, ControlLeft: 1, ControlRight: 1, AltLeft: 1,
               AltRight: 1};
    function key(kind) {
        return function (event) {
            MirvantoPage.gesture();
            if (own[event.code] || event.altKey || event.ctrlKey) {
                event.preventDefault();
            }
            MirvantoPage.post({kind: kind, code: event.code, repeat: event.repeat,
                               alt: event.altKey, ctrl: event.ctrlKey});
        };
    }
    window.addEventListener('keydown', key(1));
    window.addEventListener('keyup', key(2));
    window.addEventListener('blur', function () { MirvantoPage.post({kind: 3}); });
    function pointer(kind) {
        return function (event) {
            MirvantoPage.gesture();
            if (event.button !== 0 || event.target !== MirvantoPage.canvas) {
                return;
            }
            var at = MirvantoPage.framePoint(event);
            MirvantoPage.post({kind: kind, x: at[0], y: at[1]});
        };
    }
    window.addEventListener('pointerdown', pointer(4));
    window.addEventListener('pointerup', pointer(5));
    window.addEventListener('resize', MirvantoPage.fitScale);
    // A page out of sight is throttled by the browser: the game holds
    // instead, until a key once it shows again.
    document.addEventListener('visibilitychange', function () {
        if (document.visibilityState === 'hidden') {
            MirvantoPage.post({kind: 7});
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
})();
