/*
 * Joins each enumeration to an array of names in which a member's integer value is its position.
 * An overload of Name() takes the enum, picks the matching array and hands both to Lookup, which
 * checks the range before it indexes. This works because the values start at 0 and run on without
 * gaps, so a member added, removed or moved has to change in the enum and in the array together.
 * The returned views point at string literals, so they stay valid for the whole run.
 */
#pragma once
// The enumerations several subsystems share, with their integer values, and the one table per enumeration
// that gives each member's name. Wherever a member becomes a store key or an on-screen text, its name comes
// from `Name()`.
#include <array>
#include <string_view>

namespace brass {

enum class MachineType {
    ArcadeMachine = 0,
    MotoGp = 1,
    WhatAMole = 2,
    ChangeRoom = 3,
    ArcadeShooter = 4,
    Pacman = 5,
    PunchingMachine = 6,
    ClawMachine = 7,
    ArcadeDancing = 8,
    SwimingPool = 9,
};
// Value 0 is a real member here, so Name gives the text none for it and not the empty view that
// marks a value out of range.
enum class StoreItem {
    none = 0,
    Water = 1,
    PreWorkout = 2,
    ProteinBar = 3,
    PowderGreen = 4,
    PowderYellow = 5,
    Milk = 6
};
enum class LicensesPrefs {
    none = 0,
    MachinesLvl2License = 1,
    MachinesLvl3License = 2,
    MachinesLvl4License = 3,
    WorkersLicense = 4,
    ShopLicense = 5,
    ProductsLvl2License = 6,
    ProductsLvl3License = 7,
    SwimingPoolLicense = 8,
    ExpansionLicense = 9,
};
enum class TaskType {
    RepairMachine = 0,
    AttendCustomer = 1,
    CleanDirt = 2,
    RemoveSmell = 3,
    PickGarbage = 4,
    SellProduct = 5
};
// The first six follow TaskType in order under different names, such as AttendCustomer and
// CustomerAttended, both 1; the membership counter reports both for one sale.
enum class AchievementType {
    MachinesRepaired = 0,
    CustomerAttended = 1,
    DirtCleaned = 2,
    SmellRemoved = 3,
    GarbagePicked = 4,
    ProductSold = 5,
    CashEarned = 6,
    CashSpent = 7,
};
enum class ToolsType { Hands = 0, Broom = 1, Spray = 2, Wrench = 3 };
enum class WorkerType { Cleaner = 0, Mechanic = 1, Trainer = 2 };
// The values double as button indexes at the membership counter, which casts the tapped index back
// to this type.
enum class SubscriptionType { Economy = 0, Ultimate = 1, Premium = 2 };

namespace enum_names {
// The stated size catches one name too many at compile time, but one too few compiles and leaves
// an empty view at the end.
inline constexpr std::array<std::string_view, 10> kMachineType{
    "ArcadeMachine", "MotoGp",          "WhatAMole",   "ChangeRoom",    "ArcadeShooter",
    "Pacman",        "PunchingMachine", "ClawMachine", "ArcadeDancing", "SwimingPool"};
inline constexpr std::array<std::string_view, 7> kStoreItem{
    "none", "Water", "PreWorkout", "ProteinBar", "PowderGreen", "PowderYellow", "Milk"};
inline constexpr std::array<std::string_view, 10> kLicensesPrefs{
    "none",        "MachinesLvl2License", "MachinesLvl3License", "MachinesLvl4License", "WorkersLicense",
    "ShopLicense", "ProductsLvl2License", "ProductsLvl3License", "SwimingPoolLicense",  "ExpansionLicense"};
inline constexpr std::array<std::string_view, 6> kTaskType{"RepairMachine", "AttendCustomer", "CleanDirt",
                                                           "RemoveSmell",   "PickGarbage",    "SellProduct"};
inline constexpr std::array<std::string_view, 8> kAchievementType{
    "MachinesRepaired", "CustomerAttended", "DirtCleaned", "SmellRemoved",
    "GarbagePicked",    "ProductSold",      "CashEarned",  "CashSpent"};
inline constexpr std::array<std::string_view, 4> kToolsType{"Hands", "Broom", "Spray", "Wrench"};
inline constexpr std::array<std::string_view, 3> kWorkerType{"Cleaner", "Mechanic", "Trainer"};
inline constexpr std::array<std::string_view, 3> kSubscriptionType{"Economy", "Ultimate", "Premium"};

template <std::size_t N>
constexpr std::string_view Lookup(const std::array<std::string_view, N>& table, int value) {
    // In the four-entry tools table 3 gives Wrench, while 4 and -1 give an empty view instead of a
    // read outside the array.
    return value >= 0 && static_cast<std::size_t>(value) < N ? table[static_cast<std::size_t>(value)]
                                                             : std::string_view{};
}
}  // namespace enum_names

/// The member's name exactly as declared; empty for a value outside the enumeration.
constexpr std::string_view Name(MachineType v) {
    return enum_names::Lookup(enum_names::kMachineType, static_cast<int>(v));
}
constexpr std::string_view Name(StoreItem v) {
    return enum_names::Lookup(enum_names::kStoreItem, static_cast<int>(v));
}
constexpr std::string_view Name(LicensesPrefs v) {
    return enum_names::Lookup(enum_names::kLicensesPrefs, static_cast<int>(v));
}
constexpr std::string_view Name(TaskType v) {
    return enum_names::Lookup(enum_names::kTaskType, static_cast<int>(v));
}
constexpr std::string_view Name(AchievementType v) {
    return enum_names::Lookup(enum_names::kAchievementType, static_cast<int>(v));
}
constexpr std::string_view Name(ToolsType v) {
    return enum_names::Lookup(enum_names::kToolsType, static_cast<int>(v));
}
constexpr std::string_view Name(WorkerType v) {
    return enum_names::Lookup(enum_names::kWorkerType, static_cast<int>(v));
}
constexpr std::string_view Name(SubscriptionType v) {
    return enum_names::Lookup(enum_names::kSubscriptionType, static_cast<int>(v));
}

}  // namespace brass
