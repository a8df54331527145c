/*
 * Keeps a copy of every ad revenue report in call order, for tests to inspect.
 */
#pragma once
#include <vector>

#include "sdk/attribution.h"

namespace testsupport {

class FakeAttribution final : public sdk::Attribution {
  public:
    std::vector<sdk::AdRevenueReport> reports;

    void ReportAdRevenue(const sdk::AdRevenueReport& report) override { reports.push_back(report); }
};

}  // namespace testsupport
