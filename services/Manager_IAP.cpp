/*
 * Sells the packs through the platform's store and grants what was bought. Start hands the store
 * the product ids, and Purchase_Product only places an order; the result comes back through
 * On_Transaction_State_Change, which checks the transaction and calls Grant. Since a store can
 * send one transaction several times, the ids of granted ones are kept in the key-value store and
 * looked up before a grant. The order matters: the id is recorded, then the goods are added, and
 * the transaction is finished last.
 */
#include "services/Manager_IAP.h"

#include <algorithm>
#include <sstream>

#include "core/Manager_Character.h"
#include "core/Manager_DB.h"
#include "core/Manager_Inventory.h"
#include "core/Manager_Scene.h"
#include "core/Scene_Names.h"
#include "engine/Engine.h"
#include "engine/Key_Value_Store.h"
#include "engine/Log.h"
#include "localisation/Text_Tables.h"
#include "services/Manager_Ads.h"

namespace wh {
namespace {

constexpr int Purchased_Row = 63, Failed_Row = 65;

std::string Describe(const Store_Product& p) { return p.Id + " " + p.Price + " \"" + p.Title + "\""; }

}  // namespace

const Manager_IAP::Pack* Manager_IAP::Pack_Of(std::string_view product_id) {
  for (const Pack& p : Packs)
    if (p.Product_Id == product_id) return &p;
  // Null marks a product that is not sold here; the purchase and grant paths both rely on it to
  // refuse unknown ids.
  return nullptr;
}

bool Manager_IAP::Is_Purchase_Key(std::string_view key) {
  // A key has to be the id of a pack and also begin with one of the known prefixes. A key shorter
  // than a prefix is compared whole and so does not match.
  if (!Pack_Of(key)) return false;
  for (std::string_view prefix : Purchase_Key_Prefixes)
    if (key.substr(0, prefix.size()) == prefix) return true;
  return false;
}

std::vector<std::string> Manager_IAP::Product_Ids() {
  std::vector<std::string> ids;
  for (const Pack& p : Packs) ids.emplace_back(p.Product_Id);
  return ids;
}

App_Store* Manager_IAP::Store() const { return Get_Engine().Service<App_Store>(); }

void Manager_IAP::Start() {
  Object().Dont_Destroy_On_Load();
  // The answer, with the prices, arrives in On_Store_Initialized through the subscription made in
  // On_Enable.
  if (App_Store* store = Store()) store->Initialize(Product_Ids());
}

void Manager_IAP::On_Enable() {
  App_Store* store = Store();
  if (!store) return;
  // The handlers capture this, so On_Disable has to release the three subscriptions.
  Initialized_ = Platform_Subscription(store->Initialized, [this](Store_Init_Result r) { On_Store_Initialized(r); });
  Changed_ = Platform_Subscription(store->Transactions_Changed,
                                   [this](std::vector<Store_Transaction> ts) { On_Transaction_State_Change(ts); });
  Restored_ = Platform_Subscription(store->Restore_Completed,
                                    [this](Store_Restore_Result r) { On_Restore_Purchases_Complete(r); });
}

void Manager_IAP::On_Disable() {
  Initialized_.Reset();
  Changed_.Reset();
  Restored_.Reset();
}

bool Manager_IAP::Can_Make_Payments() const {
  const App_Store* store = Store();
  return store && store->Can_Make_Payments();
}

bool Manager_IAP::Prices_Known() const {
  // One filled price is enough; products the store left out keep an empty text.
  for (const std::string& price : Price_Table)
    if (!price.empty()) return true;
  return false;
}

void Manager_IAP::Purchase_Product(const std::string& product_to_buy) {
  Calls.Add("Purchase_Product " + product_to_buy);
  if (product_to_buy.empty()) return;
  if (Is_Purchase_Key(product_to_buy)) {
    // Orders a single unit and grants nothing. Without a store the call ends silently.
    if (App_Store* store = Store()) store->Buy(product_to_buy, 1);
    return;
  }
  Log::Warning("Purchases: \"" + product_to_buy + "\" is none of the twelve packs; nothing is bought");
}

void Manager_IAP::Restore_Purchases() {
  Calls.Add("Restore_Purchases");
  App_Store* store = Store();
  // The outcome comes to On_Restore_Purchases_Complete.
  if (store && store->Is_Available()) store->Restore();
}

void Manager_IAP::On_Store_Initialized(const Store_Init_Result& result) {
  // Returns before the price table is touched, so a failed start keeps whatever prices were there.
  if (!result.Ok) {
    Log::Error("Store initialization failed with error. Error: " + result.Error);
    return;
  }
  Log::Info("Store initialized successfully.");
  Log::Info("Total products fetched: " + std::to_string(result.Products.size()));
  Log::Info("Below are the available products:");
  // Emptied first, so a product missing from this answer does not keep an old price.
  Price_Table.fill("");
  for (std::size_t i = 0; i < result.Products.size(); ++i) {
    const Store_Product& p = result.Products[i];
    // Price_Table runs parallel to Packs. A product that matches Packs[2] fills Price_Table[2],
    // wherever it stands in the store's list, and an id that matches no pack is just logged.
    for (std::size_t k = 0; k < Packs.size(); ++k)
      if (Packs[k].Product_Id == p.Id) Price_Table[k] = p.Price;
    Log::Info("[" + std::to_string(i) + "]: " + Describe(p));
  }
  Log::Info("Total invalid products: " + std::to_string(result.Invalid_Ids.size()));
  if (result.Invalid_Ids.empty()) return;
  Log::Info("Here are the invalid product ids:");
  for (std::size_t i = 0; i < result.Invalid_Ids.size(); ++i)
    Log::Info("[" + std::to_string(i) + "]: " + result.Invalid_Ids[i]);
}

std::vector<std::string> Manager_IAP::Granted_Transactions() const {
  std::vector<std::string> ids;
  const Key_Value_Store* store = Get_Engine().Service<Key_Value_Store>();
  if (!store) return ids;
  // One id a line, blank lines skipped. The ids are not checked here; Read_Granted does that
  // before it relies on the list.
  std::istringstream lines(store->Get_String(Granted_Key));
  for (std::string id; std::getline(lines, id);)
    if (!id.empty()) ids.push_back(id);
  return ids;
}

namespace {

// An id as a store writes it: printable, without blanks, of a bounded length.
bool Plausible_Id(std::string_view id) {
  if (id.empty() || id.size() > Manager_IAP::Max_Transaction_Id) return false;
  // Shuts out blanks, line breaks and other control characters, since a line break inside an id
  // would split it into two entries. Bytes from 0x80 up fail as well, whether char is signed or
  // not.
  return std::all_of(id.begin(), id.end(), [](char c) { return c > ' ' && c < 0x7f; });
}

}  // namespace

std::vector<std::string> Manager_IAP::Read_Granted() {
  Key_Value_Store* store = Get_Engine().Service<Key_Value_Store>();
  const Key_Value_Store::Value* kept = store ? store->Find(Granted_Key) : nullptr;
  if (!kept) return {};
  // A value of another type under the key counts as damage, as does any line that is not a
  // plausible id; the scan stops at the first such line.
  bool damaged = !std::holds_alternative<std::string>(*kept);
  if (!damaged) {
    std::istringstream lines(std::get<std::string>(*kept));
    for (std::string id; !damaged && std::getline(lines, id);) damaged = !id.empty() && !Plausible_Id(id);
  }
  if (!damaged) return Granted_Transactions();
  // Kept whole where a person can look at it; the ids in it can no longer be
  // trusted to stop a second grant, and the log says so.
  std::string backup;
  // Counts up to the first free key, so an earlier backup is not overwritten: with 1 and 2 taken,
  // this one goes under 3.
  for (int n = 1;; ++n) {
    backup = Damaged_Granted_Key_Prefix + std::to_string(n);
    if (!store->Has(backup)) break;
  }
  // The backup keeps the type of the damaged value, be it text, int or float.
  if (const std::string* text = std::get_if<std::string>(kept)) store->Set_String(backup, *text);
  else if (const int* i = std::get_if<int>(kept)) store->Set_Int(backup, *i);
  else store->Set_Float(backup, std::get<float>(*kept));
  // Deleted only after the copy is made; the save then writes both changes together.
  store->Delete_Key(Granted_Key);
  store->Save();
  Log::Error(std::string("Purchases: the list of granted transactions was damaged; it is kept under \"") + backup +
             "\" and a new list begins, so a transaction the store sends again may be granted once more");
  return {};
}

// Kept and written before anything is granted: a crash after this point
// loses the grant of one purchase at worst, never grants one twice.
bool Manager_IAP::Record_Granted(const std::string& id) {
  Key_Value_Store* store = Get_Engine().Service<Key_Value_Store>();
  // Any false from here stops Grant before currency or VIP levels are added.
  if (!store) {
    Log::Error("Purchases: no store to keep transaction ids in; nothing is granted");
    return false;
  }
  std::string kept;
  // The list is rebuilt whole from the checked ids and the new one is put at the end, each closed
  // by a line break, so A1 and B2 with a new C3 become three lines.
  for (const std::string& granted : Read_Granted()) kept += granted + "\n";
  kept += id + "\n";
  store->Set_String(Granted_Key, kept);
  if (!store->Save()) {
    Log::Error("Purchases: the transaction id could not be written; the grant waits for the store to send it again");
    return false;
  }
  return true;
}

bool Manager_IAP::In_Camp() const {
  const Manager_DB* hub = Get_Component<Manager_DB>();
  const Manager_Scene* scenes = hub ? hub->Manager_Scene.Get() : nullptr;
  return scenes && scenes->Current_Scene_Name == Scene_Camp;
}

void Manager_IAP::Tell_Camp(int message_row) {
  // The messages belong to the camp's interface. A purchase that completes in another scene is
  // still granted, without a message.
  if (!In_Camp()) return;
  const Manager_DB* hub = Get_Component<Manager_DB>();
  Scene_Object* gui = hub ? hub->Scene_GUI.Get() : nullptr;
  if (!gui) return;
  gui->Send_Message("Hide_Processing_Panel", {}, Message_Need::Optional);
  gui->Send_Message("Show_Message_Panel", Text(Get_Engine(), Table::Texts_Interface, message_row), Message_Need::Optional);
}

// A known limitation: the game has no purchase server of its own, so a
// purchase is trusted on the store's answer alone; no receipt is checked
// anywhere the player cannot reach. A store that lies, or a device whose
// store has been tampered with, is granted what it says was bought.
bool Manager_IAP::Grant(const Store_Transaction& t, const Pack& pack) {
  Manager_DB* hub = Get_Component<Manager_DB>();
  // The hub is tested first on purpose: with no hub there is nothing to grant to, and an id
  // recorded then would block the grant when the store sends the transaction again.
  if (!hub || !Record_Granted(t.Id)) return false;
  Calls.Add("Grant " + t.Product_Id);
  if (Manager_Inventory* inventory = hub->Manager_Inventory.Get())
    inventory->Add_Currency(pack.Currency, pack.Amount);  // held at the 32-bit maximum
  // Added to the level the character already has, so several packs build up.
  if (Manager_Character* character = hub->Manager_Character.Get()) character->VIP_Level += pack.VIP_Levels;
  hub->Account_Type = Manager_DB::Premium_Account;
  // Bought adverts away: from this purchase on, not only from the next load.
  if (Manager_Ads* ads = hub->Manager_Ads.Get()) ads->Ads_Removed = true;
  // Saved after the currency, the VIP level and the account type are set, so that the saved game
  // holds them together.
  hub->Save_Data(true);
  if (In_Camp())
    if (Scene_Object* gui = hub->Scene_GUI.Get()) {
      // The amounts on screen are refreshed before the message panel opens.
      gui->Send_Message("Update_Player_Money", {}, Message_Need::Optional);
      gui->Send_Message("Update_Player_VIP", {}, Message_Need::Optional);
    }
  Tell_Camp(Purchased_Row);
  Log::Info("Buy product with id:" + t.Product_Id + " finished successfully.");
  return true;
}

void Manager_IAP::On_Transaction_State_Change(const std::vector<Store_Transaction>& transactions) {
  App_Store* store = Store();
  for (const Store_Transaction& t : transactions) {
    // A transaction without an id could not be recognised if it came again, so it is refused. The
    // loop then goes on with the others.
    if (t.Id.empty()) {
      Log::Error("Purchases: a transaction without an id (product \"" + t.Product_Id + "\") was refused; nothing is granted");
      continue;
    }
    // One id a line in the kept list: an id that could break the list is
    // not one a store writes.
    if (!Plausible_Id(t.Id)) {
      // The product text is cut to 64 characters to keep the log line short, and the malformed id
      // itself is not written out.
      Log::Error("Purchases: a transaction with a malformed id (product \"" + t.Product_Id.substr(0, 64) +
                 "\") was refused; nothing is granted");
      continue;
    }
    switch (t.Outcome) {
      case Store_Transaction::State::Failed:
        Tell_Camp(Failed_Row);
        Log::Info("Buy product with id:" + t.Product_Id + " failed with error. Error: " + t.Error);
        break;
      case Store_Transaction::State::Deferred:
        // The processing window stays until the store decides.
        Log::Info("Buy product with id:" + t.Product_Id + " deferred; waiting for the store's decision");
        break;
      case Store_Transaction::State::Purchased: {
        // Read anew for each purchase, not once for the batch: if the same id stands twice in one
        // batch, the first grant has recorded it and the second is found here.
        const std::vector<std::string> granted = Read_Granted();
        if (std::find(granted.begin(), granted.end(), t.Id) != granted.end()) {
          Log::Info("Purchases: transaction of " + t.Product_Id + " sent again; it was granted before");
          // Finished without a grant, to tell the store that this transaction has been dealt with.
          if (store) store->Finish_Transaction(t.Id);
          break;
        }
        const Pack* pack = Pack_Of(t.Product_Id);
        if (!pack) {
          // Nothing of the twelve: nothing granted, the account stays as it was.
          Tell_Camp(Failed_Row);
          Log::Error("Purchases: product \"" + t.Product_Id + "\" is none of the twelve packs; nothing is granted");
          // Finished although nothing was granted, because sending it again would not make the
          // product known.
          if (store) store->Finish_Transaction(t.Id);
          break;
        }
        // Unfinished when it could not be granted: the store sends it again.
        if (Grant(t, *pack) && store) store->Finish_Transaction(t.Id);
        break;
      }
      // Restored transactions grant nothing and are not recorded.
      case Store_Transaction::State::Restored:
        break;
    }
  }
}

// Reports to the log only; a restore changes neither the account nor the granted list.
void Manager_IAP::On_Restore_Purchases_Complete(const Store_Restore_Result& result) {
  if (!result.Ok) {
    Log::Error("Request to restore purchases failed with error. Error: " + result.Error);
    return;
  }
  Log::Info("Request to restore purchases finished successfully.");
  Log::Info("Total restored products: " + std::to_string(result.Restored.size()));
  for (std::size_t i = 0; i < result.Restored.size(); ++i)
    Log::Info("[" + std::to_string(i) + "]: " + result.Restored[i].Product_Id);
}

}  // namespace wh
