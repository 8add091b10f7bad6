#pragma once
// The five coin packs sold for real money, in shop order: the product id the host's purchase
// flow takes, the message posted when the pack is chosen in the shop and again when it is
// credited, and the analytics event of the credit. Pack k is credited from entry k of the
// configuration's shop.

namespace game {

struct CoinPack {
    const char* productId;
    const char* notification;
    const char* event;
};

inline constexpr CoinPack kCoinPacks[] = {
    {"com.velmaroot.coins1", "shop_099_msg", "shop_1"},
    {"com.velmaroot.coins2", "shop_499_msg", "shop_2"},
    {"com.velmaroot.coins3", "shop_999_msg", "shop_3"},
    {"com.velmaroot.coins4", "shop_1999_msg", "shop_4"},
    {"com.velmaroot.coins5", "shop_4999_msg", "shop_5"},
};

}  // namespace game
