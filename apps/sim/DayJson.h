#pragma once
// The runner's day line as one JSON object (--json): the text line's fields as numbers, plus where the day's
// cash came from and went, by kind, from the venue's cash flow.
#include <array>
#include <string>
#include <vector>

#include "autopilot/DayRunner.h"
#include "game/venue/CashFlow.h"

namespace brass::sim {

/// Follows the venue's cash flow from one closing to the next: income and spending per kind, and the
/// stations, licences, hires and billboards bought. Only reads.
class DayCashBook {
public:
    struct Purchase {
        CashFlow kind = CashFlow::Unnamed;
        std::string what;
        float amount = 0.f;  ///< [cash] spent, positive
    };
    struct Day {
        std::array<double, enum_names::kCashFlow.size()> income{};    ///< [cash] per kind
        std::array<double, enum_names::kCashFlow.size()> spending{};  ///< [cash] per kind, positive
        std::vector<Purchase> purchases;
        long angered = 0;  ///< customers angered that day (filled by the caller)
    };

    DayCashBook();
    ~DayCashBook();
    DayCashBook(const DayCashBook&) = delete;
    DayCashBook& operator=(const DayCashBook&) = delete;

    /// What was booked since the closing before the last one was taken (or since the book began), up to the
    /// latest closing; what came after that closing stays for the next Take.
    Day Take();

private:
    void Book(const CashChange& change);
    int listener_ = -1;
    Day day_;
    Day next_;             ///< booked after the closing: the next day's
    bool morning_ = true;  ///< since Take (or the start) and before the doors opened
};

/// The day as one line of JSON: the fields of DayLine under the same names, "income" and "spending" by kind
/// (only the kinds that moved), "angered", and "purchases" (kind, what, amount) of stations, licences, staff
/// and billboards in the order they were paid.
std::string DayJson(const content::DayReport& report, const DayCashBook::Day& cash);

}  // namespace brass::sim
