/*
 * Builds the purchase window, fills it for the shop that opened it, and passes its buttons'
 * requests on. Build_Camp_Purchase_Window creates the cards and the component; Button_Open_IAP
 * later writes titles, prices and bonuses into the labels. A buy button carries its pack number to
 * Buy, which turns it into a purchase key for the camp interface, while the free video goes to the
 * advert service. Purchase_Label_Path and the builder must agree on object names, and a currency's
 * number (0 coins, 1 gems) selects sections, keys and rewards throughout.
 */
#include "camp/Camp_Offline_IAP.h"

#include <algorithm>
#include <cmath>

#include "camp/Camp_Offline_GUI.h"
#include "camp/Camp_Window_Parts.h"
#include "core/Manager_DB.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Scene_Object.h"
#include "engine/ui/UI_Panel.h"
#include "localisation/Text_Tables.h"
#include "services/Manager_Ads.h"
#include "services/Manager_IAP.h"

namespace wh {
namespace {

// Indexed by pack number from 0, so pack 2 is "iii".
constexpr std::array<std::string_view, Camp_Offline_IAP::Pack_Count> Pack_Numerals{"i", "ii", "iii", "iv", "v", "vi"};
// The store's price table holds the coin packs from 0 and the gem packs from 6.
constexpr int Gem_Prices_From = 6;
// `Texts_Shop_Packs`: the gem packs' titles follow the coins'; then the
// free videos' captions and the two badges.
constexpr int Gem_Titles_From = 6, Free_Coins_Row = 12, Watch_Ad_Row = 14, Popular_Row = 15, Best_Offer_Row = 16;
// The two badges stand on these packs' cards.
constexpr int Popular_Pack = 2, Best_Offer_Pack = 5;
constexpr int Bonus_Row = 104;  // Texts_Interface: " bonus!"
// Texts_Camp_Labels: the two shops' signs, the window's title.
constexpr int Gems_Shop_Sign = 6, Coins_Shop_Sign = 7;

// Guards the table lookups, where a negative number cast to an unsigned index would become huge.
bool Valid_Pack(int pack) { return pack >= 0 && pack < Camp_Offline_IAP::Pack_Count; }
bool Valid_Shop(int currency) {
  return currency == Camp_Offline_IAP::Coins_Shop || currency == Camp_Offline_IAP::Gems_Shop;
}

// The section of a currency and its pack cards.
std::string Section_Path(int currency) {
  return std::string(Camp_Offline_GUI::Sub_Panel_Names[static_cast<std::size_t>(
      currency == Camp_Offline_IAP::Gems_Shop ? Camp_Sub_Panel::Gem_Packs : Camp_Sub_Panel::Coin_Packs)]);
}
// With no slash, rfind gives npos, and npos + 1 wraps to 0, so the whole name comes back.
std::string Leaf_Name(const std::string& path) { return path.substr(path.rfind('/') + 1); }
std::string Card_Path(int currency, int pack) { return Section_Path(currency) + "/Pack_" + std::to_string(pack); }
// Used both to create the button and to find its price label, so the two cannot drift apart.
std::string Buy_Button_Name(int currency) {
  return currency == Camp_Offline_IAP::Gems_Shop ? "Button_Gem_Pack" : "Button_Coin_Pack";
}

}  // namespace

std::string Camp_Offline_IAP::Purchase_Key(int currency, int pack) {
  // The empty key is the signal Buy tests for. The prefixes are indexed by currency and have to
  // stand in the order coins, gems.
  if (!Valid_Shop(currency) || !Valid_Pack(pack)) return {};
  return std::string(Manager_IAP::Purchase_Key_Prefixes[static_cast<std::size_t>(currency)]) +
         std::string(Pack_Numerals[static_cast<std::size_t>(pack)]);
}

// Both currencies' packs grow alike, so one text serves the coin and the gem
// pack of a number.
std::string Camp_Offline_IAP::Bonus_Amount_Text(int pack) {
  if (!Valid_Pack(pack)) return {};
  const double base = Manager_IAP::Packs[0].Amount;
  const double pays_for = base * Price_Steps[static_cast<std::size_t>(pack)];
  const auto percent = static_cast<long>(std::lround(100.0 * (Manager_IAP::Packs[static_cast<std::size_t>(pack)].Amount - pays_for) / pays_for));
  return "+" + std::to_string(percent) + "%";
}

std::string Purchase_Label_Path(int currency, Purchase_Label label, int index) {
  switch (label) {
    case Purchase_Label::Title:
      // The last two title indices are badges, not packs, and must be caught before the general
      // case, which would build the path of a card that does not exist.
      if (index == Camp_Offline_GUI::Pack_Title_Count - 2) return Card_Path(currency, Popular_Pack) + "/Text_Badge";
      if (index == Camp_Offline_GUI::Pack_Title_Count - 1) return Card_Path(currency, Best_Offer_Pack) + "/Text_Badge";
      return Card_Path(currency, index) + "/Text_Title";
    case Purchase_Label::Price:
      return Card_Path(currency, index) + "/" + Buy_Button_Name(currency) + "/Text";
    case Purchase_Label::Bonus:
      // Pack I has no bonus: the five labels are packs II to VI's.
      return Card_Path(currency, index + 1) + "/Text_Bonus";
  }
  return {};
}

void Camp_Offline_IAP::Awake() {
  // The buttons send these names as text, so a handler's name here and in the builder must be
  // changed together. The argument is the pack for the two purchases and the currency for the
  // video.
  Register_Message("IAP_Coins_Buy", [this](const Message_Arg& a) { IAP_Coins_Buy(Arg_Int(a)); });
  Register_Message("IAP_Gems_Buy", [this](const Message_Arg& a) { IAP_Gems_Buy(Arg_Int(a)); });
  Register_Message("Watch_Rewarded_Ad", [this](const Message_Arg& a) { Watch_Rewarded_Ad(Arg_Int(a)); });
  Register_Message_Void("Close_IAP", [this] { Close_IAP(); });
}

void Camp_Offline_IAP::IAP_Coins_Buy(int pack) { Buy(Coins_Shop, pack); }
void Camp_Offline_IAP::IAP_Gems_Buy(int pack) { Buy(Gems_Shop, pack); }

void Camp_Offline_IAP::Buy(int currency, int pack) {
  Camp_Offline_GUI* camp = Camp_GUI.Get();
  if (!camp) return;
  const std::string key = Purchase_Key(currency, pack);
  // Stops an unknown shop or pack before the store is asked; the warning is the only trace.
  if (key.empty()) {
    Log::Warning("The purchase window has no pack " + std::to_string(pack) + "; nothing is bought");
    return;
  }
  camp->IAP_Buy(key);
}

void Camp_Offline_IAP::Watch_Rewarded_Ad(int iap_shop) {
  Camp_Offline_GUI* camp = Camp_GUI.Get();
  Manager_DB* hub = Manager_DB::Find_Hub(Get_Engine());
  Manager_Ads* ads = hub ? hub->Manager_Ads.Get() : nullptr;
  if (!camp || !ads) return;
  const int kind = iap_shop == 0 ? Manager_Ads::Rewarded_Coins : Manager_Ads::Rewarded_Gems;
  // Asked before the loading window opens, so a video still resting brings up only the message.
  if (!ads->Rewarded_Ready(kind)) {
    camp->Show_Message_Panel(Text(Get_Engine(), Table::Texts_Interface, 62));
    return;
  }
  // Has to come before the advert call: that call may hide the loading window itself, and a window
  // shown afterwards would stay open.
  camp->Show_Loading(Text(Get_Engine(), Table::Texts_Main_Menu, 1));
  // With no video to show, the advert service hides the loading window and
  // says so itself.
  ads->Rewarded_Video_Ad_Show(kind);
}

void Camp_Offline_IAP::Close_IAP() {
  Camp_Offline_GUI* camp = Camp_GUI.Get();
  if (!camp) return;
  camp->Show_Panel(Camp_Panel::Main_Interface, true);
  camp->Show_Panel(Camp_Panel::Purchase, false);
  camp->Show_Sub_Panel(Camp_Sub_Panel::Coin_Packs, false);
  camp->Show_Sub_Panel(Camp_Sub_Panel::Gem_Packs, false);
}

// --- opening the window (an operation of the camp's interface) ----------------------

void Camp_Offline_GUI::Button_Open_IAP(int iap_type) {
  // An unknown shop is turned away before any panel changes.
  if (!Valid_Shop(iap_type)) return;
  Bind();
  const bool gems = iap_type == Camp_Offline_IAP::Gems_Shop;
  Calls.Add("Button_Open_IAP " + std::to_string(iap_type));
  Show_Panel(Camp_Panel::Main_Interface, false);
  Show_Panel(Camp_Panel::Purchase, true);
  // One section is shown and the other hidden each time, so opening the second shop straight after
  // the first does not leave both visible.
  Show_Sub_Panel(gems ? Camp_Sub_Panel::Gem_Packs : Camp_Sub_Panel::Coin_Packs, true);
  Show_Sub_Panel(gems ? Camp_Sub_Panel::Coin_Packs : Camp_Sub_Panel::Gem_Packs, false);
  // The shop's sign, on one line.
  std::string title = Text(Get_Engine(), Table::Texts_Camp_Labels, gems ? Gems_Shop_Sign : Coins_Shop_Sign);
  std::replace(title.begin(), title.end(), '\n', ' ');
  // Looked up by name in the window, and skipped quietly when the window or its label is absent.
  if (Scene_Object* window = Panels[Camp_Panel::Purchase].Get())
    if (Scene_Object* label = window->Find_Child("Text_Title")) Set_Label(Object_Ref(label), title);
  // Only the opened currency's labels are filled; the other section waits for its own opening.
  auto& titles = gems ? Gem_Pack_Titles : Coin_Pack_Titles;
  auto& prices = gems ? Gem_Pack_Prices : Coin_Pack_Prices;
  auto& bonuses = gems ? Gem_Pack_Bonuses : Coin_Pack_Bonuses;

  // Pack I's label keeps the price it was made with; the others show the
  // store's once it has told them. A pack the store did not return keeps its
  // price too, rather than standing blank.
  Manager_DB* hub = Hub_.Get();
  const Manager_IAP* iap = hub ? hub->Manager_IAP.Get() : nullptr;
  const int first = gems ? Gem_Prices_From : 0;
  // Pack I's entry stands for its whole currency: if it is empty, none of the six prices is
  // touched. The loop starts at 1 to leave pack I's label alone, so gem pack 3 reads entry 6 + 3 =
  // 9.
  if (iap && iap->Prices_Known() && !iap->Price_Table[static_cast<std::size_t>(first)].empty())
    for (int i = 1; i < Pack_Price_Count; ++i) {
      const std::string& price = iap->Price_Table[static_cast<std::size_t>(first + i)];
      if (!price.empty()) Set_Label(prices[static_cast<std::size_t>(i)], price);
    }
  const int title_from = gems ? Gem_Titles_From : 0;
  for (int i = 0; i < Camp_Offline_IAP::Pack_Count; ++i)
    Set_Label(titles[static_cast<std::size_t>(i)], Text(Get_Engine(), Table::Texts_Shop_Packs, title_from + i));
  Set_Label(titles[Pack_Title_Count - 2], Text(Get_Engine(), Table::Texts_Shop_Packs, Popular_Row));
  Set_Label(titles[Pack_Title_Count - 1], Text(Get_Engine(), Table::Texts_Shop_Packs, Best_Offer_Row));
  // Label 0 belongs to pack II, hence i + 1. The percentage and the caption join into text such as
  // "+38% bonus!".
  for (int i = 0; i < Pack_Bonus_Count; ++i)
    Set_Label(bonuses[static_cast<std::size_t>(i)],
              Camp_Offline_IAP::Bonus_Amount_Text(i + 1) + Text(Get_Engine(), Table::Texts_Interface, Bonus_Row));
}

// --- the window's insides --------------------------------------------------------------

Camp_Offline_IAP& Build_Camp_Purchase_Window(Engine& e, Scene_Object& window, Camp_Offline_GUI& camp) {
  auto& iap = window.Add_Component<Camp_Offline_IAP>();
  // Each button handler returns at once without this reference.
  iap.Camp_GUI = &camp;
  for (int currency : {Camp_Offline_IAP::Coins_Shop, Camp_Offline_IAP::Gems_Shop}) {
    const bool gems = currency == Camp_Offline_IAP::Gems_Shop;
    Scene_Object* section = window.Find_Child(Leaf_Name(Section_Path(currency)));
    // A currency whose section is missing gets no cards; the other one is still built.
    if (!section) continue;
    for (int pack = 0; pack < Camp_Offline_IAP::Pack_Count; ++pack) {
      Scene_Object& card = e.Create_Object("Pack_" + std::to_string(pack), section);
      card.Add_Component<UI_Panel>();
      // One table holds both currencies, so gem pack 2 is entry 8.
      const Manager_IAP::Pack& sold = Manager_IAP::Packs[static_cast<std::size_t>((gems ? Gem_Prices_From : 0) + pack)];
      // Created empty, like the bonus and badge below, because Button_Open_IAP writes the text on
      // each opening.
      Camp_Label(e, card, "Text_Title", "");
      Camp_Label(e, card, "Text_Amount", std::to_string(sold.Amount));
      if (pack > 0) Camp_Label(e, card, "Text_Bonus", "");
      if (pack == Popular_Pack || pack == Best_Offer_Pack) Camp_Label(e, card, "Text_Badge", "");
      // The click is sent to the window, where the component listens, with the pack number as its
      // argument. The caption is the authored price until the store's replaces it.
      Camp_Button(e, card, Buy_Button_Name(currency), window, gems ? "IAP_Gems_Buy" : "IAP_Coins_Buy",
                  std::string(Camp_Offline_IAP::Authored_Prices[static_cast<std::size_t>(pack)]), pack);
    }
    Scene_Object& free = e.Create_Object("Free_Video", section);
    free.Add_Component<UI_Panel>();
    // Row 12 for coins, 13 for gems.
    Camp_Label(e, free, "Text_Title", Text(e, Table::Texts_Shop_Packs, Free_Coins_Row + (gems ? 1 : 0)));
    Camp_Label(e, free, "Text_Amount",
               std::to_string(gems ? Camp_Offline_GUI::Rewarded_Gems_Amount : Camp_Offline_GUI::Rewarded_Coins_Amount));
    // Passes the currency rather than a pack: 0 leads to the coins video, 1 to the gems one.
    Camp_Button(e, free, "Button_Watch_Rewarded_Ad", window, "Watch_Rewarded_Ad", Text(e, Table::Texts_Shop_Packs, Watch_Ad_Row),
                currency);
  }
  camp.Purchase_Window = Object_Ref(window);
  return iap;
}

}  // namespace wh
