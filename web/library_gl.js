// WebGL calls of SDL2's renderer made cheaper in the browser. The game keeps the
// screen's picture in a texture and redraws only what changed into it; each time
// it draws into that texture SDL asks glCheckFramebufferStatus, which in a browser
// waits for the GPU to catch up with everything asked of it (a stall of the whole
// frame, every frame). The answer changes only when another picture is attached, so
// it is asked once for each framebuffer and attached picture, and remembered while
// it says "complete".
mergeInto(LibraryManager.library, {
  glFramebufferTexture2D__deps: ['$GL'],
  glFramebufferTexture2D: function (target, attachment, textarget, texture, level) {
    GLctx.framebufferTexture2D(target, attachment, textarget, GL.textures[texture], level);
    var bound = GLctx.getParameter(0x8CA6 /* FRAMEBUFFER_BINDING */);
    if (bound) bound.delverdomAttached = attachment + ':' + textarget + ':' + texture + ':' + level;
  },
  glFramebufferRenderbuffer__deps: ['$GL'],
  glFramebufferRenderbuffer: function (target, attachment, renderbuffertarget, renderbuffer) {
    GLctx.framebufferRenderbuffer(target, attachment, renderbuffertarget, GL.renderbuffers[renderbuffer]);
    var bound = GLctx.getParameter(0x8CA6 /* FRAMEBUFFER_BINDING */);
    if (bound) bound.delverdomAttached = null;  // not remembered: asked each time
  },
  glCheckFramebufferStatus: function (target) {
    var bound = GLctx.getParameter(0x8CA6 /* FRAMEBUFFER_BINDING */);
    var attached = bound && bound.delverdomAttached;
    if (attached && bound.delverdomComplete === attached) return 0x8CD5 /* FRAMEBUFFER_COMPLETE */;
    var status = GLctx.checkFramebufferStatus(target);
    if (attached && status === 0x8CD5) bound.delverdomComplete = attached;
    return status;
  },
  // The names SDL2 finds them by (SDL_GL_GetProcAddress).
  emscripten_glFramebufferTexture2D: 'glFramebufferTexture2D',
  emscripten_glFramebufferRenderbuffer: 'glFramebufferRenderbuffer',
  emscripten_glCheckFramebufferStatus: 'glCheckFramebufferStatus',
});
