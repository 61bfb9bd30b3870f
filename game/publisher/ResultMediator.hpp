#pragma once

namespace splice {

// How a rewarded offer ended. `AdsMediator` exposes it as AdsMediator::ResultMediator.
enum class ResultMediator : int { NoThanks = 0, AdsDone = 1, AdsAbort = 2 };

}  // namespace splice
