#pragma once
#include <map>
#include <string>

namespace sdk {

struct AdRevenueReport {
    std::string mediationNetwork;
    double revenue = 0.0;
    std::string currency;
    // Keyed by the analytics service's standard parameter names ("ad_source", "ad_format",
    // "ad_unit_name").
    std::map<std::string, std::string> parameters;
};

// The attribution service, which receives advert revenue reports.
class Attribution {
  public:
    virtual ~Attribution() = default;
    virtual void ReportAdRevenue(const AdRevenueReport& report) = 0;
};

}  // namespace sdk
