// The platform's store as the game uses it: the products with their
// localised prices, whether payments can be made, buying one product,
// restoring earlier purchases and finishing a transaction once the game has
// granted it. Every outcome comes back as an event on the platform's queue.
#pragma once

#include <string>
#include <vector>

#include "platform/services/Platform_Events.h"

namespace wh {

struct Store_Product {
  std::string Id;
  std::string Price;  // localised, as shown to the player ("$0.99")
  std::string Title;
};

struct Store_Transaction {
  enum class State { Purchased, Failed, Deferred, Restored };
  State Outcome = State::Failed;
  // The store's own id of the transaction; a store that sends the same
  // transaction again (after a crash, on another run) sends the same id.
  std::string Id;
  std::string Product_Id;
  std::string Error;  // set when failed
};

struct Store_Init_Result {
  bool Ok = false;
  std::string Error;  // when not Ok
  std::vector<Store_Product> Products;
  std::vector<std::string> Invalid_Ids;  // asked for but unknown to the store
};

struct Store_Restore_Result {
  bool Ok = false;
  std::string Error;
  std::vector<Store_Transaction> Restored;
};

const char* State_Name(Store_Transaction::State state);

class App_Store {
 public:
  virtual ~App_Store() = default;

  // Asks for these products; Initialized follows.
  virtual void Initialize(const std::vector<std::string>& product_ids) = 0;
  virtual bool Is_Available() const = 0;
  virtual bool Can_Make_Payments() const = 0;
  // Transactions_Changed follows, once or more.
  virtual void Buy(const std::string& product_id, int quantity) = 0;
  // Restore_Completed follows.
  virtual void Restore() = 0;
  // The game has granted the transaction: the store stops sending it.
  virtual void Finish_Transaction(const std::string& transaction_id) = 0;

  Platform_Signal<Store_Init_Result> Initialized;
  Platform_Signal<std::vector<Store_Transaction>> Transactions_Changed;
  Platform_Signal<Store_Restore_Result> Restore_Completed;
};

}  // namespace wh
