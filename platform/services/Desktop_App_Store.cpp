/*
 * Plays the part of a store from a local catalogue. Initialize loads the products that Buy later
 * looks up, so a purchase made before it fails as unknown. Buy settles the transaction at once or
 * leaves that to the dialog's buttons; either way it passes through Deliver, which remembers it
 * and posts the event. Finish_Transaction and Redeliver_Last work from that remembered
 * transaction, and Restore answers from the finished ones.
 */
#include "platform/services/Desktop_App_Store.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/Key_Value_Store.h"
#include "engine/Log.h"

namespace wh {

Desktop_App_Store::Desktop_App_Store(Engine& engine, std::string catalogue_path,
                                     std::function<Store_Dialog_Texts()> texts)
    : Engine_(engine), Catalogue_Path_(std::move(catalogue_path)), Texts_(std::move(texts)),
      Dialog_(engine, "Store_Dialog") {}

std::optional<std::vector<Store_Product>> Desktop_App_Store::Read_Catalogue(const std::string& text,
                                                                            std::string* error) {
  const auto fail = [error](std::string why) -> std::optional<std::vector<Store_Product>> {
    if (error) *error = std::move(why);
    return std::nullopt;
  };
  // With exceptions turned off, malformed text gives a discarded value, which the next line turns
  // into an error.
  const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) return fail("the catalogue is not a JSON object");
  const auto list = doc.find("products");
  if (list == doc.end() || !list->is_array()) return fail("the catalogue has no \"products\" list");
  std::vector<Store_Product> products;
  for (const nlohmann::json& p : *list) {
    if (!p.is_object()) return fail("a product of the catalogue is not an object");
    const auto text_of = [&p](const char* key) -> std::optional<std::string> {
      const auto v = p.find(key);
      if (v == p.end() || !v->is_string()) return std::nullopt;
      return v->get<std::string>();
    };
    const auto id = text_of("id"), price = text_of("price");
    // One bad product rejects the whole catalogue. Only the title is optional: an entry with id
    // "a", a price and no title is shown as "a".
    if (!id || id->empty() || !price) return fail("a product of the catalogue lacks its id or price");
    products.push_back({*id, *price, text_of("title").value_or(*id)});
  }
  return products;
}

void Desktop_App_Store::Initialize(const std::vector<std::string>& product_ids) {
  Asked_Ids_ = product_ids;
  Store_Init_Result result;
  std::ifstream file(Catalogue_Path_);
  std::stringstream text;
  text << file.rdbuf();
  std::string error;
  std::optional<std::vector<Store_Product>> read;
  // Tests whether the file opened. An empty file passes here and is then rejected by
  // Read_Catalogue, since empty text is not JSON.
  if (!file)
    error = "no catalogue at \"" + Catalogue_Path_ + "\"";
  else
    read = Read_Catalogue(text.str(), &error);
  if (!read) {
    Log::Error("Desktop store: " + error + "; no product can be bought");
    // Drops the products of any earlier Initialize, so Buy fails for every id after a failed load.
    Catalogue_.clear();
    result.Error = error;
  } else {
    Catalogue_ = *read;
    result.Ok = true;
    for (const std::string& id : product_ids) {
      // With Prices_Answered off, every id asked for is reported invalid though the result is Ok.
      // Catalogue_ stays filled, so Buy can still find the products.
      const Store_Product* p = Prices_Answered ? Product(id) : nullptr;
      if (p)
        result.Products.push_back(*p);
      else
        result.Invalid_Ids.push_back(id);
    }
  }
  Platform_Event_Queue::Post_To(Engine_, [this, result] { Initialized.Emit(result); });
}

// The pointer refers into Catalogue_ and is good only until the next Initialize replaces the list.
const Store_Product* Desktop_App_Store::Product(const std::string& id) const {
  for (const Store_Product& p : Catalogue_)
    if (p.Id == id) return &p;
  return nullptr;
}

std::string Desktop_App_Store::Next_Transaction_Id() {
  Key_Value_Store* store = Engine_.Service<Key_Value_Store>();
  const int n = (store ? store->Get_Int(Counter_Key, 0) : 0) + 1;
  if (store) {
    // Saved before the id is used, so a later run continues the count: a stored 4 gives
    // "desktop-5" and leaves 5 behind.
    store->Set_Int(Counter_Key, n);
    store->Save();
  }
  return "desktop-" + std::to_string(n);
}

void Desktop_App_Store::Deliver(Store_Transaction t) {
  // Set for failed and deferred outcomes too, so Redeliver_Last repeats whatever was delivered
  // last.
  Last_ = t;
  Platform_Event_Queue::Post_To(Engine_, [this, t] { Transactions_Changed.Emit({t}); });
}

void Desktop_App_Store::Buy(const std::string& product_id, int) {
  Store_Transaction t;
  t.Id = Next_Transaction_Id();
  t.Product_Id = product_id;
  const Store_Product* product = Product(product_id);
  // Takes the chosen outcome and resets it in one step, ahead of the product check, so a purchase
  // of an unknown product uses the choice up as well.
  const Next_Outcome outcome = std::exchange(Next, Next_Outcome::Dialog);
  if (!product) {
    t.Outcome = Store_Transaction::State::Failed;
    t.Error = "the store has no product \"" + product_id + "\"";
    Deliver(std::move(t));
    return;
  }
  switch (outcome) {
    case Next_Outcome::Purchased: t.Outcome = Store_Transaction::State::Purchased; break;
    case Next_Outcome::Deferred: t.Outcome = Store_Transaction::State::Deferred; break;
    case Next_Outcome::Failed:
      t.Outcome = Store_Transaction::State::Failed;
      t.Error = "the purchase failed";
      break;
    case Next_Outcome::Dialog: {
      const Store_Dialog_Texts texts = Texts_ ? Texts_() : Store_Dialog_Texts{};
      // Both copies carry the same transaction id, and the button pressed decides which is
      // delivered. Until then nothing is posted and Last_ keeps the previous transaction, hence
      // the return that skips the Deliver below.
      Store_Transaction bought = t, cancelled = t;
      bought.Outcome = Store_Transaction::State::Purchased;
      cancelled.Outcome = Store_Transaction::State::Failed;
      cancelled.Error = Cancel_Error;
      Dialog_.Open(texts.Title, product->Title + "  " + product->Price + texts.No_Payment,
                   {{Buy_Button, texts.Buy, [this, bought] { Deliver(bought); }},
                    {Cancel_Button, texts.Cancel, [this, cancelled] { Deliver(cancelled); }}});
      return;
    }
  }
  Deliver(std::move(t));
}

bool Desktop_App_Store::Redeliver_Last() {
  if (!Last_) return false;
  // Deliver takes its argument by value, so the transaction is copied before Last_ is assigned
  // again. The id is unchanged, which lets a listener recognise the repeat.
  Deliver(*Last_);
  return true;
}

void Desktop_App_Store::Restore() {
  Store_Restore_Result result{true, {}, Finished_};
  // Changes the result's own copies; Finished_ keeps the outcomes as delivered. With nothing
  // finished, the result is Ok with an empty list.
  for (Store_Transaction& t : result.Restored) t.Outcome = Store_Transaction::State::Restored;
  Platform_Event_Queue::Post_To(Engine_, [this, result] { Restore_Completed.Emit(result); });
}

void Desktop_App_Store::Finish_Transaction(const std::string& transaction_id) {
  if (Last_ && Last_->Id == transaction_id) Finished_.push_back(*Last_);
}

}  // namespace wh
