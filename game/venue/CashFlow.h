#pragma once
// What a change of the venue's cash was for. Every income and every spending names its kind and the thing it
// paid for or came from, so whoever reads the cash flow (a balance of the day by kind, the scripted player's
// ledger of purchases) tells the changes apart without guessing from amounts.
#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "game/core/Enums.h"

namespace brass {

enum class CashFlow {
    Unnamed = 0,  // a change that did not say what it was for
    // Income.
    Membership = 1,   // a membership sold; `what` names the membership
    Product = 2,      // a product sold at the store counter; `what` names the product
    Reward = 3,       // a reward offer's cash
    Task = 4,         // a daily task claimed
    Achievement = 5,  // an achievement level reached
    // Either way.
    Tutorial = 6,  // the tutorial's grants, its venue purchase, its start cash
    // Spending.
    Station = 7,     // `what` names the station by the key of its purchase flag (GymMachine::PurchaseKey)
    Licence = 8,     // `what` names the licence (its LicensesPrefs member)
    Pack = 9,        // a product pack; `what` names the product
    Bill = 10,       // `what` is the bill's day number
    Staff = 11,      // `what` names the worker (its WorkerType member)
    Billboard = 12,  // `what` is the billboard's index, from 0
};

namespace enum_names {
inline constexpr std::array<std::string_view, 13> kCashFlow{
    "Unnamed", "Membership", "Product", "Reward", "Task",  "Achievement", "Tutorial",
    "Station", "Licence",    "Pack",    "Bill",   "Staff", "Billboard"};
}  // namespace enum_names

constexpr std::string_view Name(CashFlow v) {
    return enum_names::Lookup(enum_names::kCashFlow, static_cast<int>(v));
}

/// One change of the cash, as the single cash setter made it.
struct CashChange {
    CashFlow kind = CashFlow::Unnamed;
    std::string what;    // the thing paid for or paid by, as the kind says
    float before = 0.f;  // [cash]
    float after = 0.f;   // [cash]
    /// Signed: negative for a spending.
    float amount() const { return after - before; }
};

/// Those who follow the cash flow. Process-wide, so a follower outlives scene changes; whoever listens
/// forgets its listener before it goes. Listeners only read: they never change the game.
class CashFlowListeners {
public:
    using Listener = std::function<void(const CashChange&)>;
    /// Adds a listener; returns its id for Remove.
    static int Add(Listener listener);
    static void Remove(int id);
    /// Tells every listener, in the order they were added.
    static void Tell(const CashChange& change);
};

}  // namespace brass
