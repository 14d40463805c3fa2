// The page around the game: its options, one tab at a time, the data folder in IndexedDB,
// the browser's own ways (back, full screen, safe area) and the start of game.js.
//
// Sections: the page's own texts -> page options -> one tab at a time -> the data folder
// -> the browser's ways -> starting the game.
(function () {
  'use strict';

  var notice = document.getElementById('notice');
  var canvas = document.getElementById('canvas');

  // --- The page's own texts ---------------------------------------------------------------
  // Shown before the game starts or after it ends, so they cannot come from the game's
  // texts. The language as the game picks it: the first of navigator.languages.
  var texts = {
    en: ['The game is open in another tab. It goes on here once that tab is closed.', 'The game has ended.', 'Play again'],
    es: ['El juego está abierto en otra pestaña. Seguirá aquí en cuanto la cierres.', 'El juego ha terminado.', 'Jugar otra vez'],
    ca: ['El joc és obert en una altra pestanya. Continuarà aquí quan la tanquis.', 'El joc ha acabat.', 'Torna a jugar'],
    fr: ['Le jeu est ouvert dans un autre onglet. Il continuera ici dès que vous le fermerez.', 'La partie est terminée.', 'Rejouer'],
    it: ['Il gioco è aperto in un\'altra scheda. Continuerà qui appena la chiudi.', 'Il gioco è finito.', 'Gioca ancora'],
    pt: ['O jogo está aberto noutro separador. Continua aqui assim que o fechar.', 'O jogo terminou.', 'Jogar de novo'],
    ru: ['Игра открыта в другой вкладке. Она продолжится здесь, как только вы её закроете.', 'Игра окончена.', 'Играть снова'],
    ja: ['ゲームは別のタブで開いています。そのタブを閉じるとここで続きます。', 'ゲームが終了しました。', 'もう一度遊ぶ'],
    zh: ['游戏已在另一个标签页中打开。关闭那个标签页后，游戏将在这里继续。', '游戏已结束。', '再玩一次'],
    tr: ['Oyun başka bir sekmede açık. O sekmeyi kapattığınızda burada devam eder.', 'Oyun bitti.', 'Yeniden oyna'],
    hi: ['गेम दूसरे टैब में खुला है। वह टैब बंद करते ही यह यहाँ जारी रहेगा।', 'गेम समाप्त हो गया।', 'फिर से खेलें'],
    id: ['Permainan terbuka di tab lain. Permainan berlanjut di sini setelah tab itu ditutup.', 'Permainan telah berakhir.', 'Main lagi'],
    de: ['Das Spiel ist in einem anderen Tab geöffnet. Es geht hier weiter, sobald du ihn schließt.', 'Das Spiel ist beendet.', 'Nochmal spielen'],
    ar: ['اللعبة مفتوحة في علامة تبويب أخرى. ستستمر هنا بمجرد إغلاقها.', 'انتهت اللعبة.', 'العب مرة أخرى'],
  };
  var language = ((navigator.languages && navigator.languages[0]) || navigator.language || 'en').toLowerCase().split(/[-_]/)[0];
  if (language === 'in') language = 'id';
  var text = texts[language] || texts.en;

  function showNotice(message, buttonLabel, onButton) {
    notice.textContent = '';
    var line = document.createElement('div');
    line.textContent = message;
    notice.appendChild(line);
    if (buttonLabel) {
      var button = document.createElement('button');
      button.textContent = buttonLabel;
      button.addEventListener('click', onButton);
      notice.appendChild(button);
    }
    notice.dir = language === 'ar' ? 'rtl' : 'ltr';
    notice.className = 'shown';
  }
  function hideNotice() { notice.className = ''; }

  // --- Page options -----------------------------------------------------------------------
  // ?lang=de&seed=7&mode=iq&difficulty=2&game=5&autoplay=1&fixed-step=0.05 are the game's
  // command-line options; the game checks their values as it checks the command line's, and
  // a refused one is reported in the console and the game starts on its menu. The options
  // that only make sense on a computer's command line are refused here the same way.
  var desktopOnly = ['data-dir', 'headless', 'window', 'renderer', 'script', 'prefs', 'leaderboard', 'make-boards', 'help'];
  var valueOptional = ['autoplay', 'autoplay-keys'];

  function commandLine(search) {
    var args = [];
    var refusal = '';
    new URLSearchParams(search).forEach(function (value, key) {
      if (refusal) return;
      if (desktopOnly.indexOf(key) >= 0) {
        refusal = '--' + key + ' is an option of the desktop game, not of the page';
        return;
      }
      args.push('--' + key);
      if (value !== '' || valueOptional.indexOf(key) < 0) args.push(value);
    });
    if (refusal) {
      console.error('cogniflux: ' + refusal + '; starting the menu');
      return [];
    }
    return args;
  }

  // --- One tab at a time ------------------------------------------------------------------
  // Two tabs writing the same data would undo each other's saves: the second waits, with a
  // notice, until the first is closed, and then starts on the data the first left.
  function whenAlone(start) {
    if (!navigator.locks) {
      start();
      return;
    }
    var held = function () { return new Promise(function () {}); };  // for the page's life
    navigator.locks.request('cogniflux-data', {ifAvailable: true}, function (lock) {
      if (lock) {
        start();
        return held();
      }
      showNotice(text[0]);
      return navigator.locks.request('cogniflux-data', function () {
        hideNotice();
        start();
        return held();
      });
    });
  }

  // --- The data folder --------------------------------------------------------------------
  // SDL's data folder lives under /libsdl: that folder is IndexedDB's, filled from it before
  // the game starts. game.js copies what the game saves back to it (web/library.js). When
  // the browser keeps nothing for the page (a private window, storage refused), the folder
  // lives in memory and the game says that new saves cannot be kept.
  function mountData(Module) {
    var FS = Module.FS;
    var storage = Module.cfStorage;
    FS.mkdir('/libsdl');
    var refuse = function (why) {
      storage.refused = true;
      storage.why = String(why && why.message || why);
    };
    try {
      if (!window.indexedDB) throw new Error('IndexedDB is not available');
      FS.mount(Module.IDBFS, {}, '/libsdl');
    } catch (error) {
      refuse(error);
      return;
    }
    Module.addRunDependency('cogniflux-data');
    FS.syncfs(true, function (error) {
      if (error) refuse(error);
      Module.removeRunDependency('cogniflux-data');
    });
  }

  // --- The browser's ways -----------------------------------------------------------------
  function safeArea() {
    var style = getComputedStyle(document.getElementById('safe-area'));
    return ['paddingTop', 'paddingRight', 'paddingBottom', 'paddingLeft'].map(function (side) {
      return parseFloat(style[side]) || 0;
    });
  }

  function connect(Module) {
    var sendSafeArea = function () {
      var insets = safeArea();
      Module._cf_set_safe_area(insets[0], insets[1], insets[2], insets[3]);
    };
    sendSafeArea();
    window.addEventListener('resize', sendSafeArea);
    window.addEventListener('orientationchange', sendSafeArea);

    // The browser's back button or gesture is the game's back key: the page keeps one entry
    // of its own in the history to take it. A back on the bare menu ends the game, and then
    // the next back leaves the page.
    history.pushState({cogniflux: true}, '');
    window.addEventListener('popstate', function () {
      if (!Module.cfEnded) {
        history.pushState({cogniflux: true}, '');
        Module._cf_back_pressed();
      }
    });

    // Full screen on the first tap of a phone or tablet; the browser's own back or swipe
    // leaves it, and the game does not ask again.
    if (window.matchMedia('(pointer: coarse)').matches && document.fullscreenEnabled) {
      var once = function () {
        window.removeEventListener('touchend', once, true);
        document.documentElement.requestFullscreen({navigationUI: 'hide'}).catch(function () {});
      };
      window.addEventListener('touchend', once, true);
    }
    canvas.addEventListener('contextmenu', function (event) { event.preventDefault(); });
  }

  // --- Starting the game ------------------------------------------------------------------
  function start() {
    var Module = window.Module = {
      canvas: canvas,
      arguments: commandLine(location.search),
      cfStorage: {refused: false, why: ''},
      print: function (line) { console.log(line); },
      printErr: function (line) {
        if (/^error: /.test(line)) console.error(line);
        else if (/^warning: /.test(line)) console.warn(line);
        else console.log(line);
      },
      preRun: [function () { mountData(Module); }],
      onRuntimeInitialized: function () { connect(Module); },
      onGameEnded: function (code) {
        Module.cfEnded = true;
        console.log('cogniflux: the game ended with exit code ' + code);
        showNotice(text[1], text[2], function () { location.reload(); });
      },
      onAbort: function (what) {
        console.error('cogniflux: the game stopped: ' + what);
      },
    };
    canvas.addEventListener('webglcontextlost', function (event) { event.preventDefault(); });
    var load = function (source, then) {
      var script = document.createElement('script');
      script.src = source;
      script.onload = then;
      document.body.appendChild(script);
    };
    load('assets.js', function () { load('game.js'); });
  }

  whenAlone(start);
})();
