#include "sdk/desktop/desktop_attribution.h"

#include <iostream>

namespace sdk::desktop {

void DesktopAttribution::ReportAdRevenue(const AdRevenueReport& report) {
    std::cerr << "ATTRIBUTION: ad revenue " << report.revenue << ' ' << report.currency << " via "
              << report.mediationNetwork;
    for (const auto& [name, value] : report.parameters) std::cerr << ' ' << name << '=' << value;
    std::cerr << '\n';
}

}  // namespace sdk::desktop
