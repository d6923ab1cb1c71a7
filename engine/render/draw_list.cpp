/*
 * Turns a scene into a list of camera passes and overlay runs that a backend can draw without
 * looking at the scene's components. Lights and mesh items are collected once a frame; each camera
 * then culls, sorts and batches the items for itself and adds trails, sprites, labels, particles
 * and light shafts. Batches keep plain pointers to meshes and materials, so these must outlive the
 * use of the list. The counts are worked out from the finished list alone, so they need no
 * graphics context.
 */
#include "engine/render/draw_list.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "engine/core/scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LightShafts.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailMesh.h"
#include "engine/render/font.h"
#include "engine/render/overlay_batch.h"
#include "engine/ui/TextMesh.h"
#include "engine/ui/label_text.h"

namespace engine {

namespace {

// One part of one renderer's mesh, with the world-space sphere used for culling. Items live for a
// single buildDrawList call; batches copy the matrix but keep the mesh and material pointers.
struct Item {
    const Mesh* mesh;
    SubMesh part;
    int subIndex;
    const Material* material;
    Mat4 model;
    Vec3 center;
    float radius;
    int layer;
    bool castShadows, receiveShadows;
};

// The normal has unit length, so n.p + d is a true distance and can be compared with a radius.
struct Plane {
    Vec3 n;
    float d;
};

// The six planes of a view-projection (points inside give n.p + d >= 0).
std::vector<Plane> frustum(const Mat4& m) {
    std::vector<Plane> out;
    auto row = [&](int r) { return Vec4{m.at(r, 0), m.at(r, 1), m.at(r, 2), m.at(r, 3)}; };
    Vec4 r3 = row(3);
    // A point is in view when -w <= x, y, z <= w in clip space, so each plane is row 3 plus or
    // minus row r.
    for (int r = 0; r < 3; ++r)
        for (float s : {1.0f, -1.0f}) {
            Vec4 a = row(r);
            Vec3 n{r3.x + s * a.x, r3.y + s * a.y, r3.z + s * a.z};
            float d = r3.w + s * a.w, l = n.length();
            // The offset is divided by the same length as the normal, or the plane would move.
            out.push_back({n / l, d / l});
        }
    return out;
}

// A sphere is dropped only when it lies wholly behind one plane. Near a corner of the view it may
// be kept though nothing of it shows, which costs a draw but loses no object.
bool outside(const std::vector<Plane>& planes, Vec3 c, float r) {
    for (const Plane& p : planes)
        if (dot(p.n, c) + p.d < -r) return true;
    return false;
}

// The largest axis keeps the sphere around the mesh under uneven or mirrored scale: (1, -3, 2)
// gives 3.
float maxScale(Vec3 s) {
    return std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
}

// Consecutive items of the same mesh part and material become one batch.
void batchInto(const std::vector<const Item*>& items, std::vector<DrawBatch>& out) {
    for (const Item* it : items) {
        // Only neighbours merge, so the caller's sort decides how well this works. The shadow flag
        // is compared because it holds for the whole batch; the sort ignores it, so equal parts
        // flagged on, off, on make three batches.
        if (out.empty() || out.back().mesh != it->mesh || out.back().material != it->material ||
            out.back().part.firstIndex != it->part.firstIndex ||
            out.back().receiveShadows != it->receiveShadows)
            out.push_back({it->mesh, it->part, it->material, {}, it->receiveShadows});
        out.back().models.push_back(it->model);
    }
}

// On an active object and not removed (the scene's class lists hold every one).
bool drawable(const Component* c) {
    return !c->removed() && c->gameObject()->activeInHierarchy();
}

void collectItems(Scene& scene, std::vector<Item>& items) {
    for (MeshRenderer* r : scene.componentsOf<MeshRenderer>()) {
        if (!r->enabled() || !drawable(r)) continue;
        MeshFilter* f = r->obj().getComponent<MeshFilter>();
        const Mesh* mesh = f ? f->get() : nullptr;
        if (!mesh || mesh->indices.empty()) continue;
        GameObject& o = r->obj();
        Mat4 model = Mat4::trs(o.position(), o.rotation(), o.lossyScale());
        // The sphere covers the whole mesh and is shared by its parts, so they pass or fail
        // distance and view culling together.
        Vec3 c = model.transformPoint(mesh->boundsCenter());
        float rad = mesh->boundsRadius() * maxScale(o.lossyScale());
        for (int s = 0; s < mesh->subMeshCount(); ++s) {
            SubMesh part = mesh->subMesh(s);
            if (part.indexCount == 0) continue;
            items.push_back({mesh, part, s, r->drawnMaterial(s), model, c, rad, o.layer(),
                             r->castShadows, r->receiveShadows});
        }
    }
}

// Here right and up are half extents, so the quad is twice as wide and high as they are long. Each
// call appends four vertices, a number countDrawCalls relies on.
void addQuad(QuadBatch& b, Vec3 c, Vec3 right, Vec3 up, Vec2 uv0, Vec2 uv1, Color col) {
    b.vertices.push_back({c - right - up, {uv0.x, uv0.y}, col});
    b.vertices.push_back({c + right - up, {uv1.x, uv0.y}, col});
    b.vertices.push_back({c + right + up, {uv1.x, uv1.y}, col});
    b.vertices.push_back({c - right + up, {uv0.x, uv1.y}, col});
}

// A 3D text label: glyphs in the object's x/y plane, one font-size unit `characterSize` metres.
void labelQuads(CameraPass& pass, const TextMesh& t) {
    auto font = t.font.name.empty() ? defaultFont() : loadFont(t.font.name);
    float size = t.fontSize > 0 ? static_cast<float>(t.fontSize) : font->pixelSize;
    std::vector<GlyphQuad> glyphs;
    float width = 0;
    font->layout(std::string(labelText(t.text, t.cutTold, &t.obj())), size, glyphs, &width);
    float asc = font->ascent * size / font->pixelSize,
          desc = font->descent * size / font->pixelSize;
    // The anchor is read as a cell in a grid of three by three: 5 gives row 1 and column 2, so the
    // text is centred in height and ends at the object's position.
    int a = static_cast<int>(t.anchor);
    int row = a / 3, col = a % 3;
    float ox = col == 0 ? 0 : col == 1 ? -width / 2 : -width;
    float oy = row == 0 ? -asc : row == 1 ? -(asc + desc) / 2 : -desc;
    const GameObject& o = t.obj();
    Vec3 sc = o.lossyScale() * t.characterSize;
    Vec3 right = o.right() * sc.x, up = o.up() * sc.y;
    // Labels go into the same list as sprites and join the last batch when the texture matches;
    // otherwise a new batch keeps the drawing order.
    if (pass.sprites.empty() || pass.sprites.back().texture != font->atlas)
        pass.sprites.push_back({font->atlas, false, {}});
    QuadBatch& b = pass.sprites.back();
    for (const GlyphQuad& g : glyphs) {
        Vec2 mn{g.min.x + ox, g.min.y + oy}, mx{g.max.x + ox, g.max.y + oy};
        Vec3 c = o.position() + right * ((mn.x + mx.x) / 2) + up * ((mn.y + mx.y) / 2);
        addQuad(b, c, right * ((mx.x - mn.x) / 2), up * ((mx.y - mn.y) / 2), g.uvMin, g.uvMax,
                t.color);
    }
}

// Picks the lights once a frame for all passes. Point and spot lights are ranked by distance from
// the main camera, or from the origin when there is none, so another camera may miss lights close
// to it.
void collectLights(Scene& scene, const Camera* mainCam, const DrawListOptions& opt,
                   FrameDrawList& out, const Light*& sun) {
    std::vector<const Light*> dirs, others;
    for (Light* l : scene.componentsOf<Light>()) {
        if (!l->enabled() || !drawable(l) || l->intensity <= 0) continue;
        (l->type == LightType::Directional ? dirs : others).push_back(l);
    }
    // The sun is the brightest directional light; shadows come from it alone.
    std::stable_sort(dirs.begin(), dirs.end(),
                     [](const Light* a, const Light* b) { return a->intensity > b->intensity; });
    // The sun is taken before the list is cut to maxDirectional, so the limit does not decide
    // whether there is one. Equal intensities keep their order, so the choice does not flip
    // between frames.
    sun = dirs.empty() ? nullptr : dirs[0];
    if (static_cast<int>(dirs.size()) > opt.maxDirectional) dirs.resize(opt.maxDirectional);
    Vec3 eye = mainCam ? mainCam->obj().position() : Vec3{};
    std::stable_sort(others.begin(), others.end(), [&](const Light* a, const Light* b) {
        return (a->obj().position() - eye).sqrLength() < (b->obj().position() - eye).sqrLength();
    });
    if (static_cast<int>(others.size()) > opt.maxLights) others.resize(opt.maxLights);
    for (const Light* l : dirs)
        out.lights.push_back(
            {LightType::Directional,
             {},
             l->direction(),
             {l->color.r * l->intensity, l->color.g * l->intensity, l->color.b * l->intensity, 1},
             0,
             -2});
    // The last value is the cosine of half the cone: a 60 degree spot gives cos 30, about 0.866.
    // Other lights get -2, which no cosine can equal.
    for (const Light* l : others)
        out.lights.push_back(
            {l->type,
             l->obj().position(),
             l->direction(),
             {l->color.r * l->intensity, l->color.g * l->intensity, l->color.b * l->intensity, 1},
             l->range,
             l->type == LightType::Spot ? std::cos(l->spotAngle * 0.5f * 3.14159265f / 180.0f)
                                        : -2.0f});
}

void shadowSetup(CameraPass& pass, const Light& sun, const RenderSettings& rs,
                 const std::vector<Item>& items) {
    // With shadowDistance 60 and a farther far plane, reach is 60, the centre lies 30 ahead of the
    // eye and the radius is 36.
    float reach = std::min(rs.shadowDistance, pass.farClip);
    if (reach <= 0) return;
    pass.shadows = true;
    pass.shadowStrength = sun.shadowStrength;
    Vec3 fwd = cross(pass.right, pass.up);
    Vec3 center = pass.eye + fwd * (reach * 0.5f);
    float radius = reach * 0.6f;
    Vec3 d = sun.direction().normalized();
    // The view stands three radii back along the light, to take in casters between the light and
    // the centre. For a nearly vertical light, up would be almost parallel to the view direction,
    // so forward replaces it.
    Mat4 view =
        Mat4::view(center - d * (radius * 3),
                   Quat::lookRotation(d, std::fabs(d.y) > 0.99f ? Vec3::forward() : Vec3::up()));
    Mat4 proj = Mat4::orthographic(radius, 1, 0.1f, radius * 6);
    pass.shadowViewProjection = proj * view;
    std::vector<const Item*> casters;
    // Casters are tested against the shadow sphere and not the camera's view, since an object off
    // screen can still throw a shadow into it.
    for (const Item& it : items)
        if (it.castShadows && !it.material->transparent &&
            (it.center - center).length() - it.radius < radius)
            casters.push_back(&it);
    // The depth pass ignores materials: sort by mesh part alone.
    std::stable_sort(casters.begin(), casters.end(), [](const Item* a, const Item* b) {
        return std::tie(a->mesh, a->part.firstIndex) < std::tie(b->mesh, b->part.firstIndex);
    });
    for (const Item* it : casters) {
        auto& out = pass.shadowCasters;
        // The material stays null here, so one batch can hold casters of different materials.
        if (out.empty() || out.back().mesh != it->mesh ||
            out.back().part.firstIndex != it->part.firstIndex)
            out.push_back({it->mesh, it->part, nullptr, {}, true});
        out.back().models.push_back(it->model);
    }
}

}  // namespace

// Rebuilds the whole list for one frame. The settings must be in place before the passes, which
// take the shadow reach from them.
void buildDrawList(Scene& scene, int sw, int sh, const Overlay& overlay, FrameDrawList& out,
                   const DrawListOptions& opt) {
    out = FrameDrawList{};
    out.screenWidth = sw;
    out.screenHeight = sh;
    if (RenderSettings* rs = scene.findSystem<RenderSettings>()) out.settings = *rs;
    out.shadowMapSize = out.settings.shadowMapSize;

    std::vector<Camera*> cams;
    for (Camera* c : scene.componentsOf<Camera>())
        if (c->enabled() && drawable(c)) cams.push_back(c);
    // Lower depth comes first, so cameras with higher depth draw later.
    std::stable_sort(cams.begin(), cams.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    const Light* sun = nullptr;
    collectLights(scene, Camera::main(scene), opt, out, sun);

    std::vector<Item> items;
    // Without a camera no meshes are gathered, yet the overlay is still batched at the end.
    if (!cams.empty()) collectItems(scene, items);
    auto sprites = scene.findComponents<SpriteRenderer>();  // each a list of what there is
    std::stable_sort(sprites.begin(), sprites.end(),
                     [](auto* a, auto* b) { return a->sortingOrder < b->sortingOrder; });
    auto systems = scene.findComponents<ParticleSystem>();
    auto trails = scene.findComponents<TrailMesh>();
    auto labels = scene.findComponents<TextMesh>();

    for (Camera* cam : cams) {
        CameraPass pass;
        pass.camera = cam;
        pass.target = cam->targetTexture;
        // The target's size must be known before the projection, which takes its aspect from it.
        pass.targetWidth = pass.target ? pass.target->width() : sw;
        pass.targetHeight = pass.target ? pass.target->height() : sh;
        pass.rect = cam->rect;
        pass.clear = cam->clearFlags;
        pass.background = cam->backgroundColor;
        pass.view = cam->viewMatrix();
        pass.projection = cam->projectionMatrix(cam->aspect(pass.targetWidth, pass.targetHeight));
        pass.viewProjection = pass.projection * pass.view;
        pass.eye = cam->obj().position();
        pass.right = cam->obj().right();
        pass.up = cam->obj().up();
        pass.farClip = cam->farClipPlane;
        Vec3 fwd = cam->obj().forward();
        auto planes = frustum(pass.viewProjection);

        std::vector<const Item*> solid, clear;
        std::vector<std::pair<float, const Item*>> glass;
        for (const Item& it : items) {
            // The & 31 keeps the shift within 32 bits: layer 33 tests bit 1.
            bool inMask = (cam->cullingMask >> (it.layer & 31)) & 1;
            // An object 100 ahead and 100 to the side is about 141 away by the spherical measure
            // but 100 along the view.
            float dist = cam->layerCullSpherical ? (it.center - pass.eye).length()
                                                 : dot(it.center - pass.eye, fwd);
            if (!inMask || dist - it.radius > cam->cullDistance(it.layer) ||
                outside(planes, it.center, it.radius)) {
                // Counts parts per camera, including those left out by the layer mask.
                ++pass.culled;
                continue;
            }
            if (it.material->transparent)
                glass.push_back({(it.center - pass.eye).sqrLength(), &it});
            else
                solid.push_back(&it);
        }
        // Solid draws grouped by material then mesh, so repeated materials batch.
        std::stable_sort(solid.begin(), solid.end(), [](const Item* a, const Item* b) {
            // Comparing pointers gives no meaningful order, but it puts equal materials and meshes
            // side by side, which is what batchInto needs.
            return std::tie(a->material, a->mesh, a->part.firstIndex) <
                   std::tie(b->material, b->mesh, b->part.firstIndex);
        });
        batchInto(solid, pass.opaque);
        // Far to near, so nearer surfaces blend over farther ones. Only neighbours in this order
        // can batch; sorting by material would break the blending.
        std::stable_sort(glass.begin(), glass.end(),
                         [](auto& a, auto& b) { return a.first > b.first; });
        for (auto& g : glass) clear.push_back(g.second);
        batchInto(clear, pass.transparent);

        // This gets the full item list, not the culled one, and runs per camera because the shadow
        // area follows the eye.
        if (sun && sun->shadows != LightShadows::None) shadowSetup(pass, *sun, out.settings, items);

        for (TrailMesh* t : trails) {
            if (!t->enabled() || !((cam->cullingMask >> (t->obj().layer() & 31)) & 1)) continue;
            // mesh() rebuilds a changed trail here at the latest. The pass points into the
            // component's own mesh, so a later rebuild changes what the list shows.
            const Mesh& m = t->mesh();
            if (m.indices.empty()) continue;
            // The single identity matrix means section edges are taken as world positions; moving
            // the object leaves its trail where it is.
            pass.trails.push_back({&m,
                                   m.subMesh(0),
                                   t->material ? t->material.get() : defaultMaterial().get(),
                                   {Mat4{}},
                                   true});
        }

        for (SpriteRenderer* s : sprites) {
            if (!s->enabled() || !s->sprite || !((cam->cullingMask >> (s->obj().layer() & 31)) & 1))
                continue;
            const Sprite& sp = *s->sprite.get();
            GameObject& o = s->obj();
            Vec2 size = sp.worldSize();
            Vec3 sc = o.lossyScale();
            Vec3 r = o.right() * (size.x * sc.x * 0.5f), u = o.up() * (size.y * sc.y * 0.5f);
            // The quad is shifted so that the pivot lands on the object: pivot.x 0 moves the
            // centre half a width to the right, 0.5 leaves it.
            Vec3 c = o.position() + o.right() * ((0.5f - sp.pivot.x) * size.x * sc.x) +
                     o.up() * ((0.5f - sp.pivot.y) * size.y * sc.y);
            // The two half extents added together are never shorter than the half diagonal, so no
            // sprite is dropped while a corner is within range.
            if (distance(c, pass.eye) - r.length() - u.length() > cam->cullDistance(o.layer())) {
                ++pass.culled;
                continue;
            }
            Vec2 a = sp.uvMin(), b = sp.uvMax();
            // Swapping texture coordinates mirrors the picture and leaves the corners, and so the
            // winding, unchanged.
            if (s->flipX) std::swap(a.x, b.x);
            if (s->flipY) std::swap(a.y, b.y);
            if (pass.sprites.empty() || pass.sprites.back().texture != sp.texture)
                pass.sprites.push_back({sp.texture, false, {}});
            addQuad(pass.sprites.back(), c, r, u, a, b, s->color);
        }

        for (TextMesh* t : labels) {
            if (!t->enabled() || t->text.empty() ||
                !((cam->cullingMask >> (t->obj().layer() & 31)) & 1))
                continue;
            GameObject& o = t->obj();
            // Distance is measured to the object's position alone; the length of the text is not
            // counted.
            if (distance(o.position(), pass.eye) > cam->cullDistance(o.layer())) {
                ++pass.culled;
                continue;
            }
            labelQuads(pass, *t);
        }

        for (ParticleSystem* ps : systems) {
            if (ps->particles().empty() || !((cam->cullingMask >> (ps->obj().layer() & 31)) & 1))
                continue;
            QuadBatch b{ps->texture.ptr, !ps->texture.ptr, {}};
            b.additive = ps->additive;
            // Local particles follow the object's position but not its rotation or scale.
            Vec3 origin = ps->worldSpace ? Vec3{} : ps->obj().position();
            for (const auto& p : ps->particles()) {
                const Color c = ps->colorOf(p);
                const float h = ps->sizeOf(p) * 0.5f;
                const Vec3 at = origin + p.position;
                if (ps->stretch > 0 && p.velocity.sqrLength() > 1e-6f) {
                    // A streak along the path, as wide as the particle, facing the eye.
                    Vec3 along = p.velocity * (ps->stretch * 0.5f);
                    Vec3 across = cross(p.velocity, pass.eye - at);
                    // A particle flying straight at the eye gives a zero cross product, so the
                    // camera's right serves as its width.
                    across = across.sqrLength() > 1e-12f ? across.normalized() * h : pass.right * h;
                    addQuad(b, at, across, along + along.normalized() * h, {0, 0}, {1, 1}, c);
                } else {
                    addQuad(b, at, pass.right * h, pass.up * h, {0, 0}, {1, 1}, c);
                }
            }
            pass.particles.push_back(std::move(b));
        }

        if (sun) {
            for (LightShafts* f : cam->obj().getComponents<LightShafts>()) {
                if (!f->isActive()) continue;
                // A directional light has no position, so a point 1000 units from the eye against
                // its direction stands for the sun.
                Vec3 far = pass.eye - sun->direction().normalized() * 1000.0f;
                Vec4 clip = pass.viewProjection * Vec4{far.x, far.y, far.z, 1};
                if (clip.w <= 0) break;  // the sun is behind the camera
                // Dividing by w gives -1 to 1 across the view, mapped to 0 to 1: a sun straight
                // ahead lands at 0.5, 0.5.
                pass.shafts = {true,
                               {(clip.x / clip.w) * 0.5f + 0.5f, (clip.y / clip.w) * 0.5f + 0.5f},
                               f->intensity,
                               f->decay,
                               f->threshold,
                               std::clamp(f->samples, 1, 64)};
                // Only the first active LightShafts on a camera counts.
                break;
            }
        }
        out.passes.push_back(std::move(pass));
    }

    batchOverlay(overlay.quads(), sw, sh, out.overlay, out.overlayRuns);
}

RenderStats countDrawCalls(const FrameDrawList& list) {
    RenderStats s;
    s.cameras = static_cast<int>(list.passes.size());
    auto meshes = [&](const std::vector<DrawBatch>& bs) {
        for (const DrawBatch& b : bs) {
            ++s.drawCalls;
            ++s.batches;
            s.instances += static_cast<int>(b.models.size());
            // A batch of 36 indices and 5 models is one draw call, 5 instances and 12 * 5 = 60
            // triangles.
            s.triangles += static_cast<int>(b.part.indexCount / 3 * b.models.size());
        }
    };
    for (const CameraPass& p : list.passes) {
        meshes(p.opaque);
        meshes(p.transparent);
        meshes(p.trails);
        // Shadow casters add draw calls and triangles but are left out of batches and instances.
        for (const DrawBatch& b : p.shadowCasters) {
            ++s.drawCalls;
            ++s.shadowDraws;
            s.triangles += static_cast<int>(b.part.indexCount / 3 * b.models.size());
        }
        for (const auto* qs : {&p.sprites, &p.particles})
            for (const QuadBatch& q : *qs) {
                ++s.drawCalls;
                // Four vertices make a quad of two triangles, hence half the vertex count.
                s.triangles += static_cast<int>(q.vertices.size() / 2);
            }
        if (p.shafts.on) ++s.drawCalls;
        s.culled += p.culled;
    }
    // Overlay runs add one draw call each; their triangles are not counted.
    s.drawCalls += static_cast<int>(list.overlayRuns.size());
    return s;
}

}  // namespace engine
