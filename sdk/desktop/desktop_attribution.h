#pragma once
#include "sdk/attribution.h"

namespace sdk::desktop {

// Nothing to send on the desktop: each revenue report becomes an "ATTRIBUTION:" line on stderr,
// with the ad unit left out.
class DesktopAttribution final : public Attribution {
  public:
    void ReportAdRevenue(const AdRevenueReport& report) override;
};

}  // namespace sdk::desktop
