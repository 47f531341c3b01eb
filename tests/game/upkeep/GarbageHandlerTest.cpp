/*
 * Checks the mess in the hall: where garbage, dirt and smells appear, how they fill a meter, and
 * what survives a restart. The mess handler keeps one list for each kind, and each piece that
 * counts raises the meter by 0.05 up to 1. A remover takes a piece off its list, destroys it and
 * then calls RemoveGarbage, and the tests repeat that order by hand. Smells attached to a customer
 * are listed with the others but stay off the meter, so the number of pieces and the meter can
 * differ. Only the amount is stored, and start-up turns it back into pieces at new places.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "game/customers/Customer.h"
#include "game/upkeep/UpkeepFixture.h"
#include "platform/base/Random.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"

namespace brass::testing {
namespace {

// Helpers for counting and clearing mess. They read the handler's lists directly, so they see what
// the game sees, including entries whose object has already gone.
class GarbageHandlerTest : public UpkeepTest {
protected:
    struct Counts {
        std::size_t garbage, dirt, smell;
    };
    Counts Now() { return {Live(mess().garbages), Live(mess().dirts), Live(mess().smells)}; }
    // An entry counts only if its object still exists and is not marked for destruction. A
    // destroyed object can stay in the list until the frame ends, and counting by list size would
    // include it.
    static std::size_t Live(const std::vector<bh::Ref<bh::GameObject>>& list) {
        std::size_t n = 0;
        for (const auto& r : list) n += r && !r->destroying();
        return n;
    }
    /// Takes every piece of mess away, as a cleaner would, without the bookkeeping.
    void Sweep() {
        for (auto* list : {&mess().garbages, &mess().dirts, &mess().smells}) {
            for (const auto& r : *list)
                if (r) bh::Destroy(*r);
            // The lists are emptied by hand since RemoveGarbage, which would also pay a reward, is
            // not called here.
            list->clear();
        }
        // The meter has to go back to 0 with the pieces. Left alone it would be full after twenty
        // and refuse the rest of a long run.
        ui().GarbageFill->SetFill(0.f);
        Frames(1);
    }
    // Height must match the bottom of the area's bounds exactly, with no tolerance, while the
    // sides count as inside. A piece floating or sunk by any amount is therefore not on the floor.
    bool OnSomeAreaFloor(bh::Vec3 p) {
        for (bh::GameObject* a : mess().areas) {
            const bh::Bounds b = a->GetComponent<bh::MeshRenderer>()->bounds();
            if (p.y == b.min.y && p.x >= b.min.x && p.x <= b.max.x && p.z >= b.min.z && p.z <= b.max.z)
                return true;
        }
        return false;
    }
};

// Every kind of litter is big enough to see and aim at from where a player stands: drawn from the kit, it
// fills its collider exactly (what is seen is what the aim meets); from a standing eye 3 m off it spans
// more than 2.1 degrees each way (25 pixels of a 720-pixel, 60-degree view; a soda bottle was 1.5, a
// paper cup 1.7); and from 2.2 m the view's aim at it offers the pick-up.
TEST_F(GarbageHandlerTest, EveryPieceOfLitterIsSeenAndAimedAtFromStandingHeight) {
    BootHere();
    ASSERT_FALSE(mess().areas.empty());
    ASSERT_GE(mess().garbagePrefabs.size(), 4u);
    const bh::Bounds area = mess().areas.front()->GetComponent<bh::MeshRenderer>()->bounds();
    // The middle of the first area's floor.
    const bh::Vec3 at{(area.min.x + area.max.x) * 0.5f, area.min.y, (area.min.z + area.max.z) * 0.5f};
    constexpr float kEye = 1.6f;       // [m] a standing player's eye
    constexpr float kSmallest = 2.1f;  // [degrees]
    for (const bh::Prefab& prefab : mess().garbagePrefabs) {
        bh::GameObject& piece = bh::Instantiate(prefab, at, bh::Quat(1.f, 0.f, 0.f, 0.f));
        Frames(1);
        const auto* box = piece.GetComponent<bh::BoxCollider>();
        ASSERT_NE(box, nullptr) << prefab.name;
        const bh::GameObject* shape = nullptr;
        // The drawn shape is a child named "Model", apart from the object that holds the collider,
        // so the two can drift apart in size or place. The checks below compare them on each axis
        // and in height.
        for (const bh::Transform* child : piece.transform().children())
            if (child->gameObject().name == "Model") shape = &child->gameObject();
        ASSERT_NE(shape, nullptr) << prefab.name;
        const auto* renderer = shape->GetComponent<bh::MeshRenderer>();
        EXPECT_FALSE(renderer->model.empty()) << prefab.name << " is drawn as a bare primitive";
        const bh::Vec3 drawn = shape->transform().localScale();
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(drawn[i], box->size[i], 1e-4f) << prefab.name << " axis " << i;
        EXPECT_NEAR(shape->transform().localPosition().y, box->center.y, 1e-4f) << prefab.name;
        // Its box seen from the eye 3 m off: across (its narrower side) and up (from the bottom's near edge
        // to the top's far edge).
        const float across = std::min(box->size.x, box->size.z), deep = std::max(box->size.x, box->size.z);
        const float d = 3.f;
        // The eye is hypot(3, 1.6) = 3.4 m from the piece. To span 2.1 degrees at that distance,
        // the narrower side has to be about 0.125 m.
        const float wide = glm::degrees(2.f * std::atan(across * 0.5f / std::hypot(d, kEye)));
        // For a box 0.1 high and 0.1 deep the angles below the horizon are atan(1.6 / 2.95) = 28.5
        // and atan(1.5 / 3.05) = 26.2 degrees, so it spans about 2.3 and passes. Depth helps a
        // flat piece, because the eye looks down on it.
        const float up = glm::degrees(std::atan((kEye) / (d - deep * 0.5f)) -
                                      std::atan((kEye - box->size.y) / (d + deep * 0.5f)));
        EXPECT_GT(wide, kSmallest) << prefab.name << " is " << wide << " degrees across";
        EXPECT_GT(up, kSmallest) << prefab.name << " is " << up << " degrees tall";
        // Aimed at from 2.5 m, the pick-up is offered.
        LookAt(piece.transform().position() + bh::Vec3(0.f, box->size.y * 0.5f, 0.f),
               at + bh::Vec3(2.2f, 0.f, 0.f));
        EXPECT_TRUE(Shown(ui().GarbageButton)) << prefab.name << " is not met by the aim";
        // Removed, with a frame to take effect, so that the next kind stands alone at the same
        // spot when it is aimed at.
        bh::Destroy(piece);
        Frames(1);
    }
}

// First fixed rolls against the table, then drawn rolls against its proportions, so a wrong table
// and a wrong range of the draw show up separately.
TEST_F(GarbageHandlerTest, EachLitterRollLeavesWhatTheTableSays) {
    BootHere();
    const struct {
        int roll;
        // Rolls 1 to 3 give garbage, 4 to 7 dirt and 8 or 9 a smell; the rows take values from
        // each band. 0 leaves nothing, and neither do 10 and -1, which lie just outside the range.
        Counts more;
    } table[] = {{0, {0, 0, 0}}, {1, {1, 0, 0}}, {3, {1, 0, 0}},  {4, {0, 1, 0}}, {7, {0, 1, 0}},
                 {8, {0, 0, 1}}, {9, {0, 0, 1}}, {10, {0, 0, 0}}, {-1, {0, 0, 0}}};
    for (const auto& row : table) {
        // Pieces from earlier rows stay where they are, so each row is judged by the difference.
        const Counts before = Now();
        mess().Litter(row.roll);
        const Counts after = Now();
        EXPECT_EQ(after.garbage - before.garbage, row.more.garbage) << "roll " << row.roll;
        EXPECT_EQ(after.dirt - before.dirt, row.more.dirt) << "roll " << row.roll;
        EXPECT_EQ(after.smell - before.smell, row.more.smell) << "roll " << row.roll;
    }
    // Drawn rolls cover 0 to 9 in the table's proportions: 10 % nothing, 30 % garbage, 40 % dirt, 20 % smell.
    bh::Random::Global().Seed(7);
    Sweep();
    Counts total{0, 0, 0};
    constexpr int kRolls = 600;
    for (int i = 0; i < kRolls; ++i) {
        mess().LitterRoll();
        // Sweep follows each roll that left something, so these counts are the yield of this one
        // roll.
        const Counts c = Now();
        total = {total.garbage + c.garbage, total.dirt + c.dirt, total.smell + c.smell};
        if (c.garbage + c.dirt + c.smell > 0) Sweep();
    }
    // With 600 rolls the tolerance of 0.06 allows 144 to 216 pieces of garbage around the expected
    // 180. The fixed seed makes the outcome the same on each run.
    EXPECT_NEAR(static_cast<double>(total.garbage) / kRolls, 0.3, 0.06);
    EXPECT_NEAR(static_cast<double>(total.dirt) / kRolls, 0.4, 0.06);
    EXPECT_NEAR(static_cast<double>(total.smell) / kRolls, 0.2, 0.06);
}

TEST_F(GarbageHandlerTest, TwentyItemsFillTheMeterExactlyAndMoreAreRefused) {
    BootHere();
    void (GarbageHandler::*place[])() = {&GarbageHandler::PlaceRandom, &GarbageHandler::PlaceRandomDirt,
                                         &GarbageHandler::PlaceSmell};
    // Over stations people play on, where every smell roll places one.
    std::vector<GymMachine*>& bought = gm().PurchasedMachines;
    // A smell roll over the pool or the changing room is lost, and then twenty placements would
    // give fewer than twenty pieces. The bought list is changed in place, which is the list the
    // handler draws from.
    bought.erase(std::remove_if(bought.begin(), bought.end(),
                                [](const GymMachine* m) {
                                    return m->type == MachineType::SwimingPool ||
                                           m->type == MachineType::ChangeRoom;
                                }),
                 bought.end());
    // The three kinds take turns: seven garbage, seven dirt and six smells.
    for (int i = 0; i < 20; ++i) (mess().*place[i % 3])();
    // Compared without tolerance. 0.05 has no exact float form, so a plain running sum could end a
    // little off 1, and a meter just short of full would let another piece in.
    EXPECT_EQ(Meter(), 1.f) << "twenty items of 0.05 fill the meter exactly";
    EXPECT_EQ(Stored(), 1.f);
    EXPECT_EQ(mess().MessCount(), 20);
    // The number of objects is taken as well, because a refused placement could leave an object
    // behind that is in no list and so not in the mess count.
    const std::size_t objects = session->engine().scene().ObjectCount();
    for (auto p : place) (mess().*p)();
    EXPECT_EQ(mess().MessCount(), 20) << "a full meter takes no more mess";
    EXPECT_EQ(session->engine().scene().ObjectCount(), objects) << "a refused placement creates nothing";

    // Where each kind lies, and what the removers rely on.
    for (const auto& g : mess().garbages) {
        EXPECT_TRUE(OnSomeAreaFloor(g->transform().position())) << "garbage lies on an area's floor";
        EXPECT_EQ(g->tag, "GarbageItem");
        EXPECT_NE(g->GetComponent<bh::Rigidbody>(), nullptr);
    }
    for (const auto& d : mess().dirts) {
        EXPECT_TRUE(OnSomeAreaFloor(d->transform().position())) << "dirt lies on an area's floor";
        EXPECT_EQ(d->tag, "dirt");
        // A trigger does not block movement, so people can walk over the stain.
        EXPECT_TRUE(d->GetComponent<bh::Collider>()->isTrigger);
        auto* stain = d->GetComponentInChildren<bh::SpriteRenderer>();
        ASSERT_NE(stain, nullptr);
        EXPECT_EQ(stain->transform().parent(), &d->transform());
        EXPECT_EQ(stain->color.a, 1.f);
    }
    for (const auto& m : mess().smells) {
        EXPECT_EQ(m->tag, "smell");
        // It is enough that one bought station lies under the smell; which one was drawn is left
        // open.
        bool overStation = false;
        for (GymMachine* st : gm().PurchasedMachines)
            overStation |= glm::distance(m->transform().position(),
                                         st->transform().position() + bh::Vec3(0.f, 1.f, 0.f)) < 1e-5f;
        EXPECT_TRUE(overStation) << "a smell hangs one unit above a bought station";
        auto* cloud = m->GetComponentInChildren<bh::ParticleSystem>();
        ASSERT_NE(cloud, nullptr);
        EXPECT_GT(cloud->maxParticles, 0);
    }
}

TEST_F(GarbageHandlerTest, RemovalLowersTheMeterStoresItAndAlwaysPays) {
    BootHere();
    mess().PlaceRandomDirt();
    ASSERT_FLOAT_EQ(Meter(), 0.05f);
    // Taken before the piece is destroyed, because RemoveGarbage wants the place for its effect.
    // No frame may run between the two calls, or the reference would point at an object that is
    // gone.
    bh::Transform& where = mess().dirts.front()->transform();
    const auto effects = [&] {
        int n = 0;
        // The effect stands at the root of the scene and not under the piece, so it is not
        // destroyed along with it.
        for (bh::Transform* r : session->engine().scene().roots())
            n += r->gameObject().name == "TaskParticle" && !r->gameObject().destroying();
        return n;
    };
    const int xp = Xp();
    // The remover's part: off its list and destroyed; then the bookkeeping.
    bh::Destroy(*mess().dirts.front());
    mess().dirts.clear();
    mess().RemoveGarbage(&where);
    EXPECT_EQ(Meter(), 0.f);
    EXPECT_EQ(Stored(), 0.f);
    const int reward = Xp() - xp;
    EXPECT_GT(reward, 0) << "a removal pays the task reward";
    EXPECT_EQ(effects(), 1) << "the effect appears where the removal happened";
    // An empty meter stays empty and is stored again; the reward still comes.
    session->store().SetFloat("Garbage", 0.4f);
    mess().RemoveGarbage(nullptr);
    EXPECT_EQ(Meter(), 0.f);
    EXPECT_EQ(Stored(), 0.f);
    // The second removal pays the same as the first, although there was nothing left to lower.
    EXPECT_EQ(Xp(), xp + 2 * reward);
    StepSeconds(mess().TaskParticleSeconds + 0.1f);
    EXPECT_EQ(effects(), 0) << "the effect goes once it has played";
}

// The stored number is an amount and is turned into whole pieces of 0.05 at start-up. Bad numbers
// must neither stop the start nor flood the hall.
TEST_F(GarbageHandlerTest, StartUpRestoresTheStoredAmountEvenFromADamagedValue) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Mess past the cap (a full meter, twenty pieces) is damage: at most the cap comes back, logged once.
    const struct {
        // 0.37 is 7.4 pieces, which gives 7; the store keeps 0.37 while the meter shows 0.35, and
        // that is not counted as damage. 1.05 would be 21 pieces, so 20 come back and the store is
        // set to 1. 50 would be a thousand.
        const char* name;
        float stored;
        int items;
        float storedAfter;
        bool damage;
    } table[] = {{"nothing", 0.f, 0, 0.f, false},
                 {"seven items", 0.35f, 7, 0.35f, false},
                 {"a full meter", 1.f, 20, 1.f, false},
                 {"just over seven", 0.37f, 7, 0.37f, false},
                 {"not a number", nan, 0, 0.f, true},
                 {"negative", -0.5f, 0, 0.f, true},
                 {"just past full", 1.05f, 20, 1.f, true},
                 {"over full", 3.f, 20, 1.f, true},
                 {"a thousand pieces' worth", 50.f, 20, 1.f, true},
                 {"infinite", std::numeric_limits<float>::infinity(), 20, 1.f, true}};
    for (const auto& row : table) {
        SCOPED_TRACE(row.name);
        // The old session is closed before the capture begins, so the log holds only what this
        // row's start wrote.
        session.reset();
        bh::LogCapture log;
        BootHere([&](bh::Store& s) { s.SetFloat("Garbage", row.stored); });
        EXPECT_EQ(mess().MessCount(), row.items);
        EXPECT_NEAR(Meter(), 0.05f * static_cast<float>(row.items), 1e-5f);
        EXPECT_NEAR(Stored(), row.storedAfter, 1e-5f) << "the stored copy is kept, or repaired when damaged";
        // One line for a damaged value, however many pieces it stood for, and none for a good one.
        EXPECT_EQ(log.Count("the stored mess"), row.damage ? 1 : 0);
    }
    // A restart brings back as much mess as was left, at new places.
    session.reset();
    BootHere();
    for (int i = 0; i < 5; ++i) mess().PlaceRandomDirt();
    const bh::Vec3 first = mess().dirts.front()->transform().position();
    session->store().Save();
    // Copied before the session goes and handed to the next one below. Five pieces make 0.25,
    // which has to give five again.
    const float left = Stored();
    session.reset();
    BootHere([&](bh::Store& s) { s.SetFloat("Garbage", left); });
    EXPECT_EQ(mess().MessCount(), 5);
    const auto& again = !mess().dirts.empty() ? mess().dirts.front() : mess().garbages.front();
    EXPECT_NE(again->transform().position(), first) << "restored mess lies at new places";
}

TEST_F(GarbageHandlerTest, NoSmellOverThePoolOrTheChangingRoomAndACustomersSmellCanBeSprayed) {
    BootHere();
    // A copy and not a reference, since the handler's list is replaced below and put back
    // afterwards.
    const std::vector<GymMachine*> bought = gm().PurchasedMachines;
    // Nobody plays in either, and no cleaner gets near the changing room's middle.
    for (MachineType type : {MachineType::SwimingPool, MachineType::ChangeRoom}) {
        GymMachine* station = Station(type);
        ASSERT_NE(station, nullptr);
        // With a single station on the list each smell roll has to land on it, so thirty tries
        // without a smell mean that the station is ruled out and not just missed by chance.
        gm().PurchasedMachines = {station};
        for (int i = 0; i < 30; ++i) mess().PlaceSmell();
        EXPECT_EQ(mess().MessCount(), 0) << "a smell roll over " << station->gameObject().name << " is lost";
        // A lost roll must not raise the meter either; it would then count mess that nobody can
        // clean.
        EXPECT_EQ(Meter(), 0.f);
    }
    mess().PlaceRandomDirt();
    mess().PlaceRandom();
    EXPECT_EQ(mess().MessCount(), 2) << "garbage and dirt still come";
    gm().PurchasedMachines.clear();
    mess().PlaceSmell();
    EXPECT_EQ(mess().MessCount(), 2) << "with no bought station nothing smells";
    gm().PurchasedMachines = bought;

    // A customer's own smell: it goes with them, is listed to be sprayed, and is gone with them.
    gm().GenerateCustomerNow();
    Customer* c = gm().CustomersSpawned.back().get();
    // The smell hangs under the customer's transform, so it moves with them and is destroyed with
    // them.
    bh::GameObject* cloud = mess().AttachSmell(c->transform(), {0.f, 1.5f, 0.f});
    ASSERT_NE(cloud, nullptr);
    EXPECT_EQ(cloud->transform().parent(), &c->transform());
    EXPECT_EQ(cloud->tag, "smell");
    EXPECT_EQ(mess().MessCount(), 3);
    // Three pieces are listed, but the meter stands at 0.1 for the one dirt and the one garbage.
    EXPECT_NEAR(Meter(), 0.1f, 1e-6f) << "a customer's smell does not count on the meter";
    bh::Destroy(c->gameObject());
    Frames(1);
    // Nobody took the smell off the list. The count has to leave out an entry whose object has
    // gone.
    EXPECT_EQ(mess().MessCount(), 2);
}

// Holds one rule through a long mixed run: the meter equals 0.05 for each live piece that is not a
// customer's smell, at most 1, and the store always equals the meter.
TEST_F(GarbageHandlerTest, TheMeterIsTheMessThatRaisedItAfterEveryPlacementAndRemoval) {
    BootHere();
    gm().GenerateCustomerNow();
    Customer* customer = gm().CustomersSpawned.back().get();
    std::vector<bh::Ref<bh::GameObject>> carried;  // the customer's own smells, off the meter
    const auto liveCarried = [&] {
        std::size_t n = 0;
        for (const auto& r : carried) n += r && !r->destroying();
        return n;
    };
    // The remover's part: off its list, destroyed, booked.
    const auto removeAsARemover = [&](std::vector<bh::Ref<bh::GameObject>>& list, bh::GameObject& piece) {
        // Off the list first, then destroyed, then booked. RemoveGarbage is given null, so nothing
        // in the call says which kind of piece went; the meter has to come out right even so.
        list.erase(std::remove(list.begin(), list.end(), bh::Ref<bh::GameObject>(piece)), list.end());
        bh::Destroy(piece);
        mess().RemoveGarbage(nullptr);
    };
    const auto firstOnMeter = [&](std::vector<bh::Ref<bh::GameObject>>& list) -> bh::GameObject* {
        for (const auto& r : list)
            if (r && !r->destroying() && std::find(carried.begin(), carried.end(), r) == carried.end())
                return r.get();
        return nullptr;
    };
    const auto expectMeter = [&](int step) {
        // MessCount includes the customer's smells, so the live ones are taken off before the sum.
        // With seven pieces of which one is carried, the meter must read 0.3.
        const std::size_t onMeter = static_cast<std::size_t>(mess().MessCount()) - liveCarried();
        EXPECT_NEAR(Meter(), std::min(1.f, 0.05f * static_cast<float>(onMeter)), 1e-5f) << "step " << step;
        EXPECT_EQ(Stored(), Meter()) << "step " << step;
    };
    // Placements, a customer's smells coming and being sprayed or cleaned away, and removals, until the meter
    // is full and beyond; then everything is taken away again.
    bool full = false;
    // Twenty rounds of six steps. Dirt comes and goes within a round, garbage stays, and a smell
    // stays if its roll is not lost. A round therefore gains one or two pieces, enough to reach
    // twenty even if each smell roll is lost.
    for (int step = 0; step < 120; ++step) {
        switch (step % 6) {
            case 0:
                mess().PlaceRandomDirt();
                break;
            case 1:
                carried.emplace_back(mess().AttachSmell(customer->transform(), {0.f, 1.5f, 0.f}));
                break;
            case 2:
                mess().PlaceRandom();
                break;
            case 3:
                // Step 1 of the same round has just added an entry, so the list is not empty here.
                // The entry is dropped even if its cloud has already gone.
                if (bh::GameObject* cloud = carried.empty() ? nullptr : carried.front().get())
                    removeAsARemover(mess().smells, *cloud);
                carried.erase(carried.begin());
                break;
            case 4:
                mess().PlaceSmell();
                break;
            case 5:
                if (bh::GameObject* stain = firstOnMeter(mess().dirts))
                    removeAsARemover(mess().dirts, *stain);
                break;
        }
        // Lets destroyed pieces really go before the rule is checked.
        Frames(1);
        expectMeter(step);
        full = full || Meter() == 1.f;
    }
    EXPECT_TRUE(full) << "the run fills the meter";
    // The upper bound ends the loop if a piece cannot be removed; the check for an empty meter
    // after it then fails instead of the test hanging.
    for (int step = 120; mess().MessCount() > 0 && step < 240; ++step) {
        for (auto* list : {&mess().garbages, &mess().dirts, &mess().smells})
            if (!list->empty() && list->front()) {
                removeAsARemover(*list, *list->front());
                // One piece for each step, so the rule is checked after every single removal on
                // the way down.
                break;
            }
        Frames(1);
        expectMeter(step);
    }
    // Exactly 0, with no rounding left over from all the steps up and down.
    EXPECT_EQ(Meter(), 0.f);
}

// If spraying a customer's smell took 0.05 off the meter, 0.25 would be stored for six pieces of
// dirt, and the restart would bring back only five.
TEST_F(GarbageHandlerTest, ARestartRestoresTheMessThatLayThereAfterACustomersSmellWasSprayed) {
    BootHere();
    for (int i = 0; i < 6; ++i) mess().PlaceRandomDirt();
    gm().GenerateCustomerNow();
    bh::GameObject* cloud = mess().AttachSmell(gm().CustomersSpawned.back()->transform(), {0.f, 1.5f, 0.f});
    ASSERT_NE(cloud, nullptr);
    // Sprayed away: off its list, destroyed, booked, as the spray and the cleaner do.
    mess().smells.erase(
        std::remove(mess().smells.begin(), mess().smells.end(), bh::Ref<bh::GameObject>(cloud)),
        mess().smells.end());
    bh::Destroy(*cloud);
    mess().RemoveGarbage(nullptr);
    Frames(1);
    EXPECT_EQ(mess().MessCount(), 6);
    EXPECT_NEAR(Meter(), 0.3f, 1e-5f) << "a smell that never raised the meter does not lower it";
    const float left = Stored();
    session.reset();
    BootHere([&](bh::Store& s) { s.SetFloat("Garbage", left); });
    // 0.3 divided by 0.05 is 6, but in floats it can come out just below. Start-up must still
    // arrive at six and not cut it to five.
    EXPECT_EQ(mess().MessCount(), 6) << "the restart restores the mess that lay there";
}

}  // namespace
}  // namespace brass::testing
