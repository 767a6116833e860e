// The trace: every call and event with its ad kind, ad unit and request extras.

#include <fstream>

#include <nlohmann/json.hpp>

#include "adsdk/adsdk_fixture.h"
#include "support/temp_dir.h"

namespace {

using adsdk::TraceRecord;

// The fixture's reset gives each test an empty trace, and its set_config() leaves no record, so
// index 0 is the test's own first call.
class TraceTest : public adsdktest::AdSdkTest {};

// Joins type, kind and name into strings such as "call interstitial load", so the order of a whole
// trace can be compared at once. Unit ids, details and extras are left out and need their own
// checks.
std::vector<std::string> names(const std::vector<TraceRecord>& trace) {
    std::vector<std::string> out;
    for (const TraceRecord& r : trace) out.push_back(r.type + " " + r.kind + " " + r.name);
    return out;
}

TEST_F(TraceTest, CallsAndEventsAreRecordedWithTheRequestsExtrasInOrder) {
    adsdk::Sdk::set_request_configuration({.same_app_key = true});
    adsdk::ConsentAdapter::set_consent(false);
    adsdk::DataUseAdapter::set_data_use_consent(adsdk::DataUseConsent::non_behavioural);
    adsdk::InterstitialAd ad("inter-1");
    adsdk::AdRequest request;
    request.add_extra("npa", "1").add_extra("rdp", "1");
    ad.load(request);
    settle();

    const auto& trace = adsdk::trace();
    EXPECT_EQ(names(trace), (std::vector<std::string>{
                                "call sdk set_request_configuration", "call sdk set_consent",
                                "call sdk set_data_use_consent", "call interstitial create",
                                "call interstitial load", "event interstitial loaded"}));
    EXPECT_EQ(trace[0].detail, "same_app_key=1");
    // For an adapter's call this field holds the adapter's name, as no ad unit is involved.
    EXPECT_EQ(trace[1].ad_unit_id, adsdk::ConsentAdapter::name);
    EXPECT_EQ(trace[1].detail, "false");
    EXPECT_EQ(trace[2].detail, "non_behavioural");
    EXPECT_EQ(trace[4].ad_unit_id, "inter-1");
    using Extras = std::vector<std::pair<std::string, std::string>>;
    // The extras stand with the load call, index 4, in the order they were added; the loaded event
    // at index 5 carries none.
    EXPECT_EQ(trace[4].extras, (Extras{{"npa", "1"}, {"rdp", "1"}}));
    EXPECT_TRUE(trace[5].extras.empty());
}

TEST_F(TraceTest, TheTraceFileHasOneJsonLinePerRecord) {
    testsupport::TempDir dir;
    std::string path = (dir.path() / "ads-trace.jsonl").string();
    // Has to come before the view is made, or its "create" record would be missing from the file.
    ASSERT_TRUE(adsdk::set_trace_file(path));
    adsdk::BannerView view("banner-1", adsdk::AdSize::medium_rectangle(), adsdk::AdPosition::bottom);
    view.load(adsdk::AdRequest{}.add_extra("npa", "1"));
    settle();
    adsdk::set_trace_file("");

    std::ifstream in(path);
    std::vector<nlohmann::json> lines;
    // The parse throws on a line that is not a complete JSON document, so broken output fails the
    // test here.
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    ASSERT_EQ(lines.size(), 3u);
    // The key tells the two sorts of record apart: calls have "call" and events have "event".
    EXPECT_EQ(lines[0]["call"], "create");
    EXPECT_EQ(lines[0]["detail"], "300x250 bottom");
    EXPECT_EQ(lines[1]["call"], "load");
    EXPECT_EQ(lines[1]["kind"], "banner");
    EXPECT_EQ(lines[1]["ad_unit_id"], "banner-1");
    // In the file the extras form a JSON object, not a list of pairs; the nested braces here build
    // {"npa": "1"}.
    EXPECT_EQ(lines[1]["extras"], (nlohmann::json{{"npa", "1"}}));
    EXPECT_EQ(lines[2]["event"], "loaded");
    // The value differs from run to run, so just its type is checked.
    EXPECT_TRUE(lines[2]["time"].is_number());
}

} // namespace
