// Ad revenue: the analytics event "ad_impression" for every format, then the attribution
// report built from the network's own record for banners, interstitials and rewarded ads.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "ads_fixture.h"
#include "platform/log/log.h"
#include "platform/sdk/service_system.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace gw::test {
namespace {

// Notes, as each report arrives, how many analytics events came before it and whether the
// format's log line was already written.
class OrderedAttribution : public RecordingAttribution {
  public:
    // Keeps references, not copies, so the counts are read at the moment a report arrives.
    OrderedAttribution(const RecordingAnalytics& analytics, const ScopedLogCapture& log)
        : analytics_(analytics), log_(log) {}
    void TrackAdRevenue(const AdRevenue& report) override {
        // Both sizes are positions in time: 1 here means the analytics event had already been sent
        // when the report came in.
        eventsBefore.push_back(analytics_.events().size());
        logLinesBefore.push_back(log_.Lines().size());
        RecordingAttribution::TrackAdRevenue(report);
    }
    std::vector<size_t> eventsBefore;
    std::vector<size_t> logLinesBefore;

  private:
    const RecordingAnalytics& analytics_;
    const ScopedLogCapture& log_;
};

enum class Kind { Banner, Interstitial, Rewarded, MediumRectangle, AppOpen };

struct RevenueCase {
    const char* name;
    Kind kind;
    const char* format;
    // Whether attribution gets a report for this format; the analytics event is expected either
    // way.
    bool reported;
    const char* logLine;  // null: none
};

void PrintTo(const RevenueCase& c, std::ostream* os) {
    *os << c.name;
}

class AdsRevenue : public AdsWorld, public ::testing::WithParamInterface<RevenueCase> {
  protected:
    void SetUp() override {
        auto ordered = std::make_unique<OrderedAttribution>(*analytics, log);
        // The raw pointer has to be taken before the move, which leaves the unique_ptr empty. The
        // service system owns the object from then on.
        reports = ordered.get();
        // Swapped in before the manager starts, so the manager never works with the fixture's
        // default recorder. The explicit base type names the service being replaced.
        world.engine.system<ServiceSystem>()->Use(std::unique_ptr<Attribution>(std::move(ordered)));
        StartManager();
        ads->ClearCalls();
    }
    // Maps a format to the event its revenue arrives on. Medium rectangles have a single event
    // outside the per-format groups. AppOpen leaves the switch for the final return, so each path
    // returns a reference.
    AdUnitEvent& PaidEvent(Kind kind) {
        AdEvents& events = ads->events();
        switch (kind) {
            case Kind::Banner:
                return events.banner.revenuePaid;
            case Kind::Interstitial:
                return events.interstitial.revenuePaid;
            case Kind::Rewarded:
                return events.rewarded.revenuePaid;
            case Kind::MediumRectangle:
                return events.mediumRectangleRevenuePaid;
            case Kind::AppOpen:
                break;
        }
        return events.appOpen.revenuePaid;
    }

    // Lives as long as the fixture and therefore also holds start-up lines; the test has to count
    // from its own starting point.
    ScopedLogCapture log;
    OrderedAttribution* reports = nullptr;
};

// Fires one paid event and checks the whole chain: the analytics event, the format's log line, the
// lookup of the network's record and the attribution report, in that order. Formats without a
// report stop after the first step.
TEST_P(AdsRevenue, AnalyticsEventFirstThenTheReportFromTheNetworksRecord) {
    const RevenueCase& c = GetParam();
    const std::string unit = "unit-U";
    // The network's record for the unit differs from the one passed with the event in its
    // placement: the report must take the network's.
    ads->SetAdInfo(unit, AdInfo{unit, "network-N", c.format, "placement-P", 0.0021, "exact"});
    const size_t linesBefore = log.Lines().size();
    PaidEvent(c.kind).Fire(unit,
                           AdInfo{unit, "network-N", c.format, "event-placement", 0.0021, "exact"});

    // An assertion and not an expectation, because the next line indexes the first element.
    ASSERT_EQ(analytics->events().size(), 1u);
    const AnalyticsEvent& event = analytics->events()[0];
    EXPECT_EQ(event.name, "ad_impression");
    // The match covers order and type too: the value must be passed as a number, while the other
    // parameters are strings.
    EXPECT_THAT(event.parameters,
                ElementsAre(AnalyticsParameter{"ad_platform", std::string(kAdMediationVendor)},
                            AnalyticsParameter{"ad_source", std::string("network-N")},
                            AnalyticsParameter{"ad_unit_name", unit},
                            AnalyticsParameter{"ad_format", std::string(c.format)},
                            AnalyticsParameter{"value", 0.0021},
                            AnalyticsParameter{"currency", std::string("USD")}));

    std::vector<std::string> lines;
    for (size_t i = linesBefore; i < log.Lines().size(); ++i) lines.push_back(log.Lines()[i].text);
    if (c.logLine) {
        EXPECT_THAT(lines, ElementsAre(c.logLine));
    } else {
        EXPECT_THAT(lines, IsEmpty());
    }
    // For these formats the manager must not even ask the network for its record, so the absence
    // of the lookup is checked along with the absence of a report.
    if (!c.reported) {
        EXPECT_THAT(reports->reports(), IsEmpty());
        EXPECT_EQ(ads->CountCalls("GetAdInfo"), 0);
        return;
    }
    // "placement-P" exists only in the network's record and "event-placement" only in the event,
    // so this field tells which of the two the report was built from.
    EXPECT_THAT(reports->reports(), ElementsAre(AdRevenue{"local_ad_mediation", 0.0021, "USD",
                                                          "network-N", unit, "placement-P"}));
    EXPECT_THAT(ads->calls(), ElementsAre(AdCall{"GetAdInfo", {unit}}));
    EXPECT_THAT(reports->eventsBefore, ElementsAre(1u));
    // A banner adds one line, so with 5 lines before the event the report must see 6, meaning the
    // line was written first. A rewarded ad adds none and the report sees 5.
    EXPECT_THAT(reports->logLinesBefore, ElementsAre(linesBefore + lines.size()));
}

// Having a report and having a log line are separate: rewarded ads are reported without a line of
// their own.
INSTANTIATE_TEST_SUITE_P(
    Formats, AdsRevenue,
    ::testing::Values(RevenueCase{"Banner", Kind::Banner, "BANNER", true, "Banner ad revenue paid"},
                      RevenueCase{"Interstitial", Kind::Interstitial, "INTER", true,
                                  "Interstitial revenue paid"},
                      RevenueCase{"Rewarded", Kind::Rewarded, "REWARDED", true, nullptr},
                      RevenueCase{"MediumRectangle", Kind::MediumRectangle, "MREC", false, nullptr},
                      RevenueCase{"AppOpen", Kind::AppOpen, "APPOPEN", false, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

using AdsRevenueRecords = AdsWorld;

// No record is set for the unit, so the lookup finds nothing to report. The analytics event still
// goes out, since it is built from the data passed with the event.
TEST_F(AdsRevenueRecords, NoRecordForTheUnitSendsNoReport) {
    StartManager();
    ads->events().interstitial.revenuePaid.Fire(
        kIntersUnit, AdInfo{kIntersUnit, "Fake", "INTER", "", 0.005, "exact"});
    EXPECT_EQ(analytics->events().size(), 1u);
    EXPECT_THAT(attribution->reports(), IsEmpty());
}

// Each pass fires twice. First both the event and the record hold the bad number, and nothing may
// go out but a log line. Then the event is finite while the record is still bad, which separates
// the check on the event from the check on the record.
TEST_F(AdsRevenueRecords, RevenueThatIsNotAFiniteNumberIsNeverReported) {
    StartManager();
    for (const double revenue :
         {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
          -std::numeric_limits<double>::infinity()}) {
        const AdInfo bad{kIntersUnit, "Fake", "INTER", "", revenue, "exact"};
        ScopedLogCapture log;
        ads->SetAdInfo(kIntersUnit, bad);
        ads->events().interstitial.revenuePaid.Fire(kIntersUnit, bad);
        EXPECT_TRUE(log.Contains("not a finite number was not reported")) << revenue;
        // A finite event whose network record is not: the analytics event goes, no report.
        ads->events().interstitial.revenuePaid.Fire(
            kIntersUnit, AdInfo{kIntersUnit, "Fake", "INTER", "", 0.005, "exact"});
    }
    // Three passes with one finite event each make 3. A count of 6 would mean the non-finite
    // events had been sent as well.
    EXPECT_EQ(analytics->events().size(), 3u);
    EXPECT_THAT(attribution->reports(), IsEmpty());
}

}  // namespace
}  // namespace gw::test
