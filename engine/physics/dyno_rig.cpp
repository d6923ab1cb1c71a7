/*
 * Builds the test ground and the two-wheeled body on it. buildDyno makes the body first and hangs
 * the wheels below it as children, because the world finds a wheel's body by walking up its
 * parents.
 */
#include "engine/physics/dyno_rig.h"

#include <cmath>

#include "engine/physics/box_collider.h"
#include "engine/physics/mesh_collider.h"

namespace engine {

GameObject* buildDynoGround(Scene& scene, int triangles, float size) {
    GameObject* g = scene.create("Ground");
    g->setTag("Street");
    if (triangles <= 0) {
        // The box is 1 thick, so a centre at -0.5 puts its top at y 0, level with the mesh ground.
        g->setPosition({0, -0.5f, 0});
        g->addComponent<BoxCollider>()->setSize({size, 1, size});
        return g;
    }
    // Each of the n by n cells gives two triangles: asking for 1000 gives n = 22 and 968
    // triangles.
    int n = std::max(1, int(std::lround(std::sqrt(triangles / 2.0))));
    std::vector<Vec3> v;
    std::vector<int> idx;
    float step = size / float(n);
    for (int z = 0; z <= n; ++z)
        for (int x = 0; x <= n; ++x) v.push_back({-size / 2 + x * step, 0, -size / 2 + z * step});
    for (int z = 0; z < n; ++z)
        for (int x = 0; x < n; ++x) {
            // Both triangles wind so that their normals point up; with n = 2 the first cell has a
            // 0, b 1, c 3, d 4.
            int a = z * (n + 1) + x, b = a + 1, c = a + n + 1, d = c + 1;
            idx.insert(idx.end(), {a, c, b, b, c, d});
        }
    g->addComponent<MeshCollider>()->setMesh(std::move(v), std::move(idx));
    return g;
}

DynoRig buildDyno(Scene& scene, const DynoOptions& o) {
    DynoRig r;
    r.ground = buildDynoGround(scene, o.groundTriangles, o.groundSize);
    r.body = scene.create("DynoBody");
    r.body->setPosition({0, o.height, 0});
    auto* box = r.body->addComponent<BoxCollider>();
    box->setSize({0.5f, 0.4f, 2.0f});
    box->setCenter({0, 0.3f, 0});
    r.rb = r.body->addComponent<Rigidbody>();
    r.rb->mass = o.mass;
    r.rb->angularDrag = 0.05f;
    r.rb->constraints = RigidbodyConstraints::FreezeRotationZ;
    // Keeps Bullet from deactivating the body once it comes to rest.
    r.rb->canSleep = false;
    r.rb->setCenterOfMass(o.centerOfMass);
    auto wheel = [&](const char* name, float z) {
        GameObject* w = scene.create(name, r.body);
        w->setLocalPosition({0, 0, z});
        auto* wc = w->addComponent<WheelCollider>();
        wc->radius = 0.3f;
        wc->mass = 1000;
        wc->suspensionDistance = o.travel;
        wc->suspensionSpring = {35000, 5000, 0.8f};
        wc->forwardFriction = {0.8f, 2.0f, 1.6f, 1.0f, 1.0f};
        wc->sidewaysFriction = {0.4f, 1.0f, 1.0f, 1.5f, 1.0f};
        return wc;
    };
    r.front = wheel("FrontWheel", o.wheelBase / 2);
    r.rear = wheel("RearWheel", -o.wheelBase / 2);
    return r;
}

}  // namespace engine
