#pragma once
// One product button of the store counter's screen: the units of its product on the racks and the unit
// price. A product in stock sells when tapped; one out of stock takes the player to the product ordering.
#include "game/core/Enums.h"
#include "platform/scene/Component.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace brass {

class productOption : public bh::Component {
public:
    StoreItem ItemType = StoreItem::none;
    int Quantity = 0;  // units of ItemType on the store's racks, as of the last setup
    bh::Text* QuantityText = nullptr;
    bh::Text* SellingPriceText = nullptr;
    bh::Button* button = nullptr;

    /// Whether the products of this kind are on sale: the higher products need their licence.
    static bool Licensed(StoreItem item);

    /// Counts the stock, shows it with the price and binds the button to the sale or to the ordering.
    void Setup();

    void Start() override { Setup(); }
};

}  // namespace brass
