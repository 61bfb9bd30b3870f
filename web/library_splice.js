// JavaScript the browser program links in. SDL2 (built from its own sources, not the
// toolchain's port) calls these runtime helpers, which the linker only keeps when something
// names them as dependencies: splice_web_keep_runtime_helpers does, and main() calls it.
mergeInto(LibraryManager.library, {
  splice_web_keep_runtime_helpers__deps: ['$autoResumeAudioContext', '$dynCall'],
  splice_web_keep_runtime_helpers: function () {}
});
