#include "sdk/desktop/desktop_attribution.h"

#include <iostream>

namespace sdk::desktop {

void DesktopAttribution::ReportAdRevenue(const AdRevenueReport& report) {
    std::cerr << "ATTRIBUTION: ad revenue " << report.revenue << ' ' << report.currency << " via "
              << report.mediationNetwork;
    // The ad unit is a deployment setting: the line says only whether one was reported.
    for (const auto& [name, value] : report.parameters) {
        std::cerr << ' ' << name << '='
                  << (name != "ad_unit_name" ? value
                      : value.empty()        ? "(none)"
                                             : "(set)");
    }
    std::cerr << '\n';
}

}  // namespace sdk::desktop
