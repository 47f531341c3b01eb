#pragma once
// Billboards outside the venue, rented from the tablet's marketing screen. Each is bought once, for its price
// or through the reward offer, and then shows the venue's logo for good; every billboard raises the
// customer multiplier by one, which shortens the wait between arrivals. There is no running cost.
#include <cstddef>
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace brass {

class MarketingManager : public bh::Component {
public:
    static constexpr const char* kStatusKey = "BillBoardStatus";  // + the billboard's number in decimal
    static constexpr const char* kPanelName = "BillBoard";        // + the billboard's number from 1
    static constexpr const char* kAdPlacement = "BillBoard";

    // Indexed by billboard number; the content gives every array the same length.
    std::vector<int> billBoardPrices;               // [cash] the price of each billboard
    std::vector<bh::Text*> TabbillBoardPricesText;  // the tablet entries' price labels
    std::vector<bh::GameObject*> billBoardAd;       // the advertisement; its first child draws the logo
    std::vector<bh::GameObject*> Tabpurchased;      // the tablet entries' "bought" marks
    std::vector<bh::Image*> TabbillBoardimgs;       // the tablet entries' pictures
    std::vector<std::string> billBoardAdSprites;    // what an entry shows once its billboard is bought

    static inline MarketingManager* instance = nullptr;

    /// The billboards the arrays describe in full: the shortest array's length.
    std::size_t Count() const;
    /// Billboard `b` is bought (stored status 1).
    static bool IsBought(int b);
    /// Billboards bought, all told.
    int BoughtCount() const;

    /// Brings the billboards and the tablet entries in line with the stored status and the current logo.
    void updateBillBoards();
    /// A tablet entry's buy action: the purchase panel for billboard `b`.
    void PlaceAd(int b);
    void PayWithCash(int b);
    void PayWithAd(int b);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    bool InRange(int b) const { return b >= 0 && static_cast<std::size_t>(b) < Count(); }
    void Place(int b);
};

}  // namespace brass
