#pragma once
// CurrencyHandler<T>: a balance of one currency, kept in memory and saved in
// the shared currencies file under the handler's SaveKey on every change (and
// at each trip to the background), so a crash loses no coins. A change that
// would take the balance below zero or past the int32 range is refused with one
// error line and changes nothing: a wrapped or negative balance would be saved
// and could not be told from a real one. A currencies file that can't be read
// is set aside by the serializer, never deleted: its backup is used if that
// reads (one warning), else the balance starts from the authored default (one
// error line).
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>

#include "core/save_access.h"
#include "engine/assets/field_visitor.h"
#include "engine/core/event.h"
#include "engine/core/log.h"
#include "meta/currencies/currency_data_so.h"
#include "meta/currencies/currency_update_data.h"
#include "meta/currencies/resource_handler.h"

namespace Olvaren::ResourcesFramework {

template <class T>
class CurrencyHandler : public ResourceHandler<T, int32_t> {
 public:
  // The first letter is the Cyrillic capital Es (U+0421): earlier runs saved
  // under that name, and a Latin C would find none of their balances.
  static constexpr std::string_view SaveFilePath = "\u0421urrenciesData.es3";

  engine::Event<CurrencyUpdateData> UpdateBalance;

  void Reflect(engine::FieldVisitor& v) override {
    ResourceHandler<T, int32_t>::Reflect(v);
    v.Field("_currencyData", _currencyData);
  }

  virtual std::string_view SaveKey() const = 0;

  int32_t Balance() const { return _balance; }
  const CurrencyDataSO& CurrencyData() const { return *EnsureCurrencyData(); }

  bool IsEnoughCurrency(int32_t needAmount) const { return _balance >= needAmount; }

  bool TrySpend(int32_t amount) {
    if (amount < 0) {
      Refuse("can't spend " + std::to_string(amount) + ": the amount is negative");
      return false;
    }
    if (!IsEnoughCurrency(amount)) return false;
    this->RemoveResource(amount);
    return true;
  }

  void AddResource(int32_t addValue) override {
    if (addValue < 0) return Refuse("can't add " + std::to_string(addValue) + ": the amount is negative");
    if (_balance > std::numeric_limits<int32_t>::max() - addValue) {
      return Refuse("can't add " + std::to_string(addValue) + ": the balance would overflow");
    }
    ChangeBalance(addValue);
  }

  void RemoveResource(int32_t removeValue) override {
    if (removeValue < 0) return Refuse("can't remove " + std::to_string(removeValue) + ": the amount is negative");
    if (removeValue > _balance) return Refuse("can't remove " + std::to_string(removeValue) + ": the balance would go negative");
    ChangeBalance(-removeValue);
  }

  void LoadData() override {
    const int32_t fallback = EnsureCurrencyData()->defaultValue;
    engine::SaveSerializer* serializer = CurrentSaveSerializer();
    _balance = serializer ? serializer->Load<int32_t>(SaveKey(), fallback, SaveFilePath) : fallback;
    _loaded = true;
  }

  void SaveData() override {
    // Until the saved balance is read, the one in memory is not the player's:
    // writing it would replace theirs (a handler made by ResourceHandlerCreator,
    // or one placed in the scene and never asked for, is paused like any other).
    if (!_loaded) return;
    if (engine::SaveSerializer* serializer = CurrentSaveSerializer()) {
      serializer->Save<int32_t>(SaveKey(), _balance, SaveFilePath);
    }
  }

 private:
  const std::shared_ptr<CurrencyDataSO>& EnsureCurrencyData() const {
    if (!_currencyData) {
      engine::LogError(std::string(T::StaticType().name) + " has no currency data; the default balance is 0");
      _currencyData = std::make_shared<CurrencyDataSO>();
    }
    return _currencyData;
  }

  void Refuse(const std::string& why) const {
    engine::LogError(std::string(T::StaticType().name) + ": " + why + "; the balance stays " + std::to_string(_balance));
  }

  void ChangeBalance(int32_t delta) {
    const CurrencyUpdateData data(_balance + delta, _balance);
    _balance = data.newBalance;
    // Before the listeners: whatever they do, the coins are already on disk.
    SaveData();
    UpdateBalance.Invoke(data);
  }

  // The authored description; a blank one stands in (after one error) when the template lacks it.
  mutable std::shared_ptr<CurrencyDataSO> _currencyData;
  int32_t _balance = 0;
  bool _loaded = false;
};

}  // namespace Olvaren::ResourcesFramework
