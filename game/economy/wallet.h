#pragma once

namespace game {

// How a credit shows on the gold counter.
enum class GoldShown {
    Effect,    // dlgUpdateGold: the counter lights its effect and counts up
    NoEffect,  // dlgUpdateGoldNoEffect: the caller flies its own coins to the counter
    Later,     // no event: the menu's win celebration counts the win's gold up
};

// The one way the gold balance changes. A credit is added and saved at once; a debit is carried
// out by the enabled gold counter (ButtonGold) as it counts down, so gold is only spent on a
// screen that shows it.
class Wallet {
  public:
    // The saved balance as the counter shows it: its whole part, never below 0.
    static int Balance();
    static bool CanAfford(int amount);

    // Adds `amount`, saves the player record, then tells the counter as `shown` says. False,
    // changing nothing, for a negative amount or with no saved records to add to.
    static bool Credit(int amount, GoldShown shown);

    // Spends `amount` through the enabled gold counter. False, changing nothing, when the balance
    // is short, the amount is not positive or no counter is enabled to carry the debit out; the
    // caller then opens PopupOutOfGold or gives nothing.
    static bool Debit(int amount);

    // What this run has credited and debited so far, and how many debits were made.
    static long long Credited() { return credited_; }
    static long long Debited() { return debited_; }

  private:
    static inline long long credited_ = 0;
    static inline long long debited_ = 0;
};

}  // namespace game
