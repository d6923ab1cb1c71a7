// The OpenGL backend: an SDL window (or a hidden one on the offscreen driver) with a 3.3 core
// context, kept to what OpenGL ES 3.0 also offers. Every camera draws into frame buffers;
// the screen picture lives in one, so captures read the finished frame and the window gets a
// copy of it.
#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/backend.h"
#include "engine/render/gl_shaders.h"

namespace engine {

namespace {

// Whether the context is alive: GPU copies freed after it went away only drop their ids.
std::shared_ptr<bool> g_alive;

// The token is copied from g_alive when the handle is made, so it names the context the id belongs
// to. Comparing it with a backend's alive_ tells a current copy from one left by an earlier
// context.
struct GlTexture : GpuHandle {
    GLuint id = 0;
    std::weak_ptr<bool> alive = g_alive;
    ~GlTexture() override {
        if (auto a = alive.lock(); a && *a) glDeleteTextures(1, &id);
    }
};

// A render texture's frame buffer: colour texture plus depth.
struct GlTarget : GpuHandle {
    // The colour is a texture so that materials and post passes can sample it. Depth is only
    // tested against, so a renderbuffer is enough.
    GLuint fbo = 0, color = 0, depth = 0;
    int w = 0, h = 0;
    std::weak_ptr<bool> alive = g_alive;
    ~GlTarget() override {
        if (auto a = alive.lock(); a && *a) {
            glDeleteFramebuffers(1, &fbo);
            glDeleteTextures(1, &color);
            glDeleteRenderbuffers(1, &depth);
        }
    }
};

struct GlMesh : GpuHandle {
    // The vertex array remembers the vertex layout, the index buffer and the instance attributes,
    // so drawing needs only this one bind.
    GLuint vao = 0, vbo = 0, ibo = 0;
    bool hasColors = false;
    std::weak_ptr<bool> alive = g_alive;
    ~GlMesh() override {
        if (auto a = alive.lock(); a && *a) {
            glDeleteVertexArrays(1, &vao);
            glDeleteBuffers(1, &vbo);
            glDeleteBuffers(1, &ibo);
        }
    }
};

// Interleaved and tightly packed, 48 bytes: position at 0, normal at 12, uv at 24, colour at 32.
// mesh() gives them attribute locations 0 to 3 in this order.
struct Vertex {
    float p[3], n[3], uv[2], c[4];
};

// Smooth sampling clamped at the edges (frame buffers, the shadow map).
void clampedLinear() {
    // Works on whatever texture is bound. The minifying filter has to be set, because GL's default
    // expects mipmaps and these textures have none, which would make them incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

// Hands back the shader object even when it does not compile; failure shows only in err, which
// start() checks after all programs are built.
GLuint compile(GLenum kind, const char* src, std::string& err) {
    GLuint s = glCreateShader(kind);
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char buf[1024];
        glGetShaderInfoLog(s, sizeof buf, nullptr, buf);
        err = buf;
    }
    return s;
}

struct Program {
    GLuint id = 0;
    // A name the linked program does not use gives -1, and GL ignores uniforms set at -1, so a
    // uniform the shader compiler dropped does no harm.
    GLint loc(const char* n) const { return glGetUniformLocation(id, n); }
};

Program link(const char* vs, const char* fs, std::string& err) {
    Program p;
    GLuint v = compile(GL_VERTEX_SHADER, vs, err), f = compile(GL_FRAGMENT_SHADER, fs, err);
    p.id = glCreateProgram();
    glAttachShader(p.id, v);
    glAttachShader(p.id, f);
    glLinkProgram(p.id);
    // Attached shaders are only marked for deletion here; GL frees them together with the program.
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(p.id, GL_LINK_STATUS, &ok);
    if (!ok) {
        char buf[1024];
        glGetProgramInfoLog(p.id, sizeof buf, nullptr, buf);
        // Appended, so that a compile message that explains the failed link is kept in front of
        // it.
        err += buf;
    }
    return p;
}

// SDL's video and its GL library stay loaded for the rest of the process once started (a
// second engine, as in the tests, reuses them): SDL would otherwise unload the GL driver with
// the last window and load it again with the next, which is slow and loses the driver's
// one-time set-up each time. Only a switch between the offscreen driver and a display's
// restarts them.
struct Video {
    bool up = false, offscreen = false;
} g_video;

// Returns at once when video already runs on the wanted driver. Otherwise it is shut down and
// started again, which needs the windows of the old driver to be gone.
bool startVideo(bool offscreen, std::string& why) {
    if (g_video.up && g_video.offscreen == offscreen) return true;
    if (g_video.up) {
        SDL_GL_UnloadLibrary();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    // Cleared before the restart and set again only from the final result, so after a failure the
    // next call tries afresh.
    g_video.up = false;
    // The offscreen driver makes an EGL context without any display (Mesa's llvmpipe).
    if (offscreen)
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    else
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    bool ok = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    if (!ok) why = std::string("no video: ") + SDL_GetError();
    // SDL counts the users of its GL library. This load holds one count of its own, so destroying
    // the last window does not bring it to zero.
    if (ok && SDL_GL_LoadLibrary(nullptr) != 0) {
        why = std::string("no OpenGL library: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        ok = false;
    }
    // The hint matters only while the video subsystem starts; clearing it keeps the offscreen
    // choice from reaching a later start.
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    g_video = {ok, offscreen};
    return ok;
}

// Draws a FrameDrawList into the frame buffer of screen_rt_ or of a camera's own target;
// readScreen and present then take the picture from screen_rt_. GPU copies of textures, meshes and
// targets are made on first use by texture(), mesh() and target(), and stay in the resource's
// gpu.handle, where a version or size that no longer matches brings them up to date.
class GlBackend : public RenderBackend {
  public:
    ~GlBackend() override;
    bool start(const RenderConfig& c, std::string& why);

    const char* name() const override {
        return mode_ == RenderMode::Window ? "window" : "offscreen";
    }
    int width() const override { return w_; }
    int height() const override { return h_; }
    bool vsynced() const override { return vsync_; }
    void followWindow() override;
    void draw(const FrameDrawList& list) override;
    bool readScreen(Texture& out) override;
    bool readTexture(RenderTexture& src, Texture& out) override;
    void blit(Texture& src, RenderTexture& dst) override;
    void present() override;

  private:
    void makeScreenTarget();
    GlTarget& target(RenderTexture& rt);
    GLuint texture(const Texture* t);
    GlMesh& mesh(const Mesh& m);
    void drawPass(const FrameDrawList& list, const CameraPass& p);
    void drawShadows(const FrameDrawList& list, const CameraPass& p);
    void drawBatches(const std::vector<DrawBatch>& batches, const FrameDrawList& list,
                     const CameraPass& p);
    void drawQuads(const std::vector<QuadBatch>& batches, const FrameDrawList& list,
                   const CameraPass& p);
    void drawShafts(const CameraPass& p, GLuint fbo, int vx, int vy, int vw, int vh);
    void drawSmoothing(const CameraPass& p, GLuint fbo, int vx, int vy, int vw, int vh);
    // Copies the pass's target aside (for the post passes that read the picture) and leaves
    // its frame buffer bound with the pass's viewport.
    void copyAside(const CameraPass& p, GLuint fbo, int vx, int vy, int vw, int vh);
    void drawOverlay(const FrameDrawList& list);
    void setFog(const Program& prog, const FrameDrawList& list, Vec3 eye);
    void drawInstanced(const DrawBatch& b);
    void checkErrors(const char* when);
    // Quads of four vertices each from the stream buffers.
    void drawStream(const std::vector<QuadVertex>& vs, std::vector<uint32_t>& idx);

    RenderMode mode_ = RenderMode::Offscreen;
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    bool vsync_ = false, errorLogged_ = false;
    int w_ = 0, h_ = 0;
    // Owned here and watched through weak pointers by the GPU handles; the destructor turns it
    // false before the context goes.
    std::shared_ptr<bool> alive_;
    Program lit_, depth_, quad_, screen_, shafts_, smooth_;
    // emptyVao_ has no attributes. The core profile refuses to draw without a bound vertex array,
    // even when the shader reads none.
    GLuint instanceVbo_ = 0, streamVao_ = 0, streamVbo_ = 0, streamIbo_ = 0, emptyVao_ = 0;
    GLuint white_ = 0, shadowFbo_ = 0, shadowTex_ = 0, copyFbo_ = 0, copyTex_ = 0;
    int shadowSize_ = 0, copyW_ = 0, copyH_ = 0;
    RenderTexture screen_rt_{1, 1};
    // Offscreen: the ends of the last frames, waited for before more are queued.
    static constexpr size_t kFramesAhead = 2;
    // A ring of fences indexed by frameCount_ modulo its size; null until a slot is first used.
    // Only present() in offscreen mode fills it.
    GLsync frameEnds_[kFramesAhead] = {};
    size_t frameCount_ = 0;
};

// Also cleans up after a start() that failed half-way: ids still 0 are ignored by the glDelete
// calls, and a window without a context is still destroyed.
GlBackend::~GlBackend() {
    if (context_) {
        for (GLsync& f : frameEnds_)
            if (f) glDeleteSync(f);
        // Must come before *alive_ turns false, or the target's destructor would only drop its
        // ids. As a member it would otherwise be destroyed after the context is gone.
        screen_rt_.gpu.handle.reset();
        GLuint bufs[] = {instanceVbo_, streamVbo_, streamIbo_};
        glDeleteBuffers(3, bufs);
        GLuint vaos[] = {streamVao_, emptyVao_};
        glDeleteVertexArrays(2, vaos);
        GLuint texs[] = {white_, shadowTex_, copyTex_};
        glDeleteTextures(3, texs);
        GLuint fbos[] = {shadowFbo_, copyFbo_};
        glDeleteFramebuffers(2, fbos);
        for (Program* p : {&lit_, &depth_, &quad_, &screen_, &shafts_, &smooth_}) glDeleteProgram(p->id);
        *alive_ = false;
        SDL_GL_DeleteContext(context_);
    }
    if (window_) SDL_DestroyWindow(window_);
}

// Steps depend on each other: video, then attributes, window, context, and only then GL objects.
// On false, why holds the reason and the object is fit only to be destroyed, as makeGlBackend
// does.
bool GlBackend::start(const RenderConfig& c, std::string& why) {
    mode_ = c.mode;
    w_ = std::max(1, c.width);
    h_ = std::max(1, c.height);
    if (const char* force = std::getenv("MOPED_GL"); force && std::string(force) == "off") {
        why = "MOPED_GL=off";
        return false;
    }
    if (mode_ == RenderMode::Window) {
#ifdef __linux__
        const char* x = std::getenv("DISPLAY");
        const char* wl = std::getenv("WAYLAND_DISPLAY");
        // An empty variable counts as unset. Checking before SDL starts gives a plain reason
        // instead of SDL's own message.
        if ((!x || !*x) && (!wl || !*wl)) {
            why = "no display found (neither DISPLAY nor WAYLAND_DISPLAY is set)";
            return false;
        }
#endif
    }
    if (!startVideo(mode_ == RenderMode::Offscreen, why)) return false;
    // SDL reads these attributes when it creates the window and the context, so they have to be
    // set before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (mode_ == RenderMode::Window)
        flags |= c.resizable ? SDL_WINDOW_RESIZABLE : 0;
    else
        flags |= SDL_WINDOW_HIDDEN;
    window_ = SDL_CreateWindow(c.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w_,
                               h_, flags);
    if (!window_) {
        why = std::string("no window: ") + SDL_GetError();
        return false;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        why = std::string("no OpenGL 3.3 context: ") + SDL_GetError();
        return false;
    }
    if (mode_ == RenderMode::Window) {
        // True only when vsync was asked for and the driver accepted the interval, so vsynced()
        // reports what really happens.
        vsync_ = c.vsync && SDL_GL_SetSwapInterval(1) == 0;
        if (!c.vsync) SDL_GL_SetSwapInterval(0);
        // With high-DPI allowed the drawable can be larger than the window's nominal size:
        // 1280x720 at a scale of 2 gives 2560x1440. From here on w_ and h_ are real pixels.
        SDL_GL_GetDrawableSize(window_, &w_, &h_);
    }
    // Has to precede the first GPU handle, since handles copy g_alive when they are made;
    // makeScreenTarget below makes one.
    g_alive = alive_ = std::make_shared<bool>(true);

    std::string err;
    lit_ = link(glsl::kLitVertex, glsl::kLitFragment, err);
    depth_ = link(glsl::kDepthVertex, glsl::kDepthFragment, err);
    quad_ = link(glsl::kQuadVertex, glsl::kQuadFragment, err);
    screen_ = link(glsl::kScreenVertex, glsl::kScreenFragment, err);
    shafts_ = link(glsl::kPostVertex, glsl::kShaftsFragment, err);
    smooth_ = link(glsl::kPostVertex, glsl::kSmoothFragment, err);
    // One check serves all six programs, because compile and link leave their messages in the same
    // string.
    if (!err.empty()) {
        why = "shaders do not build: " + err;
        return false;
    }
    glGenBuffers(1, &instanceVbo_);
    glGenVertexArrays(1, &streamVao_);
    glGenVertexArrays(1, &emptyVao_);
    glGenBuffers(1, &streamVbo_);
    glGenBuffers(1, &streamIbo_);
    // The layout for quads streamed from the CPU. Locations 0, 2 and 3 mean position, uv and
    // colour as in mesh(); location 1, the normal there, stays off because QuadVertex has none.
    glBindVertexArray(streamVao_);
    glBindBuffer(GL_ARRAY_BUFFER, streamVbo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(QuadVertex), nullptr);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(QuadVertex),
                          reinterpret_cast<void*>(offsetof(QuadVertex, uv)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, sizeof(QuadVertex),
                          reinterpret_cast<void*>(offsetof(QuadVertex, color)));
    // The index buffer binding is stored in the bound vertex array, so it is made before
    // unbinding. drawStream relies on it and fills the index buffer without binding it.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, streamIbo_);
    glBindVertexArray(0);

    // Stands in for a missing texture: sampling it gives 1 in every channel, so a shader can
    // sample without a special case.
    uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    makeScreenTarget();
    // GL keeps an error until it is asked for, so this one question covers the setup calls above.
    if (glGetError() != GL_NO_ERROR) {
        why = "the context cannot make frame buffers";
        return false;
    }
    return true;
}

void GlBackend::makeScreenTarget() {
    // Resizing comes first: target() then sees that its frame buffer has another size and replaces
    // it.
    screen_rt_.resize(w_, h_);
    target(screen_rt_);
}

void GlBackend::followWindow() {
    if (mode_ != RenderMode::Window) return;
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    // A size of zero, as a minimised window may report, is ignored and the last frame buffer is
    // kept.
    if (w > 0 && h > 0 && (w != w_ || h != h_)) {
        w_ = w;
        h_ = h;
        makeScreenTarget();
    }
}

// Gives the frame buffer of a render texture, making it on first use, after a resize, or when the
// old one belongs to another context. The reference holds until the handle is replaced.
GlTarget& GlBackend::target(RenderTexture& rt) {
    auto* t = dynamic_cast<GlTarget*>(rt.gpu.handle.get());
    if (t && t->alive.lock() == alive_ && t->w == rt.width() && t->h == rt.height()) return *t;
    auto n = std::make_unique<GlTarget>();
    n->w = std::max(1, rt.width());
    n->h = std::max(1, rt.height());
    glGenTextures(1, &n->color);
    glBindTexture(GL_TEXTURE_2D, n->color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, n->w, n->h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    clampedLinear();
    glGenRenderbuffers(1, &n->depth);
    glBindRenderbuffer(GL_RENDERBUFFER, n->depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, n->w, n->h);
    glGenFramebuffers(1, &n->fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, n->fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, n->color, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, n->depth);
    // Fresh storage has undefined contents; clearing makes a target that is sampled before any
    // camera drew to it transparent black.
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // The assignment destroys the old GlTarget, which frees its GL objects if its context still
    // lives.
    rt.gpu.handle = std::move(n);
    return static_cast<GlTarget&>(*rt.gpu.handle);
}

GLuint GlBackend::texture(const Texture* t) {
    if (!t) return white_;
    // A render texture already lives on the GPU, so its colour attachment is sampled directly and
    // nothing is uploaded.
    if (auto* rt = dynamic_cast<const RenderTexture*>(t))
        return target(const_cast<RenderTexture&>(*rt)).color;
    // The GPU copy is a cache inside a resource that is otherwise only read here, hence the
    // const_cast.
    auto& slot = const_cast<Texture*>(t)->gpu.handle;
    auto* g = dynamic_cast<GlTexture*>(slot.get());
    // Resources outlive contexts (tests make one per engine): a copy from another is stale.
    if (g && g->alive.lock() != alive_) g = nullptr;
    // Same context and same version: the copy is current. With only the version changed, the code
    // below uploads into the same id again.
    if (g && g->version == t->version()) return g->id;
    if (!g) {
        auto n = std::make_unique<GlTexture>();
        glGenTextures(1, &n->id);
        g = n.get();
        slot = std::move(n);
    }
    g->version = t->version();
    glBindTexture(GL_TEXTURE_2D, g->id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (t->width() > 0 && t->height() > 0)
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t->width(), t->height(), 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, t->pixels().data());
    // The filtered case samples between mipmap levels, so they are rebuilt after each upload;
    // otherwise smaller levels would show the old picture.
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    t->filtered ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, t->filtered ? GL_LINEAR : GL_NEAREST);
    GLint wrap = t->repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    return g->id;
}

// Same scheme as texture(): a stale handle is replaced, while a changed version refills the
// existing buffers.
GlMesh& GlBackend::mesh(const Mesh& m) {
    auto& slot = const_cast<Mesh&>(m).gpu.handle;
    auto* g = dynamic_cast<GlMesh*>(slot.get());
    if (g && g->alive.lock() != alive_) g = nullptr;
    if (g && g->version == m.version()) return *g;
    if (!g) {
        auto n = std::make_unique<GlMesh>();
        glGenVertexArrays(1, &n->vao);
        glGenBuffers(1, &n->vbo);
        glGenBuffers(1, &n->ibo);
        g = n.get();
        slot = std::move(n);
    }
    g->version = m.version();
    std::vector<Vertex> vs(m.positions.size());
    for (size_t i = 0; i < vs.size(); ++i) {
        Vec3 p = m.positions[i];
        // Positions decide the vertex count. Missing or shorter attribute arrays are filled up per
        // vertex: normal up, uv zero, colour white.
        Vec3 n = i < m.normals.size() ? m.normals[i] : Vec3::up();
        Vec2 uv = i < m.uvs.size() ? m.uvs[i] : Vec2{};
        Color c = i < m.colors.size() ? m.colors[i] : Color::white();
        vs[i] = {{p.x, p.y, p.z}, {n.x, n.y, n.z}, {uv.x, uv.y}, {c.r, c.g, c.b, c.a}};
    }
    glBindVertexArray(g->vao);
    glBindBuffer(GL_ARRAY_BUFFER, g->vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vs.size() * sizeof(Vertex)), vs.data(),
                 GL_STATIC_DRAW);
    const GLint counts[] = {3, 3, 2, 4};
    const size_t offsets[] = {offsetof(Vertex, p), offsetof(Vertex, n), offsetof(Vertex, uv),
                              offsetof(Vertex, c)};
    for (GLuint a = 0; a < 4; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribPointer(a, counts[a], GL_FLOAT, GL_FALSE, sizeof(Vertex),
                              reinterpret_cast<void*>(offsets[a]));
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g->ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.indices.size() * 4),
                 m.indices.data(), GL_STATIC_DRAW);
    // The instance placements come from one shared buffer, four columns per instance.
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    // An attribute remembers the buffer bound when its pointer is set, so each mesh's vertex array
    // points at instanceVbo_ for good, and drawInstanced only refills that buffer. The matrix
    // takes locations 4 to 7 at byte offsets 0, 16, 32 and 48.
    for (GLuint k = 0; k < 4; ++k) {
        glEnableVertexAttribArray(4 + k);
        glVertexAttribPointer(4 + k, 4, GL_FLOAT, GL_FALSE, sizeof(Mat4),
                              reinterpret_cast<void*>(sizeof(float) * 4 * k));
        // Moves on once per instance instead of once per vertex, so all vertices of an instance
        // share one matrix.
        glVertexAttribDivisor(4 + k, 1);
    }
    // Unbound so that a later index buffer bind cannot overwrite the one this vertex array
    // remembers.
    glBindVertexArray(0);
    return *g;
}

// The caller has chosen the program and set its uniforms. shadowCasters and lit batches both come
// through here.
void GlBackend::drawInstanced(const DrawBatch& b) {
    // Comes before the bind below, because mesh() leaves no vertex array bound when it had to
    // upload.
    GlMesh& g = mesh(*b.mesh);
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    // New storage for each draw lets the driver keep the old data for draws still queued, so
    // sharing one buffer between batches does not make them wait.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(b.models.size() * sizeof(Mat4)),
                 b.models.data(), GL_STREAM_DRAW);
    // GL wants the start as a byte offset and indices are four bytes: firstIndex 36 becomes 144.
    glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(b.part.indexCount), GL_UNSIGNED_INT,
                            reinterpret_cast<void*>(static_cast<size_t>(b.part.firstIndex) * 4),
                            static_cast<GLsizei>(b.models.size()));
}

// Needs streamVao_ bound and the program set. idx is passed in only so that its memory is reused
// between calls; its old contents are dropped.
void GlBackend::drawStream(const std::vector<QuadVertex>& vs, std::vector<uint32_t>& idx) {
    idx.clear();
    // Two triangles per quad around its first corner: the second quad, q = 1, gives 4, 5, 6 and 4,
    // 6, 7. Corners must therefore come in order around the quad.
    for (uint32_t q = 0; q < vs.size() / 4; ++q)
        idx.insert(idx.end(), {q * 4, q * 4 + 1, q * 4 + 2, q * 4, q * 4 + 2, q * 4 + 3});
    glBindBuffer(GL_ARRAY_BUFFER, streamVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vs.size() * sizeof(QuadVertex)),
                 vs.data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * 4), idx.data(),
                 GL_STREAM_DRAW);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(idx.size()), GL_UNSIGNED_INT, nullptr);
}

// prog must already be in use, since glUniform writes to the current program and prog only
// supplies the locations.
void GlBackend::setFog(const Program& prog, const FrameDrawList& list, Vec3 eye) {
    const RenderSettings& s = list.settings;
    // 0 is no fog, 1 linear, 2 exponential, and 3 any other mode.
    int mode = !s.fog                              ? 0
               : s.fogMode == FogMode::Linear      ? 1
               : s.fogMode == FogMode::Exponential ? 2
                                                   : 3;
    glUniform1i(prog.loc("uFogMode"), mode);
    glUniform4f(prog.loc("uFogColor"), s.fogColor.r, s.fogColor.g, s.fogColor.b, 1);
    glUniform3f(prog.loc("uFogParams"), s.fogDensity, s.fogStartDistance, s.fogEndDistance);
    glUniform3f(prog.loc("uEye"), eye.x, eye.y, eye.z);
}

// Fills the depth map seen from the light. It leaves its own frame buffer and viewport set, so
// drawPass calls it before binding the camera's target.
void GlBackend::drawShadows(const FrameDrawList& list, const CameraPass& p) {
    // A requested 100 becomes 128 and 8192 becomes 4096; storage is made again only when the
    // clamped size changes.
    int size = std::clamp(list.shadowMapSize, 128, 4096);
    if (shadowSize_ != size) {
        if (!shadowTex_) glGenTextures(1, &shadowTex_);
        glBindTexture(GL_TEXTURE_2D, shadowTex_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT,
                     GL_UNSIGNED_INT, nullptr);
        clampedLinear();
        // Makes a shadow sampler return the result of the depth comparison instead of the depth;
        // with the linear filter, neighbouring results can be blended into softer edges.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        if (!shadowFbo_) glGenFramebuffers(1, &shadowFbo_);
        glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTex_, 0);
        // The frame buffer has depth only. Without turning colour drawing and reading off, desktop
        // GL 3.3 would call it incomplete.
        GLenum none = GL_NONE;
        glDrawBuffers(1, &none);
        glReadBuffer(GL_NONE);
        shadowSize_ = size;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glViewport(0, 0, size, size);
    // glClear obeys the scissor, so a leftover rectangle would leave part of the map uncleared.
    glDisable(GL_SCISSOR_TEST);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glUseProgram(depth_.id);
    glUniformMatrix4fv(depth_.loc("uViewProj"), 1, GL_FALSE, p.shadowViewProjection.m);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depths a little away from the light, more on steep slopes, so that lit
    // surfaces do not shadow themselves through rounding.
    glPolygonOffset(1.5f, 2.0f);
    for (const DrawBatch& b : p.shadowCasters) {
        drawInstanced(b);
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
}

// Sets what the whole pass shares once, then material and texture per batch. Blending and depth
// writing are left as drawPass set them, which is how one method serves opaque, trail and
// transparent batches.
void GlBackend::drawBatches(const std::vector<DrawBatch>& batches, const FrameDrawList& list,
                            const CameraPass& p) {
    if (batches.empty()) return;
    glUseProgram(lit_.id);
    glUniformMatrix4fv(lit_.loc("uViewProj"), 1, GL_FALSE, p.viewProjection.m);
    glUniformMatrix4fv(lit_.loc("uShadowVP"), 1, GL_FALSE, p.shadowViewProjection.m);
    const RenderSettings& s = list.settings;
    glUniform3f(lit_.loc("uAmbient"), s.ambientLight.r, s.ambientLight.g, s.ambientLight.b);
    // The ground's bounce: the sky's light off the ground's colour (linear), times its share.
    auto bounce = [&](float sky, float ground) {
        // With sky 0.5, ground 0.5 and groundBounce 0.5, the power gives about 0.218 and the
        // result is about 0.109. The clamp keeps a negative colour out of pow, which would give
        // NaN.
        return sky * std::pow(std::max(ground, 0.0f), 2.2f) * s.groundBounce * 2.0f;
    };
    glUniform3f(lit_.loc("uGround"), bounce(s.ambientLight.r, s.groundColor.r),
                bounce(s.ambientLight.g, s.groundColor.g), bounce(s.ambientLight.b, s.groundColor.b));
    glUniform1f(lit_.loc("uExposure"), std::max(0.01f, s.exposure));
    setFog(lit_, list, p.eye);
    // Flat arrays in the layout glUniform*v takes: dd and dc hold direction and colour of
    // directional lights; pp, pc and sd hold position with range, colour, and direction with cone
    // for the others. Entries at the same index belong to one light.
    std::vector<float> dd, dc, pp, pc, sd;
    for (const LightData& l : list.lights) {
        if (l.type == LightType::Directional) {
            Vec3 d = l.direction.normalized();
            dd.insert(dd.end(), {d.x, d.y, d.z});
            dc.insert(dc.end(), {l.color.r, l.color.g, l.color.b});
        } else {
            pp.insert(pp.end(),
                      {l.position.x, l.position.y, l.position.z, std::max(0.01f, l.range)});
            pc.insert(pc.end(), {l.color.r, l.color.g, l.color.b});
            Vec3 d = l.direction.normalized();
            // A point light's cosHalfAngle lies below -1, under every possible cosine, so it can
            // share the arrays with spots.
            sd.insert(sd.end(), {d.x, d.y, d.z, l.cosHalfAngle});
        }
    }
    // Extra lights are dropped from the end: three directional lights give dd.size() 9, so 9 / 3 =
    // 3 is cut to 2. The order of list.lights decides which stay.
    int nd = std::min<int>(2, static_cast<int>(dd.size() / 3)),
        np = std::min<int>(8, static_cast<int>(pp.size() / 4));
    glUniform1i(lit_.loc("uDirCount"), nd);
    if (nd) glUniform3fv(lit_.loc("uDirDir"), nd, dd.data());
    if (nd) glUniform3fv(lit_.loc("uDirColor"), nd, dc.data());
    glUniform1i(lit_.loc("uPointCount"), np);
    if (np) glUniform4fv(lit_.loc("uPointPos"), np, pp.data());
    if (np) glUniform3fv(lit_.loc("uPointColor"), np, pc.data());
    if (np) glUniform4fv(lit_.loc("uSpotDir"), np, sd.data());
    glUniform1i(lit_.loc("uTex"), 0);
    glUniform1i(lit_.loc("uShadowMap"), 1);
    glUniform1f(lit_.loc("uShadowStrength"), p.shadowStrength);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, p.shadows ? shadowTex_ : 0);
    // Back to unit 0, because the texture binds below and in the later quad and post steps act on
    // the active unit.
    glActiveTexture(GL_TEXTURE0);
    for (const DrawBatch& b : batches) {
        // A batch without a material is drawn with the default one, so b.material may be null.
        const Material& m = b.material ? *b.material : *defaultMaterial();
        glUniform4f(lit_.loc("uColor"), m.color.r, m.color.g, m.color.b, m.color.a);
        glUniform3f(lit_.loc("uEmission"), m.emission.r, m.emission.g, m.emission.b);
        glUniform2f(lit_.loc("uTiling"), m.tiling.x, m.tiling.y);
        glUniform3f(lit_.loc("uSurface"), m.metallic, m.roughness, m.clearcoat);
        glUniform1i(lit_.loc("uUnlit"), m.unlit ? 1 : 0);
        // All three have to agree: the pass made a shadow map, the batch receives shadows and the
        // material is lit.
        glUniform1i(lit_.loc("uShadowOn"), p.shadows && b.receiveShadows && !m.unlit ? 1 : 0);
        glBindTexture(GL_TEXTURE_2D, texture(m.texture.get()));
        drawInstanced(b);
    }
}

void GlBackend::drawQuads(const std::vector<QuadBatch>& batches, const FrameDrawList& list,
                          const CameraPass& p) {
    if (batches.empty()) return;
    glUseProgram(quad_.id);
    glUniformMatrix4fv(quad_.loc("uViewProj"), 1, GL_FALSE, p.viewProjection.m);
    glUniform1i(quad_.loc("uTex"), 0);
    setFog(quad_, list, p.eye);
    // Bound once for all batches; drawStream sends its indices to the buffer this vertex array
    // remembers.
    glBindVertexArray(streamVao_);
    std::vector<uint32_t> idx;
    for (const QuadBatch& b : batches) {
        glUniform1i(quad_.loc("uSoftDots"), b.softDots ? 1 : 0);
        glBindTexture(GL_TEXTURE_2D, texture(b.texture.get()));
        // Adds the quad's colour, scaled by its alpha, to the picture and leaves the alpha already
        // there untouched.
        if (b.additive) glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
        drawStream(b.vertices, idx);
        // Puts the usual blending back, which the next batch and drawPass's later steps count on.
        if (b.additive)
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }
}

// Sampling a texture while drawing into it is undefined in GL, hence the copy. It always takes the
// whole target, even when the pass covers only part of it.
void GlBackend::copyAside(const CameraPass& p, GLuint fbo, int vx, int vy, int vw, int vh) {
    int tw = p.targetWidth, th = p.targetHeight;
    // One copy serves all passes, so its storage is made again whenever a pass's target size
    // differs from the last one copied.
    if (copyW_ != tw || copyH_ != th) {
        if (!copyTex_) glGenTextures(1, &copyTex_);
        glBindTexture(GL_TEXTURE_2D, copyTex_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, tw, th, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        clampedLinear();
        if (!copyFbo_) glGenFramebuffers(1, &copyFbo_);
        glBindFramebuffer(GL_FRAMEBUFFER, copyFbo_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, copyTex_, 0);
        copyW_ = tw, copyH_ = th;
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, copyFbo_);
    // The scissor would clip the blit as well. It stays off afterwards, and the viewport keeps the
    // post triangle inside the pass's rectangle.
    glDisable(GL_SCISSOR_TEST);
    glBlitFramebuffer(0, 0, tw, th, 0, 0, tw, th, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glViewport(vx, vy, vw, vh);
    glDisable(GL_DEPTH_TEST);
    glBindTexture(GL_TEXTURE_2D, copyTex_);
    glBindVertexArray(emptyVao_);
}

void GlBackend::drawSmoothing(const CameraPass& p, GLuint fbo, int vx, int vy, int vw, int vh) {
    copyAside(p, fbo, vx, vy, vw, vh);
    // The smoothed picture replaces the one underneath instead of mixing with it.
    glDisable(GL_BLEND);
    glUseProgram(smooth_.id);
    glUniform1i(smooth_.loc("uScene"), 0);
    glUniform4f(smooth_.loc("uRect"), p.rect.x, p.rect.y, p.rect.w, p.rect.h);
    // The size of one pixel in texture coordinates, 1/1280 across for a target 1280 wide; the
    // lower bound avoids dividing by zero.
    glUniform2f(smooth_.loc("uTexel"), 1.0f / static_cast<float>(std::max(1, p.targetWidth)),
                1.0f / static_cast<float>(std::max(1, p.targetHeight)));
    // One triangle with no vertex data: emptyVao_ is bound, so the vertex shader has to make the
    // positions itself.
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

void GlBackend::drawShafts(const CameraPass& p, GLuint fbo, int vx, int vy, int vw, int vh) {
    // The pass's picture is copied aside, then smeared toward the sun and added back.
    copyAside(p, fbo, vx, vy, vw, vh);
    glEnable(GL_BLEND);
    // Plain addition, so the shafts can only brighten. The function is not put back here; drawPass
    // and drawOverlay each set theirs before they blend.
    glBlendFunc(GL_ONE, GL_ONE);
    glUseProgram(shafts_.id);
    glBindTexture(GL_TEXTURE_2D, copyTex_);
    glUniform1i(shafts_.loc("uScene"), 0);
    glUniform2f(shafts_.loc("uSun"), p.shafts.sunUv.x, p.shafts.sunUv.y);
    glUniform4f(shafts_.loc("uRect"), p.rect.x, p.rect.y, p.rect.w, p.rect.h);
    glUniform1i(shafts_.loc("uSamples"), p.shafts.samples);
    glUniform1f(shafts_.loc("uDecay"), p.shafts.decay);
    glUniform1f(shafts_.loc("uIntensity"), p.shafts.intensity);
    glUniform1f(shafts_.loc("uThreshold"), p.shafts.threshold);
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

// Order matters: shadow map, clear, opaque batches with depth writing, blended layers without it,
// then the post steps on the finished picture.
void GlBackend::drawPass(const FrameDrawList& list, const CameraPass& p) {
    if (p.shadows) drawShadows(list, p);
    GlTarget& t = p.target ? target(*p.target) : target(screen_rt_);
    glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    // rect is in fractions of the target: x 0.5 and w 0.5 on a target 1280 wide give vx 640 and vw
    // 640. A tiny rectangle still gets one pixel.
    int vx = static_cast<int>(p.rect.x * t.w), vy = static_cast<int>(p.rect.y * t.h);
    int vw = std::max(1, static_cast<int>(p.rect.w * t.w)),
        vh = std::max(1, static_cast<int>(p.rect.h * t.h));
    glViewport(vx, vy, vw, vh);
    // glClear ignores the viewport; the scissor is what keeps a camera covering part of the target
    // from wiping the rest.
    glEnable(GL_SCISSOR_TEST);
    glScissor(vx, vy, vw, vh);
    glDepthMask(GL_TRUE);
    // With any other clear flag neither buffer is touched, and the pass draws over what is there,
    // depth included.
    if (p.clear == ClearFlags::SolidColor) {
        glClearColor(p.background.r, p.background.g, p.background.b, p.background.a);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else if (p.clear == ClearFlags::Depth) {
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Both sides of a triangle are drawn, so one-sided meshes show from behind as well.
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    drawBatches(p.opaque, list, p);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Blended layers are still hidden by opaque things in front, but do not write depth, so they
    // cannot cut holes into each other. What overlaps what then depends on drawing order.
    glDepthMask(GL_FALSE);
    drawBatches(p.trails, list, p);
    drawQuads(p.sprites, list, p);
    drawBatches(p.transparent, list, p);
    drawQuads(p.particles, list, p);
    // glClear skips the depth buffer while depth writing is off, and the next pass's drawShadows
    // clears its map before drawPass sets the mask again.
    glDepthMask(GL_TRUE);
    if (p.shafts.on) drawShafts(p, t.fbo, vx, vy, vw, vh);
    // Comes after the shafts, so they are smoothed too. A pass that keeps the colour below it is
    // left out, as it would smooth the earlier passes' picture again.
    if (list.settings.antiAliasing && p.clear == ClearFlags::SolidColor)
        drawSmoothing(p, t.fbo, vx, vy, vw, vh);
    glDisable(GL_SCISSOR_TEST);
    if (p.target) p.target->drawnFrame = Engine::exists() ? Engine::current().time().frameCount : 0;
}

void GlBackend::drawOverlay(const FrameDrawList& list) {
    if (list.overlay.empty()) return;
    GlTarget& t = target(screen_rt_);
    glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    // The last camera may have used a smaller rectangle or another target, so the whole screen is
    // set again.
    glViewport(0, 0, t.w, t.h);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(screen_.id);
    glUniform2f(screen_.loc("uScreen"), static_cast<float>(t.w), static_cast<float>(t.h));
    glUniform1i(screen_.loc("uTex"), 0);
    glBindVertexArray(streamVao_);
    std::vector<QuadVertex> vs;
    std::vector<uint32_t> idx;
    // Each run is one draw call, so three quads give 12 vertices and 18 indices. Taking the first
    // quad's texture is enough, because a run shares one.
    for (auto [first, end] : list.overlayRuns) {
        vs.clear();
        for (size_t i = first; i < end; ++i) {
            const OverlayQuad& q = list.overlay[i];
            for (int k = 0; k < 4; ++k) vs.push_back({{q.p[k].x, q.p[k].y, 0}, q.uv[k], q.color});
        }
        glBindTexture(GL_TEXTURE_2D, texture(list.overlay[first].texture.get()));
        drawStream(vs, idx);
    }
}

// Passes draw in list order, so a later camera covers an earlier one on the same target; the
// overlay goes on top of them all.
void GlBackend::draw(const FrameDrawList& list) {
    GlTarget& screen = target(screen_rt_);
    bool screenDrawn = false;
    for (const CameraPass& p : list.passes) {
        drawPass(list, p);
        // A pass without its own target draws to the screen; one is enough to skip the black clear
        // below.
        screenDrawn |= !p.target;
    }
    if (!screenDrawn) {
        // No camera draws to the screen: it shows black, as a display without a camera does.
        glBindFramebuffer(GL_FRAMEBUFFER, screen.fbo);
        glViewport(0, 0, screen.w, screen.h);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    drawOverlay(list);
    glBindVertexArray(0);
    checkErrors("while drawing");
}

// Empties all pending GL errors, also those it does not log, so a later glGetError answers only
// for calls made after it.
void GlBackend::checkErrors(const char* when) {
    // One line for the first error of a run; later frames would only repeat it.
    for (GLenum err; (err = glGetError()) != GL_NO_ERROR;)
        if (!errorLogged_) {
            log("rendering: OpenGL error ", err, " ", when);
            errorLogged_ = true;
        }
}

bool GlBackend::readTexture(RenderTexture& src, Texture& out) {
    // Takes older errors away first, so that the return value below speaks only for this
    // read-back.
    checkErrors("before a read-back");
    GlTarget& t = target(src);
    out.resize(t.w, t.h);
    glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // Waits until the GPU has finished drawing the target, so each read-back stalls the program.
    // Rows arrive bottom-up, the order textures use.
    glReadPixels(0, 0, t.w, t.h, GL_RGBA, GL_UNSIGNED_BYTE, out.pixels().data());
    out.changed();
    return glGetError() == GL_NO_ERROR;
}

bool GlBackend::readScreen(Texture& out) {
    bool ok = readTexture(screen_rt_, out);
    // The screen is opaque whatever the cameras left in alpha.
    for (size_t i = 3; i < out.pixels().size(); i += 4) out.pixels()[i] = 255;
    return ok;
}

// Stretches the whole source over the whole destination with linear filtering; the destination's
// depth is not touched.
void GlBackend::blit(Texture& src, RenderTexture& dst) {
    GlTarget& d = target(dst);
    GLuint tmp = 0;
    glGenFramebuffers(1, &tmp);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, tmp);
    if (auto* rt = dynamic_cast<RenderTexture*>(&src)) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, target(*rt).fbo);
    } else {
        // A plain texture has no frame buffer of its own, so it is attached to the temporary one
        // for this copy.
        glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D,
                               texture(&src), 0);
    }
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, d.fbo);
    glDisable(GL_SCISSOR_TEST);
    glBlitFramebuffer(0, 0, src.width(), src.height(), 0, 0, d.w, d.h, GL_COLOR_BUFFER_BIT,
                      GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &tmp);
}

// Long enough for any frame; a driver that never ends one does not hang the program.
constexpr GLuint64 kFrameWaitNs = 5'000'000'000;

void GlBackend::present() {
    if (mode_ != RenderMode::Window) {
        // Nothing is shown offscreen, but the frame still has to end, and no swap holds the
        // program back: the driver would keep every buffer a frame replaced until someone
        // waits for it, and a drawing driver on threads takes frames faster than it finishes
        // them, holding each queued one (600 MB at a level whose frames read nothing back).
        // As a swap would, each frame waits for the end of the one kFramesAhead before it.
        GLsync& slot = frameEnds_[frameCount_++ % kFramesAhead];
        if (slot) {
            glClientWaitSync(slot, GL_SYNC_FLUSH_COMMANDS_BIT, kFrameWaitNs);
            glDeleteSync(slot);
        }
        slot = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
        // Without a swap nothing else pushes the queued commands and the new fence to the GPU.
        glFlush();
        return;
    }
    GlTarget& t = target(screen_rt_);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, t.fbo);
    // Frame buffer 0 is the window's own back buffer; the swap then shows it.
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glDisable(GL_SCISSOR_TEST);
    glBlitFramebuffer(0, 0, t.w, t.h, 0, 0, w_, h_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    SDL_GL_SwapWindow(window_);
}

}  // namespace

std::unique_ptr<RenderBackend> makeGlBackend(const RenderConfig& c, std::string& why) {
    auto b = std::make_unique<GlBackend>();
    // Returning null destroys the half-started backend, whose destructor releases what it had
    // made; why tells the caller the reason.
    if (!b->start(c, why)) return nullptr;
    return b;
}

}  // namespace engine
