// Browser functions that SDL's audio code calls but that the toolchain links only for its own SDL port.
mergeInto(LibraryManager.library, {
  ps_web_link_audio_helpers__deps: ["$autoResumeAudioContext", "$dynCall"],
  ps_web_link_audio_helpers: function() {},
});
