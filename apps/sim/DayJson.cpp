#include "apps/sim/DayJson.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "game/venue/GymManager.h"

namespace brass::sim {
namespace {
// Money to the cent, so the line reads as the text line's figures do.
double Cents(double amount) { return std::round(amount * 100.0) / 100.0; }

bool IsPurchase(CashFlow kind) {
    return kind == CashFlow::Station || kind == CashFlow::Licence || kind == CashFlow::Staff ||
           kind == CashFlow::Billboard;
}
}  // namespace

DayCashBook::DayCashBook() {
    listener_ = CashFlowListeners::Add([this](const CashChange& change) { Book(change); });
}

DayCashBook::~DayCashBook() { CashFlowListeners::Remove(listener_); }

void DayCashBook::Book(const CashChange& change) {
    const auto kind = static_cast<std::size_t>(change.kind);
    if (kind >= day_.income.size()) return;
    // What changes after the closing (the day-end screen's claims) counts towards the next day, as the cash
    // at closing does: each day's income less its spending is then its change of cash at closing.
    // The venue counts as closed from its closing to the next opening; the part of that after Take is the
    // next morning, which belongs to the day it begins.
    const bool closed = GymManager::instance && GymManager::instance->GymTimeEnded;
    if (!closed) morning_ = false;
    Day& book = closed && !morning_ ? next_ : day_;
    const double amount = static_cast<double>(change.amount());
    if (amount > 0.0) book.income[kind] += amount;
    if (amount < 0.0) {
        book.spending[kind] -= amount;
        if (IsPurchase(change.kind))
            book.purchases.push_back({change.kind, change.what, static_cast<float>(-amount)});
    }
}

DayCashBook::Day DayCashBook::Take() {
    Day day = std::move(day_);
    day_ = std::move(next_);
    next_ = Day{};
    morning_ = true;
    return day;
}

std::string DayJson(const content::DayReport& r, const DayCashBook::Day& cash) {
    nlohmann::ordered_json j;
    j["day"] = r.day;
    j["cash"] = Cents(r.cash);
    j["earned"] = Cents(r.earned);
    j["spent"] = Cents(r.spent);
    j["profit"] = Cents(static_cast<double>(r.earned) - static_cast<double>(r.spent));
    j["arrived"] = r.arrived;
    j["served"] = r.served;
    j["angered"] = cash.angered;
    j["bought"] = r.bought;
    j["wear"] = r.wear;
    j["broken"] = r.broken;
    j["repairs"] = r.repairs;
    j["mess"] = r.mess;
    j["hygiene"] = Cents(r.hygiene);
    j["xp"] = r.xp;
    j["level"] = r.level;
    j["time"] = Cents(r.timeOfDay);
    j["sold"] = r.sold;
    j["licences"] = r.licences;
    j["tasksCompleted"] = r.tasksCompleted;
    j["tasksClaimed"] = r.tasksClaimed;
    j["cups"] = r.cups;
    j["billsPaid"] = r.billsPaid;
    j["billsUnpaid"] = r.billsUnpaid;
    j["cleaned"] = r.cleaned;
    j["fixed"] = r.fixed;
    j["stock"] = r.stock;
    j["thrown"] = r.thrown;
    j["tutorial"] = r.tutorial;
    j["billboards"] = r.billboards;
    nlohmann::ordered_json income = nlohmann::ordered_json::object();
    nlohmann::ordered_json spending = nlohmann::ordered_json::object();
    for (std::size_t k = 0; k < cash.income.size(); ++k) {
        const std::string name(enum_names::kCashFlow[k]);
        if (cash.income[k] > 0.0) income[name] = Cents(cash.income[k]);
        if (cash.spending[k] > 0.0) spending[name] = Cents(cash.spending[k]);
    }
    j["income"] = std::move(income);
    j["spending"] = std::move(spending);
    nlohmann::ordered_json purchases = nlohmann::ordered_json::array();
    for (const DayCashBook::Purchase& p : cash.purchases)
        purchases.push_back(
            {{"kind", std::string(Name(p.kind))}, {"what", p.what}, {"amount", Cents(p.amount)}});
    j["purchases"] = std::move(purchases);
    return j.dump();
}

}  // namespace brass::sim
