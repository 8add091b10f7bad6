// The page's stand-in for the phone's host class, as the desktop's Java host is
// (host/java/com/quorvex/OpMain.java): every static method the game calls, with the behaviour of
// a phone that has videos, an offer wall and a store. Videos "play" for a while and report back
// through the bridge's entry points; purchases answer after a moment the same way. What it does
// is chosen by the page's address (bubbles.html?video.outcome=fail), with the Java host's
// property names and defaults:
//
//   video.ready      true     whether a video is ready
//   video.outcome    reward   reward: the video completes; fail: it is abandoned
//   video.seconds    1.0      how long a video plays
//   reward.coins     50       coins of a completed video
//   offer            true     whether an offer wall is there
//   offer.coins      20       coins the offer wall grants (0: none)
//   purchase         succeed  succeed or fail
//   purchase.seconds 0.5      how long the store takes to answer
//   icon             false    whether a promotional icon is there
//   nativeAds        false    whether a native advertisement is there
//
// Lines go to the console, starting "web host:".
var BubbleHost = (function() {
  var settings = new URLSearchParams(location.search);

  function log(line) {
    console.log('web host: ' + line);
  }
  function flag(key, fallback) {
    var value = settings.get(key);
    if (value === null) return fallback;
    if (value === 'true') return true;
    if (value === 'false') return false;
    log(key + '=' + value + ' is neither true nor false; ' + fallback + ' it is');
    return fallback;
  }
  function number(key, fallback) {
    var value = settings.get(key);
    if (value === null) return fallback;
    if (/^\s*-?\d+\s*$/.test(value)) return parseInt(value, 10);
    log(key + '=' + value + ' is not a whole number; ' + fallback + ' it is');
    return fallback;
  }
  function seconds(key, fallback) {
    var value = settings.get(key);
    if (value === null) return fallback;
    var parsed = Number(value);
    if (value.trim() !== '' && parsed >= 0 && parsed <= 600) return parsed;
    log(key + '=' + value + ' is not a number of seconds from 0 to 600; ' + fallback + ' it is');
    return fallback;
  }
  // Runs `report`, which calls the bridge's entry points (web/web_host_bridge.cpp), after
  // `delay` seconds.
  function later(delay, report) {
    setTimeout(report, delay * 1000);
  }

  var host = {
    callIsVideoReady: function() { return flag('video.ready', true); },
    hasOffer: function() { return flag('offer', true); },
    hasIcon: function() { return flag('icon', false); },
    isNativeAdsAvailable: function() { return flag('nativeAds', false); },
    callOnBackPressed: function() {
      log('back key: the phone would leave the game here');
      return true;
    },
    callVideoPlay: function() {
      var completes = settings.get('video.outcome') !== 'fail';
      var coins = number('reward.coins', 50);
      log('video playing (' + (completes ? 'completes, ' + coins + ' coins' : 'abandoned') + ')');
      later(seconds('video.seconds', 1.0), function() {
        if (completes) {
          log('video completed: ' + coins + ' coins');
          Module._coinsReward(coins);
        } else {
          log('video abandoned');
          Module._coinsRewardFail();
        }
      });
    },
    callOferrwallPlay: function() {
      var coins = number('offer.coins', 20);
      log('offer wall open' + (coins > 0 ? ', grants ' + coins + ' coins' : ''));
      if (coins <= 0) return;
      later(seconds('video.seconds', 1.0), function() { Module._coinsReward(coins); });
    },
    callLaunchPurchaseFlow: function(productId) {
      var succeeds = settings.get('purchase') !== 'fail';
      log('purchase of ' + productId + (succeeds ? '' : ' (will be declined)'));
      later(seconds('purchase.seconds', 0.5), function() {
        if (succeeds) {
          log('purchase of ' + productId + ' succeeded');
          Module.ccall('paySucc', null, ['string'], [productId]);
        } else {
          log('purchase of ' + productId + ' declined');
        }
      });
    },
    callViewInMarket: function() { log('store page'); },
    callShare: function() { log('share'); },
    hideBanner: function() { log('banner hidden'); },
    hiddenNativeAd: function() { log('native advertisement hidden'); },
    showIcon: function(x, y, width, height) {
      log('icon shown at ' + x + ', ' + y + ' size ' + width + ' x ' + height);
    },
    hiddenIcon: function() { log('icon hidden'); },
    clickIcon: function() { log('icon chosen'); },
    callOnRewardAwaken: function() { log('game started'); },
    callStartRewardAwaken: function() { log('title screen shown'); },
    showGiftAd: function() { log('gift advertisement'); },
  };
  var analytics = {
    onEvent: function(eventId, label, value) {
      log('event ' + eventId + ' ' + label + ' ' + value);
      return 0;
    },
  };
  return {'com/quorvex/OpMain': host, 'com/common/utils/UmengEvent': analytics};
})();
