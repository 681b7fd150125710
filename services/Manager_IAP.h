// In-app purchases: six packs of coins and six of gems through the
// platform's store. A purchase adds its coins or gems, raises the VIP level,
// makes the account premium (no more interstitials) and saves; the camp then
// shows that it went through. The store's localised prices are kept for the
// camp's purchase window. Each transaction is granted once: its id is kept
// in the store before the store is told the transaction is finished, so a
// store that sends it again (after a crash, on the next run) grants nothing.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/Call_Record.h"
#include "core/Hub_Links.h"
#include "engine/Component.h"
#include "platform/services/App_Store.h"
#include "platform/services/Platform_Events.h"

namespace wh {

class Manager_IAP : public Component, public Purchase_Restore {
 public:
  static constexpr int Pack_Count = 12;
  struct Pack {
    std::string_view Product_Id;
    int Currency;  // 0 coins, 1 gems
    int Amount;
    int VIP_Levels;
  };
  // By price index: the order of the purchase window and of `Texts_Shop_Packs`.
  static constexpr std::array<Pack, Pack_Count> Packs{{
      {"coins_pack_i", 0, 10000, 2},   {"coins_pack_ii", 0, 26250, 5},   {"coins_pack_iii", 0, 55000, 10},
      {"coins_pack_iv", 0, 115000, 20}, {"coins_pack_v", 0, 300000, 50},  {"coins_pack_vi", 0, 650000, 100},
      {"gems_pack_i", 1, 2000, 2},     {"gems_pack_ii", 1, 5250, 5},     {"gems_pack_iii", 1, 11000, 10},
      {"gems_pack_iv", 1, 23000, 20},   {"gems_pack_v", 1, 60000, 50},    {"gems_pack_vi", 1, 130000, 100},
  }};
  // The purchase keys the camp's window makes: the currency's prefix and the
  // pack's number; each buys the product of the same name.
  static constexpr std::array<std::string_view, 2> Purchase_Key_Prefixes{"coins_pack_", "gems_pack_"};
  // Where the ids of granted transactions are kept, one a line. A list found
  // damaged is set aside under this key followed by a number.
  static constexpr const char* Granted_Key = "IAP_Granted_Transactions";
  static constexpr const char* Damaged_Granted_Key_Prefix = "IAP_Granted_Transactions.damaged-";
  // The longest transaction id kept. [Units: characters]
  static constexpr std::size_t Max_Transaction_Id = 200;

  // The store's price of each pack by price index; empty until it reported.
  std::array<std::string, Pack_Count> Price_Table;

  void Start() override;
  void On_Enable() override;
  void On_Disable() override;

  // Buys the pack of the purchase key; a key of no pack does nothing.
  void Purchase_Product(const std::string& product_to_buy);
  void Restore_Purchases() override;
  bool Can_Make_Payments() const;
  // Whether the store has reported any price.
  bool Prices_Known() const;
  // The ids of the transactions granted so far, on this device.
  std::vector<std::string> Granted_Transactions() const;

  // The store's events.
  void On_Store_Initialized(const Store_Init_Result& result);
  void On_Transaction_State_Change(const std::vector<Store_Transaction>& transactions);
  void On_Restore_Purchases_Complete(const Store_Restore_Result& result);

  // The pack of a store product id (null for none of the twelve).
  static const Pack* Pack_Of(std::string_view product_id);
  // Whether the camp's window could have made this purchase key.
  static bool Is_Purchase_Key(std::string_view key);
  static std::vector<std::string> Product_Ids();

  Call_Record Calls;

 private:
  App_Store* Store() const;
  bool In_Camp() const;
  void Tell_Camp(int message_row);
  bool Grant(const Store_Transaction& t, const Pack& pack);
  bool Record_Granted(const std::string& id);
  // The granted ids as kept; a damaged list is first set aside with a log
  // line and a new one begun.
  std::vector<std::string> Read_Granted();

  Platform_Subscription Initialized_, Changed_, Restored_;
};

}  // namespace wh
