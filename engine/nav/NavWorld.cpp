/*
 * Builds and queries the scene's navigation mesh with Recast and Detour. A bake gathers triangles
 * from the surfaces, voxelizes them tile by tile, stores the layers in a tile cache and turns
 * those into mesh polygons. Obstacles become requests to that cache, and those that come before a
 * mesh, or are refused, wait in a pending list. simulate() first retries the waiting ones, then
 * finishes the carving, and moves agents last, so they path over an up-to-date mesh. Components
 * are held as plain pointers and must remove themselves.
 */
#include "engine/nav/NavWorld.h"

#include <recastnavigation/DetourCommon.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/DetourNavMeshQuery.h>
#include <recastnavigation/DetourTileCache.h>
#include <recastnavigation/DetourTileCacheBuilder.h>
#include <recastnavigation/Recast.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavObstacle.h"
#include "engine/nav/NavSurface.h"

namespace engine {

namespace {

// Cells along a tile's side: at a cell size of 0.3 a tile is 14.4 units wide. Layer headers store
// the width in a byte, so this can't go past 255.
constexpr int kTileCells = 48;
// Floors stacked above one another in a tile; it also scales the tile budget in buildTiles().
constexpr int kMaxLayers = 4;
constexpr int kMaxObstacles = 256;
// A longer route is cut here; it then doesn't end at the goal polygon, so findPath() reports it as
// incomplete.
constexpr int kMaxPathPolys = 256;
constexpr int kMaxCorners = 64;
// The flag the query filter asks for; a polygon without it would be invisible to every search.
constexpr unsigned short kWalkable = 1;

// Tiles are kept as they are: the scenes are small and memory is not the issue here.
struct PlainCompressor : dtTileCacheCompressor {
    // A copy never grows, so a buffer of the input's size is enough.
    int maxCompressedSize(const int bufferSize) override { return bufferSize; }
    dtStatus compress(const unsigned char* buffer, const int bufferSize, unsigned char* compressed,
                      const int maxCompressedSize, int* compressedSize) override {
        if (bufferSize > maxCompressedSize) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
        std::memcpy(compressed, buffer, static_cast<size_t>(bufferSize));
        *compressedSize = bufferSize;
        return DT_SUCCESS;
    }
    dtStatus decompress(const unsigned char* compressed, const int compressedSize,
                        unsigned char* buffer, const int maxBufferSize, int* bufferSize) override {
        if (compressedSize > maxBufferSize) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
        std::memcpy(buffer, compressed, static_cast<size_t>(compressedSize));
        *bufferSize = compressedSize;
        return DT_SUCCESS;
    }
};

// Every polygon of the mesh is walkable ground.
struct WalkableFlags : dtTileCacheMeshProcess {
    void process(dtNavMeshCreateParams* params, unsigned char* polyAreas,
                 unsigned short* polyFlags) override {
        for (int i = 0; i < params->polyCount; ++i) {
            // Moves the cache's walkable marker to area 0; the filter looks up travel cost by area
            // number.
            if (polyAreas[i] == DT_TILECACHE_WALKABLE_AREA) polyAreas[i] = 0;
            polyFlags[i] = kWalkable;
        }
    }
};

// Rounds up: 24 gives 32, 32 stays 32, and anything below 2 gives 1.
int nextPow2(int v) {
    int p = 1;
    while (p < v) p <<= 1;
    return p;
}

// Rounds down: 32 gives 5, 40 also gives 5, and 1 gives 0.
int log2i(int v) {
    int r = 0;
    while ((1 << (r + 1)) <= v) ++r;
    return r;
}

void put(float* dst, Vec3 v) {
    dst[0] = v.x;
    dst[1] = v.y;
    dst[2] = v.z;
}

Vec3 get(const float* src) {
    return {src[0], src[1], src[2]};
}

// Build settings in world units, with slope in degrees; cs is the horizontal cell size and ch the
// vertical one. bake() fills them by position, so the order of the fields matters.
struct Settings {
    float cs, ch, radius, height, climb, slope;
};

}  // namespace

struct NavWorld::Impl {
    // The cache keeps pointers to this and the next two members, so they must outlive it; the
    // destructor frees the cache before they go.
    PlainCompressor compressor;
    WalkableFlags meshProcess;
    dtTileCacheAlloc alloc;
    dtNavMesh* mesh = nullptr;
    dtTileCache* cache = nullptr;
    dtNavMeshQuery* query = nullptr;
    dtQueryFilter filter;
    // The references belong to the current cache and mean nothing to the next one.
    std::unordered_map<NavObstacle*, dtObstacleRef> obstacles;
    std::vector<NavObstacle*> pending;  // enabled before there was a mesh
    // Set while the cache has obstacle requests that the mesh doesn't show yet.
    bool cacheDirty = false;

    ~Impl() { clear(); }
    // The query goes first because it points into the mesh. Carved obstacles return to the pending
    // list, so the next bake carves them again with new references.
    void clear() {
        if (query) dtFreeNavMeshQuery(query);
        if (cache) dtFreeTileCache(cache);
        if (mesh) dtFreeNavMesh(mesh);
        query = nullptr;
        cache = nullptr;
        mesh = nullptr;
        for (auto& [o, ref] : obstacles) pending.push_back(o);
        obstacles.clear();
    }

    // Needs a cache. It just queues the request; the polygons change when simulate() updates the
    // cache. On false nothing is recorded, and the caller must keep the obstacle pending.
    bool carve(NavObstacle* o) {
        Vec3 lo, hi;
        o->worldBounds(lo, hi);
        float bmin[3], bmax[3];
        put(bmin, lo);
        put(bmax, hi);
        dtObstacleRef ref = 0;
        if (dtStatusFailed(cache->addBoxObstacle(bmin, bmax, &ref))) {
            // The request queue is full this step: try again on the next one.
            return false;
        }
        obstacles[o] = ref;
        cacheDirty = true;
        return true;
    }

    // Needs a query. The extents are half sizes: a reach of 4 searches a box 8 wide, 16 high and 8
    // deep, so a hit near a corner can be farther away than the reach.
    dtPolyRef nearest(Vec3 p, float reach, Vec3* on) const {
        const float ext[3] = {reach, reach * 2, reach};
        float c[3], out[3];
        put(c, p);
        dtPolyRef ref = 0;
        // Finding nothing still counts as success in Detour, with a zero reference, so both are
        // tested.
        if (dtStatusFailed(query->findNearestPoly(c, ext, &filter, &ref, out)) || !ref) return 0;
        if (on) *on = get(out);
        return ref;
    }

    bool buildTiles(const std::vector<Vec3>& tris, const Settings& s);
};

// Needs at least one triangle, which bake() checks. On false, whatever was allocated stays in the
// members for the caller to clear().
bool NavWorld::Impl::buildTiles(const std::vector<Vec3>& tris, const Settings& s) {
    Vec3 lo = tris[0], hi = tris[0];
    for (Vec3 v : tris) {
        lo = {std::min(lo.x, v.x), std::min(lo.y, v.y), std::min(lo.z, v.z)};
        hi = {std::max(hi.x, v.x), std::max(hi.y, v.y), std::max(hi.z, v.z)};
    }
    const float tileWorld = kTileCells * s.cs;
    // 30 units at 14.4 a tile is 2.08, so 3 tiles. Geometry with no width would give 0, hence the
    // minimum of 1.
    const int tw = std::max(1, static_cast<int>(std::ceil((hi.x - lo.x) / tileWorld)));
    const int th = std::max(1, static_cast<int>(std::ceil((hi.z - lo.z) / tileWorld)));

    // From units to cells, rounded against the agent: height 2.0 / 0.2 is 10, climb 0.9 / 0.2 is
    // 4.5 and becomes 4, radius 0.6 / 0.3 is 2. Rounding the other way would admit gaps and steps
    // that are too much for it.
    const int walkableHeight = static_cast<int>(std::ceil(s.height / s.ch));
    const int walkableClimb = static_cast<int>(std::floor(s.climb / s.ch));
    const int walkableRadius = static_cast<int>(std::ceil(s.radius / s.cs));
    // Extra cells around each tile, so that erosion and edges near a seam see the neighbour's
    // geometry. With a radius of 2 cells it is 5, and the grid is 48 + 10 = 58 cells wide.
    const int border = walkableRadius + 3;

    dtTileCacheParams tcp{};
    put(tcp.orig, lo);
    tcp.cs = s.cs;
    tcp.ch = s.ch;
    tcp.width = kTileCells;
    tcp.height = kTileCells;
    // The cache takes these three in world units, unlike the cell counts that Recast gets below.
    tcp.walkableHeight = s.height;
    tcp.walkableRadius = s.radius;
    tcp.walkableClimb = s.climb;
    tcp.maxSimplificationError = 1.3f;
    tcp.maxTiles = tw * th * kMaxLayers;
    tcp.maxObstacles = kMaxObstacles;
    cache = dtAllocTileCache();
    if (!cache || dtStatusFailed(cache->init(&tcp, &alloc, &compressor, &meshProcess))) return false;

    dtNavMeshParams np{};
    // Origin and tile size must match the cache's, or its tiles would land in the wrong place on
    // the mesh.
    put(np.orig, lo);
    np.tileWidth = tileWorld;
    np.tileHeight = tileWorld;
    // Detour's 32-bit references share 22 bits between tile and polygon numbers and leave the rest
    // to a salt. 3 by 2 tiles give 24 layers, rounded to 32: 5 bits for tiles, 17 for polygons. At
    // the cap of 14 bits, 256 polygons a tile remain.
    const int tileBits = std::min(log2i(nextPow2(tw * th * kMaxLayers)), 14);
    np.maxTiles = 1 << tileBits;
    np.maxPolys = 1 << (22 - tileBits);
    mesh = dtAllocNavMesh();
    if (!mesh || dtStatusFailed(mesh->init(&np))) return false;
    query = dtAllocNavMeshQuery();
    // The node count bounds a search: one that runs out ends at the best polygon so far and comes
    // back as partial.
    if (!query || dtStatusFailed(query->init(mesh, 2048))) return false;

    std::vector<float> verts(tris.size() * 3);
    for (size_t i = 0; i < tris.size(); ++i) put(&verts[i * 3], tris[i]);
    const int nt = static_cast<int>(tris.size() / 3);
    std::vector<int> idx(tris.size());
    // Points aren't shared between triangles, so the indices simply count up.
    for (size_t i = 0; i < idx.size(); ++i) idx[i] = static_cast<int>(i);
    std::vector<unsigned char> areas(static_cast<size_t>(nt));

    rcContext ctx(false);
    for (int ty = 0; ty < th; ++ty)
        for (int tx = 0; tx < tw; ++tx) {
            rcConfig cfg{};
            cfg.cs = s.cs;
            cfg.ch = s.ch;
            cfg.walkableSlopeAngle = s.slope;
            cfg.walkableHeight = walkableHeight;
            cfg.walkableClimb = walkableClimb;
            cfg.walkableRadius = walkableRadius;
            cfg.tileSize = kTileCells;
            cfg.borderSize = border;
            cfg.width = kTileCells + border * 2;
            cfg.height = kTileCells + border * 2;
            // The tile's own area widened by the border on each side; the layers are trimmed back
            // to the tile afterwards.
            cfg.bmin[0] = lo.x + tx * tileWorld - border * s.cs;
            // A unit of room below and above keeps the grid from having no height when the ground
            // is perfectly flat.
            cfg.bmin[1] = lo.y - 1;
            cfg.bmin[2] = lo.z + ty * tileWorld - border * s.cs;
            cfg.bmax[0] = lo.x + (tx + 1) * tileWorld + border * s.cs;
            cfg.bmax[1] = hi.y + 1;
            cfg.bmax[2] = lo.z + (ty + 1) * tileWorld + border * s.cs;

            rcHeightfield* hf = rcAllocHeightfield();
            rcCompactHeightfield* chf = rcAllocCompactHeightfield();
            rcHeightfieldLayerSet* lset = rcAllocHeightfieldLayerSet();
            bool ok = hf && chf && lset &&
                      rcCreateHeightfield(&ctx, *hf, cfg.width, cfg.height, cfg.bmin, cfg.bmax,
                                          cfg.cs, cfg.ch);
            if (ok) {
                // Marking sets the walkable triangles and leaves the others as they were, so the
                // array has to start at zero.
                std::fill(areas.begin(), areas.end(), 0);
                rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts.data(),
                                        static_cast<int>(tris.size()), idx.data(), nt,
                                        areas.data());
                ok = rcRasterizeTriangles(&ctx, verts.data(), static_cast<int>(tris.size()),
                                          idx.data(), areas.data(), nt, *hf, cfg.walkableClimb);
            }
            if (ok) {
                // This filter must come before the ledge filter: it makes low steps walkable again
                // and would otherwise undo what that one rejects.
                rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *hf);
                rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf);
                rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *hf);
                // Erosion pulls the ground back from walls by the agent's radius, so a path can be
                // followed by its centre. It has to precede the split into layers, which copies
                // the areas.
                ok = rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf,
                                               *chf) &&
                     rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf) &&
                     rcBuildHeightfieldLayers(&ctx, *chf, cfg.borderSize, cfg.walkableHeight,
                                              *lset);
            }
            if (ok) {
                // Layers beyond the limit are dropped, since the tile budget counts no more than
                // that for each tile.
                for (int i = 0; i < std::min(lset->nlayers, kMaxLayers); ++i) {
                    const rcHeightfieldLayer& layer = lset->layers[i];
                    dtTileCacheLayerHeader header{};
                    header.magic = DT_TILECACHE_MAGIC;
                    header.version = DT_TILECACHE_VERSION;
                    header.tx = tx;
                    header.ty = ty;
                    header.tlayer = i;
                    std::memcpy(header.bmin, layer.bmin, sizeof header.bmin);
                    std::memcpy(header.bmax, layer.bmax, sizeof header.bmax);
                    header.width = static_cast<unsigned char>(layer.width);
                    header.height = static_cast<unsigned char>(layer.height);
                    header.minx = static_cast<unsigned char>(layer.minx);
                    header.maxx = static_cast<unsigned char>(layer.maxx);
                    header.miny = static_cast<unsigned char>(layer.miny);
                    header.maxy = static_cast<unsigned char>(layer.maxy);
                    header.hmin = static_cast<unsigned short>(layer.hmin);
                    header.hmax = static_cast<unsigned short>(layer.hmax);
                    unsigned char* data = nullptr;
                    int size = 0;
                    if (dtStatusFailed(dtBuildTileCacheLayer(&compressor, &header, layer.heights,
                                                             layer.areas, layer.cons, &data,
                                                             &size)))
                        continue;
                    // With this flag the cache owns and frees the data, but only once it has
                    // accepted the tile; after a refusal it is still ours.
                    if (dtStatusFailed(cache->addTile(data, size, DT_COMPRESSEDTILE_FREE_DATA, 0)))
                        dtFree(data);
                }
            }
            rcFreeHeightfieldLayerSet(lset);
            rcFreeCompactHeightfield(chf);
            rcFreeHeightField(hf);
            // A failed tile leaves a hole in the mesh; the rest of the build goes on.
            if (!ok) log("navigation: tile ", tx, ",", ty, " could not be built");
        }
    // Makes polygons from the stored layers. Later obstacle updates redo this for the tiles they
    // touch, with no need for the source triangles.
    for (int ty = 0; ty < th; ++ty)
        for (int tx = 0; tx < tw; ++tx) cache->buildNavMeshTilesAt(tx, ty, mesh);
    return true;
}

NavWorld::NavWorld(Scene& scene) : scene_(scene), impl_(std::make_unique<Impl>()) {
    impl_->filter.setIncludeFlags(kWalkable);
    impl_->filter.setExcludeFlags(0);
}

NavWorld::~NavWorld() = default;

NavWorld& NavWorld::of(Scene& scene) {
    return scene.system<NavWorld>();
}

// The query is created last, after cache and mesh, and bake() clears a failed build, so testing it
// covers all three.
bool NavWorld::hasMesh() const {
    return impl_->query != nullptr;
}

int NavWorld::polygonCount() const {
    if (!impl_->mesh) return 0;
    int n = 0;
    const dtNavMesh& m = *impl_->mesh;
    for (int i = 0; i < m.getMaxTiles(); ++i) {
        const dtMeshTile* t = m.getTile(i);
        // Unused tile slots have no header.
        if (t && t->header) n += t->header->polyCount;
    }
    return n;
}

bool NavWorld::nearestPoint(Vec3 p, float reach, Vec3& out) const {
    return hasMesh() && impl_->nearest(p, reach, &out) != 0;
}

std::vector<Vec3> NavWorld::findPath(Vec3 from, Vec3 to, bool* complete) const {
    std::vector<Vec3> out;
    if (complete) *complete = false;
    if (!hasMesh()) return out;
    Vec3 start, end;
    // The start is searched for more tightly than the goal: 2 units sideways and 4 up or down,
    // against 4 and 8.
    const dtPolyRef a = impl_->nearest(from, 2, &start);
    const dtPolyRef b = impl_->nearest(to, 4, &end);
    if (!a || !b) return out;
    dtPolyRef path[kMaxPathPolys];
    int n = 0;
    float s[3], e[3];
    put(s, start);
    put(e, end);
    const dtStatus st =
        impl_->query->findPath(a, b, s, e, &impl_->filter, path, &n, kMaxPathPolys);
    if (dtStatusFailed(st) || n == 0) return out;
    // Checked both ways, because a route cut by the buffer ends on another polygon too.
    const bool reached = path[n - 1] == b && !dtStatusDetail(st, DT_PARTIAL_RESULT);
    // The straight path needs an end that lies on the last polygon.
    if (!reached) {
        // The nearest point of the last polygon it can get to.
        float c[3];
        impl_->query->closestPointOnPoly(path[n - 1], e, c, nullptr);
        std::memcpy(e, c, sizeof e);
    }
    float corners[kMaxCorners * 3];
    int nc = 0;
    // Pulls the chain of polygons tight into the corners where the route bends, with start and end
    // included.
    if (dtStatusFailed(impl_->query->findStraightPath(s, e, path, n, corners, nullptr, nullptr,
                                                      &nc, kMaxCorners)))
        return out;
    out.reserve(static_cast<size_t>(nc));
    for (int i = 0; i < nc; ++i) out.push_back(get(&corners[i * 3]));
    if (complete) *complete = reached;
    return out;
}

// Rebuilds the whole mesh, even for a surface already on the list.
void NavWorld::addSurface(NavSurface* s) {
    if (std::find(surfaces_.begin(), surfaces_.end(), s) == surfaces_.end()) surfaces_.push_back(s);
    bake();
}

// Doesn't bake: the surface's ground stays in the mesh until the next one.
void NavWorld::removeSurface(NavSurface* s) {
    surfaces_.erase(std::remove(surfaces_.begin(), surfaces_.end(), s), surfaces_.end());
}

void NavWorld::addAgent(NavAgent* a) {
    if (std::find(agents_.begin(), agents_.end(), a) == agents_.end()) agents_.push_back(a);
}

void NavWorld::removeAgent(NavAgent* a) {
    agents_.erase(std::remove(agents_.begin(), agents_.end(), a), agents_.end());
}

void NavWorld::addObstacle(NavObstacle* o) {
    if (impl_->obstacles.count(o)) return;
    if (!impl_->cache || !impl_->carve(o)) {
        if (std::find(impl_->pending.begin(), impl_->pending.end(), o) == impl_->pending.end())
            impl_->pending.push_back(o);
    }
}

// The obstacle may be waiting or carved, so both places are searched. The cache merely queues the
// removal; the dirty flag makes simulate() carry it out.
void NavWorld::removeObstacle(NavObstacle* o) {
    auto& p = impl_->pending;
    p.erase(std::remove(p.begin(), p.end(), o), p.end());
    auto it = impl_->obstacles.find(o);
    if (it == impl_->obstacles.end()) return;
    if (impl_->cache) impl_->cache->removeObstacle(it->second);
    impl_->obstacles.erase(it);
    impl_->cacheDirty = true;
}

void NavWorld::bake() {
    std::vector<Vec3> tris;
    for (NavSurface* s : surfaces_) s->collectTriangles(tris);
    impl_->clear();
    // Bumped even when the bake ends without a mesh, since the old one is gone.
    ++version_;
    if (tris.empty() || surfaces_.empty()) return;
    // The first surface sets the sizes for the whole mesh; the settings of later ones aren't used.
    const NavSurface& first = *surfaces_.front();
    const Settings s{first.cellSize, 0.2f,           first.agentRadius,
                     first.agentHeight, first.maxClimb, first.maxSlope};
    if (!impl_->buildTiles(tris, s)) {
        log("navigation: the mesh could not be built");
        impl_->clear();
        return;
    }
    std::vector<NavObstacle*> waiting;
    // Swapped out first because a refused obstacle is pushed back onto pending during the loop.
    waiting.swap(impl_->pending);
    for (NavObstacle* o : waiting)
        if (!impl_->carve(o)) impl_->pending.push_back(o);
    // A time step of 0 finishes the carving and returns before any agent moves.
    simulate(0);  // carve what was enabled before the bake
}

void NavWorld::simulate(float dt) {
    if (impl_->cache) {
        if (!impl_->pending.empty()) {
            std::vector<NavObstacle*> waiting;
            waiting.swap(impl_->pending);
            for (NavObstacle* o : waiting)
                if (!impl_->carve(o)) impl_->pending.push_back(o);
        }
        if (impl_->cacheDirty) {
            // Obstacle requests are carved in a few passes; finish them before anyone moves.
            bool upToDate = false;
            // Detour rebuilds about one tile per update, so several are needed. If 64 aren't
            // enough, the flag stays set and the next step continues.
            for (int i = 0; i < 64 && !upToDate; ++i) impl_->cache->update(dt, impl_->mesh, &upToDate);
            impl_->cacheDirty = !upToDate;
            ++version_;
        }
    }
    // Agents divide by dt to get their velocity, so they must not be stepped with zero.
    if (dt <= 0) return;
    // A copy, so that agents joining or leaving the list during a step don't upset the loop.
    const std::vector<NavAgent*> agents = agents_;
    for (NavAgent* a : agents) a->step(*this, dt);
}

}  // namespace engine
