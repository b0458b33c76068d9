// Functions of the page linked into the game (emcc --js-library).
mergeInto(LibraryManager.library, {
  // The canvas's backing store follows the device's pixels up to 2 per CSS
  // pixel: sharp on phones, and no more pixels to fill than a tablet needs.
  emscripten_get_device_pixel_ratio: function() {
    return Math.min((typeof devicePixelRatio == 'number' && devicePixelRatio) || 1, 2);
  },
  // Whether the asset packs a group of scenes needs have arrived; when not,
  // the page shows its loading bar until they do.
  qchef_assets_ready: function(group) {
    return Module.qchefAssetsReady ? (Module.qchefAssetsReady(UTF8ToString(group)) ? 1 : 0) : 1;
  },
});
