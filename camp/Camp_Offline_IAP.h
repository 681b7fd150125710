// The camp's purchase window, opened by the coins shop and the gems shop:
// six packs of one currency bought with real money through the platform's
// store, each with its title, price and bonus, and a free amount for
// watching a rewarded video. The store and the advert service decide what
// happens; this window only asks them and shows the loading, processing and
// message windows of the camp while they answer.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/Object_Ref.h"

namespace wh {

class Camp_Offline_GUI;
class Engine;
class Scene_Object;

class Camp_Offline_IAP : public Component {
 public:
  static constexpr int Pack_Count = 6;
  // The two currencies of the window, as its buttons pass them.
  static constexpr int Coins_Shop = 0, Gems_Shop = 1;
  // The prices the window shows until the store has told its own (and
  // always on pack I), in pack order; the same for both currencies.
  static constexpr std::array<std::string_view, Pack_Count> Authored_Prices{"$0.99", "$1.99",  "$3.99",
                                                                            "$7.99", "$19.99", "$39.99"};
  // Each pack's price in steps of pack I's: what a pack's bonus is counted
  // against. [Units: prices of pack I]
  static constexpr std::array<int, Pack_Count> Price_Steps{1, 2, 4, 8, 20, 40};

  // The camp's interface, which shows the windows and holds the texts.
  Component_Ref<Camp_Offline_GUI> Camp_GUI;

  void Awake() override;

  // A pack's buy button (0 to 5): the store is asked for that pack; a
  // device that cannot pay does nothing.
  void IAP_Coins_Buy(int pack);
  void IAP_Gems_Buy(int pack);
  // The free amount: 0 coins, anything else gems. A video inside its
  // five-minute rest only says to wait.
  void Watch_Rewarded_Ad(int iap_shop);
  // Back to the camp: the main interface again, the window and both its
  // sections hidden.
  void Close_IAP();

  // The purchase key of a pack: the currency's prefix and the pack's number
  // as the store's products write it ("coins_pack_iii" for coins pack III);
  // empty for a pack the window has not.
  static std::string Purchase_Key(int currency, int pack);
  // What a pack gives beyond pack I's rate, as its label shows it ("+38%").
  static std::string Bonus_Amount_Text(int pack);

 private:
  void Buy(int currency, int pack);
};

// The labels of the purchase window the camp's interface fills, by the
// window's path under the interface: a title (0 to 5 the packs', 6 and 7 the
// two badges), a price (0 to 5) or a bonus (0 to 4, packs II to VI).
enum class Purchase_Label { Title, Price, Bonus };
std::string Purchase_Label_Path(int currency, Purchase_Label label, int index);

// The window's insides: for each currency a section of six pack cards (title,
// amount, bonus, badge, and the buy button showing the price) and the free
// video's button; the buttons ask the purchase window's component, which is
// put on the window and returned.
Camp_Offline_IAP& Build_Camp_Purchase_Window(Engine& engine, Scene_Object& window, Camp_Offline_GUI& camp);

}  // namespace wh
