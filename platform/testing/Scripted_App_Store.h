// Test double for the platform's store: every call noted, the products and
// each purchase's outcome set by the test, and any transaction sendable.
#pragma once

#include <string>
#include <vector>

#include "platform/services/App_Store.h"
#include "platform/testing/Scripted_Service.h"

namespace wh {

class Scripted_App_Store final : public App_Store, public Scripted_Service {
 public:
  using Scripted_Service::Scripted_Service;

  void Initialize(const std::vector<std::string>& product_ids) override {
    Note("Initialize " + std::to_string(product_ids.size()));
    Deliver([this, result = Init_Result] { Initialized.Emit(result); });
  }
  bool Is_Available() const override { return Available; }
  bool Can_Make_Payments() const override { return Payments; }
  void Buy(const std::string& product_id, int quantity) override {
    Note("Buy " + product_id + " " + std::to_string(quantity));
    if (!Answer_Purchases) return;
    Store_Transaction t{Outcome, "t" + std::to_string(++Last_Id), product_id,
                        Outcome == Store_Transaction::State::Failed ? "scripted failure" : ""};
    Send(t);
  }
  void Restore() override {
    Note("Restore");
    Deliver([this, result = Restore_Result] { Restore_Completed.Emit(result); });
  }
  void Finish_Transaction(const std::string& transaction_id) override { Note("Finish_Transaction " + transaction_id); }

  // Sends transactions as the store would, after Outcome_Steps.
  void Send(const Store_Transaction& t) { Send(std::vector<Store_Transaction>{t}); }
  void Send(std::vector<Store_Transaction> ts) {
    Deliver([this, ts = std::move(ts)] { Transactions_Changed.Emit(ts); });
  }

  bool Available = true;
  bool Payments = true;
  Store_Init_Result Init_Result{true, {}, {}, {}};
  Store_Restore_Result Restore_Result{true, {}, {}};
  Store_Transaction::State Outcome = Store_Transaction::State::Purchased;
  // False: a purchase is only noted; the test sends its transactions itself.
  bool Answer_Purchases = true;
  int Last_Id = 0;
};

}  // namespace wh
