/*
 * Keeps the object tree in slots addressed by handles and drives components through waking,
 * starting, updating and destruction. A new component joins a waiting list, and a flush wakes it
 * once its object is live and active; startAndUpdate then starts and updates it. Destruction is
 * queued by destroy() and carried out by destroyNow, which runs the hooks, unlinks the dead from
 * the lists and only then frees the slots. Scene tags decide what is live, so switching scenes
 * mostly means changing the active tag. Structural edits raise structureVersion_, which flushAwake
 * relies on to skip idle frames.
 */
#include "engine/core/world.hpp"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cmath>
#include <unordered_set>

#include "engine/core/assert.hpp"
#include "engine/core/free_slots.hpp"

namespace ck {

Object& Component::object() const {
    return world_->at(owner_);
}
Engine& Component::engine() const {
    return *engine_;
}
Services& Component::services() const {
    return world_->services();
}

bool Object::activeInHierarchy() const {
    for (const Object* o = this; o != nullptr; o = world_->get(o->parent_)) {
        if (!o->active_) return false;
    }
    return true;
}

void Object::setActive(bool active) {
    if (active_ == active) return;
    active_ = active;
    ++world_->structureVersion_;
    // Only this subtree can have become active, so the scan is limited to it. Under an inactive
    // ancestor nothing wakes yet and the components go on waiting.
    if (active) world_->flushAwakeFrom(0, id_);
}

void Object::attach(std::unique_ptr<Component> component) {
    world_->registerComponent(*this, std::move(component));
}

namespace {

// Each world counts its changes from a start of its own, so that a version seen in one world is
// never taken for another's.
std::uint64_t firstStructureVersion() {
    static std::atomic<std::uint64_t> worlds{0};
    // The first world starts at 1 << 40, which leaves about 1.1 trillion changes before it reaches
    // the second world's range. No world starts at 0, so the initial settledAt_ never matches and
    // the first flushAwake does scan.
    return (worlds.fetch_add(1, std::memory_order_relaxed) + 1) << 40;
}

}  // namespace

World::World(Engine& engine) : engine_(engine), structureVersion_(firstStructureVersion()) {}

World::~World() {
    // Run OnDestroy for everything still alive so services can release what they hold.
    std::vector<ObjectId> all;
    for (ObjectId root : roots_) all.push_back(root);
    // Done in the destructor body because the hooks still reach the slots and services, which are
    // members and go only after it. Templates are roots too and are freed here, but OnDestroy is
    // called only on components that have woken.
    destroyNow(all);
}

ObjectId World::allocate(std::string name) {
    const std::uint32_t index = takeSlot(slots_, freeSlots_);
    Slot& slot = slots_[index];
    const ObjectId id{index, slot.generation};
    ++structureVersion_;
    // The object lives behind a unique_ptr, so an Object& stays valid when slots_ grows, while a
    // Slot& does not.
    slot.object.reset(new Object(*this, id, std::move(name)));  // private constructor
    ++liveCount_;
    return id;
}

// A child takes its scene tag and template flag from the parent, whatever creationTag_ says; that
// tag matters only for roots. A null or stale parent handle makes the object a root.
ObjectId World::create(std::string name, ObjectId parent) {
    const ObjectId id = allocate(std::move(name));
    Object& object = at(id);
    if (Object* p = get(parent)) {
        object.parent_ = parent;
        object.sceneTag_ = p->sceneTag_;
        object.template_ = p->template_;
        p->children_.push_back(id);
    } else {
        object.sceneTag_ = creationTag_;
        roots_.push_back(id);
    }
    return id;
}

ObjectId World::createTemplate(std::string name) {
    const ObjectId id = create(std::move(name));
    at(id).template_ = true;
    return id;
}

// Fills in the back pointers and enters the component in the world's lists, but runs no hook:
// Awake waits for a flush. The raw pointers are taken before the final move, which leaves
// `component` empty.
void World::registerComponent(Object& owner, std::unique_ptr<Component> component) {
    ++structureVersion_;
    component->owner_ = owner.id_;
    component->engine_ = &engine_;
    component->world_ = this;
    components_.push_back(component.get());
    if (component->starts() || component->updates()) framed_.push_back(component.get());
    pendingAwake_.push_back(component.get());
    owner.components_.push_back(std::move(component));
}

Object* World::get(ObjectId id) const noexcept {
    if (id.isNull() || id.index >= slots_.size()) return nullptr;
    const Slot& slot = slots_[id.index];
    // The generation tells a reused slot from the one the handle was made for; a slot whose object
    // was freed has moved on, so the old handle gives null.
    return slot.generation == id.generation ? slot.object.get() : nullptr;
}

Object& World::at(ObjectId id) const {
    Object* object = get(id);
    CK_ASSERT(object != nullptr, "stale or null object handle");
    return *object;
}

// Staged objects carry a tag that is neither the active nor the persistent one, which is what
// keeps them from waking and updating until the switch.
bool World::isLive(const Object& object) const noexcept {
    return !object.template_ && (object.sceneTag_ == activeTag_ || object.sceneTag_ == kPersistentTag);
}

ObjectId World::copyTree(ObjectId source, ObjectId parent, bool isRoot) {
    // Copy fields first: create() may grow slots_ and move the source.
    const Object& src = at(source);
    std::string name = isRoot ? src.name + "(Clone)" : src.name;
    const Transform transform = src.transform;
    const Vec2 size = src.size;
    const bool active = isRoot || src.active_;
    std::vector<std::unique_ptr<Component>> clones;
    for (const auto& c : src.components_) clones.push_back(c->clone());
    // The list is copied because create() appends to the parent's children: when an object is
    // instantiated under itself, looping over the real list would reach the new copy as well.
    const std::vector<ObjectId> children = src.children_;

    const ObjectId copy = create(std::move(name), parent);
    Object& dst = at(copy);
    dst.transform = transform;
    dst.size = size;
    dst.active_ = active;
    // The copy of a template is an ordinary object unless it is placed under a template. Children
    // copied below take the flag from their new parent in create().
    if (isRoot) dst.template_ = get(parent) ? get(parent)->template_ : false;
    for (auto& clone : clones) {
        // Whatever state clone() carried over, the copy has to go through its own Awake and Start.
        clone->awoken_ = false;
        clone->started_ = false;
        registerComponent(dst, std::move(clone));
    }
    for (ObjectId child : children) copyTree(child, copy, false);
    return copy;
}

ObjectId World::instantiate(ObjectId source, ObjectId parent) {
    CK_ASSERT(get(source) != nullptr, "instantiate of a destroyed object");
    // A root copy belongs to the active scene even while a load is staging. The old tag is put
    // back before the flush, so roots created by the copy's Awake hooks follow the caller's
    // setting.
    const std::uint32_t savedTag = creationTag_;
    creationTag_ = activeTag_;
    // Only the copy's own components wake here: the rest of the waiting list (hidden panels and
    // the like) is not the copy's business, and rescanning it made every copy cost more.
    const std::size_t firstOfCopy = pendingAwake_.size();
    const ObjectId copy = copyTree(source, parent, true);
    creationTag_ = savedTag;
    flushAwakeFrom(firstOfCopy, {});
    return copy;
}

// Marks the whole subtree, so descendants stop updating at once, while destroy() queues only the
// top handle. The early return keeps an already marked branch from being walked again.
void World::markDestroyed(Object& object) {
    if (object.pendingDestroy_) return;
    object.pendingDestroy_ = true;
    ++structureVersion_;
    for (ObjectId child : object.children_) markDestroyed(at(child));
}

void World::destroy(ObjectId id) {
    Object* object = get(id);
    if (object == nullptr || object->pendingDestroy_) return;
    markDestroyed(*object);
    pendingDestroy_.push_back(id);
}

void World::detachFromParent(Object& object) {
    ++structureVersion_;
    auto& siblings = object.parent_ ? at(object.parent_).children_ : roots_;
    // Erasing keeps the order of the remaining siblings, which the "#i" lookups and the visiting
    // order depend on.
    siblings.erase(std::remove(siblings.begin(), siblings.end(), object.id_), siblings.end());
    object.parent_ = {};
}

void World::setTagRecursive(Object& object, std::uint32_t tag, bool isTemplate) {
    ++structureVersion_;
    object.sceneTag_ = tag;
    object.template_ = isTemplate;
    for (ObjectId child : object.children_) setTagRecursive(at(child), tag, isTemplate);
}

// The subtree takes the new parent's scene tag and template flag; made a root, it keeps those it
// had. With keepWorldPosition the local placement is recomputed: for an unrotated, unscaled parent
// at (10, 0), a child at world (13, 0) gets local (3, 0). The z values are left alone.
void World::setParent(ObjectId childId, ObjectId parentId, bool keepWorldPosition) {
    Object& child = at(childId);
    // Must be read before detaching, since it is built from the old chain of parents.
    const Affine2 world = worldMatrix(childId);
    detachFromParent(child);
    if (Object* parent = get(parentId)) {
        child.parent_ = parentId;
        parent->children_.push_back(childId);
        setTagRecursive(child, parent->sceneTag_, parent->template_);
    } else {
        roots_.push_back(childId);
    }
    if (!keepWorldPosition) return;
    const Affine2 local = (parentId ? worldMatrix(parentId).inverse() : Affine2{}) * world;
    const Vec2 scale = local.scale();
    child.transform.localPosition = {local.tx, local.ty, child.transform.localPosition.z};
    child.transform.localScale = {scale.x, scale.y, child.transform.localScale.z};
    // Keep the rotation exactly as stored when the turn relative to the new parent is unchanged.
    const float angle = local.rotationRadians();
    const float current = child.transform.localRotation.angleRadians();
    // The remainder treats angles a full turn apart as equal: 1 and 7.2831853 differ by 6.2831853,
    // which leaves about 0.
    if (std::abs(std::remainder(angle - current, 6.2831853f)) > 1e-4f)
        child.transform.localRotation = Quat::fromAngle(angle);
}

void World::dontDestroyOnLoad(ObjectId id) {
    Object& object = at(id);
    if (object.parent_) return;  // only roots can outlive their scene
    setTagRecursive(object, kPersistentTag, object.template_);
}

// Searches depth-first and returns the first match, the object itself before its children. An
// inactive object (unless included) or one awaiting the sweep hides its whole subtree.
ObjectId World::findByName(ObjectId from, std::string_view name, bool includeInactive) const {
    const Object& object = at(from);
    if (!includeInactive && !object.active_) return {};
    if (object.pendingDestroy_) return {};
    if (object.name == name) return from;
    for (ObjectId child : object.children_) {
        if (ObjectId found = findByName(child, name, includeInactive)) return found;
    }
    return {};
}

ObjectId World::findChild(ObjectId parent, std::string_view name) const {
    const Object* object = get(parent);
    if (object == nullptr) return {};
    // "#2" is the third child, or null if there are fewer. A lone "#" is treated as a name, and
    // the end check refuses trailing text such as "#2x".
    if (name.size() > 1 && name[0] == '#') {
        std::size_t index = 0;
        const auto [ptr, ec] = std::from_chars(name.data() + 1, name.data() + name.size(), index);
        if (ec != std::errc{} || ptr != name.data() + name.size()) return {};
        return index < object->children_.size() ? object->children_[index] : ObjectId{};
    }
    for (ObjectId child : object->children_) {
        if (at(child).name == name) return child;
    }
    return {};
}

ObjectId World::find(std::string_view path, bool includeInactive) const {
    const std::size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    ObjectId current;
    for (ObjectId root : liveRoots()) {
        // The search settles on the first root that holds a match for the first segment; if later
        // segments fail below it, no other match is tried.
        if ((current = findByName(root, first, includeInactive))) break;
    }
    std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    while (current && !rest.empty()) {
        const std::size_t next = rest.find('/');
        current = findChild(current, rest.substr(0, next));
        rest = next == std::string_view::npos ? std::string_view{} : rest.substr(next + 1);
    }
    // findChild ignores the active state, so a path may have passed through inactive children;
    // they are ruled out here.
    if (current && !includeInactive && !at(current).activeInHierarchy()) return {};
    return current;
}

std::string World::pathOf(ObjectId id) const {
    std::vector<const std::string*> names;
    // Names are gathered from the object up to its root, then joined in reverse as
    // "root/child/object". A stale handle gives an empty string.
    for (const Object* o = get(id); o != nullptr; o = get(o->parent_)) names.push_back(&o->name);
    std::string path;
    for (auto it = names.rbegin(); it != names.rend(); ++it) {
        if (!path.empty()) path += '/';
        path += **it;
    }
    return path;
}

Affine2 World::worldMatrix(ObjectId id) const {
    Affine2 m;
    for (const Object* o = get(id); o != nullptr; o = get(o->parent_)) {
        // Each ancestor is multiplied on the left: an object C under P gives C first, then P * C.
        // A null or stale handle gives the identity.
        m = o->transform.localMatrix() * m;
    }
    return m;
}

Vec2 World::worldPosition(ObjectId id) const {
    const Affine2 m = worldMatrix(id);
    return {m.tx, m.ty};
}

void World::setWorldPosition(ObjectId id, Vec2 position) {
    Object& object = at(id);
    // The parent's inverse world matrix turns the target into the parent's space; a root's local
    // and world positions are the same.
    const Vec2 local = object.parent_ ? worldMatrix(object.parent_).inverse().apply(position) : position;
    object.transform.localPosition.x = local.x;
    object.transform.localPosition.y = local.y;
}

std::vector<ObjectId> World::liveRoots() const {
    // The active scene first, then what outlives scenes, so a persistent overlay (a notice for
    // the player) is drawn over whichever scene is showing.
    std::vector<ObjectId> live;
    for (ObjectId root : roots_) {
        if (at(root).sceneTag_ == activeTag_ && !at(root).template_) live.push_back(root);
    }
    for (ObjectId root : roots_) {
        if (at(root).sceneTag_ == kPersistentTag && !at(root).template_) live.push_back(root);
    }
    return live;
}

void World::visitActive(const std::function<bool(Object&)>& visitor) const {
    std::vector<ObjectId> stack;
    const std::vector<ObjectId> roots = liveRoots();
    // Pushed in reverse because the stack pops from the back, so the first root and the first
    // child are visited first. It holds handles, looked up only when popped, so one that has gone
    // stale is skipped.
    stack.assign(roots.rbegin(), roots.rend());
    while (!stack.empty()) {
        Object* object = get(stack.back());
        stack.pop_back();
        if (object == nullptr || !object->active_ || object->pendingDestroy_) continue;
        if (!visitor(*object)) continue;
        stack.insert(stack.end(), object->children_.rbegin(), object->children_.rend());
    }
}

void World::flushAwake() {
    // Whether a waiting component can wake (its object live, active in the hierarchy and not
    // destroyed) changes only with the structure: a frame that changed none skips the scan.
    if (settledAt_ == structureVersion_) return;
    flushAwakeFrom(0, {});
    // A flush nested inside an Awake must not record the version, because the outer walk still has
    // components to wake.
    if (flushDepth_ == 0) settledAt_ = structureVersion_;
}

bool World::isWithin(const Object& object, ObjectId root) const {
    for (const Object* o = &object; o != nullptr; o = get(o->parent_)) {
        if (o->id_ == root) return true;
    }
    return false;
}

void World::flushAwakeFrom(std::size_t first, ObjectId within) {
    // Awake may create objects (appending to the list) or activate others, which wakes them at
    // once through a nested flush; so walk by index, skip what woke already, and compact the list
    // only when the outermost flush ends.
    ++flushDepth_;
    const Walk walk(*this);
    for (std::size_t i = first; i < pendingAwake_.size(); ++i) {
        Component* c = pendingAwake_[i];
        if (c->awoken_) continue;
        const Object& owner = c->object();
        // A component that fails these tests stays in the list and is looked at again by a later
        // flush.
        if (owner.pendingDestroy_ || !isLive(owner) || !owner.activeInHierarchy()) continue;
        if (within && !isWithin(owner, within)) continue;
        // Set before the call, so a nested flush started by this Awake does not wake the same
        // component twice.
        c->awoken_ = true;
        c->Awake();
    }
    if (--flushDepth_ > 0) return;
    // Only the scanned part can hold newly woken entries; a copy's wake leaves the rest alone.
    const auto scanned =
        pendingAwake_.begin() + static_cast<std::ptrdiff_t>(std::min(first, pendingAwake_.size()));
    pendingAwake_.erase(
        std::remove_if(scanned, pendingAwake_.end(), [](const Component* c) { return c->awoken_; }),
        pendingAwake_.end());
}

bool World::updatable(const Component& c) const {
    const Object& owner = c.object();
    return c.enabled && c.awoken_ && !owner.pendingDestroy_ && isLive(owner) && owner.activeInHierarchy();
}

void World::startAndUpdate() {
    flushAwake();
    const Walk walk(*this);
    // Collected first because a Start hook may add components and so grow framed_. The stable sort
    // keeps creation order among equal execution orders.
    std::vector<Component*> starting;
    for (Component* c : framed_) {
        if (!c->started_ && updatable(*c)) starting.push_back(c);
    }
    std::stable_sort(starting.begin(), starting.end(), [](const Component* a, const Component* b) {
        return a->executionOrder() < b->executionOrder();
    });
    for (Component* c : starting) {
        // An earlier Start may have destroyed or disabled it.
        if (c->started_ || !updatable(*c)) continue;
        // Also set for classes that only update, since the loop below requires it. A component
        // skipped above stays unstarted and is tried again next frame.
        c->started_ = true;
        c->Start();
    }
    // Components added during this pass start next frame.
    const std::size_t count = framed_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = framed_[i];
        if (c->started_ && c->updates() && updatable(*c)) c->Update();
    }
}

void World::free(ObjectId id) {
    Slot& slot = slots_[id.index];
    slot.object.reset();
    // A handle made at generation 5 goes stale as the slot moves to 6. On wrapping round, 0 is
    // skipped and the count restarts at 1.
    slot.generation = slot.generation + 1 == 0 ? 1 : slot.generation + 1;
    freeSlots_.push_back(id.index);
    --liveCount_;
}

// Works in strict stages: order the doomed subtrees, run the hooks while every object is still in
// place, remove all references, then free. Stale handles are ignored, and an id listed along with
// its ancestor is handled once.
void World::destroyNow(const std::vector<ObjectId>& ids) {
    ++structureVersion_;
    // Post-order: children's OnDestroy runs before their parent's.
    std::vector<ObjectId> order;
    std::vector<std::pair<ObjectId, bool>> stack;
    for (ObjectId id : ids) {
        if (get(id)) stack.emplace_back(id, false);
    }
    std::unordered_set<ObjectId> seen;
    while (!stack.empty()) {
        auto [id, expanded] = stack.back();
        stack.pop_back();
        Object* object = get(id);
        if (object == nullptr) continue;
        // An object is popped twice: first to push its children above it, then, once they are
        // done, to be listed. A with children B and C gives C, B, A.
        if (expanded) {
            order.push_back(id);
            continue;
        }
        if (!seen.insert(id).second) continue;
        // Also catches children added after their parent was marked, and objects that came here
        // without going through destroy().
        object->pendingDestroy_ = true;
        stack.emplace_back(id, true);
        for (ObjectId child : object->children_) stack.emplace_back(child, false);
    }
    {
        const Walk walk(*this);
        for (ObjectId id : order) {
            for (const auto& c : at(id).components_) {
                if (c->awoken_) c->OnDestroy();
            }
        }
    }
    // Detach in one pass per surviving parent: clearing a container of thousands of pieces
    // must not cost a search of its children per piece.
    std::unordered_set<const Component*> dead;
    std::unordered_set<ObjectId> survivingParents;
    bool rootsTouched = false;
    for (ObjectId id : order) {
        Object& object = at(id);
        for (const auto& c : object.components_) dead.insert(c.get());
        if (!object.parent_) {
            rootsTouched = true;
        } else if (get(object.parent_) && !seen.count(object.parent_)) {
            survivingParents.insert(object.parent_);
        }
    }
    auto isGone = [&](ObjectId child) { return seen.count(child) != 0; };
    for (ObjectId parent : survivingParents) std::erase_if(at(parent).children_, isGone);
    if (rootsTouched) std::erase_if(roots_, isGone);
    // These lists hold raw pointers, so dead components must leave them before free() deletes the
    // components.
    auto isDead = [&](Component* c) { return dead.count(c) != 0; };
    components_.erase(std::remove_if(components_.begin(), components_.end(), isDead), components_.end());
    framed_.erase(std::remove_if(framed_.begin(), framed_.end(), isDead), framed_.end());
    pendingAwake_.erase(std::remove_if(pendingAwake_.begin(), pendingAwake_.end(), isDead),
                        pendingAwake_.end());
    for (ObjectId id : order) free(id);
}

void World::sweepDestroyed() {
    // OnDestroy may destroy more objects; those go in the same sweep.
    while (!pendingDestroy_.empty()) {
        std::vector<ObjectId> batch;
        // Swapped out because OnDestroy hooks may append to pendingDestroy_ while this batch is
        // being processed.
        batch.swap(pendingDestroy_);
        destroyNow(batch);
    }
}

void World::beginStaging() {
    // Repeated calls keep the same tag, so a load spread over several steps builds one scene.
    if (stagedTag_ == 0) stagedTag_ = nextTag_++;
    creationTag_ = stagedTag_;
}

void World::endStagingStep() {
    creationTag_ = activeTag_;
}

void World::switchToStaged() {
    CK_ASSERT(!locked(), "scene switch while the world walks its components");
    std::vector<ObjectId> old;
    for (ObjectId root : roots_) {
        // The template flag is not checked, so templates created under this scene's tag are
        // destroyed with it; persistent roots carry another tag and stay.
        if (at(root).sceneTag_ == activeTag_) old.push_back(root);
    }
    destroyNow(old);
    // Carries out what the old scene's OnDestroy hooks queued before the new scene wakes.
    sweepDestroyed();
    // With nothing staged, a fresh tag makes an empty scene active. The staged objects become live
    // by this change alone, and the flush below wakes those that are active.
    activeTag_ = stagedTag_ != 0 ? stagedTag_ : nextTag_++;
    ++structureVersion_;
    stagedTag_ = 0;
    creationTag_ = activeTag_;
    flushAwake();
}

void World::discardStaged() {
    if (stagedTag_ == 0) return;
    std::vector<ObjectId> staged;
    for (ObjectId root : roots_) {
        if (at(root).sceneTag_ == stagedTag_) staged.push_back(root);
    }
    // The old staged tag is never reused, so objects waiting for the sweep stay out of any scene.
    if (locked()) {
        // destroy() only marks and queues, so a walk in progress can still reach these objects.
        for (ObjectId root : staged) destroy(root);
    } else {
        destroyNow(staged);
    }
    stagedTag_ = 0;
    creationTag_ = activeTag_;
}

}  // namespace ck
