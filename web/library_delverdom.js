// JavaScript the game's WebAssembly links against. SDL2's own JavaScript calls
// Emscripten's helpers for unlocking sound on the first tap and for its audio
// callbacks; naming them here keeps them in the build.
mergeInto(LibraryManager.library, {
  delverdom_keep_sdl_helpers__deps: ['$autoResumeAudioContext', '$dynCall'],
  delverdom_keep_sdl_helpers: function () {},
});
