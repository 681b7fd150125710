// The store on the desktop, where no store runs: the products and prices
// come from a local catalogue file, and buying opens the game's own confirm
// dialog, which says that no payment is taken here; its buy button ends the
// transaction purchased and its cancel button failed. What the next purchase
// ends in may instead be chosen beforehand (the driver's `iap next`), and the
// last transaction can be sent again, as a store does after a crash.
//
// The catalogue is JSON: {"products": [{"id": "coins_pack_i", "price":
// "$0.99", "title": "Coins pack I"}, ...]}.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/App_Store.h"
#include "platform/services/Platform_Overlay.h"

namespace wh {

class Engine;

struct Store_Dialog_Texts {
  std::string Title = "Confirm purchase";
  std::string No_Payment = "\n\nNo payment is taken here: the store on this computer is a stand-in and buying costs nothing";
  std::string Buy = "Buy";
  std::string Cancel = "Cancel";
};

class Desktop_App_Store final : public App_Store {
 public:
  enum class Next_Outcome { Dialog, Purchased, Failed, Deferred };
  static constexpr const char* Buy_Button = "Button_Store_Buy";
  static constexpr const char* Cancel_Button = "Button_Store_Cancel";
  static constexpr const char* Cancel_Error = "The player cancelled the purchase";
  // The store's count of transactions, so ids stay unique over runs.
  static constexpr const char* Counter_Key = "Desktop_Store_Transactions";

  Desktop_App_Store(Engine& engine, std::string catalogue_path, std::function<Store_Dialog_Texts()> texts = {});

  void Initialize(const std::vector<std::string>& product_ids) override;
  bool Is_Available() const override { return true; }
  bool Can_Make_Payments() const override { return Payments; }
  void Buy(const std::string& product_id, int quantity) override;
  void Restore() override;
  void Finish_Transaction(const std::string& transaction_id) override;

  // Sends the last transaction again, as it was; false when there was none.
  bool Redeliver_Last();
  // The products of the catalogue file; none (with one log line) when it
  // cannot be read or does not parse.
  static std::optional<std::vector<Store_Product>> Read_Catalogue(const std::string& text, std::string* error);

  bool Payments = true;
  // Whether initialising reports the catalogue's prices, or finds none.
  bool Prices_Answered = true;
  // What the next purchase ends in; back to the dialog after it.
  Next_Outcome Next = Next_Outcome::Dialog;
  bool Dialog_Open() const { return Dialog_.Is_Open(); }

 private:
  std::string Next_Transaction_Id();
  void Deliver(Store_Transaction t);
  const Store_Product* Product(const std::string& id) const;

  Engine& Engine_;
  std::string Catalogue_Path_;
  std::function<Store_Dialog_Texts()> Texts_;
  std::vector<Store_Product> Catalogue_;
  std::vector<std::string> Asked_Ids_;
  std::optional<Store_Transaction> Last_;
  std::vector<Store_Transaction> Finished_;
  Platform_Overlay Dialog_;
};

}  // namespace wh
