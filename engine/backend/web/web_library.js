// The page's side of the web backend (web_library.h): the canvas drawing of a frame, pictures,
// text, audio, the page's host object, input and lifecycle, and the saved folder in IndexedDB.
// Linked by Emscripten (--js-library); `Module.canvas` is the page's canvas.
mergeInto(LibraryManager.library, {
  $BubblePage: {
    pictures: [],      // by number: an ImageBitmap once loaded
    texts: [],         // by number
    textWidths: [],    // by text number: [font size, width]
    // (Emscripten writes this object out as text: plain objects only, no Map.)
    tinted: {},        // "picture:r,g,b" -> a tinted copy
    tintedCount: 0,
    urls: {},          // file -> object URL of its bytes, null when unreadable
    effects: {},       // number -> the playing effect
    music: null,
    effectsVolume: 1,
    musicVolume: 1,
    saving: false,
    saveAgain: false,
    font: '"DejaVu Sans", sans-serif',

    context: function() {
      if (!BubblePage.ctx) BubblePage.ctx = Module['canvas'].getContext('2d');
      return BubblePage.ctx;
    },
    colours: {},       // packed RGBA -> its CSS text, made once (the canvas parses less)
    colour: function(c, i) {
      var key = ((c[i] * 256 + c[i + 1]) * 256 + c[i + 2]) * 256 + c[i + 3];
      var text = BubblePage.colours[key];
      if (text === undefined) {
        text = 'rgba(' + c[i] + ',' + c[i + 1] + ',' + c[i + 2] + ',' + (c[i + 3] / 255) + ')';
        BubblePage.colours[key] = text;
      }
      return text;
    },
    // An object URL for a file of the program's file system, made once; null when unreadable.
    fileUrl: function(file, type) {
      if (file in BubblePage.urls) return BubblePage.urls[file];
      var url = null;
      try {
        url = URL.createObjectURL(new Blob([FS.readFile(file)], {type: type}));
      } catch (e) {
        console.warn('web: cannot read ' + file);
      }
      BubblePage.urls[file] = url;
      return url;
    },
    tintedCopy: function(id, r, g, b) {
      var key = id + ':' + r + ',' + g + ',' + b;
      var copy = BubblePage.tinted[key];
      if (copy) return copy;
      if (++BubblePage.tintedCount > 256) {
        BubblePage.tinted = {};
        BubblePage.tintedCount = 1;
      }
      var picture = BubblePage.pictures[id];
      copy = document.createElement('canvas');
      copy.width = picture.width;
      copy.height = picture.height;
      var ctx = copy.getContext('2d');
      ctx.drawImage(picture, 0, 0);
      ctx.globalCompositeOperation = 'multiply';
      ctx.fillStyle = 'rgb(' + r + ',' + g + ',' + b + ')';
      ctx.fillRect(0, 0, copy.width, copy.height);
      ctx.globalCompositeOperation = 'destination-in';
      ctx.drawImage(picture, 0, 0);
      BubblePage.tinted[key] = copy;
      return copy;
    },
    textWidth: function(ctx, id, size) {
      var known = BubblePage.textWidths[id];
      if (known && known[0] === size) return known[1];
      var width = ctx.measureText(BubblePage.texts[id]).width;
      BubblePage.textWidths[id] = [size, width];
      return width;
    },
    play: function(audio) {
      var started = audio.play();
      // Before the player's first gesture the browser refuses to play: silence, as the
      // desktop is without a sound device.
      if (started) started.catch(function() {});
    },
    touch: function(phase, event) {
      var canvas = Module['canvas'];
      var box = canvas.getBoundingClientRect();
      var x = (event.clientX - box.left) * canvas.width / Math.max(box.width, 1);
      var y = (event.clientY - box.top) * canvas.height / Math.max(box.height, 1);
      Module['_bubble_touch'](phase, x, y);
    },
  },

  bubble_canvas_frame__deps: ['$BubblePage'],
  bubble_canvas_frame: function(pointer, count) {
    var c = HEAPF32.subarray(pointer >> 2, (pointer >> 2) + count);
    var canvas = Module['canvas'];
    var ctx = BubblePage.context();
    var i = 0;
    while (i < count) {
      switch (c[i]) {
        case 0:  // clear: width, height, colour
          if (canvas.width !== c[i + 1]) canvas.width = c[i + 1];
          if (canvas.height !== c[i + 2]) canvas.height = c[i + 2];
          ctx.setTransform(1, 0, 0, 1, 0, 0);
          ctx.globalAlpha = 1;
          ctx.fillStyle = BubblePage.colour(c, i + 3);
          ctx.fillRect(0, 0, canvas.width, canvas.height);
          i += 7;
          break;
        case 1: {  // polygon: corner count, colour, corners in pixels
          var corners = c[i + 1];
          ctx.setTransform(1, 0, 0, 1, 0, 0);
          ctx.globalAlpha = 1;
          ctx.fillStyle = BubblePage.colour(c, i + 2);
          ctx.beginPath();
          ctx.moveTo(c[i + 6], c[i + 7]);
          for (var k = 1; k < corners; ++k) ctx.lineTo(c[i + 6 + 2 * k], c[i + 7 + 2 * k]);
          ctx.closePath();
          ctx.fill();
          i += 6 + 2 * corners;
          break;
        }
        case 2: {  // picture: number, transform, source x y w h, size w h, tint
          var picture = BubblePage.pictures[c[i + 1]];
          if (picture) {
            var r = c[i + 14], g = c[i + 15], b = c[i + 16];
            var drawn = r === 255 && g === 255 && b === 255 ? picture :
                BubblePage.tintedCopy(c[i + 1], r, g, b);
            ctx.setTransform(c[i + 2], c[i + 3], c[i + 4], c[i + 5], c[i + 6], c[i + 7]);
            ctx.globalAlpha = c[i + 17] / 255;
            ctx.drawImage(drawn, c[i + 8], c[i + 9], c[i + 10], c[i + 11], 0, 0, c[i + 12],
                          c[i + 13]);
          }
          i += 18;
          break;
        }
        case 3: {  // text: number, transform, font size, box w h, colour
          var size = c[i + 8], boxWidth = c[i + 9], boxHeight = c[i + 10];
          ctx.setTransform(c[i + 2], c[i + 3], c[i + 4], c[i + 5], c[i + 6], c[i + 7]);
          ctx.globalAlpha = 1;
          ctx.font = size + 'px ' + BubblePage.font;
          ctx.textAlign = 'center';
          ctx.textBaseline = 'middle';
          ctx.fillStyle = BubblePage.colour(c, i + 11);
          var width = BubblePage.textWidth(ctx, c[i + 1], size);
          var shrink = boxWidth > 0 && width > boxWidth ? boxWidth / width : 1;
          ctx.translate(boxWidth / 2, boxHeight / 2);
          ctx.scale(shrink, shrink);
          ctx.fillText(BubblePage.texts[c[i + 1]], 0, 0);
          i += 15;
          break;
        }
        case 4: {  // ellipse: transform, size w h, colour
          var rx = c[i + 7] / 2, ry = c[i + 8] / 2;
          ctx.setTransform(c[i + 1], c[i + 2], c[i + 3], c[i + 4], c[i + 5], c[i + 6]);
          ctx.globalAlpha = 1;
          ctx.fillStyle = BubblePage.colour(c, i + 9);
          ctx.beginPath();
          ctx.ellipse(rx, ry, rx, ry, 0, 0, 2 * Math.PI);
          ctx.fill();
          i += 13;
          break;
        }
        default:
          console.warn('web: unknown drawing command ' + c[i]);
          return;
      }
    }
  },

  bubble_canvas_picture__deps: ['$BubblePage'],
  bubble_canvas_picture: function(id, file) {
    var path = UTF8ToString(file);
    var bytes;
    try {
      bytes = FS.readFile(path);
    } catch (e) {
      console.warn('web: cannot read the picture ' + path);
      return;
    }
    createImageBitmap(new Blob([bytes], {type: 'image/png'})).then(function(bitmap) {
      BubblePage.pictures[id] = bitmap;
    }, function() {
      console.warn('web: cannot decode the picture ' + path);
    });
  },

  bubble_canvas_text__deps: ['$BubblePage'],
  bubble_canvas_text: function(id, text) {
    BubblePage.texts[id] = UTF8ToString(text);
    BubblePage.textWidths[id] = null;
  },

  bubble_canvas_pixels: function(size) {
    var canvas = Module['canvas'];
    var box = canvas.getBoundingClientRect();
    var ratio = window.devicePixelRatio || 1;
    HEAP32[size >> 2] = Math.max(1, Math.round(box.width * ratio));
    HEAP32[(size >> 2) + 1] = Math.max(1, Math.round(box.height * ratio));
  },

  bubble_audio_preload__deps: ['$BubblePage'],
  bubble_audio_preload: function(file) {
    BubblePage.fileUrl(UTF8ToString(file), 'audio/wav');
  },

  bubble_audio_effect__deps: ['$BubblePage'],
  bubble_audio_effect: function(id, file, loop) {
    var url = BubblePage.fileUrl(UTF8ToString(file), 'audio/wav');
    if (!url) return;
    var audio = new Audio(url);
    audio.loop = !!loop;
    audio.volume = BubblePage.effectsVolume;
    audio.onended = function() { delete BubblePage.effects[id]; };
    BubblePage.effects[id] = audio;
    BubblePage.play(audio);
  },

  bubble_audio_stop_effects__deps: ['$BubblePage'],
  bubble_audio_stop_effects: function() {
    for (var id in BubblePage.effects) BubblePage.effects[id].pause();
    BubblePage.effects = {};
  },

  bubble_audio_music__deps: ['$BubblePage'],
  bubble_audio_music: function(file, loop) {
    if (BubblePage.music) BubblePage.music.pause();
    BubblePage.music = null;
    var url = BubblePage.fileUrl(UTF8ToString(file), 'audio/mpeg');
    if (!url) return;
    var music = new Audio(url);
    music.loop = !!loop;
    music.volume = BubblePage.musicVolume;
    BubblePage.music = music;
    BubblePage.play(music);
  },

  bubble_audio_music_control__deps: ['$BubblePage'],
  bubble_audio_music_control: function(what) {
    var music = BubblePage.music;
    if (!music) return;
    if (what === 0) {
      music.pause();
      BubblePage.music = null;
    } else if (what === 1) {
      music.pause();
    } else {
      BubblePage.play(music);
    }
  },

  bubble_audio_volumes__deps: ['$BubblePage'],
  bubble_audio_volumes: function(effects, music) {
    BubblePage.effectsVolume = effects;
    BubblePage.musicVolume = music;
    for (var id in BubblePage.effects) BubblePage.effects[id].volume = effects;
    if (BubblePage.music) BubblePage.music.volume = music;
  },

  bubble_host_has: function(className, name) {
    var host = Module['bubbleHost'];
    var owner = host && host[UTF8ToString(className)];
    return owner && typeof owner[UTF8ToString(name)] === 'function' ? 1 : 0;
  },

  bubble_host_call: function(className, name, args) {
    var owner = Module['bubbleHost'][UTF8ToString(className)];
    var method = UTF8ToString(name);
    try {
      var answer = owner[method].apply(owner, JSON.parse(UTF8ToString(args)));
      return answer === true ? 1 : typeof answer === 'number' ? answer : 0;
    } catch (e) {
      console.warn('web host: ' + method + ' failed: ' + e);
      return NaN;
    }
  },

  bubble_page_listen__deps: ['$BubblePage', 'bubble_storage_save'],
  bubble_page_listen: function() {
    var canvas = Module['canvas'];
    var held = null;  // the pointer that is touch 0
    canvas.addEventListener('pointerdown', function(event) {
      if (held !== null || !event.isPrimary || event.button !== 0) return;
      held = event.pointerId;
      canvas.setPointerCapture(held);
      BubblePage.touch(0, event);
      event.preventDefault();
    });
    canvas.addEventListener('pointermove', function(event) {
      if (event.pointerId === held) BubblePage.touch(1, event);
    });
    canvas.addEventListener('pointerup', function(event) {
      if (event.pointerId !== held) return;
      held = null;
      BubblePage.touch(2, event);
    });
    canvas.addEventListener('pointercancel', function(event) {
      if (event.pointerId !== held) return;
      held = null;
      BubblePage.touch(3, event);
    });
    canvas.addEventListener('contextmenu', function(event) { event.preventDefault(); });
    window.addEventListener('keydown', function(event) {
      if (event.repeat || (event.key !== 'Escape' && event.key !== 'Backspace')) return;
      event.preventDefault();
      Module['_bubble_back']();
    });
    // The browser's back button: one entry of our own in the history, put back each time.
    history.pushState({bubble: true}, '');
    window.addEventListener('popstate', function() {
      history.pushState({bubble: true}, '');
      Module['_bubble_back']();
    });
    document.addEventListener('visibilitychange', function() {
      Module['_bubble_visible'](document.hidden ? 0 : 1);
    });
    window.addEventListener('pagehide', function() { _bubble_storage_save(); });
  },

  bubble_storage_save__deps: ['$BubblePage', '$FS'],
  bubble_storage_save: function() {
    if (BubblePage.saving) {
      BubblePage.saveAgain = true;
      return;
    }
    BubblePage.saving = true;
    FS.syncfs(false, function(error) {
      BubblePage.saving = false;
      if (error) console.warn('web: the progress did not reach the browser storage: ' + error);
      if (Module['onStorageSaved']) Module['onStorageSaved'](!error);
      if (BubblePage.saveAgain) {
        BubblePage.saveAgain = false;
        _bubble_storage_save();
      }
    });
  },
});
