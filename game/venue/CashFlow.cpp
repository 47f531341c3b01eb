#include "game/venue/CashFlow.h"

#include <utility>
#include <vector>

namespace brass {
namespace {
struct Entry {
    int id = 0;
    CashFlowListeners::Listener listener;
};
std::vector<Entry>& Entries() {
    static std::vector<Entry> entries;
    return entries;
}
int& NextId() {
    static int next = 0;
    return next;
}
}  // namespace

int CashFlowListeners::Add(Listener listener) {
    const int id = ++NextId();
    Entries().push_back({id, std::move(listener)});
    return id;
}

void CashFlowListeners::Remove(int id) {
    std::vector<Entry>& entries = Entries();
    for (auto it = entries.begin(); it != entries.end(); ++it)
        if (it->id == id) {
            entries.erase(it);
            return;
        }
}

void CashFlowListeners::Tell(const CashChange& change) {
    // A copy: a listener that adds or removes one while being told does not upset the walk.
    const std::vector<Entry> entries = Entries();
    for (const Entry& e : entries)
        if (e.listener) e.listener(change);
}

}  // namespace brass
